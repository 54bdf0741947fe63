/*
 * Checks the context menu's entries and command numbers, and the search for a help file, as plain
 * function calls without a window. The menu tests turn a ContextMenuState and a command table into
 * entries and compare whole lists, so order counts too. The help test adds files to one folder
 * step by step, and each lookup depends on what the earlier steps left there.
 */
#include "player/core/ContextMenuModel.h"
#include "player/core/HelpLookup.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

// A separator becomes "-" and a checked entry gets a "*" at its end, so one list comparison covers
// order, text and check marks.
std::vector<std::string> Texts(const std::vector<ContextMenuEntry>& menu) {
    std::vector<std::string> texts;
    for (const auto& entry : menu)
        texts.push_back(entry.IsSeparator() ? "-" : entry.text + (entry.checked ? "*" : ""));
    return texts;
}

TEST(ContextMenu, EntriesForEachKindOfWindow) {
    using T = std::vector<std::string>;
    const auto& numbers = kGlimmoraCommands;
    ContextMenuState normal;
    normal.helpAvailable = true;
    normal.showPath = true;
    EXPECT_EQ(
        Texts(BuildContextMenu(normal, numbers)),
        (T{"Forward", "Backward", "First picture", "Last picture", "Stop", "-", "Show image info",
           "Show filename*", "-", "Timer Settings", "-", "Help", "-", "Exit"}));

    ContextMenuState single;
    single.singlePicture = true;
    single.infoWindowOpen = true;
    EXPECT_EQ(Texts(BuildContextMenu(single, numbers)),
              (T{"Show image info*", "Show filename", "-", "Timer Settings", "-", "Exit"}));

    ContextMenuState minimised = normal;
    minimised.minimised = true;
    const auto menu = BuildContextMenu(minimised, numbers);
    EXPECT_EQ(Texts(menu), (T{"Exit"}));
    EXPECT_EQ(menu[0].command, 2);
}

TEST(ContextMenu, EachProgramHasItsNumbers) {
    ContextMenuState state;
    state.helpAvailable = true;
    std::vector<int> player, authoring;
    for (const auto& e : BuildContextMenu(state, kGlimmoraCommands))
        if (!e.IsSeparator())
            player.push_back(e.command);
    for (const auto& e : BuildContextMenu(state, kMontarraCommands))
        if (!e.IsSeparator())
            authoring.push_back(e.command);
    // Both lists run in menu order. Show image info is 4 and Exit is 2 in both programs; Timer
    // Settings and Help are 107 and 108 here but 117 and 116 in the other.
    EXPECT_EQ(player, (std::vector<int>{32780, 32781, 32782, 32783, 32784, 4, 106, 107, 108, 2}));
    EXPECT_EQ(authoring,
              (std::vector<int>{32795, 32796, 32797, 32798, 32799, 4, 114, 117, 116, 2}));
}

TEST(Help, LookupOrderInTheProgramFolder) {
    testing_support::TempDir dir;
    EXPECT_EQ(FindHelpFile("", {dir.path()}), "");
    dir.Write("glimm.txt", "t");
    EXPECT_EQ(FindHelpFile("", {dir.path()}), dir / "glimm.txt");
    dir.Write("GLIMM.HTM", "h");
    EXPECT_EQ(FindHelpFile("", {dir.path()}), dir / "GLIMM.HTM") << "htm before txt, any case";
    dir.Write("glimm.chm", "c");
    EXPECT_EQ(FindHelpFile("", {dir.path()}), dir / "glimm.chm");
    EXPECT_EQ(FindHelpFile(dir / "glimm.txt", {dir.path()}), dir / "glimm.txt")
        << "a help file once found is kept";
    // No gone.htm was written, so the remembered path is dropped and the search starts over,
    // finding the chm first.
    EXPECT_EQ(FindHelpFile(dir / "gone.htm", {dir.path()}), dir / "glimm.chm");
    EXPECT_EQ(FindHelpFile("", {}), "") << "the authoring copy searches no folder";

    testing_support::TempDir installed;
    installed.Write("glimm.txt", "t");
    testing_support::TempDir empty;
    EXPECT_EQ(FindHelpFile("", {empty.path(), installed.path()}), installed / "glimm.txt")
        << "the installed data folder after the program folder";
}

} // namespace
