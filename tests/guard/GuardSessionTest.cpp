// The player's guard binding: which answer it gives for each session and
// library, and that a Wayland session never gets a hook that guards nothing.

#include "platform/guard/GuardLibrary.h"
#include "player/GuardBinding.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using player::GuardStatus;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

TEST(GuardSession, AnswersWhatTheSessionAndTheLibraryAllow) {
    // The fields are the X display, the Wayland display, the session type and the Qt platform the
    // user chose, in that order.
    const kit::DisplayEnvironment x11{":0", "", "x11", ""};
    const kit::DisplayEnvironment waylandWithX{":0", "wayland-0", "wayland", ""};
    // The user's xcb choice does not turn this into an X11 session; the session type still makes
    // it Wayland.
    const kit::DisplayEnvironment waylandByType{":0", "", "wayland", "xcb"};
    const kit::DisplayEnvironment waylandOnly{"", "wayland-0", "", "wayland"};
    // The last row fixes the order of the answers: a missing library is reported even under
    // Wayland, so the library has to be tried before the session is judged. With a good library,
    // Wayland rows expect the refusal without any hook call.
    struct Row {
        const char* name;
        kit::DisplayEnvironment session;
        std::string library;
        GuardStatus status;
        bool hooks; // whether the library was asked to hook
    } rows[] = {
        {"X11, good library", x11, FAKE_GOOD, GuardStatus::Hooked, true},
        {"X11, hook fails", x11, FAKE_HOOK_FAILS, GuardStatus::HookFailed, true},
        {"X11, wrong answer", x11, FAKE_WRONG_ANSWER, GuardStatus::LibraryMissing, false},
        {"X11, no library", x11, "/nonexistent/libGlimm.so", GuardStatus::LibraryMissing, false},
        {"Wayland with Xwayland", waylandWithX, FAKE_GOOD, GuardStatus::WaylandSession, false},
        {"Wayland by session type", waylandByType, FAKE_GOOD, GuardStatus::WaylandSession, false},
        {"Wayland only", waylandOnly, FAKE_GOOD, GuardStatus::WaylandSession, false},
        {"Wayland, no library", waylandWithX, "/nonexistent/libGlimm.so",
         GuardStatus::LibraryMissing, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh folder for each row, because the fakes append to the log and an earlier row's
        // hook line would otherwise count for a later one.
        TempDir dir;
        const std::filesystem::path log = dir / "calls.log";
        setenv("GLIMM_FAKE_GUARD_LOG", log.c_str(), 1);
        {
            // The binding ends inside this block, while the log variable is still set, so what it
            // does to the library on the way out is recorded too.
            player::GuardBinding binding(
                std::make_unique<platform::GuardLibrary>(std::vector<std::string>{row.library}),
                row.session);
            EXPECT_EQ(binding.Hook(), row.status);
        }
        unsetenv("GLIMM_FAKE_GUARD_LOG");
        const std::string calls = std::filesystem::exists(log) ? ReadWholeFile(log) : std::string();
        EXPECT_EQ(calls.find("hook\n") != std::string::npos, row.hooks) << calls;
    }
}

} // namespace
