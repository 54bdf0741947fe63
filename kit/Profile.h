#pragma once
// Per-user values of one program, kept where the desktop keeps settings
// (an INI file under ~/.config here), under the maker's name.

#include <QSettings>
#include <QString>
#include <memory>

namespace kit {

inline constexpr const char* kMakerName = "Aldmark";

class Profile {
public:
    /// `profileName` is the program's registry name ("Glimmor", "Montarra", "Glimm").
    explicit Profile(const QString& profileName);

    QString ReadString(const QString& section, const QString& value,
                       const QString& fallback = {}) const;
    int ReadInt(const QString& section, const QString& value, int fallback) const;
    void WriteString(const QString& section, const QString& value, const QString& text);
    void WriteInt(const QString& section, const QString& value, int number);
    bool Contains(const QString& section, const QString& value) const;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace kit
