#pragma once
// Points the per-user profile (QSettings in INI form) at a test's own folder,
// so windows that remember their size read and write nothing of the user's.

#include <QSettings>
#include <QString>

#include <string>

namespace testing_support {

struct TempProfile {
    explicit TempProfile(const std::string& folder) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(folder));
    }
};

} // namespace testing_support
