// The show window's keys, context menu, picture-area click and file-name
// switch, on the offscreen platform with a three-picture show.

#include "player/core/PlayerCommands.h"
#include "kit/core/ShowPath.h"
#include "tests/player/ShowWindowHarness.h"
#include "tests/sound/FakeMixer.h"

#include <QSlider>
#include <QWindow>

#include <functional>

using namespace player;

namespace {

// An image list of three pictures, the first with an info text, in the
// anthracite design.
class CommandsTest : public testing_support::ShowWindowHarness {
protected:
    void SetUp() override {
        ShowWindowHarness::SetUp();
        for (int i = 1; i <= 3; ++i)
            WritePicture("p" + std::to_string(i) + ".bmp", 200, 100, QColor(60 * i, 40, 40));
        dir.Write("show/list.txt", "p1.bmp;[INFO]=first<BR>picture\r\np2.bmp\r\np3.bmp\r\n");
        settings.imageInfoType = 2;
        settings.imageInfo = dir / "show/list.txt";
        settings.skin = 0;
    }

    void WaitFor(const std::function<bool()>& done) {
        ASSERT_TRUE(testing_support::WaitUntil(done, 5000))
            << "the window did not get there; on screen: " << engine->CurrentFile()
            << (InfoWindow() ? " with info " + InfoWindow()->DisplayedText().toStdString() : "");
    }
    std::vector<std::string> MenuTexts() {
        std::vector<std::string> texts;
        for (const auto& e : window->ContextMenuEntries())
            texts.push_back(e.IsSeparator() ? "-" : e.text + (e.checked ? "*" : ""));
        return texts;
    }
};

TEST_F(CommandsTest, PageKeysStepAndHomeEndJump) {
    Start();
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    WaitFor([&] { return engine->CurrentIndex() == 2 && !engine->WaitingForPicture(); });
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    WaitFor([&] { return engine->CurrentIndex() == 1 && !engine->WaitingForPicture(); });
    QTest::keyClick(window.get(), Qt::Key_End);
    WaitFor([&] { return engine->CurrentIndex() == 3 && !engine->WaitingForPicture(); });
    QTest::keyClick(window.get(), Qt::Key_Home);
    WaitFor([&] { return engine->CurrentIndex() == 1 && !engine->WaitingForPicture(); });
    QTest::keyClick(window.get(), Qt::Key_Return);
    WaitFor([&] { return engine->CurrentIndex() == 2 && !engine->WaitingForPicture(); });
}

TEST_F(CommandsTest, ContextMenuFollowsTheWindowState) {
    Start();
    using T = std::vector<std::string>;
    // The help page lies beside the programs of the build tree.
    EXPECT_EQ(MenuTexts(), (T{"Forward", "Backward", "First picture", "Last picture", "Stop", "-",
                              "Show image info", "Show filename*", "-", "Timer Settings", "-",
                              "Help", "-", "Exit"}));
    window->OnCommand(kGlimmoraCommands.toggleFileName);
    EXPECT_EQ(window->FileNameToShow(), "");
    EXPECT_EQ(MenuTexts()[7], "Show filename");
    window->OnCommand(kGlimmoraCommands.toggleFileName);
    EXPECT_EQ(window->FileNameToShow(), dir / "show/p1.bmp");

    window->OnCommand(kGlimmoraCommands.menuLast);
    WaitFor([&] { return engine->CurrentIndex() == 3 && !engine->WaitingForPicture(); });
}

TEST_F(CommandsTest, PictureAreaClickAndKeyIToggleTheInfoWindow) {
    Start();
    ASSERT_EQ(InfoWindow(), nullptr);
    const QRect area = window->Skin().PictureArea();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, area.center());
    WaitFor([&] { return InfoWindow() != nullptr; });
    EXPECT_EQ(InfoWindow()->DisplayedText(), "first\npicture");
    EXPECT_EQ(MenuTexts()[6], "Show image info*");

    // The text follows the picture on screen.
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    WaitFor([&] { return InfoWindow() && InfoWindow()->DisplayedText() == "p2.bmp"; });

    const QRect moved(150, 160, 300, 90);
    InfoWindow()->setGeometry(moved);
    QTest::keyClick(window.get(), Qt::Key_I);
    WaitFor([&] { return InfoWindow() == nullptr; });
    QTest::keyClick(window.get(), Qt::Key_I);
    WaitFor([&] { return InfoWindow() != nullptr; });
    EXPECT_EQ(InfoWindow()->geometry(), moved) << "reopened where it was left";

    // Closing it from its own menu reaches the show window as its command.
    InfoWindow()->CloseByUser();
    WaitFor([&] { return !window->InfoWindowOpen(); });
}

// The info text is that of the picture on screen, found by its file: also
// after a picture failed to load, and never the last entry's under the end picture.
TEST_F(CommandsTest, InfoWindowFollowsTheFileOnScreen) {
    dir.Write("show/list.txt",
              "p1.bmp;[INFO]=first\r\nmissing.bmp;[INFO]=second\r\nP3.BMP;[INFO]=third\r\n");
    QImage end(200, 100, QImage::Format_RGB32);
    end.fill(Qt::white);
    ASSERT_TRUE(end.save(QString::fromStdString(dir / "show/showend.jpg"), "JPG"));
    testing_support::ChangeDirectory(dir / "show"); // as while a show runs
    Start();
    QWindow* handle = window->windowHandle();
    QTest::keyClick(handle, Qt::Key_I);
    WaitFor([&] { return InfoWindow() && InfoWindow()->DisplayedText() == "first"; });

    // The missing picture leaves the first one on screen, and with it its text.
    QTest::keyClick(handle, Qt::Key_Right);
    WaitFor([&] {
        return engine->CurrentIndex() == 2 && !engine->WaitingForPicture() &&
               engine->NavigationEnabled();
    });
    ASSERT_EQ(engine->CurrentFile(), dir / "show/p1.bmp");
    QTest::qWait(100);
    ASSERT_NE(InfoWindow(), nullptr);
    EXPECT_EQ(InfoWindow()->DisplayedText(), "first");
    QTest::keyClick(handle, Qt::Key_I);
    WaitFor([&] { return InfoWindow() == nullptr; });
    QTest::keyClick(handle, Qt::Key_I);
    WaitFor([&] { return InfoWindow() && InfoWindow()->DisplayedText() == "first"; });

    // Listed in capitals, found on disk in small letters.
    QTest::keyClick(handle, Qt::Key_End);
    WaitFor([&] { return InfoWindow() && InfoWindow()->DisplayedText() == "third"; });

    // Under the end picture the window opens with its name, not the last text.
    QTest::keyClick(handle, Qt::Key_Right);
    WaitFor([&] { return engine->ShowingEndPicture(); });
    QTest::qWait(100);
    if (InfoWindow())
        QTest::keyClick(handle, Qt::Key_I);
    WaitFor([&] { return InfoWindow() == nullptr; });
    QTest::keyClick(handle, Qt::Key_I);
    WaitFor([&] { return InfoWindow() != nullptr; });
    EXPECT_EQ(InfoWindow()->DisplayedText(), "showend.jpg");
}

TEST_F(CommandsTest, InfoWindowOpensByItselfWhenAsked) {
    settings.infoAutoOpen = 1;
    Start();
    WaitFor([&] { return InfoWindow() && InfoWindow()->DisplayedText() == "first\npicture"; });
}

// Whatever was clicked last in the control bar, the keys step the show and
// never move the volume. Keys go to the window handle, so Qt routes them to
// whichever widget holds the focus, as it does for keys from the X server.
TEST_F(CommandsTest, KeysReachTheShowWhateverWasClickedLast) {
    enum class Focus { Fresh, Slider, SpeakerButton };
    struct Key {
        Qt::Key key;
        const char* name;
        int index; // from the middle picture; 0: the timer stops instead
    };
    const Key keys[] = {{Qt::Key_Right, "Right", 3},   {Qt::Key_Left, "Left", 1},
                        {Qt::Key_PageUp, "PageUp", 3}, {Qt::Key_PageDown, "PageDown", 1},
                        {Qt::Key_Home, "Home", 1},     {Qt::Key_End, "End", 3},
                        {Qt::Key_Space, "Space", 0}};
    settings.timer = 600; // on, and never due while the test runs
    for (const Focus focus : {Focus::Fresh, Focus::Slider, Focus::SpeakerButton}) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(k.name) + " after focus state " +
                         std::to_string(static_cast<int>(focus)));
            testing_support::FakeMixer mixer;
            parts.mixer = &mixer;
            Start();
            QWindow* handle = window->windowHandle();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            mixer.Answer(mixer::OpenResult::Ok, testing_support::FakeMixer::kMaximum / 2);
            window->OnCommand(cmd::kForward);
            WaitFor([&] {
                return engine->CurrentIndex() == 2 && !engine->WaitingForPicture() &&
                       engine->NavigationEnabled();
            });
            ASSERT_TRUE(engine->AdvanceTimerSet());

            if (focus == Focus::Slider) {
                auto* slider = window->findChild<QSlider*>(QStringLiteral("speakerSlider"));
                ASSERT_NE(slider, nullptr);
                const QRect r = slider->geometry();
                QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(r.left() + 3, r.center().y()));
            } else if (focus == Focus::SpeakerButton) {
                SkinButton* speaker = window->Button(1019);
                ASSERT_TRUE(speaker && speaker->isVisible());
                QTest::mouseClick(handle, Qt::LeftButton, {}, speaker->geometry().center());
                ASSERT_EQ(mixer.muteWrites, std::vector<bool>{true}) << "the button was pressed";
            }
            mixer.volumeWrites.clear();

            QTest::keyClick(handle, k.key);
            if (k.index != 0) {
                WaitFor([&] {
                    return engine->CurrentIndex() == k.index && !engine->WaitingForPicture();
                });
            } else {
                EXPECT_FALSE(engine->AdvanceTimerSet());
                EXPECT_EQ(engine->CurrentIndex(), 2);
            }
            EXPECT_TRUE(mixer.volumeWrites.empty()) << "the key moved the volume";
            window.reset();
        }
    }
}

} // namespace

// What the desktop is told about the two windows: the show asks for full
// screen rather than being screen-sized, and the info window is a tool window
// of the show, without a title bar, that leaves the keys with the show.
TEST_F(CommandsTest, WindowsTellTheDesktopWhatTheyAre) {
    Start();
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a windowed show keeps its size";

    QTest::keyClick(window.get(), Qt::Key_I);
    WaitFor([&] { return InfoWindow() != nullptr; });
    player::InfoTextWindow* info = InfoWindow();
    EXPECT_EQ(info->windowType(), Qt::Tool);
    EXPECT_TRUE(info->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(info->testAttribute(Qt::WA_ShowWithoutActivating));
    ASSERT_NE(info->windowHandle(), nullptr);
    EXPECT_EQ(info->windowHandle()->transientParent(), window->windowHandle());
    WaitFor([&] { return QApplication::activeWindow() == window.get(); });
    // The next I reaches the show, which closes the info window again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);
    WaitFor([&] { return InfoWindow() == nullptr; });
    window.reset();

    settings.fullScreen = 1;
    Start();
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_NE(window->minimumSize(), window->maximumSize());
}
