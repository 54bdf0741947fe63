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
#include <X11/extensions/XTest.h>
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
        // A loaded X server turns connections away for a moment (EAGAIN).
        for (int attempt = 0; attempt < 40 && display_ == nullptr; ++attempt) {
            display_ = XOpenDisplay(nullptr);
            if (display_ == nullptr)
                poll(nullptr, 0, 25);
        }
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

    /// Presses and releases the raw key code `code` through XTest, then "a";
    /// whether `code` reached the witness before the "a".
    bool CodeGetsThrough(KeyCode code) {
        for (KeyCode key : {code, sentinel_}) {
            XTestFakeKeyEvent(display_, key, True, CurrentTime);
            XTestFakeKeyEvent(display_, key, False, CurrentTime);
        }
        XSync(display_, False);
        std::vector<KeyCode> seen;
        XEvent event;
        while (Next(event, [](const XEvent& e) { return e.type == KeyPress; })) {
            if (event.xkey.keycode == sentinel_)
                return std::find(seen.begin(), seen.end(), code) != seen.end();
            seen.push_back(static_cast<KeyCode>(event.xkey.keycode));
        }
        ADD_FAILURE() << "the witness heard nothing after key code " << int(code);
        return false;
    }

    /// Every key code whose symbols include Print.
    std::vector<KeyCode> PrintCodes() const {
        int first = 0, last = 0, perCode = 0;
        XDisplayKeycodes(display_, &first, &last);
        KeySym* symbols = XGetKeyboardMapping(display_, KeyCode(first), last - first + 1, &perCode);
        std::vector<KeyCode> codes;
        for (int code = first; symbols && code <= last; ++code) {
            const KeySym* row = symbols + (code - first) * perCode;
            if (std::find(row, row + perCode, KeySym(XK_Print)) != row + perCode)
                codes.push_back(KeyCode(code));
        }
        XFree(symbols);
        return codes;
    }

    /// A key code without any symbol, and a way to put symbols on it.
    KeyCode FreeCode() const {
        int first = 0, last = 0, perCode = 0;
        XDisplayKeycodes(display_, &first, &last);
        KeySym* symbols = XGetKeyboardMapping(display_, KeyCode(first), last - first + 1, &perCode);
        KeyCode found = 0;
        for (int code = last; symbols && code >= first && found == 0; --code) {
            const KeySym* row = symbols + (code - first) * perCode;
            if (std::all_of(row, row + perCode, [](KeySym k) { return k == NoSymbol; }))
                found = KeyCode(code);
        }
        XFree(symbols);
        return found;
    }
    void MapCode(KeyCode code, KeySym symbol) {
        KeySym symbols[1] = {symbol};
        XChangeKeyboardMapping(display_, code, 1, symbols, 1);
        XSync(display_, False);
    }

    /// Whether another client holds the key code: our grab of it is refused.
    bool CodeHeldElsewhere(KeyCode code) {
        XSync(display_, False);
        trappedError = false;
        const XErrorHandler previous = XSetErrorHandler(TrapError);
        XGrabKey(display_, code, AnyModifier, DefaultRootWindow(display_), False, GrabModeAsync,
                 GrabModeAsync);
        XSync(display_, False);
        if (!trappedError)
            XUngrabKey(display_, code, AnyModifier, DefaultRootWindow(display_));
        XSync(display_, False);
        XSetErrorHandler(previous);
        return trappedError;
    }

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

// The clipboard through xclip, as another program on the desktop sees it.
void SetClipboard(const std::string& text) {
    const std::string command =
        "printf %s '" + text + "' | xclip -selection clipboard >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // xclip takes the selection in its background child: wait until it serves.
    const auto deadline = Clock::now() + kEventBound;
    while (ReadClipboard() != std::optional<std::string>(text) && Clock::now() < deadline)
        poll(nullptr, 0, 20);
}

// The guard answers on its own thread: waits until the clipboard is empty.
bool ClipboardEmptied() {
    const auto deadline = Clock::now() + kEventBound;
    while (ReadClipboard().has_value()) {
        if (Clock::now() > deadline)
            return false;
        poll(nullptr, 0, 20);
    }
    return true;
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

// A desktop's screenshot tool holds Print before the show starts: the guard
// still hooks, the key reaches that tool (nobody can take it away from it),
// and every press empties the clipboard right after.
TEST_F(GuardEndToEnd, AnotherClientsGrabLeavesTheGuardWatching) {
    for (unsigned modifiers :
         {0u, unsigned(ShiftMask), unsigned(Mod1Mask | ControlMask), unsigned(AnyModifier)}) {
        SCOPED_TRACE(modifiers);
        ASSERT_TRUE(witness_.GrabPrint(modifiers));
        GuardLibrary guard;
        ASSERT_TRUE(guard.Hook());
        EXPECT_TRUE(guard.IsHooked());

        SetClipboard("guarded");
        ASSERT_EQ(ReadClipboard(), std::optional<std::string>("guarded"));
        ASSERT_TRUE(witness_.OwnPrimary());
        const std::string keys = modifiers == 0u || modifiers == unsigned(AnyModifier) ? "Print"
                                 : modifiers == unsigned(ShiftMask) ? "shift+Print"
                                                                    : "ctrl+alt+Print";
        EXPECT_TRUE(witness_.PrintGetsThrough(keys)) << "the grabbing client keeps its key";
        ASSERT_TRUE(witness_.LostPrimary());
        EXPECT_EQ(ReadClipboard(), std::nullopt);

        EXPECT_TRUE(guard.Unhook());
        witness_.UngrabPrint(modifiers);
    }
    EXPECT_TRUE(witness_.PrintGetsThrough("Print"));
}

// The usual keymap has Print on two key codes; the second must not slip past.
TEST_F(GuardEndToEnd, EveryKeyCodeOfPrintIsGuarded) {
    const std::vector<KeyCode> codes = witness_.PrintCodes();
    ASSERT_GE(codes.size(), 2u) << "the test X server's keymap has Print twice";
    for (KeyCode code : codes)
        ASSERT_TRUE(witness_.CodeGetsThrough(code)) << int(code);

    GuardLibrary guard;
    ASSERT_TRUE(guard.Hook());
    SetClipboard("guarded");
    for (KeyCode code : codes) {
        EXPECT_FALSE(witness_.CodeGetsThrough(code)) << int(code);
        EXPECT_TRUE(ClipboardEmptied()) << int(code);
        SetClipboard("guarded");
    }
    // With another client on the first code, the second is still swallowed.
    EXPECT_TRUE(guard.Unhook());
    ASSERT_TRUE(witness_.GrabPrint(AnyModifier));
    ASSERT_TRUE(guard.Hook());
    EXPECT_FALSE(witness_.CodeGetsThrough(codes[1]));
    EXPECT_TRUE(ClipboardEmptied());
    witness_.UngrabPrint(AnyModifier);
}

// A keymap change while hooked that puts Print on a new key code is followed.
TEST_F(GuardEndToEnd, PrintMovedByAKeymapChangeIsGuardedThere) {
    const KeyCode code = witness_.FreeCode();
    ASSERT_NE(code, 0) << "no key code without symbols";
    GuardLibrary guard;
    ASSERT_TRUE(guard.Hook());
    ASSERT_FALSE(witness_.CodeHeldElsewhere(code));
    witness_.MapCode(code, XK_Print);
    const auto deadline = Clock::now() + kEventBound;
    bool held = false;
    while (!(held = witness_.CodeHeldElsewhere(code)) && Clock::now() < deadline)
        poll(nullptr, 0, 20);
    EXPECT_TRUE(held) << "the guard did not take the new key code";
    SetClipboard("guarded");
    EXPECT_FALSE(witness_.CodeGetsThrough(code));
    EXPECT_TRUE(ClipboardEmptied());

    // Taken off Print again, the key code is given back.
    witness_.MapCode(code, NoSymbol);
    const auto back = Clock::now() + kEventBound;
    while ((held = witness_.CodeHeldElsewhere(code)) && Clock::now() < back)
        poll(nullptr, 0, 20);
    EXPECT_FALSE(held);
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
