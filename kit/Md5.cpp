#include "kit/Md5.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace kit {

std::string Md5Hex(std::string_view bytes) {
    return QCryptographicHash::hash(
               QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
               QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

} // namespace kit
