/*
 * Checks the player's input rules without a window: what the context menu offers and under which
 * numbers, what a key does, which wheel notches count and which help file is picked. Each test
 * builds its own state, so the tests can run in any order. Inside the wheel and help tests order
 * matters, because earlier calls and files decide what a later call returns.
 */
#include "player/commands/core/ContextMenuModel.h"
#include "player/commands/core/HelpLookup.h"
#include "player/commands/core/KeyCommands.h"
#include "player/commands/core/WheelDebounce.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

// One string per entry, with "-" for a separator and a trailing "*" for a tick, lets a single
// comparison cover text, order and ticks. Command numbers are dropped here and need their own
// check.
std::vector<std::string> Texts(const std::vector<ContextMenuEntry>& menu) {
    std::vector<std::string> texts;
    for (const auto& entry : menu)
        texts.push_back(entry.IsSeparator() ? "-" : entry.text + (entry.checked ? "*" : ""));
    return texts;
}

TEST(ContextMenu, EntriesForEachKindOfWindow) {
    using T = std::vector<std::string>;
    const auto numbers = ContextMenuCommands::Player();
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

    // The copy keeps help and the ticked filename switched on, which shows that being minimised
    // overrides them.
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
    for (const auto& e : BuildContextMenu(state, ContextMenuCommands::Player()))
        if (!e.IsSeparator())
            player.push_back(e.command);
    // These numbers are no fixed distance from the player's: 32780 becomes 32795, but 106, 107,
    // 108 become 114, 117, 116. Only 4 and 2 are shared.
    for (const auto& e : BuildContextMenu(state, ContextMenuCommands::Authoring()))
        if (!e.IsSeparator())
            authoring.push_back(e.command);
    EXPECT_EQ(player, (std::vector<int>{32780, 32781, 32782, 32783, 32784, 4, 106, 107, 108, 2}));
    EXPECT_EQ(authoring,
              (std::vector<int>{32795, 32796, 32797, 32798, 32799, 4, 114, 117, 116, 2}));
}

TEST(Keys, StepKeysObeyNavigation) {
    struct Case {
        ShowKey key;
        bool navigation;
        KeyAction action;
        bool consumed;
    };
    const std::vector<Case> cases = {
        {ShowKey::PageUp, true, KeyAction::Forward, true},
        {ShowKey::Right, true, KeyAction::Forward, true},
        {ShowKey::PageDown, true, KeyAction::Backward, true},
        {ShowKey::Left, true, KeyAction::Backward, true},
        {ShowKey::Home, true, KeyAction::First, true},
        {ShowKey::End, true, KeyAction::Last, true},
        {ShowKey::PageUp, false, KeyAction::None, true},
        {ShowKey::End, false, KeyAction::None, true},
        {ShowKey::Space, false, KeyAction::StopAdvance, true},
        {ShowKey::I, false, KeyAction::ToggleInfo, true},
        {ShowKey::Enter, true, KeyAction::PressDefaultButton, true},
        {ShowKey::Escape, true, KeyAction::Close, true},
        {ShowKey::Other, true, KeyAction::None, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite value makes the check fail if the call leaves the flag
        // unwritten.
        bool consumed = !c.consumed;
        EXPECT_EQ(ActionForKey(c.key, c.navigation, consumed), c.action)
            << static_cast<int>(c.key) << " " << c.navigation;
        EXPECT_EQ(consumed, c.consumed);
    }
}

TEST(Wheel, NotchesCloserThan333MsStepOnce) {
    WheelDebounce fast;
    EXPECT_TRUE(fast.Accept(10000));
    EXPECT_FALSE(fast.Accept(10200));
    EXPECT_FALSE(fast.Accept(10333)) << "exactly 333 ms is not more than 333";
    // The gap runs from the last accepted notch, 10000, and not from the refused one at 10333,
    // which would leave 1 ms instead of 334.
    EXPECT_TRUE(fast.Accept(10334));

    WheelDebounce slow;
    EXPECT_TRUE(slow.Accept(5000));
    EXPECT_TRUE(slow.Accept(5400));

    WheelDebounce wrapping;
    EXPECT_TRUE(wrapping.Accept(0xFFFFFF00u));
    EXPECT_FALSE(wrapping.Accept(0x00000010u)) << "0x110 ms later, across the wrap";
    // Taken modulo 2^32, this is 0x200 or 512 ms after the accepted notch; the refused one came
    // after 272 ms.
    EXPECT_TRUE(wrapping.Accept(0x00000100u));
}

TEST(Help, LookupOrderInTheProgramFolder) {
    testing_support::TempDir dir;
    EXPECT_EQ(FindHelpFile("", {dir.path()}), "");
    // Files appear in rising order of preference, so each new one must displace the last.
    dir.Write("glimm.txt", "t");
    EXPECT_EQ(FindHelpFile("", {dir.path()}), dir / "glimm.txt");
    dir.Write("GLIMM.HTM", "h");
    EXPECT_EQ(FindHelpFile("", {dir.path()}), dir / "GLIMM.HTM") << "htm before txt, any case";
    dir.Write("glimm.chm", "c");
    EXPECT_EQ(FindHelpFile("", {dir.path()}), dir / "glimm.chm");
    EXPECT_EQ(FindHelpFile(dir / "glimm.txt", {dir.path()}), dir / "glimm.txt")
        << "a help file once found is kept";
    // This path was never written, so the search starts afresh and the chm wins.
    EXPECT_EQ(FindHelpFile(dir / "gone.htm", {dir.path()}), dir / "glimm.chm");
    EXPECT_EQ(FindHelpFile("", {}), "") << "the authoring copy searches no folder";

    testing_support::TempDir installed;
    installed.Write("glimm.txt", "t");
    testing_support::TempDir empty;
    EXPECT_EQ(FindHelpFile("", {empty.path(), installed.path()}), installed / "glimm.txt")
        << "the installed data folder after the program folder";
}

} // namespace
