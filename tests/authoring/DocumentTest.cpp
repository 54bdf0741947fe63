/*
 * Checks how an authoring document proposes a name, saves, reopens and lists a show. The
 * DocumentFiles fixture lays out a small picture tree in a temporary folder and gives the document
 * a host whose callbacks record into the fixture. The tests fill in the document's fields
 * directly, then save, open or rebuild, and read the outcome mostly from pictureLines. Where a
 * save is followed by an open, a second document does the reading, so the values have to come
 * through the file.
 */
#include "authoring/core/CMontarraDoc.h"
#include "authoring/core/MontarraCommands.h"
#include "kit/core/ShowPath.h"
#include "show/ShowConstants.h"

#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using authoring::CMontarraDoc;

std::vector<std::string> Lines(const CMontarraDoc& doc) {
    return doc.pictureLines.Lines();
}

// One row of the table: a source and the name DefaultSaveAsName must give for it, empty when there
// is nothing to propose.
struct SaveAsCase {
    int sourceType;
    std::string source;
    std::string proposed;
};

// A folder source gets show.ini inside itself, while a list or a single picture gets Show.ini,
// with a capital, in the folder that holds it. The comparison is exact, so the difference in case
// counts.
TEST(DocumentSaveAs, ProposesANameBesideTheSource) {
    const SaveAsCase cases[] = {
        {show::kSourceFolder, "/pics", "/pics/show.ini"},
        {show::kSourceList, "/pics/list.txt", "/pics/Show.ini"},
        {show::kSourcePicture, "/pics/a.jpg", "/pics/Show.ini"},
        {show::kSourcePicture, "/a.jpg", ""}, // no separator after the first character
        {show::kSourceFolder, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CMontarraDoc doc;
        doc.settings.imageInfoType = c.sourceType;
        doc.settings.imageInfo = c.source;
        doc.settings.settingsPath.clear();
        EXPECT_EQ(doc.DefaultSaveAsName(), c.proposed);
    }
    CMontarraDoc read;
    read.settings.imageInfo = "/pics";
    read.settings.settingsPath = "/pics/show.ini";
    EXPECT_EQ(read.DefaultSaveAsName(), "") << "a show read from a file keeps its name";
}

class DocumentFiles : public testing::Test {
protected:
    // A.gif and b.jpg differ in case and type, c.bmp is found only by a recursive scan, and the
    // two text files must not turn up among a folder's pictures.
    void SetUp() override {
        dir.Write("pics/b.jpg", "x");
        dir.Write("pics/A.gif", "x");
        dir.Write("pics/sub/c.bmp", "x");
        dir.Write("pics/notes.txt", "x");
        // CRLF endings, a backslash path and an [INFO] part in one list: the tests below expect
        // the line ends gone, and the other two kept or dropped depending on how the lines are
        // filled.
        dir.Write("pics/list.txt", "b.jpg;[INFO]=Bee\r\nsub\\c.bmp\r\n");
        // Both callbacks capture the fixture, which outlives the documents because those are
        // locals of the test bodies.
        host.postToFrame = [this](int id) { posted.push_back(id); };
        host.leaveBrowserMode = [this] { ++browserOffs; };
    }

    testing_support::TempDir dir;
    testing_support::ScriptedMessages messages;
    authoring::DocumentHost host;
    std::vector<int> posted;
    int browserOffs = 0;
};

TEST_F(DocumentFiles, SaveThenOpenRebuildsPictureLinesForEachSourceType) {
    struct Case {
        int type;
        std::string source;
        int recursiv;
        std::vector<std::string> lines;
    };
    const std::string pics = dir / "pics";
    // Folder rows expect full paths, with sub/c.bmp only when recursiv is 1. The list row expects
    // the lines as they stand in the file, [INFO] and backslash included.
    const Case cases[] = {
        {show::kSourcePicture, pics + "/b.jpg", 0, {pics + "/b.jpg"}},
        {show::kSourceFolder, pics, 0, {pics + "/A.gif", pics + "/b.jpg"}},
        {show::kSourceFolder, pics, 1, {pics + "/A.gif", pics + "/b.jpg", pics + "/sub/c.bmp"}},
        {show::kSourceList, pics + "/list.txt", 0, {"b.jpg;[INFO]=Bee", "sub\\c.bmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CMontarraDoc doc(host);
        doc.OnNewDocument();
        doc.settings.imageInfoType = c.type;
        doc.settings.imageInfo = c.source;
        doc.settings.recursiv = c.recursiv;
        doc.settings.loaded = true;
        // The record is shared by all rows. Without clearing it, the ids of earlier rows would
        // still be there and the comparison with a single id below would fail from the second row
        // on.
        posted.clear();
        // The version text handed in here must come back as fileVersion when the file is reopened.
        ASSERT_TRUE(doc.OnSaveDocument(pics + "/show.ini", "016002"));
        EXPECT_EQ(Lines(doc), c.lines);
        EXPECT_EQ(doc.projectFolder, pics + "/");
        EXPECT_EQ(doc.revealFolder, pics);
        EXPECT_EQ(posted, std::vector<int>{authoring::command::kRevealShowFolder});
        EXPECT_FALSE(doc.modified);

        CMontarraDoc reopened(host);
        reopened.OnNewDocument();
        ASSERT_TRUE(reopened.OnOpenDocument(pics + "/show.ini", messages));
        EXPECT_EQ(reopened.settings.fileVersion, "016002");
        EXPECT_EQ(reopened.settings.showFolder, pics);
        EXPECT_EQ(reopened.settings.settingsFileName, pics + "/show.ini");
        EXPECT_EQ(Lines(reopened), c.lines);
    }
    // Counted over the whole loop, so this asks only that browser mode was left at least once, not
    // how often.
    EXPECT_GT(browserOffs, 0);
}

TEST_F(DocumentFiles, NewShowsStartWithThePathHiddenAndKeepItThroughASave) {
    const std::string pics = dir / "pics";
    CMontarraDoc doc(host);
    doc.OnNewDocument();
    EXPECT_EQ(doc.settings.showPath, 0);
    doc.settings.imageInfoType = show::kSourceFolder;
    doc.settings.imageInfo = pics;
    doc.settings.loaded = true;
    ASSERT_TRUE(doc.OnSaveDocument(pics + "/show.ini", "016002"));
    CMontarraDoc reopened(host);
    reopened.OnNewDocument();
    ASSERT_TRUE(reopened.OnOpenDocument(pics + "/show.ini", messages));
    EXPECT_EQ(reopened.settings.showPath, 0);
}

// Nothing is saved here: the path given to Rebuild places the show in pics, and the relative
// sources are found from there. The expected picture paths carry the spelling on disk,
// Holiday/Beach.JPG, not the one in the setting.
TEST_F(DocumentFiles, LowerCaseSourcesFindTheFolderAsThePlayerDoes) {
    dir.Write("pics/Holiday/Beach.JPG", "x");
    const std::string pics = dir / "pics";
    struct Case {
        int type;
        std::string source;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {show::kSourceFolder, "holiday", {pics + "/Holiday/Beach.JPG"}},
        {show::kSourcePicture, "holiday/beach.jpg", {pics + "/Holiday/Beach.JPG"}},
        {show::kSourceList, "LIST.TXT", {"b.jpg;[INFO]=Bee", "sub\\c.bmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CMontarraDoc doc(host);
        doc.OnNewDocument();
        doc.settings.imageInfoType = c.type;
        doc.settings.imageInfo = c.source;
        doc.Rebuild(pics + "/show.ini");
        EXPECT_EQ(Lines(doc), c.lines);
    }
}

TEST_F(DocumentFiles, UnreadableListGivesNoLinesAndNoMessage) {
    CMontarraDoc doc(host);
    doc.OnNewDocument();
    doc.settings.imageInfoType = show::kSourceList;
    doc.settings.imageInfo = dir / "pics/missing.txt";
    doc.Rebuild(dir / "pics/show.ini");
    EXPECT_TRUE(Lines(doc).empty());
    EXPECT_TRUE(messages.shown.empty());
}

// Tries a path with no file and a path that is a folder. The title acts as the probe: an open that
// reset the settings before failing would lose it.
TEST_F(DocumentFiles, OpeningWhatIsNoShowFileLeavesTheDocumentAsItWas) {
    CMontarraDoc doc(host);
    doc.OnNewDocument();
    doc.settings.title = "kept";
    EXPECT_FALSE(doc.OnOpenDocument(dir / "pics/none.ini", messages));
    EXPECT_FALSE(doc.OnOpenDocument(dir / "pics", messages));
    EXPECT_EQ(doc.settings.title, "kept");
}

// Unlike the lines after a save, these come from a loaded PlayList: the [INFO] part is gone and
// sub\c.bmp reads sub/c.bmp. The project folder is set with its closing slash, the form a save
// leaves in it.
TEST_F(DocumentFiles, EditedListLinesShowPathsInsideTheProjectRelative) {
    CMontarraDoc doc(host);
    doc.projectFolder = dir / "pics/";
    show::PlayList list;
    list.LoadListFile(dir / "pics/list.txt");
    doc.FillPictureLines(list);
    EXPECT_EQ(Lines(doc), (std::vector<std::string>{"b.jpg", "sub/c.bmp"}));
}

// SetUp makes no folder called nowhere, so the file cannot be written. The document must then say
// why and must not take the name of a file that does not exist.
TEST_F(DocumentFiles, SaveIntoAMissingFolderFailsAndKeepsTheName) {
    CMontarraDoc doc(host);
    doc.OnNewDocument();
    std::string error;
    EXPECT_FALSE(doc.OnSaveDocument(dir / "nowhere/show.ini", "016002", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(doc.pathName.empty());
}

} // namespace
