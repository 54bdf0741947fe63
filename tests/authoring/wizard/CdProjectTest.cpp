// What a CD save puts into the project folder.

#include "authoring/core/CdProject.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

using namespace authoring;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

namespace {

bool IsExecutable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IXUSR) != 0;
}

// A program folder with a stand-in player, and Glimmora.exe where the
// installed tree keeps the program's data.
struct ProgramTree {
    TempDir dir;
    std::string programFolder = dir.MakeFolder("bin");
    std::string nativeBytes = std::string("\x7f"
                                          "ELF\0binary\r\n",
                                          14);
    std::string windowsBytes = std::string("MZ\0\x90windows", 11);
    ProgramTree() {
        dir.Write("bin/Glimmora", nativeBytes);
        ::chmod((dir / "bin/Glimmora").c_str(), 0755);
    }
    void AddWindowsPlayer() { dir.Write("share/glimmora/Glimmora.exe", windowsBytes); }
};

TEST(CdProject, FindsThePlayersBesideTheProgram) {
    ProgramTree tree;
    PlayerSources players = FindPlayers(tree.programFolder);
    EXPECT_EQ(players.nativePlayer, tree.dir / "bin/Glimmora");
    EXPECT_TRUE(players.windowsPlayer.empty());
    tree.AddWindowsPlayer();
    players = FindPlayers(tree.programFolder);
    EXPECT_EQ(std::filesystem::path(players.windowsPlayer).lexically_normal(),
              std::filesystem::path(tree.dir / "share/glimmora/Glimmora.exe"));
    EXPECT_TRUE(FindPlayers(tree.dir / "nowhere").nativePlayer.empty());
}

TEST(CdProject, SaveWithAndWithoutAutorun) {
    ProgramTree tree;
    tree.AddWindowsPlayer();
    const PlayerSources players = FindPlayers(tree.programFolder);
    for (const bool autorun : {true, false}) {
        SCOPED_TRACE(autorun ? "autorun" : "no autorun");
        TempDir project;
        const CdProjectFiles files =
            WriteCdProject(project.path(), project / "Show.ini", autorun, players);
        EXPECT_EQ(files.autorunInf, autorun);
        EXPECT_EQ(files.autorunSh, autorun);
        EXPECT_TRUE(files.nativePlayer);
        EXPECT_TRUE(files.windowsPlayer);

        EXPECT_EQ(std::filesystem::exists(project / "Autorun.inf"), autorun);
        EXPECT_EQ(std::filesystem::exists(project / "autorun.sh"), autorun);
        if (autorun) {
            EXPECT_EQ(ReadWholeFile(project / "Autorun.inf"),
                      "[AUTORUN]\r\nopen=Glimmora.exe\r\nicon=Glimmora.exe,0\r\n");
            EXPECT_TRUE(IsExecutable(project / "autorun.sh"));
        }
        EXPECT_EQ(ReadWholeFile(project / "Glimmora"), tree.nativeBytes);
        EXPECT_TRUE(IsExecutable(project / "Glimmora"));
        EXPECT_EQ(ReadWholeFile(project / "Glimmora.exe"), tree.windowsBytes);

        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(project.path())) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left";
            ++entries;
        }
        EXPECT_EQ(entries, autorun ? 4 : 2);
    }
}

TEST(CdProject, ReplacesOldFilesAndStaysSilentWithoutPlayers) {
    TempDir project;
    project.Write("Autorun.inf", "[autorun]\nopen=menu.exe\n");
    project.Write("Glimmora", "old");
    const CdProjectFiles files = WriteCdProject(project.path(), project / "Show.ini", true, {});
    EXPECT_TRUE(files.autorunInf);
    EXPECT_FALSE(files.nativePlayer);
    EXPECT_FALSE(files.windowsPlayer);
    EXPECT_EQ(ReadWholeFile(project / "Autorun.inf"), AutorunInfText());
    EXPECT_EQ(ReadWholeFile(project / "Glimmora"), "old") << "nothing to copy, nothing touched";

    const CdProjectFiles none =
        WriteCdProject(project / "gone", project / "gone/Show.ini", true, {});
    EXPECT_FALSE(none.autorunInf);
    EXPECT_FALSE(none.autorunSh);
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
    WriteCdProject(medium.path(), medium / "My 'Show'.ini", true, {});

    TempDir out;
    const std::string run = "cd / && OUT=" + (out / "ran") + " PATH=" + installed.path() +
                            ":/usr/bin:/bin sh " + (medium / "autorun.sh");
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(out / "ran"), "./Glimmora My 'Show'.ini " + medium.path() + "\n");

    std::filesystem::remove(medium / "Glimmora");
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(out / "ran"),
              installed / "Glimmora" + " My 'Show'.ini " + medium.path() + "\n");
}

} // namespace
