/*
 * Tests the viewer's decisions about starting a show, centring a window, ending the program and
 * filling a new document. The start, centring and exit rules are plain functions checked by value.
 * The document cases go further: BuildNewRecord turns a source mode and path into a record and
 * title, and CGlimmorDoc is taken through a new document, a successful open and a failed one, with
 * a ViewerState carrying the show folder.
 */
#include "viewer/core/DocumentRules.h"
#include "viewer/core/CGlimmorDoc.h"
#include "viewer/core/StartRule.h"

#include "kit/core/Messages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using viewer::SourceMode;
using viewer::StartAction;
namespace command = viewer::command;

// The rows cover all eight combinations. A loaded show takes precedence over the picture switch:
// it starts when play is requested and otherwise nothing happens. The picture switch matters in
// one row, with neither play nor loaded set.
TEST(StartRule, TableOfPlayRequestLoadedFlagAndPictureSwitch) {
    struct Case {
        bool play, loaded, picture;
        StartAction expected;
    };
    // Fields not named keep their defaults, and whole actions are compared, so an extra step set
    // by DecideStart fails the row too.
    const StartAction startLoaded{.centre = true, .command = command::kStartShow};
    const StartAction startDefaults{
        .centre = true, .setDefaults = true, .command = command::kStartShowMarkUnchanged};
    const StartAction startPicture{.centre = true,
                                   .setDefaults = true,
                                   .pictureFromCurrentPath = true,
                                   .command = command::kStartShowMarkUnchanged};
    const Case cases[] = {
        {true, true, false, startLoaded},    {true, true, true, startLoaded},
        {true, false, false, startDefaults}, {true, false, true, startDefaults},
        {false, true, false, StartAction{}}, {false, true, true, StartAction{}},
        {false, false, true, startPicture},  {false, false, false, startDefaults},
    };
    // A failing row prints its inputs as digits, such as 101 for play and picture without loaded.
    for (const Case& c : cases)
        EXPECT_EQ(viewer::DecideStart(c.play, c.loaded, c.picture), c.expected)
            << c.play << c.loaded << c.picture;
}

// (1024 - 371) / 2 is 326.5 and gives 326. (300 - 371) / 2 is -35.5 and gives -35, where a right
// shift would give -36; likewise (200 - 201) / 2 gives 0, not -1.
TEST(StartRule, CentringRoundsHalvesTowardZero) {
    EXPECT_EQ(viewer::CentredPosition(1024, 768, 371, 101), (viewer::Position{326, 333}));
    // A window wider than the desktop goes to a negative position, rounded toward zero.
    EXPECT_EQ(viewer::CentredPosition(300, 200, 371, 201), (viewer::Position{-35, 0}));
}

// The arguments are autoexit, timer and autoclose. Autoexit needs a nonzero timer to count, while
// autoclose is enough alone.
TEST(StartRule, EndOfShowExitsForAutoexitWithTimerOrAutoclose) {
    EXPECT_TRUE(viewer::ExitAfterShow(1, 5, 0));
    EXPECT_FALSE(viewer::ExitAfterShow(1, 0, 0));
    EXPECT_TRUE(viewer::ExitAfterShow(0, 0, 1));
    EXPECT_TRUE(viewer::ExitAfterShow(1, 0, 1));
    EXPECT_FALSE(viewer::ExitAfterShow(0, 5, 0));
}

TEST(NewDocument, PictureAndFolderSourcesBuildALoadedRecord) {
    show::CShowParam record;
    // Differs from the expected 0, to prove that building a record resets what it held.
    record.wrap = 1;
    auto title = viewer::BuildNewRecord(record, SourceMode::Picture, "/p/a.jpg", false);
    ASSERT_TRUE(title);
    EXPECT_EQ(*title, "a.jpg");
    EXPECT_EQ(record.imageInfo, "/p/a.jpg");
    EXPECT_EQ(record.imageInfoType, 0);
    EXPECT_EQ(record.timer, 60);
    EXPECT_EQ(record.autoExit, 0);
    EXPECT_EQ(record.wrap, 0);
    EXPECT_TRUE(record.loaded);

    // Reuses the picture's record, so the timer must go from 60 back to 5 and the type from 0 to
    // 1.
    title = viewer::BuildNewRecord(record, SourceMode::Folder, "/data/pics", true);
    ASSERT_TRUE(title);
    EXPECT_EQ(*title, "pics");
    EXPECT_EQ(record.imageInfoType, 1);
    EXPECT_EQ(record.timer, 5);
    EXPECT_EQ(record.autoExit, 1);
    EXPECT_TRUE(record.loaded);
}

TEST(NewDocument, OtherModesLeaveDefaultsAndNothingLoaded) {
    for (SourceMode mode : {SourceMode::None, SourceMode::ShowFile, SourceMode::LastShow,
                            SourceMode::Avi, SourceMode::AviInfo}) {
        show::CShowParam record;
        // This flag and the timer of 9 are leftovers that must be gone even though no title is
        // returned.
        record.loaded = true;
        record.timer = 9;
        EXPECT_FALSE(viewer::BuildNewRecord(record, mode, "/p/a.jpg", true));
        EXPECT_FALSE(record.loaded);
        EXPECT_EQ(record.timer, 5);
        EXPECT_EQ(record.imageInfo, "./");
    }
}

TEST(Document, NewDocumentWithoutSourceIsNamedGlimAndOpenSetsTheShowFolder) {
    viewer::CGlimmorDoc doc;
    viewer::ViewerState state;
    doc.OnNewDocument(state);
    EXPECT_EQ(doc.title, "Glim");
    EXPECT_EQ(viewer::FrameCaption("Glimmora", doc.title), "Glimmora - Glim");

    testing_support::TempDir dir;
    show::CShowParam written;
    written.SetDefaults();
    // Differs from the default of 5, so finding 17 later proves that the file was read.
    written.timer = 17;
    dir.MakeFolder("shows");
    ASSERT_TRUE(written.WriteFile(dir / "shows/show.ini"));
    kit::SilentMessages silent;
    ASSERT_TRUE(doc.OnOpenDocument(dir / "shows/show.ini", state, silent));
    EXPECT_EQ(doc.record.timer, 17);
    EXPECT_TRUE(doc.record.loaded);
    EXPECT_EQ(state.showFolder, dir / "shows");
    EXPECT_EQ(doc.title, "show.ini");

    // An unreadable file leaves the document as it was.
    state.showFolder = "kept";
    // The document still holds the show opened above; the timer and the marker "kept" reveal a
    // change made before the read failed.
    EXPECT_FALSE(doc.OnOpenDocument(dir / "missing.ini", state, silent));
    EXPECT_EQ(doc.record.timer, 17);
    EXPECT_EQ(state.showFolder, "kept");
}

} // namespace
