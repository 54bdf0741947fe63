// "About Glimmora - Montarra": the address buttons open what the profile
// names (the maker's addresses when it names nothing), and Ctrl + double
// click, and only that, brings up the picture.

#include "authoring/app/CAboutDlg.h"
#include "kit/Profile.h"
#include "show/ShowConstants.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using authoring::CAboutDlg;

class MontarraAbout : public testing::Test, public testing_support::WithTestApp {
protected:
    void SetUp() override {
        // QSettings keeps the first folder it found: point it at this test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(dir / "config"));
    }
    // The buttons are found by object name, "1073" for the homepage and "1000" for the mail. They
    // are clicked in that order, which is the order the expected lists must follow.
    std::vector<std::string> ClickAddresses(CAboutDlg& about) {
        about.findChild<QPushButton*>("1073")->click();
        about.findChild<QPushButton*>("1000")->click();
        return shell.opened;
    }

    testing_support::TempDir dir;
    testing_support::ScriptedMessages messages;
    testing_support::RecordingShell shell;
    const authoring::VersionFacts version{"Montarra 1.60", "0160", "016002"};
};

// With a fresh settings folder the profile names no address, so the built-in ones must appear both
// on the buttons and in what is opened. The mail address gains "mailto:" only when opened.
TEST_F(MontarraAbout, ButtonsOpenTheMakersAddressesByDefault) {
    CAboutDlg about(version, messages, &shell);
    EXPECT_EQ(about.findChild<QPushButton*>("1073")->text(),
              QString("Homepage: ") + show::kMakerWebAddress);
    EXPECT_EQ(about.findChild<QPushButton*>("1000")->text(),
              QString("EMail: ") + show::kMakerMailAddress);
    EXPECT_EQ(ClickAddresses(about),
              (std::vector<std::string>{show::kMakerWebAddress,
                                        std::string("mailto:") + show::kMakerMailAddress}));
    EXPECT_TRUE(messages.shown.empty());
}

// The profile is filled before the dialog is built, because the button text must already show the
// stored address.
TEST_F(MontarraAbout, ButtonsOpenTheAddressesTheProfileNames) {
    kit::Profile profile(QStringLiteral("Montarra"));
    profile.WriteString("SETTINGS", "WEB_ADDRESS", "https://example.org/shows");
    profile.WriteString("SETTINGS", "MAIL_ADDRESS", "shows@example.org");
    CAboutDlg about(version, messages, &shell);
    EXPECT_EQ(about.findChild<QPushButton*>("1073")->text(), "Homepage: https://example.org/shows");
    EXPECT_EQ(ClickAddresses(about),
              (std::vector<std::string>{"https://example.org/shows", "mailto:shows@example.org"}));
}

// The plain double click comes first: were it to bring up the picture, the check between the two
// clicks would catch it. After the Ctrl click both cases would look the same.
TEST_F(MontarraAbout, OnlyCtrlDoubleClickShowsThePicture) {
    CAboutDlg about(version, messages, &shell);
    about.show();
    QTest::mouseDClick(&about, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(about.pictureShown());
    QTest::mouseDClick(&about, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(about.pictureShown());
}

} // namespace
