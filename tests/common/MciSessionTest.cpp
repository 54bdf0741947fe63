// The media command layer: parsing, the error codes of malformed or
// unsupported commands, and a movie opened, played to its end, paused,
// rewound and closed through command strings.

#include "platform/media/MciSession.h"
#include "platform/media/MciCommandLine.h"
#include "platform/media/MciError.h"
#include "platform/media/MciMovieDevice.h"
#include "platform/media/MciNotifyEvent.h"
#include "platform/media/MciWindowRegistry.h"
#include "tests/common/VideoFixtures.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TempDir.h"

#include <QPointer>
#include <QVideoWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using testing_support::VideoFixture;
using testing_support::WaitUntil;

namespace {

// Drives the media layer the way a show does, with command strings, and checks the returned code,
// the answer text and the notifications. The parser tests stand alone; the session tests share a
// fixture whose parent window is named in commands by its registry number. A movie is opened under
// an alias, and later commands reach it by that alias until it is closed. Notifications are posted
// events, so a test has to let events run before it looks at what a recorder holds.
TEST(MciCommandLine, SplitsVerbDeviceAndWords) {
    const auto line =
        MciCommandLine::Parse("OPEN \"/tmp/my clip.avi\" Alias MOV style child parent 4096");
    EXPECT_EQ(line.verb, "open");
    EXPECT_EQ(line.device, "/tmp/my clip.avi");
    // Unquoted words are lowered (Alias MOV becomes alias, mov), and the device stands apart from
    // them.
    EXPECT_EQ(line.words,
              (std::vector<std::string>{"alias", "mov", "style", "child", "parent", "4096"}));
    // After gives the word that follows; the last word has none, which is nullopt rather than an
    // empty string.
    EXPECT_EQ(line.After("parent"), "4096");
    EXPECT_EQ(line.After("4096"), std::nullopt);
    // Keywords in the second list take a value, and that value is skipped: mov, child and 4096 are
    // not reported. With parent left out of the list, it is the first word nobody accounts for.
    EXPECT_EQ(line.FirstUnknown({}, {"alias", "style", "parent"}), "");
    EXPECT_EQ(line.FirstUnknown({}, {"alias", "style"}), "parent");

    const auto open = MciCommandLine::Parse("  play   mov   notify ");
    EXPECT_EQ(open.verb, "play");
    EXPECT_EQ(open.device, "mov");
    EXPECT_TRUE(open.Has("notify"));

    // Inside quotes a doubled quote stands for one quote character. In the four-quote case below,
    // the outer two delimit and the inner two give a single quote.
    const auto quotes = MciCommandLine::Parse("open \"/tmp/say \"\"hi\"\".avi\" alias mov");
    EXPECT_EQ(quotes.device, "/tmp/say \"hi\".avi");
    EXPECT_EQ(quotes.words, (std::vector<std::string>{"alias", "mov"}));
    EXPECT_EQ(MciCommandLine::Parse("open \"\"\"\" x").device, "\"");

    // A quote that is never closed runs to the end of the command instead of failing.
    const auto unterminated = MciCommandLine::Parse("open \"/tmp/a b");
    EXPECT_EQ(unterminated.device, "/tmp/a b");
    EXPECT_TRUE(MciCommandLine::Parse("   ").verb.empty());
}

TEST(MciCommandLine, NumbersAreWholeDecimals) {
    EXPECT_EQ(ParseMciNumber("4096"), 4096u);
    EXPECT_EQ(ParseMciNumber("0"), 0u);
    // The last entry would still fit 64 unsigned bits, so its refusal shows that the accepted
    // range is narrower than that. Signs, blanks and hex prefixes are refused too, not skipped.
    for (const char* bad : {"", "-1", "12a", "0x10", " 1", "12345678901234567890"})
        EXPECT_EQ(ParseMciNumber(bad), std::nullopt) << bad;
}

// WithTestApp comes first among the bases so that the application object exists before the parent
// widget is built; Qt does not allow a widget without one.
class MciSessionTest : public testing_support::WithTestApp, public testing::Test {
protected:
    MciSessionTest() {
        parent.resize(640, 480);
        handle = MciWindowRegistry::HandleOf(&parent);
    }
    // The path is quoted so that spaces in it survive parsing. The alias is fixed, so a second
    // open is refused while the first movie is still open.
    std::string OpenCommand(const std::string& path) {
        return "open \"" + path + "\" alias mov style child parent " + std::to_string(handle);
    }

    // Declared before the session, so it is destroyed after it: the session can still reach its
    // parent window while it shuts down.
    QWidget parent;
    unsigned handle = 0;
    MciSession session;
};

TEST_F(MciSessionTest, MalformedAndUnsupportedCommandsGiveErrorCodes) {
    const std::string clip = VideoFixture("flat-mjpeg.avi");
    // One movie has to be open first, or the cases on mov would stop at the unknown device and
    // never reach the error they are after.
    ASSERT_EQ(session.Send(OpenCommand(clip)), kMciOk);
    struct {
        std::string command;
        int error;
    } cases[] = {
        {"", kMciUnrecognizedCommand},
        {"rewind mov", kMciUnrecognizedCommand},
        {"play", kMciMissingDeviceName},
        {"play other", kMciUnknownDevice},
        {"play mov reverse notify", kMciUnsupportedFunction},
        {"play mov from 3", kMciUnrecognizedKeyword},
        {"seek mov to 5", kMciUnsupportedFunction},
        {"seek mov", kMciMissingParameter},
        {"update mov hdc", kMciMissingParameter},
        {"update mov", kMciMissingParameter},
        {"update mov hdc x12", kMciBadNumber},
        {"window mov state blink", kMciUnrecognizedKeyword},
        {"status mov volume", kMciUnrecognizedKeyword},
        {"where mov elsewhere", kMciUnrecognizedKeyword},
        {OpenCommand(clip), kMciAliasInUse},
        {"open \"" + clip + "\" alias mov2 style popup parent 1", kMciUnsupportedFunction},
        {"open \"" + clip + "\" alias mov2 style child", kMciMissingParameter},
        {"open \"" + clip + "\" alias mov2 style child parent abc", kMciBadNumber},
        {"open \"" + clip + "\" alias mov2 style child parent 7", kMciUnknownParent},
        {"open \"/no/such/clip.avi\" alias mov2 style child parent " + std::to_string(handle),
         kMciFileNotFound},
        {"open avivideo sideways", kMciUnrecognizedKeyword},
        {"close avivideo", kMciUnknownDevice},
        {"close nothing", kMciUnknownDevice},
    };
    // All cases run in the same session, so a refused command that left something open could
    // change the answers of later ones.
    for (const auto& c : cases) {
        EXPECT_EQ(session.Send(c.command), c.error) << c.command;
        EXPECT_FALSE(MciErrorText(c.error).empty());
    }
    // Only the first movie is open after all that.
    EXPECT_NE(session.Movie("MOV"), nullptr);
    // The refused opens must not leave their alias registered.
    EXPECT_EQ(session.Movie("mov2"), nullptr);
}

// The device name is matched without regard to case, so the second spelling counts as the same
// device. Closing is not repeatable: the second close finds nothing.
TEST_F(MciSessionTest, TheVideoDeviceOpensOnce) {
    EXPECT_EQ(session.Send("open avivideo"), kMciOk);
    EXPECT_TRUE(session.videoDeviceOpen());
    EXPECT_EQ(session.Send("open AVIVideo"), kMciDeviceAlreadyOpen);
    EXPECT_EQ(session.Send("close avivideo"), kMciOk);
    EXPECT_EQ(session.Send("close avivideo"), kMciUnknownDevice);
    EXPECT_FALSE(session.videoDeviceOpen());
}

// Records the notifications a command posts.
class NotifyRecorder : public QObject {
public:
    // One entry for each notification, in order of arrival, so a test can check the count as well
    // as the kind.
    std::vector<int> flags;

protected:
    bool event(QEvent* e) override {
        if (e->type() == MciNotifyEvent::EventType()) {
            flags.push_back(static_cast<MciNotifyEvent*>(e)->flag());
            return true;
        }
        return QObject::event(e);
    }
};

TEST_F(MciSessionTest, PlaysToTheEndAndNotifiesOnce) {
    ASSERT_EQ(session.Send(OpenCommand(VideoFixture("flat-mjpeg.avi"))), kMciOk);
    std::string answer;
    ASSERT_EQ(session.Send("where mov source", &answer), kMciOk);
    // Left, top, width and height of the clip in its own size.
    EXPECT_EQ(answer, "0 0 320 240");
    EXPECT_EQ(session.Send("window mov state show"), kMciOk);
    ASSERT_EQ(session.Send("status mov window handle", &answer), kMciOk);
    const unsigned long long windowHandle = std::stoull(answer);
    // The answer is only a number; the registry turns it back into the widget, and the cast gives
    // null if it is some other kind of window.
    auto* window = qobject_cast<QVideoWidget*>(MciWindowRegistry::Find(windowHandle));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &parent);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 320, 240));
    EXPECT_TRUE(window->isVisibleTo(&parent));

    NotifyRecorder first, second;
    ASSERT_EQ(session.Send("play mov notify", nullptr, &first), kMciOk);
    // A second notify command replaces the first one's notification.
    ASSERT_EQ(session.Send("play mov notify", nullptr, &second), kMciOk);
    ASSERT_TRUE(WaitUntil([&] { return !second.flags.empty(); }));
    EXPECT_EQ(first.flags, std::vector<int>{MciNotifyEvent::Superseded});
    EXPECT_EQ(second.flags, std::vector<int>{MciNotifyEvent::Successful});
    ASSERT_EQ(session.Send("status mov mode", &answer), kMciOk);
    EXPECT_EQ(answer, "stopped");

    EXPECT_EQ(session.Send("update mov hdc 1234"), kMciOk);
    EXPECT_EQ(session.Send("close mov"), kMciOk);
    EXPECT_EQ(session.Movie("mov"), nullptr);
    // Closed, its player and window wait hidden for the next movie of this parent.
    EXPECT_FALSE(window->isVisibleTo(&parent));
    ASSERT_EQ(session.Send(OpenCommand(VideoFixture("bars-mjpeg.avi"))), kMciOk);
    ASSERT_EQ(session.Send("status mov window handle", &answer), kMciOk);
    // The same number shows that the window was reused. Its geometry must still follow the new
    // clip, 160 x 120, and not keep the 320 x 240 of the last one.
    EXPECT_EQ(std::stoull(answer), windowHandle);
    EXPECT_TRUE(window->isVisibleTo(&parent));
    EXPECT_EQ(window->geometry(), QRect(0, 0, 160, 120));
    // A reused player must report its own end afresh, with nothing left over from the previous
    // movie.
    NotifyRecorder again;
    ASSERT_EQ(session.Send("play mov notify", nullptr, &again), kMciOk);
    ASSERT_TRUE(WaitUntil([&] { return !again.flags.empty(); }));
    EXPECT_EQ(again.flags, std::vector<int>{MciNotifyEvent::Successful});
}

TEST_F(MciSessionTest, AKeptPlayerGoesWithItsWindow) {
    // Held by pointer so that the test can destroy this parent halfway, while the closed movie's
    // player is still kept.
    auto other = std::make_unique<QWidget>();
    other->resize(320, 240);
    const unsigned otherHandle = MciWindowRegistry::HandleOf(other.get());
    const std::string clip = VideoFixture("flat-mjpeg.avi");
    ASSERT_EQ(session.Send("open \"" + clip + "\" alias mov style child parent " +
                           std::to_string(otherHandle)),
              kMciOk);
    // QPointer turns null when the widget is deleted; a plain pointer would dangle and could not
    // be checked.
    QPointer<QVideoWidget> kept = session.Movie("mov")->window();
    ASSERT_EQ(session.Send("close mov"), kMciOk);
    // The window goes while its player is kept for it: nothing may draw into it.
    other.reset();
    EXPECT_TRUE(kept.isNull());
    // With the kept window gone, the next open has to build one under the new parent.
    ASSERT_EQ(session.Send(OpenCommand(clip)), kMciOk);
    EXPECT_EQ(session.Movie("mov")->window()->parentWidget(), &parent);
    NotifyRecorder done;
    ASSERT_EQ(session.Send("play mov notify", nullptr, &done), kMciOk);
    ASSERT_TRUE(WaitUntil([&] { return !done.flags.empty(); }));
    EXPECT_EQ(done.flags, std::vector<int>{MciNotifyEvent::Successful});
}

TEST_F(MciSessionTest, PauseAndSeekInterruptTheNotification) {
    ASSERT_EQ(session.Send(OpenCommand(VideoFixture("flat-mjpeg.avi"))), kMciOk);
    QPointer<QVideoWidget> window = session.Movie("mov")->window();
    NotifyRecorder recorder;
    std::string mode;
    ASSERT_EQ(session.Send("play mov notify", nullptr, &recorder), kMciOk);
    session.Send("status mov mode", &mode);
    EXPECT_EQ(mode, "playing");
    ASSERT_EQ(session.Send("pause mov"), kMciOk);
    session.Send("status mov mode", &mode);
    EXPECT_EQ(mode, "paused");
    ASSERT_TRUE(WaitUntil([&] { return !recorder.flags.empty(); }));
    EXPECT_EQ(recorder.flags, std::vector<int>{MciNotifyEvent::Aborted});

    std::string position;
    ASSERT_EQ(session.Send("seek mov to start"), kMciOk);
    // The position is polled because the seek may take effect only after the command has returned.
    ASSERT_TRUE(WaitUntil([&] {
        session.Send("status mov position", &position);
        return position == "0";
    }));
    // Closing hides the movie's window and posts nothing more.
    ASSERT_EQ(session.Send("play mov notify", nullptr, &recorder), kMciOk);
    ASSERT_EQ(session.Send("close mov"), kMciOk);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisibleTo(&parent));
    // Delivers whatever the close may have posted; without this the count below would hold even if
    // it had posted something.
    QCoreApplication::processEvents();
    // The single entry is the Aborted flag from the pause above.
    EXPECT_EQ(recorder.flags.size(), 1u);
}

TEST_F(MciSessionTest, FilesTheMediaSystemCannotPlayFailToOpen) {
    testing_support::TempDir dir;
    // A codec nobody has: the header is fine, the decoder is missing.
    std::string unknownCodec = testing_support::ReadWholeFile(VideoFixture("flat-cinepak.avi"));
    // The replacement has the same four-byte length, so sizes and offsets in the file stay right
    // and only the codec is unknown. It does not contain the searched text, so the loop moves on.
    for (std::size_t at = unknownCodec.find("cvid"); at != std::string::npos;
         at = unknownCodec.find("cvid", at))
        unknownCodec.replace(at, 4, "QZXW");
    const std::string full = testing_support::ReadWholeFile(VideoFixture("flat-mjpeg.avi"));
    struct {
        std::string name, bytes;
        int error;
    } cases[] = {
        {"nocodec.avi", unknownCodec, kMciMissingDecoder},
        {"truncated.avi", full.substr(0, 3000), kMciCannotReadMedia},
        {"text.avi", "just some words, not a video\n", kMciCannotReadMedia},
    };
    // Bounds the wait of an open that never gets an answer, so such a case ends after three
    // seconds.
    session.loadTimeoutMs = 3000;
    for (const auto& c : cases) {
        const int error = session.Send(OpenCommand(dir.Write(c.name, c.bytes)));
        // The media system of Qt 6.4 now and then drops the error of a new
        // player; the open then ends when its time is up.
        EXPECT_TRUE(error == c.error || error == kMciMediaTimeout) << c.name << " " << error;
        EXPECT_EQ(session.Movie("mov"), nullptr) << c.name;
        // A failed open must also remove its video widget, or the parent would gather one for each
        // failure.
        EXPECT_TRUE(parent.findChildren<QVideoWidget*>().isEmpty()) << c.name;
    }
}

// A close that arrives while the open still waits for the media system (from
// a timer of the show, say) ends the open instead of pulling the device from
// under it.
TEST_F(MciSessionTest, CloseDuringOpenEndsTheOpen) {
    bool closed = false;
    // The queued connection delays the close until events are processed, which happens while Send
    // is waiting. A direct one would run it before the open had begun.
    QObject::connect(
        &parent, &QObject::objectNameChanged, &parent,
        [&] { closed = session.Send("close mov") == 0; }, Qt::QueuedConnection);
    parent.setObjectName("poke"); // queued: runs inside the open's wait
    EXPECT_EQ(session.Send(OpenCommand(VideoFixture("flat-cinepak.avi"))), kMciOpenInterrupted);
    EXPECT_TRUE(closed);
    EXPECT_EQ(session.Movie("mov"), nullptr);
    // The interrupted open must leave the session usable, with the same alias free again.
    EXPECT_EQ(session.Send(OpenCommand(VideoFixture("flat-cinepak.avi"))), kMciOk);
}

} // namespace
