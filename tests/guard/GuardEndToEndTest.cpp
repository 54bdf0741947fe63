// libGlimm.so on a real X server, loaded the way the player loads it. A
// witness client with the keyboard focus shows which keys still get through;
// every key sequence ends with the key "a", whose arrival bounds the wait, so
// a Print that was not swallowed would have arrived before it.

#include "guard/Glimm.h"
#include "platform/guard/GuardLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>

// After gtest: Xlib's macros (None, Bool, Status) would break its templates.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::GuardLibrary;
using Clock = std::chrono::steady_clock;

const std::string kLibrary = std::string(GLIMM_BIN_DIR) + "/libGlimm.so";
// Generous: it only runs out when something is broken.
constexpr std::chrono::seconds kEventBound{10};

bool trappedError = false;
int TrapError(Display*, XErrorEvent*) {
    trappedError = true;
    return 0;
}

class Witness {
public:
    Witness() {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr)
            return;
        window_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 200, 0, 0, 0);
        XSelectInput(display_, window_, KeyPressMask | StructureNotifyMask);
        XMapWindow(display_, window_);
        XEvent event;
        mapped_ = Next(event, [](const XEvent& e) { return e.type == MapNotify; });
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
        print_ = XKeysymToKeycode(display_, XK_Print);
        sentinel_ = XKeysymToKeycode(display_, XK_a);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    }
    ~Witness() {
        if (display_ == nullptr)
            return;
        // Lets a clipboard holder that a failed test left behind exit.
        XSetSelectionOwner(display_, clipboard_, None, CurrentTime);
        XCloseDisplay(display_);
    }
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;

    bool Ready() const { return display_ != nullptr && mapped_ && print_ != 0 && sentinel_ != 0; }

    /// Types `keys` (xdotool's syntax) and then "a"; the key codes that reached
    /// the witness before the "a", or nothing when the "a" never came.
    std::optional<std::vector<KeyCode>> Type(const std::string& keys) {
        if (std::system(("xdotool key " + keys + " a").c_str()) != 0)
            return std::nullopt;
        std::vector<KeyCode> seen;
        XEvent event;
        while (Next(event, [](const XEvent& e) { return e.type == KeyPress; })) {
            if (event.xkey.keycode == sentinel_)
                return seen;
            seen.push_back(static_cast<KeyCode>(event.xkey.keycode));
        }
        return std::nullopt;
    }

    /// Whether Print reached the witness while typing `keys`; fails the test
    /// when the closing "a" did not arrive at all.
    bool PrintGetsThrough(const std::string& keys) {
        const auto seen = Type(keys);
        EXPECT_TRUE(seen.has_value()) << "the witness heard nothing after: " << keys;
        return seen && std::find(seen->begin(), seen->end(), print_) != seen->end();
    }

    KeyCode Code(KeySym symbol) const { return XKeysymToKeycode(display_, symbol); }

    bool OwnPrimary() {
        XSetSelectionOwner(display_, XA_PRIMARY, window_, CurrentTime);
        lostPrimary_ = false;
        return XGetSelectionOwner(display_, XA_PRIMARY) == window_;
    }
    /// Waits until the witness has been told it no longer owns PRIMARY.
    bool LostPrimary() {
        XEvent event;
        return lostPrimary_ || Next(event, [this](const XEvent&) { return lostPrimary_; });
    }

    /// Grabs Print the way a screenshot tool would; false on BadAccess.
    bool GrabPrint(unsigned modifiers) {
        XSync(display_, False);
        trappedError = false;
        const XErrorHandler previous = XSetErrorHandler(TrapError);
        XGrabKey(display_, print_, modifiers, DefaultRootWindow(display_), False, GrabModeAsync,
                 GrabModeAsync);
        XSync(display_, False);
        XSetErrorHandler(previous);
        return !trappedError;
    }
    void UngrabPrint(unsigned modifiers) {
        XUngrabKey(display_, print_, modifiers, DefaultRootWindow(display_));
        XSync(display_, False);
    }

private:
    // The next event that matches, waiting at most kEventBound.
    bool Next(XEvent& event, const std::function<bool(const XEvent&)>& match) {
        const auto deadline = Clock::now() + kEventBound;
        for (;;) {
            while (XPending(display_) > 0) {
                XNextEvent(display_, &event);
                // Noted whenever it comes, which may be while waiting for keys.
                if (event.type == SelectionClear && event.xselectionclear.selection == XA_PRIMARY)
                    lostPrimary_ = true;
                if (match(event))
                    return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()) + 1);
        }
    }

    Display* display_ = nullptr;
    Window window_ = 0;
    bool mapped_ = false;
    bool lostPrimary_ = false;
    KeyCode print_ = 0;
    KeyCode sentinel_ = 0;
    Atom clipboard_ = 0;
};

// The clipboard through xclip, as another program on the desktop sees it.
void SetClipboard(const std::string& text) {
    const std::string command =
        "printf %s '" + text + "' | xclip -selection clipboard >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

std::optional<std::string> ReadClipboard() {
    FILE* pipe = popen("xclip -o -selection clipboard 2>/dev/null", "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string text;
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    if (pclose(pipe) != 0)
        return std::nullopt;
    return text;
}

bool Resident(const std::string& path) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return false;
    dlclose(module);
    return true;
}

class GuardEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs the X server of scripts/test";
        ASSERT_TRUE(witness_.Ready());
        // Without this the tests below could pass with Print never arriving at all.
        ASSERT_TRUE(witness_.PrintGetsThrough("Print"));
    }

    Witness witness_;
};

TEST_F(GuardEndToEnd, HookSwallowsPrintWithAnyModifierUntilUnhooked) {
    GuardLibrary guard;
    ASSERT_TRUE(guard.Hook());
    for (const char* keys :
         {"Print", "alt+Print", "ctrl+shift+Print", "super+Print", "Print Print"})
        EXPECT_FALSE(witness_.PrintGetsThrough(keys)) << keys;
    EXPECT_TRUE(guard.Unhook());
    EXPECT_TRUE(witness_.PrintGetsThrough("Print"));
}

TEST_F(GuardEndToEnd, OtherKeysPassWhileHooked) {
    GuardLibrary guard;
    ASSERT_TRUE(guard.Hook());
    const auto seen = witness_.Type("b Return Escape F12 space Left");
    ASSERT_TRUE(seen.has_value());
    const std::vector<KeyCode> expected = {witness_.Code(XK_b),      witness_.Code(XK_Return),
                                           witness_.Code(XK_Escape), witness_.Code(XK_F12),
                                           witness_.Code(XK_space),  witness_.Code(XK_Left)};
    EXPECT_EQ(*seen, expected);
}

TEST_F(GuardEndToEnd, PrintEmptiesClipboardAndPrimary) {
    SetClipboard("guarded");
    ASSERT_EQ(ReadClipboard(), std::optional<std::string>("guarded"));
    ASSERT_TRUE(witness_.OwnPrimary());

    GuardLibrary guard;
    ASSERT_TRUE(guard.Hook());
    EXPECT_FALSE(witness_.PrintGetsThrough("Print"));
    // The guard empties CLIPBOARD before PRIMARY, so once the witness has lost
    // PRIMARY the clipboard is already empty.
    ASSERT_TRUE(witness_.LostPrimary());
    EXPECT_EQ(ReadClipboard(), std::nullopt);
}

TEST_F(GuardEndToEnd, RepeatedHookLeavesOneGrabThatOneUnhookRemoves) {
    GuardLibrary guard;
    ASSERT_TRUE(guard.Hook());
    // A second grab by the same library would be refused if the first stayed.
    ASSERT_TRUE(guard.Hook());
    EXPECT_FALSE(witness_.PrintGetsThrough("Print"));
    EXPECT_TRUE(guard.Unhook());
    EXPECT_TRUE(witness_.PrintGetsThrough("Print"));
    EXPECT_TRUE(witness_.GrabPrint(AnyModifier));
    witness_.UngrabPrint(AnyModifier);
    EXPECT_FALSE(guard.Unhook());
}

TEST_F(GuardEndToEnd, AnotherClientsGrabMakesHookFail) {
    for (unsigned modifiers :
         {0u, unsigned(ShiftMask), unsigned(Mod1Mask | ControlMask), unsigned(AnyModifier)}) {
        SCOPED_TRACE(modifiers);
        ASSERT_TRUE(witness_.GrabPrint(modifiers));
        GuardLibrary guard;
        EXPECT_FALSE(guard.Hook());
        EXPECT_FALSE(guard.IsHooked());
        witness_.UngrabPrint(modifiers);
        // The key is free again: the same guard now takes it.
        EXPECT_TRUE(guard.Hook());
        EXPECT_FALSE(witness_.PrintGetsThrough("Print"));
    }
    EXPECT_TRUE(witness_.PrintGetsThrough("Print"));
}

TEST_F(GuardEndToEnd, UnloadingWhileHookedReleasesTheGrab) {
    void* module = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto hook = reinterpret_cast<GLHookFunction>(dlsym(module, "GLHook"));
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(hook(), nullptr);
    EXPECT_FALSE(witness_.PrintGetsThrough("Print"));
    dlclose(module);
    // Really unmapped: had its thread survived, it would now run unmapped code.
    EXPECT_FALSE(Resident(kLibrary));
    EXPECT_TRUE(witness_.PrintGetsThrough("Print"));
}

} // namespace
