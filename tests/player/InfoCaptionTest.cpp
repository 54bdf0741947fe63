// Captions from the pictures in the info window: a folder show of pictures
// that store their captions in different ways, one without, one with a broken
// metadata block and one protected; in an image list an [INFO] text of the
// line comes before the picture's caption.

#include "picture/core/CScrambler.h"
#include "player/core/PlayerCommands.h"
#include "tests/player/ShowWindowHarness.h"

#include <filesystem>

using namespace player;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(GLIMM_TEST_DATA_DIR) + "/pictures/" + name;
}

class InfoCaptions : public testing_support::ShowWindowHarness {
protected:
    void Copy(const std::string& fixture, const std::string& name) {
        std::filesystem::copy_file(Fixture(fixture), dir / ("show/" + name));
    }
    /// Starts the show and opens the info window with a click in the picture.
    void StartWithInfo() {
        Start();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, window->Skin().PictureArea().center());
    }
    /// The info window's text once it shows `expected` (or after a wait, whatever it shows).
    static std::string TextOnceItShows(const std::string& expected) {
        testing_support::WaitUntil(
            [&] { return InfoWindow() && InfoWindow()->DisplayedText().toStdString() == expected; },
            5000);
        return InfoWindow() ? InfoWindow()->DisplayedText().toStdString() : "(no info window)";
    }
};

TEST_F(InfoCaptions, AFolderShowShowsEachPicturesCaption) {
    Copy("captions/xmp.jpg", "a.jpg");
    Copy("captions/iptc.jpg", "b.jpg");
    Copy("captions/exif.jpg", "c.jpg");
    Copy("captions/comment.jpg", "d.jpg");
    Copy("captions/none.jpg", "e.jpg");
    Copy("captions/broken.jpg", "f.jpg");
    Copy("captions/exif.jpg", "g.jpg");
    ASSERT_TRUE(picture::CScrambler().ScrambleFile(dir / "show/g.jpg", "",
                                                   picture::ProtectedFormat::Sealed));
    std::filesystem::remove(dir / "show/g.jpg");
    StartWithInfo();

    // The info window's rules apply: "<BR>" is a line break.
    const std::vector<std::string> expected = {"Abendlicht am Fluss – XMP",
                                               "Harbour in the morning\nIPTC",
                                               "Old town bridge (EXIF)",
                                               "Berghütte im Schnee",
                                               "e.jpg",
                                               "f.jpg",
                                               "Old town bridge (EXIF)"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i > 0)
            Press(cmd::kForward);
        ASSERT_EQ(engine->CurrentIndex(), static_cast<int>(i + 1));
        EXPECT_EQ(TextOnceItShows(expected[i]), expected[i]) << "picture " << i + 1;
    }
    EXPECT_TRUE(engine->CurrentSlot() && engine->CurrentSlot()->Ok())
        << "the protected picture is shown";
}

TEST_F(InfoCaptions, AListLinesOwnTextComesFirst) {
    Copy("captions/exif.jpg", "a.jpg");
    Copy("captions/xmp.jpg", "b.jpg");
    dir.Write("show/list.txt", "a.jpg;[INFO]=Our own words\r\nb.jpg\r\n");
    settings.imageInfoType = 2;
    settings.imageInfo = dir / "show/list.txt";
    StartWithInfo();
    EXPECT_EQ(TextOnceItShows("Our own words"), "Our own words");
    Press(cmd::kForward);
    EXPECT_EQ(TextOnceItShows("Abendlicht am Fluss – XMP"), "Abendlicht am Fluss – XMP");
}

} // namespace
