// The video window and its movie wrapper on the offscreen platform: sizes,
// the play/pause toggle, the end message, failures, and frames of every codec
// read through the video sink.

#include "viewer/common/CVideoWnd.h"
#include "platform/media/MciError.h"
#include "platform/media/MciMovieDevice.h"
#include "platform/media/MciNotifyEvent.h"
#include "platform/media/MciSession.h"
#include "platform/media/MciWindowRegistry.h"
#include "tests/common/VideoFixtures.h"
#include "tests/common/VideoTestParent.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"
#include "viewer/common/CMciMovie.h"

#include <QImage>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using common::CMciMovie;
using common::CVideoWnd;
using testing_support::VideoFixture;
using testing_support::WaitUntil;

namespace {

// Handed to Create, and expected back in the parent's message list when a movie ends.
constexpr int kEndMessage = 103;

// Compares channel by channel and ignores alpha, because lossy codecs and colour conversion shift
// the values a little. With a wanted red of 100, 124 still passes and 125 does not.
bool NearColour(QColor c, unsigned rgb, int tolerance = 24) {
    const QColor want = QColor::fromRgb(rgb);
    return std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

// Bases are built before members, which matters here: parent and wnd are widgets, and Qt needs its
// application object before the first widget exists.
class VideoWindowTest : public testing_support::WithTestApp, public testing::Test {
protected:
    VideoWindowTest() : wnd(messages, session) {
        // Both limits are in milliseconds and are set before a movie is opened, so a load or a
        // play that hangs holds a test up for seconds at most.
        session.loadTimeoutMs = 3000;
        session.stallTimeoutMs = 1500;
        parent.resize(900, 700);
        // Qt reports a child as visible only while its parents are shown, so without this the
        // visibility check after Create would fail.
        parent.show();
    }
    // The background is an unusual green, so the test that grabs the window can tell it from a
    // default colour.
    bool CreateAt(QRect rect, unsigned style = CVideoWnd::kStyleNone) {
        return wnd.Create(&parent, rect, style, QColor(10, 200, 30), kEndMessage);
    }
    // Asks the session directly under the alias "mov", past the window and its wrapper. That is
    // how the tests catch the moments when the window's own flags and the real state differ. The
    // text stays empty if the session writes no answer.
    std::string Mode() {
        std::string mode;
        session.Send("status mov mode", &mode);
        return mode;
    }
    // True as soon as the parent holds some message, whichever it is, so callers compare the list
    // afterwards. To wait for a second end, clear the list first, or this returns at once.
    bool WaitForEnd() {
        return WaitUntil([&] { return !parent.messages.empty(); });
    }

    // The order of these members matters. wnd is constructed with messages and session, so they
    // must exist first. On the way out wnd goes before parent; the other way round, parent would
    // try to delete a child that was not created with new.
    testing_support::ScriptedMessages messages;
    platform::MciSession session;
    testing_support::VideoTestParent parent;
    CVideoWnd wnd;
};

TEST_F(VideoWindowTest, CreateMakesAVisibleChildWithItsSettings) {
    // A refused Create leaves the window unused, so the call on the next line can still succeed
    // with the same object.
    EXPECT_FALSE(wnd.Create(nullptr, QRect(0, 0, 10, 10), 0, Qt::white, kEndMessage));
    ASSERT_TRUE(CreateAt(QRect(40, 30, 640, 400), CVideoWnd::kStyleBorder));
    EXPECT_EQ(wnd.parentWidget(), &parent);
    EXPECT_EQ(wnd.geometry(), QRect(40, 30, 640, 400));
    EXPECT_TRUE(wnd.isVisible());
    EXPECT_EQ(wnd.property("controlId").toInt(), CVideoWnd::kChildId);
    EXPECT_EQ(wnd.endMessage(), kEndMessage);
    EXPECT_FALSE(wnd.ready());
    // Before a movie, the window is its background colour inside a black border.
    const QImage shot = wnd.grab().toImage();
    // The corner pixel lies in the border, and (320, 200) is the middle of the 640 by 400 window.
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(320, 200)), QColor(10, 200, 30));
    // A window that had no Create call shows the default background.
    EXPECT_EQ(CVideoWnd(messages).backgroundColour(), QColor(255, 255, 239));
}

TEST_F(VideoWindowTest, ASmallerMovieShrinksTheWindowALargerOneIsCut) {
    ASSERT_TRUE(CreateAt(QRect(40, 30, 640, 400)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-mjpeg.avi"), false));
    EXPECT_TRUE(wnd.sizeKnown());
    EXPECT_TRUE(wnd.deviceReady());
    EXPECT_EQ(wnd.sourceRect(), QRect(0, 0, 320, 240));
    // The corner stays at (40, 30) and just the size follows the movie, from 640 by 400 down to
    // 320 by 240.
    EXPECT_EQ(wnd.geometry(), QRect(40, 30, 320, 240));
    EXPECT_EQ(wnd.windowRect(), QRect(40, 30, 320, 240));

    // One movie at a time: the second window's movie needs the first one closed.
    wnd.CloseAll();
    // Shares the session with wnd, which is why wnd had to give up its movie and device first.
    CVideoWnd small(messages, session);
    ASSERT_TRUE(small.Create(&parent, QRect(5, 6, 200, 100), 0, Qt::white, 0));
    ASSERT_TRUE(small.OpenMovie(VideoFixture("flat-cinepak.avi"), false));
    EXPECT_EQ(small.geometry(), QRect(5, 6, 200, 100));
    ASSERT_NE(small.movieWidget(), nullptr);
    // Cut, not scaled: the movie keeps its own size inside the smaller window.
    EXPECT_EQ(small.movieWidget()->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(small.movieWidget()->parentWidget(), &small);
    EXPECT_TRUE(messages.shown.empty());
}

// Both fields are plain C strings, and file must not be null: the test reads its first character
// to tell an empty name.
struct CodecCase {
    const char* name;
    const char* file; ///< empty: the hand-built RLE clip
};

// Short names for test listings (the default prints the bytes).
void PrintTo(const CodecCase& c, std::ostream* out) {
    *out << c.name;
}

// VideoWindowTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class VideoCodecTest : public VideoWindowTest, public testing::WithParamInterface<CodecCase> {};

TEST_P(VideoCodecTest, PlaysToItsEndWithTheClipsColour) {
    testing_support::TempDir dir;
    // An empty file name in the table means that the clip is built here and written to the
    // temporary folder.
    const std::string path = *GetParam().file
                                 ? VideoFixture(GetParam().file)
                                 : dir.Write("flat-rle.avi", testing_support::FlatRleAvi());
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(path, false)) << messages.Texts().size();
    // The cast gives null if the movie's widget is of another type, and the sink used below exists
    // only on a video widget.
    auto* video = qobject_cast<QVideoWidget*>(wnd.movieWidget());
    ASSERT_NE(video, nullptr);
    int frames = 0;
    QImage sample;
    // Connected before Play, so that the count starts with the first frame. Passing wnd as the
    // context ends the connection when the window goes.
    QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged, &wnd,
                     [&](const QVideoFrame& frame) {
                         // The sink can also signal an empty frame, for example when it is
                         // cleared; counting those would shift which frame is sampled.
                         if (!frame.isValid())
                             return;
                         ++frames;
                         // One frame from the middle of the play is enough, since the clip has a
                         // single flat colour.
                         if (frames == 3)
                             sample = frame.toImage();
                     });
    wnd.Play();
    EXPECT_TRUE(wnd.playing());
    ASSERT_TRUE(WaitForEnd());
    // Lets events that are still queued arrive, so a second end message would show up in the exact
    // comparison below.
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.messages, std::vector<int>{kEndMessage});
    EXPECT_FALSE(wnd.playing());
    EXPECT_TRUE(wnd.ready());
    // A lower bound, because a player may drop frames when the machine is busy.
    EXPECT_GE(frames, 5);
    ASSERT_FALSE(sample.isNull());
    EXPECT_EQ(sample.size(), QSize(320, 240));
    // Sampled at the centre of the 320 by 240 frame, away from artefacts at the edges.
    EXPECT_TRUE(NearColour(sample.pixelColor(160, 120), testing_support::kFlatRgb))
        << sample.pixelColor(160, 120).name().toStdString();
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, VideoCodecTest,
    testing::Values(CodecCase{"Mjpeg", "flat-mjpeg.avi"}, CodecCase{"Cinepak", "flat-cinepak.avi"},
                    CodecCase{"MsVideo1", "flat-msvideo1.avi"}, CodecCase{"Raw", "flat-raw.avi"},
                    CodecCase{"Mpeg1", "flat.mpeg"}, CodecCase{"Rle", ""}),
    [](const testing::TestParamInfo<CodecCase>& info) { return info.param.name; });

TEST_F(VideoWindowTest, PlayTwicePausesAThirdPlayRestarts) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-mjpeg.avi"), false));
    wnd.Play();
    EXPECT_EQ(Mode(), "playing");
    std::string position;
    // The play must get past 300 before it is paused; the check after the third Play relies on it.
    // stoll throws on a text that is not a number, so the movie has to be open here.
    ASSERT_TRUE(WaitUntil([&] {
        session.Send("status mov position", &position);
        return std::stoll(position) >= 300;
    }));
    wnd.Play();
    EXPECT_EQ(Mode(), "paused");
    // Two flags disagree on purpose: the window's flag stays set after a toggle to pause, while
    // the wrapper's is cleared.
    EXPECT_TRUE(wnd.playing()); // the window still counts itself as playing
    EXPECT_FALSE(wnd.movie().playing);
    wnd.Play();
    EXPECT_EQ(Mode(), "playing");
    // This is what proves a restart. The pause came at 300 or later, so a play that merely resumed
    // would not report a smaller position.
    ASSERT_TRUE(WaitUntil([&] {
        session.Send("status mov position", &position);
        return std::stoll(position) < 300;
    }));
    ASSERT_TRUE(WaitForEnd());
    // One message for three calls of Play: neither the pause nor the restart counted as an end.
    EXPECT_EQ(parent.messages.size(), 1u);
}

TEST_F(VideoWindowTest, AfterTheEndPlayPausesThenRestarts) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-cinepak.avi"), false));
    wnd.Play();
    ASSERT_TRUE(WaitForEnd());
    // Without this the next WaitForEnd would be satisfied by the message of the first play.
    parent.messages.clear();
    wnd.Play(); // the wrapper still thinks it plays: this pauses
    EXPECT_FALSE(wnd.movie().playing);
    EXPECT_EQ(Mode(), "paused");
    wnd.Play();
    EXPECT_EQ(Mode(), "playing");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(parent.messages, std::vector<int>{kEndMessage});
}

TEST_F(VideoWindowTest, PauseAndResume) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-mjpeg.avi"), false));
    wnd.Play();
    // Unlike a second Play, Pause sets the window's paused flag, and the next Play then goes on
    // from there instead of starting again.
    wnd.Pause();
    EXPECT_TRUE(wnd.paused());
    EXPECT_EQ(Mode(), "paused");
    // Deliver what is queued before claiming that nothing was sent; an unwanted end message could
    // still be waiting.
    QCoreApplication::processEvents();
    EXPECT_TRUE(parent.messages.empty()); // a pause is not an end
    wnd.Play();                           // resumes
    EXPECT_FALSE(wnd.paused());
    EXPECT_EQ(Mode(), "playing");
    ASSERT_TRUE(WaitForEnd());
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.messages, std::vector<int>{kEndMessage});
}

TEST_F(VideoWindowTest, ClosingEarlySendsNothing) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-mjpeg.avi"), false));
    wnd.Play();
    // Closes the movie but keeps the video device open, as the checks below show; CloseAll gives
    // up the device as well.
    wnd.CloseMovie();
    EXPECT_FALSE(wnd.ready());
    EXPECT_EQ(session.Movie("mov"), nullptr);
    EXPECT_TRUE(wnd.deviceReady());
    EXPECT_TRUE(session.videoDeviceOpen());
    QCoreApplication::processEvents();
    EXPECT_TRUE(parent.messages.empty());
    // The call is silent too: no warning appears, as the last check confirms.
    wnd.Play(); // not ready: nothing happens
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VideoWindowTest, APlayThatFailsHalfWayEndsLikeTheEnd) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-mjpeg.avi"), false));
    // Both flags report a play that was cut short, not one that ended, and the window must swallow
    // them. Failure, sent further down, has to count as an end, or whoever waits for this movie
    // would wait for good.
    for (const auto flag :
         {platform::MciNotifyEvent::Superseded, platform::MciNotifyEvent::Aborted}) {
        platform::MciNotifyEvent interrupted(flag, "mov");
        // sendEvent runs the handler before it returns and does not take ownership, so an event on
        // the stack is fine; postEvent would need one made with new.
        QCoreApplication::sendEvent(&wnd, &interrupted);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(parent.messages.empty()) << "interrupted plays are no end";
    platform::MciNotifyEvent failed(platform::MciNotifyEvent::Failure, "mov");
    QCoreApplication::sendEvent(&wnd, &failed);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(parent.messages, std::vector<int>{kEndMessage});
}

TEST_F(VideoWindowTest, AMovieCutOffInTheMiddleStillEnds) {
    // The header and the first half of the frames are there, the rest and the
    // index are not: the show waiting for this movie's end must still get it.
    testing_support::TempDir dir;
    const std::string whole = testing_support::ReadWholeFile(VideoFixture("flat-mjpeg.avi"));
    // The cut file still opens, so the trouble shows up during the play and not in OpenMovie.
    const std::string path = dir.Write("cut.avi", whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(path, false));
    wnd.Play();
    ASSERT_TRUE(WaitForEnd()) << "mode " << Mode();
    EXPECT_EQ(parent.messages, std::vector<int>{kEndMessage});
}

TEST_F(VideoWindowTest, CloseWhenDoneClosesEverythingAtTheEnd) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    // The second argument asks the window to close itself after the end. Movie and video device
    // are then both gone by the time the message is seen, while the parent still gets exactly one
    // message.
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-msvideo1.avi"), true));
    wnd.Play();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(wnd.ready());
    EXPECT_EQ(session.Movie("mov"), nullptr);
    EXPECT_FALSE(session.videoDeviceOpen());
    EXPECT_EQ(parent.messages, std::vector<int>{kEndMessage});
}

TEST_F(VideoWindowTest, OpeningASecondMovieClosesTheFirst) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-mjpeg.avi"), false));
    wnd.Play();
    // A QPointer turns null when its widget is deleted, so the comparison below fails if the
    // widget was rebuilt, even if the new one happened to get the old address.
    QPointer<QWidget> first = wnd.movieWidget();
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("bars-mjpeg.avi"), false));
    // The second movie plays in the first one's player and video window: a
    // window that plays videos over and over builds them once.
    EXPECT_EQ(wnd.movieWidget(), first.data());
    EXPECT_EQ(session.Movie("mov")->window(), first.data());
    // The reused widget does not keep the old size: the window follows the second clip, from 320
    // by 240 to 160 by 120.
    EXPECT_EQ(wnd.geometry().size(), QSize(160, 120));
    EXPECT_TRUE(messages.shown.empty());
    // The first movie was playing when it was replaced, and that must not reach the parent as an
    // end.
    QCoreApplication::processEvents();
    EXPECT_TRUE(parent.messages.empty());
}

TEST_F(VideoWindowTest, CommandsPlayAndCloseAll) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    ASSERT_TRUE(wnd.OpenMovie(VideoFixture("flat-mjpeg.avi"), false));
    EXPECT_TRUE(wnd.OnCommand(CVideoWnd::kCmdPlay));
    EXPECT_EQ(Mode(), "playing");
    // The return value says whether the command was recognised. kCmdNone is recognised but changes
    // nothing, whereas the unknown 1028 is refused.
    EXPECT_TRUE(wnd.OnCommand(CVideoWnd::kCmdNone));
    EXPECT_EQ(Mode(), "playing");
    EXPECT_FALSE(wnd.OnCommand(1028));
    EXPECT_TRUE(wnd.OnCommand(CVideoWnd::kCmdCloseAll));
    EXPECT_FALSE(wnd.ready());
    EXPECT_FALSE(session.videoDeviceOpen());
    EXPECT_EQ(session.Movie("mov"), nullptr);
}

// name picks the content the test builds and is the file's name on disk too. error is not looked
// at when headerReadable is false, hence the 0 for text.avi.
struct BadFile {
    const char* name;
    bool headerReadable; ///< passes the header test, so the media layer tries it
    int error;
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class VideoBadFileTest : public VideoWindowTest, public testing::WithParamInterface<BadFile> {};

TEST_P(VideoBadFileTest, FailsTheDocumentedWay) {
    testing_support::TempDir dir;
    std::string bytes;
    const std::string which = GetParam().name;
    // A new row in the table needs its own branch here; a name without one would be tested as an
    // empty file.
    if (which == "text.avi") {
        bytes = "not a video at all\n";
    } else if (which == "truncated.avi") {
        // Long enough to hold the header with the size, too short for a movie that can be played.
        bytes = testing_support::ReadWholeFile(VideoFixture("flat-mjpeg.avi")).substr(0, 3000);
    } else if (which == "nocodec.avi") {
        testing_support::AviBuilder avi;
        avi.width = 64;
        avi.height = 48;
        // The file itself is well formed and lacks just a decoder for this made-up code, so the
        // header test passes and the media layer is what fails.
        avi.compression = testing_support::AviBuilder::FourCC("QZXW");
        avi.handler = "QZXW";
        avi.bitCount = 24;
        avi.frames.assign(3, std::string(500, '\x5a'));
        bytes = avi.Build();
    }
    ASSERT_TRUE(CreateAt(QRect(20, 30, 640, 480)));
    EXPECT_FALSE(wnd.OpenMovie(dir.Write(which, bytes), false));
    EXPECT_FALSE(wnd.ready());
    EXPECT_EQ(session.Movie("mov"), nullptr);
    // The size comes from the header test, so it is known even though the movie could not be
    // opened.
    EXPECT_EQ(wnd.sizeKnown(), GetParam().headerReadable);
    if (!GetParam().headerReadable) {
        // Not opened at all, and nothing said.
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(wnd.geometry(), QRect(20, 30, 640, 480));
        return;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, kit::MessageIcon::Warning);
    // Qt 6.4 now and then drops a new player's error: then the open times out.
    const int error = wnd.movie().lastError;
    // Two codes are accepted for that reason, and the text shown must then belong to the code that
    // was really reported.
    EXPECT_TRUE(error == GetParam().error || error == platform::kMciMediaTimeout) << error;
    EXPECT_EQ(messages.shown[0].text, platform::MciErrorText(error));
    // No source size: the window shrinks to nothing at its corner.
    EXPECT_EQ(wnd.geometry(), QRect(20, 30, 0, 0));
    // With no movie open both calls must be silent, so the count stays at the one warning from the
    // failed open.
    wnd.Play();
    wnd.Pause();
    EXPECT_EQ(messages.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, VideoBadFileTest,
    testing::Values(BadFile{"text.avi", false, 0},
                    BadFile{"truncated.avi", true, platform::kMciCannotReadMedia},
                    BadFile{"nocodec.avi", true, platform::kMciMissingDecoder}),
    [](const testing::TestParamInfo<BadFile>& info) {
        // Cuts at the dot, which a test name may not contain: "text.avi" becomes "text".
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

TEST_F(VideoWindowTest, ErrorsAreKeptButNotShownWhileShowErrorsIsOff) {
    ASSERT_TRUE(CreateAt(QRect(0, 0, 640, 480)));
    // Set after Create and before OpenMovie, whose failure must then leave the message list empty.
    wnd.movie().showErrors = false;
    testing_support::TempDir dir;
    const std::string truncated =
        testing_support::ReadWholeFile(VideoFixture("flat-mjpeg.avi")).substr(0, 3000);
    EXPECT_FALSE(wnd.OpenMovie(dir.Write("t.avi", truncated), false));
    EXPECT_TRUE(messages.shown.empty());
    // Turning the display off does not lose the failure: code and text are still stored for the
    // caller, and they must match.
    EXPECT_NE(wnd.movie().lastError, 0);
    EXPECT_EQ(wnd.movie().errorText, platform::MciErrorText(wnd.movie().lastError));
    // The next command starts with an empty error text.
    EXPECT_EQ(wnd.movie().Send("open avivideo"), platform::kMciDeviceAlreadyOpen);
    // The failed open above shows that the video device outlives a movie that could not be opened.
    // This close succeeds and clears the text that the failure had set.
    EXPECT_EQ(wnd.movie().Send("close avivideo"), 0);
    EXPECT_EQ(wnd.movie().errorText, "");
}

// Tests the wrapper without a CVideoWnd around it; the tests make their own CMciMovie, so they
// control when it is destroyed.
class MciMovieTest : public testing_support::WithTestApp, public testing::Test {
protected:
    testing_support::ScriptedMessages messages;
    platform::MciSession session;
    testing_support::VideoTestParent parent;
};

TEST_F(MciMovieTest, PathsAreQuotedUnlessTheyAlreadyAre) {
    testing_support::TempDir dir;
    const std::string blanks =
        dir.Write("my clip.avi", testing_support::ReadWholeFile(VideoFixture("flat-mjpeg.avi")));
    // The wrapper takes its parent window as a number, which the registry provides for the widget.
    const unsigned handle = platform::MciWindowRegistry::HandleOf(&parent);
    {
        // The inner block ends the wrapper's life before the checks below it, which look at what
        // its destructor left in the session.
        CMciMovie movie(messages, session);
        ASSERT_TRUE(movie.Open(blanks, handle));
        EXPECT_TRUE(movie.movieOpen);
        EXPECT_NE(movie.movieWindow, 0u);
        EXPECT_EQ(movie.GetSourceRect(), QRect(0, 0, 320, 240));
        // A path that comes with quotes must not get a second pair. The blank in the name would
        // otherwise split the path inside the command text.
        ASSERT_TRUE(movie.Open("\"" + blanks + "\"", handle)); // closes the first
        EXPECT_EQ(movie.GetSourceRect(), QRect(0, 0, 320, 240));
        // A quote inside the name does not end the quoted path.
        const std::string quotes =
            dir.Write("say \"cheese\".avi", testing_support::ReadWholeFile(blanks));
        ASSERT_TRUE(movie.Open(quotes, handle));
        EXPECT_EQ(movie.GetSourceRect(), QRect(0, 0, 320, 240));
        EXPECT_TRUE(messages.shown.empty());
    }
    // The wrapper closed its movie when it went.
    EXPECT_EQ(session.Movie("mov"), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MciMovieTest, ErrorsAreShownAsWarningsWhileShowErrorsIsOn) {
    CMciMovie movie(messages, session);
    // The empty message list after the failed open depends on this too: a command sent here would
    // add a second warning and break the count of one below.
    EXPECT_EQ(movie.GetSourceRect(), QRect()); // nothing open: no command at all
    EXPECT_FALSE(movie.Open("/no/such/file.avi", 1));
    EXPECT_FALSE(movie.movieOpen);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, kit::MessageIcon::Warning);
    EXPECT_FALSE(messages.shown[0].text.empty());
    EXPECT_EQ(movie.errorText, messages.shown[0].text);
    EXPECT_LE(movie.errorText.size(), CMciMovie::kMaxErrorText);

    // With no movie open the command fails and shows the second warning. The next failure, sent
    // with showErrors off, adds none, so the count ends at 2.
    EXPECT_EQ(movie.PlayOrPause(nullptr, -1), platform::kMciUnknownDevice);
    movie.showErrors = false;
    EXPECT_EQ(movie.Send("pause mov"), platform::kMciUnknownDevice);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(movie.OpenDevice());
    // A second call must succeed even though the session refuses to open a device that is already
    // open.
    EXPECT_TRUE(movie.OpenDevice()); // closes and opens again
    movie.CloseDevice();
    EXPECT_FALSE(session.videoDeviceOpen());
}

TEST(MciMovieSource, ParsesTheWhereAnswer) {
    // The answer is read as x, y, width and height, but x and y are dropped: "5 6 320 240" gives a
    // rectangle at 0, 0. Repeated blanks count as one. A number that is missing, negative or
    // followed by other characters becomes 0, so "32x" is 0 and not 32, while the other side keeps
    // its value.
    struct {
        const char* answer;
        QRect rect;
    } cases[] = {
        {"0 0 320 240", QRect(0, 0, 320, 240)},
        {"5 6 320 240", QRect(0, 0, 320, 240)},
        {"0  0   640 480", QRect(0, 0, 640, 480)},
        {"0 0 320", QRect(0, 0, 320, 0)},
        {"0 0 abc 240", QRect(0, 0, 0, 240)},
        {"0 0 32x 240", QRect(0, 0, 0, 240)},
        {"", QRect(0, 0, 0, 0)},
        {"0 0 -5 240", QRect(0, 0, 0, 240)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMciMovie::ParseSourceRect(c.answer), c.rect) << c.answer;
}

} // namespace
