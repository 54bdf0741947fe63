// The show window on the offscreen platform: the four designs at two sizes,
// checked by pixels at the layout rectangles, the video bar and the minimum size.

#include "player/PlayerWindow.h"
#include "kit/core/ShowPath.h"
#include "player/core/PlayerCommands.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace player;
using kit::Rect;

namespace {

// Builds a real player window over a real show engine, feeds it generated picture files and a fake
// video backend, and compares pixels of the grabbed window with layout values and skin bitmaps.
// The fixture prepares the folder, settings and window parts. A test adjusts these first and then
// calls Run, which hands them to a new engine and window and waits for the first entry. After that
// a test reads the returned image, asks the window for buttons and rectangles, or sends it
// commands.
QApplication& App() {
    return testing_support::TestApp();
}

const QColor kBackground(30, 90, 40);
const QColor kPictureColour(220, 20, 20);

// Stands in for the video backend: Create and Open succeed without decoding anything, and the
// create, play and close calls are logged in order, so a test can compare the whole sequence.
class FakeVideo final : public VideoSurface {
public:
    explicit FakeVideo(std::vector<std::string>* log) : log_(log) {}
    bool Create(QWidget*, const QRect& rect, QColor, int endMessage) override {
        log_->push_back("create " + std::to_string(rect.width()) + "x" +
                        std::to_string(rect.height()) + " " + std::to_string(endMessage));
        return true;
    }
    bool Open(const std::string&) override { return true; }
    void Play() override { log_->push_back("play"); }
    void Pause() override {}
    void Rewind() override {}
    void CloseAll() override { log_->push_back("close"); }

private:
    // Not owned; the log belongs to the test that supplies the factory.
    std::vector<std::string>* log_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget is built.
        App();
        cwd_ = kit::CurrentDirectory();
        dir.MakeFolder("show");
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        // BMP keeps the fill colour exactly, so later checks can compare for equality. If saving
        // fails, the fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(picture.save(QString::fromStdString(dir / "show/a.bmp"), "BMP"));
        settings.imageInfoType = 1;
        settings.imageInfo = dir / "show";
        settings.timer = 0;
        settings.fullScreen = 0;
        settings.bgColorR = kBackground.red();
        settings.bgColorG = kBackground.green();
        settings.bgColorB = kBackground.blue();
        settings.ComposeColor();
        parts.messages = &messages;
        // A fixed desktop makes the window position predictable whatever the real screen size is.
        parts.desktop = QRect(0, 0, 1024, 768);
    }
    // Runs before the fixture's members are destroyed, so the process has left any show folder by
    // the time dir goes away.
    void TearDown() override { testing_support::ChangeDirectory(cwd_); }

    /// Opens the window, lets it start the show and returns its picture.
    QImage Run(int skin, int width, int height) {
        // Settings and parts are handed over below, so a test must change them before calling Run.
        settings.skin = skin;
        settings.width = width;
        settings.height = height;
        engine = std::make_unique<ShowEngine>();
        engine->ApplySettings(settings);
        engine->AssemblePlayList(messages);
        window = std::make_unique<PlayerWindow>(*engine, settings, parts);
        window->show();
        // The index counts from 1 here. Waiting for the picture as well keeps the grab from
        // catching a window that is still empty.
        WaitFor([&] { return engine->CurrentIndex() == 1 && !engine->WaitingForPicture(); });
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void WaitFor(const std::function<bool()>& done) {
        // The assertion returns only from this helper. After a timeout the test is marked failed,
        // but its caller carries on.
        ASSERT_TRUE(testing_support::WaitUntil(done, 5000)) << "the window did not get there";
    }

    testing_support::TempDir dir;
    show::CShowParam settings;
    testing_support::ScriptedMessages messages;
    PlayerWindowParts parts;
    // Declared before the window and so destroyed after it, because the window is constructed on a
    // reference to this engine.
    std::unique_ptr<ShowEngine> engine;
    std::unique_ptr<PlayerWindow> window;
    std::string cwd_;
};

QColor Pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

struct DesignCase {
    int skin;
    int width;
    int height;
};

class DesignTest : public WindowTest, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(DesignTest, FramePictureAndButtonsAtTheirPlaces) {
    const DesignCase c = GetParam();
    const QImage shot = Run(c.skin, c.width, c.height);
    const int W = c.width;
    const int H = c.height;
    ASSERT_EQ(shot.size(), QSize(W, H));
    PlayerSkin& skin = window->Skin();
    const SkinLayout& layout = skin.Layout();
    if (const char* out = std::getenv("GLIMM_SCREENSHOT_DIR"))
        shot.save(QString("%1/offscreen-skin%2-%3x%4.png").arg(out).arg(c.skin).arg(W).arg(H));

    // The frame: each piece where the layout puts it, stretched pieces too.
    if (c.skin != 3) {
        const Design d = static_cast<Design>(c.skin);
        auto piece = [&](FramePiece p) {
            return skin.Bitmap(FrameBitmap(d, p)).toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Pairs a pixel inside a frame bitmap with the window pixel where it must appear.
        struct Probe {
            FramePiece piece;
            QPoint inPiece;
            QPoint inWindow;
        };
        // Right and bottom pieces are anchored to the far edges. Both BottomRight probes give the
        // same origin: W - 5 - 270 and W - 270 - 5 are W - 275, while H - 31 - 5 and H - 16 - 20
        // are H - 36. At 640x480 that is (365, 444). Stretched pieces are probed at column or row
        // 0 of the bitmap, since their pixels repeat along the stretch.
        const Probe probes[] = {
            {TopLeft, {5, 5}, {5, 5}},
            {Top, {0, 6}, {W / 2, 6}},
            {TopRight, {10, 4}, {W - 6, 4}},
            {Left, {7, 0}, {7, H / 2}},
            {Right, {8, 0}, {W - 8, H / 3}},
            {BottomLeft, {4, 30}, {4, H - 6}},
            {Bottom, {0, 34}, {W / 2 - 100, H - 2}},
            {BottomRight, {270, 5}, {W - 5, H - 31}},
            {BottomRight, {5, 20}, {W - 270, H - 16}},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.piece);
            const QImage img = piece(p.piece);
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(Pixel(shot, p.inWindow.x(), p.inWindow.y()),
                      img.pixelColor(p.inPiece.x(), p.inPiece.y()));
        }
    } else {
        // This design has no frame bitmaps to compare with: a black line with a white one below it
        // separates the bar from the picture.
        EXPECT_EQ(Pixel(shot, W / 2, H - 22), QColor(0, 0, 0));
        EXPECT_EQ(Pixel(shot, W / 2, H - 21), QColor(255, 255, 255));
        EXPECT_EQ(Pixel(shot, 0, H - 22), kBackground) << "the lines start at x = 1";
        EXPECT_EQ(Pixel(shot, 2, H - 10), kBackground);
    }

    // The picture area: background around the picture placed by FitRect.
    const Rect area = layout.pictureArea;
    EXPECT_EQ(Pixel(shot, area.left + 1, area.top + 1), kBackground);
    // The layout rectangle's right and bottom lie one past the last pixel, hence the - 1. QRect's
    // right() and bottom() below are the last pixel itself, so there + 1 is the first one outside.
    EXPECT_EQ(Pixel(shot, area.right - 1, area.bottom - 1), kBackground);
    // A single margin serves both axes, so passing area.left also checks that the area starts
    // equally far from the top.
    const QRect placed = FitPicture(QSize(area.Width(), area.Height()), area.left, QSize(200, 100));
    EXPECT_EQ(placed.size(), QSize(200, 100)) << "smaller than the area: natural size";
    EXPECT_EQ(Pixel(shot, placed.left(), placed.top()), kPictureColour);
    EXPECT_EQ(Pixel(shot, placed.right(), placed.bottom()), kPictureColour);
    EXPECT_EQ(Pixel(shot, placed.left() - 1, placed.top()), kBackground);
    EXPECT_EQ(Pixel(shot, placed.right() + 1, placed.bottom()), kBackground);
    EXPECT_EQ(Pixel(shot, placed.left(), placed.top() - 1), kBackground);

    // The bar buttons at the button origin, drawn with their normal bitmap.
    const DesignChoice design = skin.Design();
    for (size_t i = 0; i < kBarButtons.size(); ++i) {
        const int id = kBarButtons[i];
        SkinButton* b = window->Button(id);
        ASSERT_NE(b, nullptr);
        // kBarButtons and kBarButtonOffsets run in parallel: the same index gives a button's id
        // and its x offset.
        EXPECT_EQ(b->geometry(), QRect(layout.buttonX0 + kBarButtonOffsets[i], layout.buttonY0,
                                       kButtonWidth, kButtonHeight));
        EXPECT_TRUE(b->isVisible());
        const QImage glyph =
            skin.Bitmap(ButtonBitmap(kit::Program::Glimmora, design.buttonSet, id).normal)
                .toImage();
        ASSERT_FALSE(glyph.isNull()) << id;
        const QColor centre = glyph.pixelColor(9, 1);
        // rgb() converts back to an opaque QColor, so the glyph's alpha plays no part in the
        // comparison.
        EXPECT_EQ(Pixel(shot, b->x() + 9, b->y() + 1), centre.rgb()) << id;
    }
    EXPECT_FALSE(window->Button(cmd::kVideoPlay)->isVisible());
}

// Two sizes per design expose a piece tied to the wrong edge, which could look right at one size
// alone.
INSTANTIATE_TEST_SUITE_P(Designs, DesignTest,
                         ::testing::Values(DesignCase{0, 640, 480}, DesignCase{0, 900, 620},
                                           DesignCase{1, 640, 480}, DesignCase{1, 900, 620},
                                           DesignCase{2, 640, 480}, DesignCase{2, 900, 620},
                                           DesignCase{3, 640, 480}, DesignCase{3, 900, 620}));

TEST_F(WindowTest, SmallSettingsGiveTheMinimumWindow) {
    const QImage shot = Run(1, 200, 100);
    EXPECT_EQ(shot.size(), QSize(320, 240));
    // The position comes from the requested 200x100, not the enlarged window: (1024 - 200) / 2 =
    // 412 and (768 - 100) / 2 = 334. Centring 320x240 would give (352, 264).
    EXPECT_EQ(window->WindowRect(), QRect(412, 334, 320, 240));
    EXPECT_EQ(window->Skin().PictureArea(), QRect(13, 13, 294, 194));
}

TEST_F(WindowTest, LargePictureIsShrunkIntoTheArea) {
    QImage big(2000, 500, QImage::Format_RGB32);
    big.fill(kPictureColour);
    // Replaces the fixture's small picture before Run assembles the play list.
    ASSERT_TRUE(big.save(QString::fromStdString(dir / "show/a.bmp"), "BMP"));
    const QImage shot = Run(0, 800, 600);
    const QRect area = window->Skin().PictureArea(); // 774 x 554 at 13
    const QRect placed = FitPicture(area.size(), 13, QSize(2000, 500));
    // The width limits the scale: 774 * 500 / 2000 = 193.5, cut to 193. The spare height, 361, is
    // halved to 180, so the picture starts at y = 193.
    EXPECT_EQ(placed, QRect(13, 13 + (554 - 193) / 2, 774, 193));
    EXPECT_EQ(Pixel(shot, placed.left() + 2, placed.top() + 1), kPictureColour);
    EXPECT_EQ(Pixel(shot, placed.left() + 2, placed.top() - 2), kBackground);
    EXPECT_EQ(Pixel(shot, placed.right() - 2, placed.bottom() + 2), kBackground);
}

TEST_F(WindowTest, VideoEntryShowsTheVideoBarBelowIt) {
    dir.Write("show/b.avi", "not decoded");
    std::vector<std::string> videoLog;
    // The frame size comes from this callback, so the file's text content is never parsed as
    // video.
    parts.videoFrameSize = [](const std::string&, int& w, int& h) {
        w = 320;
        h = 240;
        return true;
    };
    parts.videoFactory = [&] { return std::make_unique<FakeVideo>(&videoLog); };
    Run(1, 800, 600);
    window->OnCommand(cmd::kForward);
    WaitFor([&] { return engine->VideoPlaying(); });
    EXPECT_EQ(videoLog, (std::vector<std::string>{"create 320x240 103", "play"}));

    // Picture area (13, 13, 787, 567): the video at (240, 162, 560, 402).
    const int barTop = 402;
    // Four buttons of 19 pixels make 76, centred under the video: 240 + 122 = 362. Column 245,
    // probed below, is therefore bare bar.
    const int firstButton = 240 + (320 - 76) / 2;
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 17; ++i) {
        const int g = kVideoBarGreys[static_cast<size_t>(i)];
        EXPECT_EQ(Pixel(shot, 245, barTop + i), QColor(g, g, g)) << "line " << i;
    }
    int x = firstButton;
    for (int id : {cmd::kVideoPlay, cmd::kVideoPause, cmd::kVideoRestart, cmd::kVideoClose}) {
        EXPECT_TRUE(window->Button(id)->isVisible());
        EXPECT_EQ(window->Button(id)->geometry(), QRect(x, barTop + 1, 19, 14));
        x += 19;
    }

    window->OnCommand(cmd::kVideoClose);
    EXPECT_FALSE(engine->VideoPlaying());
    EXPECT_EQ(videoLog.back(), "close");
    EXPECT_FALSE(window->Button(cmd::kVideoPlay)->isVisible());
    const QImage after = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Pixel(after, 245, barTop + 3), kBackground) << "the bar is cleared once hidden";
}

TEST_F(WindowTest, SinglePictureHidesTheNavigationButtons) {
    // Type 0 takes imageInfo as one picture file, where the fixture's type 1 takes a folder.
    settings.imageInfoType = 0;
    settings.imageInfo = dir / "show/a.bmp";
    Run(2, 640, 480);
    // Relies on the navigation command ids being consecutive from kFirst to kLast.
    for (int id = cmd::kFirst; id <= cmd::kLast; ++id)
        EXPECT_FALSE(window->Button(id)->isVisible()) << id;
    EXPECT_TRUE(window->Button(cmd::kCancel)->isVisible());
}

TEST_F(WindowTest, CloseButtonEndsTheWindowAndReleasesTheShow) {
    Run(0, 640, 480);
    // click() runs the handlers before it returns, so the results can be checked without waiting.
    // The window is closed but still exists, which lets result() be read.
    window->Button(cmd::kCancel)->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(engine->CurrentSlot(), nullptr);
}

} // namespace
