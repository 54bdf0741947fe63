/*
 * Converts between byte strings and QString. Show text passes through UTF-8 in both directions,
 * with the codec handling the stored byte form; paths use QFile's own name encoding instead, so
 * the two pairs of functions must not be mixed.
 */
#include "kit/QtText.h"

#include "kit/core/TextCodec.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace kit {

QString FromShowText(std::string_view bytes) {
    const std::string utf8 = DecodeForDisplay(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToShowText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return EncodeForFile(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QString FromNativePath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string ToNativePathBytes(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString ToDialogFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs of name and patterns; a last part without a partner is ignored.
    // "A|*.a|B|*.b||" splits into six parts, and the empty name at index 4 ends the list after two
    // entries.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        const QStringList patterns =
            parts[i + 1].split(QRegularExpression(QStringLiteral("[;,]\\s*")), Qt::SkipEmptyParts);
        entries << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace kit
