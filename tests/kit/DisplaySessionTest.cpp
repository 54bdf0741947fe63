#include "kit/core/DisplaySession.h"

#include <gtest/gtest.h>

namespace {

using Tries = std::vector<std::string>;

TEST(DisplaySession, ChoosesThePlatformAsTheEnvironmentAllows) {
    struct Row {
        const char* display;
        const char* wayland;
        const char* session;
        const char* qt;
        const char* platformToSet;
        Tries tries;
        bool waylandSession;
    } rows[] = {
        // An X11 desktop: Qt's choice, nothing to set.
        {":0", "", "x11", "", "", {"xcb"}, false},
        {":0", "", "", "", "", {"xcb"}, false},
        // A Wayland desktop with Xwayland: our windows go through X11.
        {":0", "wayland-0", "wayland", "", "xcb", {"xcb"}, true},
        {":0", "wayland-0", "", "", "xcb", {"xcb"}, true},
        {":1", "", "wayland", "", "xcb", {"xcb"}, true},
        // A compositor without Xwayland: Wayland it is, as Qt would.
        {"", "wayland-0", "", "", "", {"wayland", "xcb"}, true},
        {"", "", "wayland", "", "", {"wayland", "xcb"}, true},
        // The user's own choice wins, failover list and options kept.
        {":0", "wayland-0", "wayland", "wayland", "", {"wayland"}, true},
        {":0", "wayland-0", "wayland", "wayland;xcb", "", {"wayland", "xcb"}, true},
        {"", "", "", "offscreen", "", {"offscreen"}, false},
        {"", "", "", "vnc:size=800x600", "", {"vnc:size=800x600"}, false},
        // Nothing at all: X11 is tried and fails with its own reason.
        {"", "", "", "", "", {"xcb"}, false},
        {"", "", "tty", "", "", {"xcb"}, false},
    };
    for (const Row& row : rows) {
        const kit::DisplayEnvironment environment{row.display, row.wayland, row.session, row.qt};
        const kit::PlatformChoice choice = kit::ChoosePlatform(environment);
        const std::string where =
            std::string(row.display) + "|" + row.wayland + "|" + row.session + "|" + row.qt;
        EXPECT_EQ(choice.platformToSet, row.platformToSet) << where;
        EXPECT_EQ(choice.tries, row.tries) << where;
        EXPECT_EQ(kit::IsWaylandSession(environment), row.waylandSession) << where;
    }
}

} // namespace
