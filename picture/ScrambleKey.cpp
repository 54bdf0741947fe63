#include "picture/ScrambleKey.h"

#include "kit/Profile.h"
#include "kit/QtText.h"
#include "picture/core/CScrambler.h"

namespace picture {

std::string ScrambleKeyText() {
    const kit::Profile profile(QStringLiteral("Glimm"));
    const QString text =
        profile.ReadString(QStringLiteral("SETTINGS"), QStringLiteral("SCRAMBLE_KEY"));
    if (text.isEmpty())
        return std::string(kDefaultScrambleText);
    // The key works on bytes; the setting is stored as the user typed it.
    return kit::ToShowText(text);
}

} // namespace picture
