#include "tests/picture/PictureTestSupport.h"

#include "tests/support/TempDir.h"

#include <QApplication>
#include <QSettings>

namespace picture_test {

std::string ReadBytes(const std::string& path) {
    return testing_support::ReadWholeFile(path);
}

} // namespace picture_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs this program without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Profiles of the tests stay out of the user's own settings.
    testing_support::TempDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(config.path()));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
