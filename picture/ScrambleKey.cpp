#include "picture/ScrambleKey.h"

#include "kit/Profile.h"
#include "kit/QtText.h"
#include "picture/core/CScrambler.h"

#include <QSettings>
#include <QVariant>

namespace picture {

std::string ScrambleKeyText() {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, kit::kMakerName,
                             QStringLiteral("Glimm"));
    const QVariant value = settings.value(QStringLiteral("SETTINGS/SCRAMBLE_KEY"));
    // A text with commas typed into the file without quotes reads back as a
    // list; it is taken as written with a blank after each comma.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QStringLiteral(", "))
                             : value.toString();
    if (text.isEmpty())
        return std::string(kDefaultScrambleText);
    // The key works on bytes; the setting is stored as the user typed it.
    return kit::ToShowText(text);
}

} // namespace picture
