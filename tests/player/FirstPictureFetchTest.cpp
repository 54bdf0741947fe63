// The first picture read ahead of a show: handed over once, only for the
// file and size it was decoded for, never waited for without a desktop, and
// on screen in the show window's first paint.

#include "player/FirstPictureFetch.h"

#include "kit/QtRect.h"
#include "player/core/WindowGeometry.h"
#include "tests/player/ShowWindowHarness.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using player::FirstPictureFetch;

constexpr kit::Rect kDesktop{0, 0, 1024, 768};

// A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but goes on.
void WriteJpeg(const std::string& path, const QColor& colour) {
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "JPG", 90));
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

show::CShowParam FolderShow(const std::string& folder) {
    show::CShowParam settings;
    settings.SetDefaults();
    // Type 1 takes imageInfo as a folder, which the tests give relative to the base folder passed
    // to FirstPictureFetch.
    settings.imageInfoType = 1;
    settings.imageInfo = folder;
    settings.fullScreen = 1;
    return settings;
}

QSize HintOn(const show::CShowParam& settings, const kit::Rect& desktop) {
    // Take tells sizes apart to the pixel, so the hint has to come from the same settings and
    // desktop as the fetch's own.
    const kit::Rect area = player::ShowPictureArea(settings, desktop);
    return {area.Width(), area.Height()};
}

TEST(FirstPictureFetch, HandsOverTheFirstPictureOnceForItsFileAndSize) {
    testing_support::TempDir dir;
    dir.MakeFolder("show/pics");
    // b.jpg is written first, yet A.jpg is the one expected, so the order of writing does not
    // decide.
    WriteJpeg(dir / "show/pics/b.jpg", Qt::blue);
    WriteJpeg(dir / "show/pics/A.jpg", Qt::red);
    const show::CShowParam settings = FolderShow("pics");
    const QSize hint = HintOn(settings, kDesktop);
    ASSERT_FALSE(hint.isEmpty());

    FirstPictureFetch fetch(settings, dir / "show");
    fetch.SetDesktop(kDesktop);
    const std::string first = dir / "show/pics/A.jpg";
    // A refusal must leave the picture in place, or the Take that succeeds below would find
    // nothing.
    EXPECT_FALSE(fetch.Take(dir / "show/pics/b.jpg", hint)) << "another file";
    EXPECT_FALSE(fetch.Take(first, hint - QSize(1, 0))) << "another size";
    // Asks without taking, so the picture is still there for the next Take.
    EXPECT_TRUE(fetch.Holds(dir / "show/pics/./A.jpg", hint));

    auto taken = fetch.Take(dir / "show/../show/pics/A.jpg", hint);
    ASSERT_TRUE(taken.has_value()) << "the same file, however it is spelt";
    const QByteArray bytes = FileBytes(first);
    EXPECT_EQ(taken->byteCount, static_cast<std::size_t>(bytes.size()));
    // Exactly what the ordinary load decodes for the window.
    picture::DecodeRequest request;
    // With the same bytes and the same hint the two decodes must agree, in image as well as in
    // full.
    request.hint = {hint.width(), hint.height()};
    const picture::DecodedPicture own = picture::DecodePicture(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size(), request);
    EXPECT_EQ(taken->decoded.image, own.image);
    EXPECT_EQ(taken->decoded.full, own.full);

    EXPECT_FALSE(fetch.Take(first, hint)) << "handed over once";
    EXPECT_FALSE(fetch.Holds(first, hint));
}

TEST(FirstPictureFetch, LeavesToTheOrdinaryLoadWhatItMustNotOrCannotDecode) {
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
    };
    // Each case gets a folder of its own with this one file, so no other picture can be chosen
    // instead. The two a.jpg cases differ in content: one is plain text, the other stops after
    // four bytes.
    const Case cases[] = {
        {"protected picture", "a.xgp", "x"},
        {"scrambled picture", "a.xgs", "x"},
        {"video", "a.avi", "RIFF"},
        {"bytes of no picture", "a.jpg", "not a picture"},
        {"cut-off JPEG", "a.jpg", std::string("\xFF\xD8\xFF\xE0", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const std::string path = dir.Write("show/" + c.file, c.bytes);
        FirstPictureFetch fetch(FolderShow("show"), dir.path());
        fetch.SetDesktop(kDesktop);
        const QSize hint = HintOn(FolderShow("show"), kDesktop);
        // Path and hint are the right ones for the file, so the refusal comes from what the file
        // is, not from a mismatch.
        EXPECT_FALSE(fetch.Holds(path, hint));
        EXPECT_FALSE(fetch.Take(path, hint));
    }
    testing_support::TempDir dir;
    dir.MakeFolder("show");
    FirstPictureFetch relative(FolderShow("show"), "show");
    relative.SetDesktop(kDesktop);
    EXPECT_FALSE(relative.Take(dir / "show/a.jpg", HintOn(FolderShow("show"), kDesktop)))
        << "a relative show folder depends on the current folder";
}

TEST(FirstPictureFetch, WithoutADesktopNothingIsWaitedFor) {
    testing_support::TempDir dir;
    dir.MakeFolder("show");
    WriteJpeg(dir / "show/a.jpg", Qt::red);
    {
        // Given up by its end: the destructor must not wait for a desktop.
        FirstPictureFetch unused(FolderShow("show"), dir.path());
    }
    FirstPictureFetch fetch(FolderShow("show"), dir.path());
    // SetDesktop was not called, so the size to decode for is unknown; Take has to answer with
    // nothing, since waiting for a desktop would hang the test.
    EXPECT_FALSE(fetch.Take(dir / "show/a.jpg", HintOn(FolderShow("show"), kDesktop)));
}

class FirstPaint : public testing_support::ShowWindowHarness {};

TEST_F(FirstPaint, ShowsThePictureReadAhead) {
    WriteJpeg(dir / "show/a.jpg", Qt::red);
    WriteJpeg(dir / "show/b.jpg", Qt::blue);
    FirstPictureFetch fetch(settings, dir.path());
    // The harness's desktop, not kDesktop: the size decoded for has to equal the window's picture
    // area, or the request of its loader is refused.
    fetch.SetDesktop(kit::FromQRect(parts.desktop));
    // Has to be set before the window is built, since the show is already at its first picture
    // when the constructor returns.
    parts.firstPicture = &fetch;
    engine = std::make_unique<player::ShowEngine>();
    engine->ApplySettings(settings);
    engine->AssemblePlayList(messages);
    window = std::make_unique<player::PlayerWindow>(*engine, settings, parts);
    // Started before the window is on screen: its first paint has the picture.
    EXPECT_EQ(engine->CurrentIndex(), 1);
    ASSERT_NE(engine->CurrentSlot(), nullptr);
    EXPECT_TRUE(engine->CurrentSlot()->Ok());
    EXPECT_FALSE(fetch.Holds(dir / "show/a.jpg", window->Skin().PictureArea().size()))
        << "the window's loader took it";

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QImage shown = window->grab().toImage();
    const QRect area = window->Skin().PictureArea();
    const QColor centre = shown.pixelColor(area.center());
    // JPEG is lossy, so pure red (255, 0, 0) is checked with margins. The blue limit rules out
    // b.jpg, whose blue is 255.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.blue(), 60);
    // Every later picture is loaded as ever.
    EXPECT_TRUE(testing_support::WaitUntil([&] { return engine->Cache().FillCount() == 2; }))
        << "the next entry is preloaded after the first paint";
}

} // namespace
