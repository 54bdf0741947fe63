// The editing sheet on a real X server, driven the way a person drives it:
// keys and pointer through XTest, so focus routing, shortcuts and the
// drag-and-drop machinery of the window system all take part.

#include "authoring/core/ImageListFromFolder.h"
#include "authoring/edit/CEditShowSheet.h"
#include "authoring/edit/CPageEditSequence.h"
#include "show/PlayList.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempProfile.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using authoring::CEditShowSheet;
using testing_support::ReadWholeFile;

// Fake input on a connection of its own. It runs on a thread while the test
// keeps Qt's event loop turning: a drag runs a loop of its own that must see
// the pointer move on.
class XInput {
public:
    XInput() : display_(XOpenDisplay(nullptr)) {}
    ~XInput() {
        if (display_)
            XCloseDisplay(display_);
    }
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;
    bool ok() const { return display_ != nullptr; }

    void Key(KeySym key, std::initializer_list<KeySym> modifiers = {}) {
        for (KeySym m : modifiers)
            Send(XKeysymToKeycode(display_, m), true);
        Send(XKeysymToKeycode(display_, key), true);
        Send(XKeysymToKeycode(display_, key), false);
        for (KeySym m : modifiers)
            Send(XKeysymToKeycode(display_, m), false);
    }
    void Hold(KeySym key, bool down) { Send(XKeysymToKeycode(display_, key), down); }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Key(*c == '-' ? XK_minus : static_cast<KeySym>(*c));
    }
    void MoveTo(QPoint p) {
        XTestFakeMotionEvent(display_, -1, p.x(), p.y(), CurrentTime);
        Pause();
    }
    void Button(bool down) {
        XTestFakeButtonEvent(display_, 1, down, CurrentTime);
        Pause();
    }
    void Click(QPoint p) {
        MoveTo(p);
        Button(true);
        Button(false);
    }
    // Pressed at `from`, moved in small steps to `to`, released there.
    void Drag(QPoint from, QPoint to) {
        MoveTo(from);
        Button(true);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i)
            MoveTo(from + (to - from) * i / kSteps);
        MoveTo(to);
        Button(false);
    }

private:
    void Send(KeyCode code, bool down) {
        XTestFakeKeyEvent(display_, code, down, CurrentTime);
        Pause();
    }
    void Pause() {
        XFlush(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    Display* display_;
};

// The application on the X server, made before the fixture's widgets.
struct OnScreenApp {
    OnScreenApp() { testing_support::TestApp(true); }
};

class EditSheetWindow : public ::testing::Test, OnScreenApp {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        services_.messages = &messages_;
        services_.dialogs = &dialogs_;
        std::vector<std::string> pictures;
        for (const char* name : {"a", "b", "c", "d"}) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            const std::string path = dir_ / (std::string("show/") + name + ".bmp");
            std::filesystem::create_directories(dir_ / "show");
            ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
            pictures.push_back(path);
        }
        ASSERT_TRUE(authoring::SaveImageList(pictures, listPath_, messages_));
        sheet_.Load("Showlist.txt", dir_ / "show", {});
        sheet_.move(30, 30);
        sheet_.show();
        sheet_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
    }
    // Runs `script` on its own thread and keeps the event loop turning until
    // it is done and its last events have arrived.
    void Drive(const std::function<void(XInput&)>& script) {
        std::atomic<bool> done{false};
        std::thread input([&] {
            XInput x;
            if (x.ok())
                script(x);
            done = true;
        });
        const bool finished = testing_support::WaitUntil([&] { return done.load(); }, 30000);
        input.join();
        QTest::qWait(150);
        ASSERT_TRUE(finished);
    }
    QListWidget* List() { return sheet_.sequencePage()->listBox(); }
    QPoint RowPoint(int row, double fraction = 0.5) {
        const QRect r = List()->visualItemRect(List()->item(row));
        return List()->viewport()->mapToGlobal(
            QPoint(r.left() + 20, r.top() + static_cast<int>(r.height() * fraction)));
    }
    QPoint Centre(QWidget* w) { return w->mapToGlobal(w->rect().center()); }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < List()->count(); ++i)
            rows.push_back(List()->item(i)->text().toStdString());
        return rows;
    }
    std::string Written() {
        const std::string bytes = ReadWholeFile(listPath_);
        return bytes.substr(0, bytes.find(";[CRC]="));
    }

    testing_support::TempDir dir_;
    // The sheet keeps its size in the profile: a fresh one per test.
    testing_support::TempProfile profile_{dir_ / "config"};
    std::string listPath_ = dir_ / "show/Showlist.txt";
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedAuthoringDialogs dialogs_;
    authoring::AuthoringServices services_;
    CEditShowSheet sheet_{services_};
};

using Names = std::vector<std::string>;

TEST_F(EditSheetWindow, KeysMoveRemoveUndoAndChange) {
    Drive([&](XInput& x) {
        x.Click(RowPoint(0));
        x.Key(XK_Down, {XK_Control_L});          // a b c d -> b a c d
        x.Key(XK_Delete);                        // -> b c d
        x.Key(XK_z, {XK_Control_L});             // -> b a c d
        x.Key(XK_z, {XK_Control_L});             // -> a b c d
        x.Key(XK_z, {XK_Control_L, XK_Shift_L}); // -> b a c d
    });
    EXPECT_EQ(Rows(), (Names{"b.bmp", "a.bmp", "c.bmp", "d.bmp"}));
    EXPECT_EQ(List()->currentRow(), 1);

    // Return in the new position is Change: the last picture goes first and
    // the sheet stays open.
    auto* page = sheet_.sequencePage();
    Drive([&](XInput& x) {
        x.Click(RowPoint(3));
        x.Click(Centre(page->newPositionEdit()));
        x.Key(XK_End);
        x.Key(XK_BackSpace);
        x.Type("1");
        x.Key(XK_Return);
    });
    EXPECT_TRUE(sheet_.isVisible());
    EXPECT_EQ(Rows(), (Names{"d.bmp", "b.bmp", "a.bmp", "c.bmp"}));

    Drive([&](XInput& x) { x.Click(Centre(sheet_.okButton())); });
    EXPECT_FALSE(sheet_.isVisible());
    EXPECT_EQ(Written(), "d.bmp\r\nb.bmp\r\na.bmp\r\nc.bmp\r\n");
}

TEST_F(EditSheetWindow, EntriesAreReorderedByDragging) {
    // The first picture, dropped on the lower half of the third, takes its place.
    Drive([&](XInput& x) { x.Drag(RowPoint(0), RowPoint(2, 0.8)); });
    EXPECT_EQ(Rows(), (Names{"b.bmp", "c.bmp", "a.bmp", "d.bmp"}));

    // Two chosen with Ctrl+click move together, before the first row.
    Drive([&](XInput& x) {
        x.Click(RowPoint(2));
        x.Hold(XK_Control_L, true);
        x.Click(RowPoint(3));
        x.Hold(XK_Control_L, false);
        x.Drag(RowPoint(3), RowPoint(0, 0.2));
    });
    EXPECT_EQ(Rows(), (Names{"a.bmp", "d.bmp", "b.bmp", "c.bmp"}));

    Drive([&](XInput& x) { x.Key(XK_z, {XK_Control_L}); });
    EXPECT_EQ(Rows(), (Names{"b.bmp", "c.bmp", "a.bmp", "d.bmp"}));

    // Dropped on the first row, even on its lower half, it becomes the first.
    Drive([&](XInput& x) {
        x.Click(RowPoint(2));
        x.Drag(RowPoint(2), RowPoint(0, 0.7));
    });
    EXPECT_EQ(Rows(), (Names{"a.bmp", "b.bmp", "c.bmp", "d.bmp"}));
    Drive([&](XInput& x) { x.Click(Centre(sheet_.undoButton())); });
    EXPECT_EQ(Rows(), (Names{"b.bmp", "c.bmp", "a.bmp", "d.bmp"}));
    Drive([&](XInput& x) { x.Click(Centre(sheet_.okButton())); });
    EXPECT_EQ(Written(), "b.bmp\r\nc.bmp\r\na.bmp\r\nd.bmp\r\n");
}

} // namespace
