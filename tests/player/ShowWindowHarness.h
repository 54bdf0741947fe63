#pragma once
// A show window over a show of the test's own, started the way the programs
// start it: a folder of pictures by default, no timer, a 640 x 480 window on
// a 1024 x 768 desktop. Tests change `settings` and `parts` before Start().

#include "kit/core/ShowPath.h"
#include "player/PlayerWindow.h"
#include "player/overlay/InfoTextWindow.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class ShowWindowHarness : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        cwd_ = kit::CurrentDirectory();
        dir.MakeFolder("show");
        settings.imageInfoType = 1;
        settings.imageInfo = dir / "show";
        settings.timer = 0;
        settings.fullScreen = 0;
        settings.width = 640;
        settings.height = 480;
        parts.messages = &messages;
        parts.desktop = QRect(0, 0, 1024, 768);
    }
    void TearDown() override {
        window.reset();
        testing_support::ChangeDirectory(cwd_);
    }

    /// Opens the window and waits until it shows the first entry.
    void Start() {
        engine = std::make_unique<player::ShowEngine>();
        engine->ApplySettings(settings);
        engine->AssemblePlayList(messages);
        window = std::make_unique<player::PlayerWindow>(*engine, settings, parts);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(WaitUntil(
            [&] {
                return engine->CurrentIndex() == 1 && engine->NavigationEnabled() &&
                       !engine->WaitingForPicture();
            },
            5000))
            << "the window did not show its first entry";
    }
    /// A plain picture of one colour in the show folder.
    void WritePicture(const std::string& name, int width, int height, const QColor& colour) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(dir / ("show/" + name)), "BMP"));
    }
    /// Clicks one of the window's buttons with the mouse.
    void Press(int button) { QTest::mouseClick(window->Button(button), Qt::LeftButton); }

    /// The info window while it is on screen.
    static player::InfoTextWindow* InfoWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* info = qobject_cast<player::InfoTextWindow*>(w); info && info->isVisible())
                return info;
        return nullptr;
    }

    TempDir dir;
    show::CShowParam settings;
    ScriptedMessages messages;
    player::PlayerWindowParts parts;
    std::unique_ptr<player::ShowEngine> engine;
    std::unique_ptr<player::PlayerWindow> window;

private:
    std::string cwd_;
};

} // namespace testing_support
