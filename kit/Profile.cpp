/*
 * Reads and writes values in a per-user INI file through QSettings, addressing each as
 * section/value. Both writers sync at once, so a change goes to the file without waiting for the
 * object to be destroyed.
 */
#include "kit/Profile.h"

namespace kit {
namespace {

QString Key(const QString& section, const QString& value) {
    return section + "/" + value;
}

} // namespace

Profile::Profile(const QString& profileName)
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kMakerName,
                                            profileName)) {}

QString Profile::ReadString(const QString& section, const QString& value,
                            const QString& fallback) const {
    return settings_->value(Key(section, value), fallback).toString();
}

// No default goes to QSettings here: a missing entry and text that is no number both leave `ok`
// false and so give the fallback.
int Profile::ReadInt(const QString& section, const QString& value, int fallback) const {
    bool ok = false;
    const int number = settings_->value(Key(section, value)).toInt(&ok);
    return ok ? number : fallback;
}

void Profile::WriteString(const QString& section, const QString& value, const QString& text) {
    settings_->setValue(Key(section, value), text);
    settings_->sync();
}

void Profile::WriteInt(const QString& section, const QString& value, int number) {
    settings_->setValue(Key(section, value), number);
    settings_->sync();
}

bool Profile::Contains(const QString& section, const QString& value) const {
    return settings_->contains(Key(section, value));
}

} // namespace kit
