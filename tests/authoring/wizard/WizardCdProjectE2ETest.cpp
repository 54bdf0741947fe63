// A CD show made with the wizard on the X server, from a folder that holds
// nothing but pictures, then played by the player copied into the project.

#include "WizardTestSupport.h"

#include "authoring/wizard/WizardPages.h"
#include "tests/support/XWindows.h"

#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace authoring;
using P = WizardPage;
using testing_support::LargestWindowOf;
using testing_support::RunTool;

namespace {

// Drives the wizard page by page to a CD save and then runs the player that the save copied. The
// first half checks the saved files, the second starts the copy as its own process, finds its
// window by process id and judges screenshots of it. The order matters: the show file and the
// copies have to exist before the player can start, and the window has to exist before a picture
// can be taken.
struct WizardOnScreen : wizard_test::WizardFixture, testing::Test {
    // Set before Open, so that the save copies the built player and its companions.
    WizardOnScreen() : WizardFixture(true) { programFolder = GLIMM_BIN_DIR; }
};

TEST_F(WizardOnScreen, CdShowFromAFolderOfPicturesPlaysWithItsOwnPlayer) {
    const std::string project = dir.MakeFolder("cd");
    for (const char* name : {"one.jpg", "two.jpg"}) {
        QImage picture(800, 600, QImage::Format_RGB32);
        // The screenshot check below accepts red above 180 with green and blue below 80, which
        // leaves a margin around 220, 30, 30 for JPEG loss.
        picture.fill(QColor(220, 30, 30));
        ASSERT_TRUE(picture.save(QString::fromStdString(dir / ("cd/" + std::string(name))), "JPG"));
    }

    Open(dir.path());
    Click(P::Use, CWizard_Use::kCd);
    Next();
    Type(P::Projekt, CWizard_Projekt::kFolder, project);
    Next();
    Click(P::Autoplay, CWizard_Autoplay::kAutorun);
    Next();
    Click(P::Window, CWizard_Window::kOwnSize);
    // These two values return at the end as the expected size of the screenshot.
    Type(P::Window, CWizard_Window::kWidth, "640");
    Type(P::Window, CWizard_Window::kHeight, "480");
    Next();
    Click(P::Bg, CWizard_Bg::kDesigns[3]);
    Next();
    Click(P::Ctrl, CWizard_Ctrl::kTimer);
    Next();
    // If the wizard refused to move on, its last message says why.
    ASSERT_EQ(Current(), P::Src) << LastMessage();
    Next();
    ASSERT_EQ(Current(), P::Save) << LastMessage();
    // The file dialog's answer has to be waiting before the click that asks for it.
    dialogs.files.push_back(dir / "cd/Show.ini");
    Click(P::Save, CWizard_Save::kCdSave);
    Finish();
    ASSERT_TRUE(wizard->Outcome().finished);
    ASSERT_EQ(wizard->Outcome().savedFile, dir / "cd/Show.ini");

    struct stat st {};
    ASSERT_EQ(::stat((dir / "cd/Glimmora").c_str(), &st), 0) << "the player was copied";
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    ASSERT_EQ(::stat((dir / "cd/glimm-metafile").c_str(), &st), 0) << "with its metafile helper";
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    EXPECT_EQ(::stat((dir / "cd/libGlimm.so").c_str(), &st), 0) << "and the Print Screen guard";
    EXPECT_EQ(::stat((dir / "cd/glimm.htm").c_str(), &st), 0) << "and the help page";
    // The wizard goes before the player starts, so its windows cannot cover the player's in a
    // screenshot.
    wizard.reset();

    // The copy plays the show from the project folder.
    QProcess player;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir / "config"));
    // A platform chosen for the test process, such as offscreen, would be inherited and leave the
    // player without an X window.
    environment.remove("QT_QPA_PLATFORM");
    player.setProcessEnvironment(environment);
    player.setWorkingDirectory(QString::fromStdString(dir.path()));
    player.start(QString::fromStdString(dir / "cd/Glimmora"),
                 {QString::fromStdString(dir / "cd/Show.ini")});
    ASSERT_TRUE(player.waitForStarted(10000));
    QString window;
    // Up to 100 tries with pauses of 100 ms, about ten seconds.
    for (int attempt = 0; attempt < 100 && window.isEmpty(); ++attempt) {
        window = LargestWindowOf(player.processId());
        if (window.isEmpty())
            QThread::msleep(100);
    }
    ASSERT_FALSE(window.isEmpty()) << "no show window appeared";

    // The picture fills the middle of the window; the grey of the simple
    // design is around it.
    const QString shot = QString::fromStdString(dir / "shot.png");
    bool red = false;
    QImage image;
    // The window can be there before the picture is drawn, so shots are repeated until the centre
    // is red or 50 tries are used up.
    for (int attempt = 0; attempt < 50 && !red; ++attempt) {
        // A failure leaves the test here, past the closing steps below; the QProcess destructor
        // then kills the player.
        ASSERT_EQ(RunTool("import", {"-window", window, shot}), 0);
        image.load(shot);
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        red = centre.red() > 180 && centre.green() < 80 && centre.blue() < 80;
        if (!red)
            QThread::msleep(100);
    }
    EXPECT_TRUE(red) << "the show's picture is not in the player window";
    EXPECT_EQ(image.size(), QSize(640, 480));

    // The key goes to the focused window, so focus comes first.
    RunTool("xdotool", {"windowfocus", "--sync", window});
    RunTool("xdotool", {"key", "Escape"});
    // Covers a player that did not react to Escape; for one that has already ended, terminate and
    // kill do nothing.
    player.terminate();
    if (!player.waitForFinished(10000))
        player.kill();
}

} // namespace
