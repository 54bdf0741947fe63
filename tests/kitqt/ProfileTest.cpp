/*
 * Checks the Qt side of the toolkit: settings kept in a file for each program, show text crossing
 * to and from QString, and dialog units that follow the font.
 */
#include "kit/Profile.h"
#include "kit/DialogUnits.h"
#include "kit/QtText.h"

#include "tests/support/TempDir.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class KitQt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, since fonts and their metrics need a Qt
    // application object.
    static void SetUpTestSuite() { testing_support::TestApp(); }
};

TEST_F(KitQt, ProfileKeepsValuesPerProgramUnderTheMaker) {
    testing_support::TempDir home;
    // Set before the first Profile is made, so that the settings land in the temporary folder
    // instead of the user's own configuration.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path()));
    {
        // This block closes the first profile before another is opened, so the values read below
        // have to survive the object that wrote them.
        kit::Profile glimmor("Glimmor");
        EXPECT_EQ(glimmor.ReadInt("SETTINGS", "VERSION", -1), -1);
        EXPECT_FALSE(glimmor.Contains("Settings", "Picture"));
        glimmor.WriteInt("SETTINGS", "VERSION", 16002);
        glimmor.WriteString("Settings", "Picture", QStringLiteral("/home/u/Straße.jpg"));
    }
    kit::Profile again("Glimmor");
    EXPECT_EQ(again.ReadInt("SETTINGS", "VERSION", -1), 16002);
    EXPECT_EQ(again.ReadString("Settings", "Picture"), QStringLiteral("/home/u/Straße.jpg"));
    // Another program has its own file, so it gets the default 7 and not the 16002 stored above.
    EXPECT_EQ(kit::Profile("Montarra").ReadInt("SETTINGS", "VERSION", 7), 7);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(home / "Aldmark/Glimmor.ini")));
}

TEST_F(KitQt, ShowTextCrossesToQString) {
    EXPECT_EQ(kit::FromShowText("Gr\xFC\xDF"
                                "e"),
              QStringLiteral("Grüße"));
    EXPECT_EQ(kit::FromShowText("Grüße"), QStringLiteral("Grüße"));
    EXPECT_EQ(kit::ToShowText(QStringLiteral("Grüße")), "Gr\xFC\xDF"
                                                        "e");
    // Text that Windows-1252 cannot hold is kept as UTF-8.
    EXPECT_EQ(kit::ToShowText(QStringLiteral("日本")), "日本");
}

TEST_F(KitQt, DialogUnitsScaleWithTheFont) {
    const kit::DialogUnits units;
    EXPECT_GT(units.baseWidth(), 3);
    EXPECT_GT(units.baseHeight(), 8);
    // By definition the base width is 4 horizontal units and the base height 8 vertical ones, so
    // these conversions must return the base sizes exactly.
    EXPECT_EQ(units.ToPixelsX(4), units.baseWidth());
    EXPECT_EQ(units.ToPixelsY(8), units.baseHeight());
    QFont big = kit::DialogFont();
    big.setPointSize(16);
    EXPECT_GT(kit::DialogUnits(big).ToPixelsX(100), units.ToPixelsX(100));
}

} // namespace
