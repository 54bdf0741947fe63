// What a CD save puts into the project folder.

#include "authoring/core/CdProject.h"
#include "show/CShowParam.h"
#include "show/PictureTest.h"
#include "show/PlayList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

using namespace authoring;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// A path that cannot be read gives false, so a single call checks both that the file exists and
// that its owner may run it.
bool IsExecutable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IXUSR) != 0;
}

// Works on the text of the path alone and folds away parts such as "..", so
// bin/../share/glimmora/Glimmora.exe equals share/glimmora/Glimmora.exe. Both sides of a
// comparison need it.
fs::path Normal(const std::string& path) {
    return fs::path(path).lexically_normal();
}

// Where a tree keeps what the player loads from beside itself, relative to
// the tree's root; the program folder is bin/ in both.
struct Layout {
    std::string name, helper, media, guard, help;
};
const Layout kBuildTree{"build tree", "bin/glimm-metafile", "bin/libglimm-media.so",
                        "bin/libGlimm.so", "bin/glimm.htm"};
// The two libraries are placed relative to bin/ by a build setting. Joining it to "bin" and
// normalising gives a path from the tree's root like the other fields; a setting of ../lib, for
// example, would give lib/libGlimm.so.
const Layout kInstalledTree{
    "installed tree", "lib/glimmora/glimm-metafile",
    (fs::path("bin") / GLIMM_LIBRARY_INSTALLED_RELATIVE / "libglimm-media.so")
        .lexically_normal()
        .string(),
    (fs::path("bin") / GLIMM_LIBRARY_INSTALLED_RELATIVE / "libGlimm.so")
        .lexically_normal()
        .string(),
    "share/glimmora/glimm.htm"};

// A program folder with a stand-in player, Glimmora.exe where the installed
// tree keeps the program's data, and the player's companions where a layout
// puts them.
struct ProgramTree {
    // Must stay the first member: programFolder's initialiser calls dir.MakeFolder, and members
    // are initialised in the order of their declaration.
    TempDir dir;
    std::string programFolder = dir.MakeFolder("bin");
    // The explicit length is needed because a string built from the bare literal would end at the
    // embedded zero byte. The literal is split after \x7f since the E that follows is a hex digit
    // and would be read as part of the escape.
    std::string nativeBytes = std::string("\x7f"
                                          "ELF\0binary\r\n",
                                          14);
    // Two letters, a zero, one high byte and seven letters make 11. The zero near the front means
    // that a copy cut off there cannot pass the comparison.
    std::string windowsBytes = std::string("MZ\0\x90windows", 11);
    std::string helperBytes = "#!/bin/sh\nexit 0\n";
    std::string guardBytes = std::string("\x7f"
                                         "ELF\0guard",
                                         10);
    std::string mediaBytes = std::string("\x7f"
                                         "ELF\0media",
                                         10);
    std::string helpBytes = "<html>help</html>\r\n";
    // Every tree starts with a runnable native player, so a test of its absence has to remove the
    // file itself.
    ProgramTree() { WriteExecutable("bin/Glimmora", nativeBytes); }
    void AddWindowsPlayer() { dir.Write("share/glimmora/Glimmora.exe", windowsBytes); }
    // Only the helper gets the execute bit. The bytes are the same for each layout, so when both
    // are present in a tree the files can be told apart by path only.
    void AddCompanions(const Layout& layout) {
        WriteExecutable(layout.helper, helperBytes);
        dir.Write(layout.media, mediaBytes);
        dir.Write(layout.guard, guardBytes);
        dir.Write(layout.help, helpBytes);
    }
    // The mode is set after the write because chmod needs an existing file.
    void WriteExecutable(const std::string& relative, const std::string& bytes) {
        dir.Write(relative, bytes);
        ::chmod((dir / relative).c_str(), 0755);
    }
};

TEST(CdProject, FindsThePlayersBesideTheProgram) {
    ProgramTree tree;
    // FindPlayers returns the paths as they were at the time of the call, so it is called again
    // after each change to the tree. A player that was not found is an empty path.
    PlayerSources players = FindPlayers(tree.programFolder);
    EXPECT_EQ(players.nativePlayer, tree.dir / "bin/Glimmora");
    EXPECT_TRUE(players.windowsPlayer.empty());
    tree.AddWindowsPlayer();
    players = FindPlayers(tree.programFolder);
    EXPECT_EQ(Normal(players.windowsPlayer), Normal(tree.dir / "share/glimmora/Glimmora.exe"));
    // A program folder that does not exist gives empty paths as well, not an error.
    EXPECT_TRUE(FindPlayers(tree.dir / "nowhere").nativePlayer.empty());
}

TEST(CdProject, FindsThePlayersCompanionsInEitherLayout) {
    for (const Layout& layout : {kBuildTree, kInstalledTree}) {
        SCOPED_TRACE(layout.name);
        // A new tree for each layout, so that companions left from the build tree cannot answer
        // for the installed one.
        ProgramTree tree;
        // With the player alone, each companion must come back empty. This shows that the paths
        // found further down come from the files added there and are not guessed from the folder's
        // name.
        PlayerSources players = FindPlayers(tree.programFolder);
        EXPECT_EQ(players.metafileHelper, "");
        EXPECT_EQ(players.mediaLibrary, "");
        EXPECT_EQ(players.guardLibrary, "");
        EXPECT_EQ(players.helpFile, "");

        tree.AddCompanions(layout);
        players = FindPlayers(tree.programFolder);
        EXPECT_EQ(Normal(players.metafileHelper), Normal(tree.dir / layout.helper));
        EXPECT_EQ(Normal(players.mediaLibrary), Normal(tree.dir / layout.media));
        EXPECT_EQ(Normal(players.guardLibrary), Normal(tree.dir / layout.guard));
        EXPECT_EQ(Normal(players.helpFile), Normal(tree.dir / layout.help));
    }
}

// The copy takes what the player itself would take: the files beside it
// before the installed ones, and no helper it could not start.
TEST(CdProject, CompanionsAreTheOnesThePlayerWouldUse) {
    ProgramTree tree;
    // Both sets now lie in one tree, so each companion has two candidates and the result shows
    // which place is preferred.
    tree.AddCompanions(kInstalledTree);
    tree.AddCompanions(kBuildTree);
    PlayerSources players = FindPlayers(tree.programFolder);
    EXPECT_EQ(Normal(players.metafileHelper), Normal(tree.dir / kBuildTree.helper));
    EXPECT_EQ(Normal(players.mediaLibrary), Normal(tree.dir / kBuildTree.media));
    EXPECT_EQ(Normal(players.guardLibrary), Normal(tree.dir / kBuildTree.guard));
    EXPECT_EQ(Normal(players.helpFile), Normal(tree.dir / kBuildTree.help));

    ::chmod((tree.dir / kBuildTree.helper).c_str(), 0644);
    // With mode 0644 the helper in bin/ is still there but cannot be run, so the search has to go
    // on to lib/glimmora.
    players = FindPlayers(tree.programFolder);
    EXPECT_EQ(Normal(players.metafileHelper), Normal(tree.dir / kInstalledTree.helper));

    // Without the player they have nothing to serve on the medium.
    fs::remove(tree.dir / "bin/Glimmora");
    // The companion files are all still on disk; only the player is gone, and that alone must
    // empty their paths.
    players = FindPlayers(tree.programFolder);
    EXPECT_EQ(players.metafileHelper, "");
    EXPECT_EQ(players.mediaLibrary, "");
    EXPECT_EQ(players.guardLibrary, "");
    EXPECT_EQ(players.helpFile, "");
}

TEST(CdProject, SaveWithAndWithoutAutorun) {
    ProgramTree tree;
    tree.AddWindowsPlayer();
    tree.AddCompanions(kInstalledTree);
    const PlayerSources players = FindPlayers(tree.programFolder);
    for (const bool autorun : {true, false}) {
        SCOPED_TRACE(autorun ? "autorun" : "no autorun");
        // A new project folder for each pass: files from the autorun pass would otherwise still be
        // there when the second pass expects none.
        TempDir project;
        const CdProjectFiles files =
            WriteCdProject(project.path(), project / "Show.ini", autorun, players);
        EXPECT_EQ(files.autorunInf, autorun);
        EXPECT_EQ(files.autorunSh, autorun);
        EXPECT_TRUE(files.nativePlayer);
        EXPECT_TRUE(files.windowsPlayer);
        EXPECT_TRUE(files.metafileHelper);
        EXPECT_TRUE(files.mediaLibrary);
        EXPECT_TRUE(files.guardLibrary);
        EXPECT_TRUE(files.helpFile);

        EXPECT_EQ(fs::exists(project / "Autorun.inf"), autorun);
        EXPECT_EQ(fs::exists(project / "autorun.sh"), autorun);
        if (autorun) {
            // Compared byte for byte, including the carriage returns at the line ends.
            EXPECT_EQ(ReadWholeFile(project / "Autorun.inf"),
                      "[AUTORUN]\r\nopen=Glimmora.exe\r\nicon=Glimmora.exe,0\r\n");
            EXPECT_TRUE(IsExecutable(project / "autorun.sh"));
        }
        EXPECT_EQ(ReadWholeFile(project / "Glimmora"), tree.nativeBytes);
        EXPECT_TRUE(IsExecutable(project / "Glimmora"));
        EXPECT_EQ(ReadWholeFile(project / "Glimmora.exe"), tree.windowsBytes);
        // The installed tree's companions land beside the player, where the
        // copy looks first: a medium has no lib/ or share/ above it.
        EXPECT_EQ(ReadWholeFile(project / "glimm-metafile"), tree.helperBytes);
        EXPECT_TRUE(IsExecutable(project / "glimm-metafile")) << "the player starts it";
        EXPECT_EQ(ReadWholeFile(project / "libglimm-media.so"), tree.mediaBytes);
        EXPECT_EQ(ReadWholeFile(project / "libGlimm.so"), tree.guardBytes);
        EXPECT_EQ(ReadWholeFile(project / "glimm.htm"), tree.helpBytes);

        // Six files are copied: both players, the helper, the two libraries and the help.
        // Autorun.inf and autorun.sh make it eight. Show.ini is only named in the call and never
        // created here, so it does not count.
        int entries = 0;
        for (const auto& entry : fs::directory_iterator(project.path())) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left";
            ++entries;
        }
        EXPECT_EQ(entries, autorun ? 8 : 6);
    }
}

// One file that cannot be written costs that file only, and the result
// tells which.
TEST(CdProject, EachCopyIsReportedOnItsOwn) {
    ProgramTree tree;
    tree.AddCompanions(kBuildTree);
    const PlayerSources players = FindPlayers(tree.programFolder);
    fs::remove(tree.dir / kBuildTree.help); // gone between finding and copying
    TempDir project;
    // A folder that already has the library's name blocks that copy. It must still be a folder
    // afterwards, so the save may not clear it away to make room.
    project.MakeFolder("libGlimm.so");

    const CdProjectFiles files =
        WriteCdProject(project.path(), project / "Show.ini", true, players);
    EXPECT_TRUE(files.nativePlayer);
    EXPECT_TRUE(files.metafileHelper);
    EXPECT_FALSE(files.guardLibrary);
    EXPECT_FALSE(files.helpFile);
    EXPECT_TRUE(fs::is_directory(project / "libGlimm.so"));
    EXPECT_FALSE(fs::exists(project / "glimm.htm"));
    EXPECT_EQ(ReadWholeFile(project / "glimm-metafile"), tree.helperBytes);
    // The media library, which has no check of its own above, is covered here by its place among
    // the copied names. The Windows sentence appears because this tree never got a Windows player.
    EXPECT_EQ(CdProjectSummary(players, files),
              "Copied: Glimmora, glimm-metafile, libglimm-media.so. Not written: libGlimm.so, "
              "glimm.htm."
              " Windows: no Windows player (Glimmora.exe) was at hand, so on Windows the "
              "medium neither plays nor starts by itself.");
}

TEST(CdProject, SummaryNamesWhatWasCopiedAndWhatWasNot) {
    // Filled by position, so the order has to follow the declaration of PlayerSources: native
    // player, Windows player, helper, media library, guard library, help. A swapped pair would
    // still compile and only show up as wrong names in the summaries.
    const PlayerSources all{"/b/Glimmora",          "/s/Glimmora.exe", "/l/glimm-metafile",
                            "/l/libglimm-media.so", "/l/libGlimm.so",  "/s/glimm.htm"};
    // All eight flags are true, so their order does not matter here; tests that need a failure
    // copy this value and clear flags by name.
    const CdProjectFiles allCopied{true, true, true, true, true, true, true, true, {}};
    // An empty source path stands for a file that was not found, a filled path with a false flag
    // for one that was not written. Paired with guardFailed, the helper falls under the first and
    // the guard library under the second.
    PlayerSources noHelper = all;
    noHelper.metafileHelper.clear();
    noHelper.windowsPlayer.clear();
    CdProjectFiles guardFailed = allCopied;
    guardFailed.guardLibrary = false;
    guardFailed.metafileHelper = false;
    guardFailed.windowsPlayer = false;
    // The help file is listed by the last part of its source path, so /s/GLIMM.CHM appears as
    // GLIMM.CHM and not as glimm.htm.
    PlayerSources chmHelp = all;
    chmHelp.helpFile = "/s/GLIMM.CHM";
    chmHelp.windowsPlayer.clear();
    PlayerSources player;
    player.nativePlayer = "/b/Glimmora";
    CdProjectFiles onlyPlayer;
    onlyPlayer.nativePlayer = true;

    // In these cases the Windows sentence is expected only where the autorun flag is set and the
    // Windows copy flag is not. Without a native player the summary names just that one, since the
    // companions depend on it.
    const struct {
        const char* name;
        PlayerSources players;
        CdProjectFiles files;
        std::string summary;
    } cases[] = {
        {"nothing found", {}, {}, "Not found: Glimmora."},
        {"everything copied", all, allCopied,
         "Copied: Glimmora, glimm-metafile, libglimm-media.so, libGlimm.so, glimm.htm, "
         "Glimmora.exe."},
        {"helper missing, guard not written", noHelper, guardFailed,
         "Copied: Glimmora, libglimm-media.so, glimm.htm. Not found: glimm-metafile. Not "
         "written: libGlimm.so."
         " Windows: no Windows player (Glimmora.exe) was at hand, so on Windows the "
         "medium neither plays nor starts by itself."},
        {"help under its own name", chmHelp, allCopied,
         "Copied: Glimmora, glimm-metafile, libglimm-media.so, libGlimm.so, GLIMM.CHM."},
        {"player alone", player, onlyPlayer,
         "Copied: Glimmora. Not found: glimm-metafile, libglimm-media.so, libGlimm.so, "
         "glimm.htm."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CdProjectSummary(c.players, c.files), c.summary) << c.name;
}

TEST(CdProject, ReplacesOldFilesAndStaysSilentWithoutPlayers) {
    TempDir project;
    project.Write("Autorun.inf", "[autorun]\nopen=menu.exe\n");
    project.Write("Glimmora", "old");
    // The empty player sources leave nothing to copy, but the autorun files do not depend on them
    // and are written all the same.
    const CdProjectFiles files = WriteCdProject(project.path(), project / "Show.ini", true, {});
    EXPECT_TRUE(files.autorunInf);
    EXPECT_FALSE(files.nativePlayer);
    EXPECT_FALSE(files.windowsPlayer);
    EXPECT_FALSE(files.metafileHelper);
    EXPECT_FALSE(files.mediaLibrary);
    EXPECT_FALSE(files.guardLibrary);
    EXPECT_FALSE(files.helpFile);
    EXPECT_EQ(ReadWholeFile(project / "Autorun.inf"), AutorunInfText());
    EXPECT_EQ(ReadWholeFile(project / "Glimmora"), "old") << "nothing to copy, nothing touched";

    // The project folder does not exist, so both writes fail. The failure comes back as false
    // flags and must not throw.
    const CdProjectFiles none =
        WriteCdProject(project / "gone", project / "gone/Show.ini", true, {});
    EXPECT_FALSE(none.autorunInf);
    EXPECT_FALSE(none.autorunSh);
}

// A medium holds one autorun.inf whatever its letter case: the one there is
// replaced under its own name, never joined by a second.
TEST(CdProject, ExistingAutorunFilesAreReplacedUnderTheirOwnNames) {
    for (const char* name : {"autorun.inf", "AUTORUN.INF", "Autorun.inf"}) {
        SCOPED_TRACE(name);
        TempDir project;
        project.Write(name, "[autorun]\nopen=menu.exe\n");
        project.Write("AutoRun.SH", "old script");
        // The lookup ignores letter case but returns the name as it is on disk, and that is the
        // name the save writes to.
        EXPECT_EQ(AutorunFileIn(project.path(), kAutorunInfName), project / name);
        const CdProjectFiles files = WriteCdProject(project.path(), project / "Show.ini", true, {});
        EXPECT_TRUE(files.autorunInf);
        EXPECT_TRUE(files.autorunSh);
        EXPECT_EQ(ReadWholeFile(project / name), AutorunInfText());
        // Only a change of content is asked for here; what the script does is tested by running it
        // in the next test.
        EXPECT_NE(ReadWholeFile(project / "AutoRun.SH"), "old script");
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(project.path()))
            ++entries;
        // The old .inf and AutoRun.SH, both under their first names. On a file system that tells
        // letter case apart, a save under a fixed name would leave three or four entries.
        EXPECT_EQ(entries, 2) << "no second autorun file beside the first";
    }
}

// The script runs with a plain shell: it starts the copy beside it with the
// show file, and the installed player when there is no copy.
TEST(CdProject, AutorunScriptStartsThePlayerFromTheMedium) {
    TempDir medium;
    const std::string fake = "#!/bin/sh\necho \"$0 $1 $(pwd)\" > \"$OUT\"\n";
    medium.Write("Glimmora", fake);
    ::chmod((medium / "Glimmora").c_str(), 0755);
    TempDir installed;
    installed.Write("Glimmora", fake);
    ::chmod((installed / "Glimmora").c_str(), 0755);
    // The space and the single quotes in the show's name test the script's quoting: the whole name
    // has to arrive as the one argument $1.
    WriteCdProject(medium.path(), medium / "My 'Show'.ini", true, {});

    TempDir out;
    // Starting from / proves that the script changes to its own folder by itself. The installed
    // folder leads PATH, so a plain Glimmora would be found there, while the system folders still
    // supply the shell's tools.
    const std::string run = "cd / && OUT=" + (out / "ran") + " PATH=" + installed.path() +
                            ":/usr/bin:/bin sh " + (medium / "autorun.sh");
    ASSERT_EQ(std::system(run.c_str()), 0);
    // "./Glimmora" shows that the copy on the medium was started although PATH offers another one,
    // and the last part shows that it ran in the medium's folder.
    EXPECT_EQ(ReadWholeFile(out / "ran"), "./Glimmora My 'Show'.ini " + medium.path() + "\n");

    // Without the copy, the same command must reach the player through PATH. The recorded name is
    // then its full path, while the working directory is still the medium, so the relative show
    // name stays valid.
    std::filesystem::remove(medium / "Glimmora");
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(out / "ran"),
              installed / "Glimmora" + " My 'Show'.ini " + medium.path() + "\n");
}

} // namespace

namespace {

// Which names a Windows player shows: the Windows endings (and names that
// begin with one), never today's formats, though ".avif" begins with ".avi".
TEST(CdProject, WindowsShowsOnlyTheWindowsEndings) {
    // Capitals occur on both sides, as in a.JPEG and clip.MOV, so letter case must not decide. A
    // name without an ending is not shown.
    const std::pair<const char*, bool> cases[] = {
        {"a.jpg", true},     {"a.JPEG", true},    {"photo.jpgx", true}, {"a.bmp", true},
        {"a.gif", true},     {"a.wmf", true},     {"clip.avi", true},   {"clip.mpeg", true},
        {"a.xgs", true},     {"a.png", false},    {"a.HEIC", false},    {"a.avif", false},
        {"a.webp", false},   {"a.tif", false},    {"a.jxl", false},     {"a.dng", false},
        {"clip.mp4", false}, {"clip.MOV", false}, {"clip.webm", false}, {"noextension", false},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(show::PictureTest::WindowsShows(name), shown) << name;
}

// A show with today's pictures, a clip and sounds is checked before the CD
// save: the list names each file a Windows player cannot show once, the
// Windows-made ones not at all.
TEST(CdProject, CheckNamesTheFilesAWindowsPlayerCannotShow) {
    TempDir dir;
    for (const char* name : {"old.jpg", "new.png", "phone.heic", "trip.mp4", "clip.avi"})
        dir.Write(std::string("show/") + name, "x");
    // The sounds begin with the marks of their formats, unlike the pictures and clips, which hold
    // a single letter and can be judged by name only.
    dir.Write("show/tune.ogg", "OggS" + std::string(20, '\0'));
    dir.Write("show/ding.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    dir.Write("show/bg.flac", "fLaC" + std::string(20, '\0'));
    const std::vector<std::string> entries = {"old.jpg;[SOUND]=ding.wav;[SOUNDTYPE]=A",
                                              "new.png;[SOUND]=tune.ogg;[SOUNDTYPE]=A",
                                              "phone.heic",
                                              "trip.mp4",
                                              "clip.avi",
                                              "new.png"};
    // Each entry gets its own line end, and the check line follows last. It is computed from the
    // entries without line ends, so it has to be made anew whenever the entries change.
    std::string list;
    for (const std::string& line : entries)
        list += line + "\r\n";
    dir.Write("show/list.txt", list + show::PlayList::ComputeCheckLine(entries) + "\r\n");
    show::CShowParam settings;
    settings.SetDefaults();
    settings.imageInfo = dir / "show/list.txt";
    settings.imageInfoType = 2;
    settings.bgsFile = dir / "show/bg.flac";
    // The check reads the show from disk, so later changes to settings count only after another
    // WriteFile.
    ASSERT_TRUE(settings.WriteFile(dir / "show/show.ini"));

    testing_support::ScriptedMessages messages;
    const CdShowCheck check = CheckCdShow(dir / "show/show.ini", messages);
    ASSERT_TRUE(check.read);
    std::vector<std::string> names;
    for (const std::string& path : check.notForWindows)
        names.push_back(fs::path(path).filename().string());
    // The order follows the show: each entry's picture, then its sound, and the background sound
    // at the end. new.png is used twice but listed once.
    EXPECT_EQ(names, (std::vector<std::string>{"new.png", "tune.ogg", "phone.heic", "trip.mp4",
                                               "bg.flac"}));
    EXPECT_EQ(check.notForWindowsText.rfind("A Windows player cannot show these files", 0), 0u);
    // The text gives each file on a line of its own with the full path, not just the file name
    // compared above.
    EXPECT_NE(check.notForWindowsText.find("\n" + check.notForWindows.front()), std::string::npos);

    // A show of Windows-made files only has nothing to say.
    const std::vector<std::string> old = {"old.jpg;[SOUND]=ding.wav;[SOUNDTYPE]=A", "clip.avi"};
    // The newer pictures and sounds stay in the folder and only the list stops naming them, so an
    // empty result shows that the check follows the show and not the folder's content.
    dir.Write("show/list.txt",
              old[0] + "\r\n" + old[1] + "\r\n" + show::PlayList::ComputeCheckLine(old) + "\r\n");
    // The background sound is set apart from the list; left in place, bg.flac would still be
    // reported.
    settings.bgsFile.clear();
    ASSERT_TRUE(settings.WriteFile(dir / "show/show.ini"));
    const CdShowCheck windowsMade = CheckCdShow(dir / "show/show.ini", messages);
    EXPECT_TRUE(windowsMade.notForWindows.empty());
    EXPECT_TRUE(windowsMade.notForWindowsText.empty());
}

} // namespace
