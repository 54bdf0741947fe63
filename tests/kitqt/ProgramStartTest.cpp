/*
 * Checks what happens before a program's Qt application is created: the arguments are kept from
 * Qt, help and version requests are answered, and the display is tested. An empty result means the
 * start may go on, while a number is the exit code to end with. The display tests work through
 * environment variables, which belong to the whole process, and RequireDisplay may itself set the
 * Qt platform there.
 */
#include "kit/ProgramStart.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            // A null value marks a variable that did not exist, which is removed again instead of
            // being left set but empty.
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }
    void Set(const char* name, const char* value) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        // A null pointer asks for the variable to be absent, which is not the same as an empty
        // value.
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

private:
    std::vector<std::pair<std::string, QByteArray>> saved_;
};

TEST(ProgramStart, KeepsEveryArgumentAndGivesQtOnlyTheProgramName) {
    char program[] = "/usr/bin/Glimmora";
    char display[] = "-display";
    char show[] = "x.ini";
    char geometry[] = "-geometry";
    // The byte E9 alone is not valid UTF-8; file names must come through byte for byte, without
    // any decoding.
    char bytes[] = "caf\xE9.jpg";
    char* argv[] = {program, display, show, geometry, bytes, nullptr};
    // The count of 5 leaves out the closing null pointer, as it does in main.
    kit::ProgramStart start(5, argv);
    EXPECT_EQ(start.Arguments(),
              (std::vector<std::string>{"-display", "x.ini", "-geometry", "caf\xE9.jpg"}));
    // Qt takes options such as -display and -geometry out of the arguments it is given. Handing it
    // the name alone keeps them for the program.
    ASSERT_EQ(start.QtArgc(), 1);
    EXPECT_STREQ(start.QtArgv()[0], "/usr/bin/Glimmora");
    EXPECT_EQ(start.QtArgv()[1], nullptr);
}

TEST(ProgramStart, AnswersHelpAndVersionWherever) {
    // The usage text lacks a final newline and the version text has one; both must come out with
    // exactly one.
    const kit::ProgramTexts texts{"Prog", "usage: Prog", "Prog 1.2.3\n"};
    // The request is found at any position and the first one wins: "--version" before "--help"
    // prints the version. No code means nothing was asked, and "-help" with a single dash does not
    // count.
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> code;
        std::string out;
    } cases[] = {
        {{"--help"}, 0, "usage: Prog\n"},
        {{"--version"}, 0, "Prog 1.2.3\n"},
        {{"/show", "--version", "--help"}, 0, "Prog 1.2.3\n"},
        {{"/show", "a.jpg"}, std::nullopt, ""},
        {{"-help"}, std::nullopt, ""},
        {{}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> storage{"Prog"};
        storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
        // These pointers lead into the strings of storage, so it is filled completely first and
        // must not change while they are in use.
        std::vector<char*> argv;
        for (auto& argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        kit::ProgramStart start(static_cast<int>(storage.size()), argv.data());
        std::ostringstream out;
        EXPECT_EQ(start.AnswerHelpOrVersion(texts, out), c.code) << c.arguments.size();
        EXPECT_EQ(out.str(), c.out);
    }
}

TEST(ProgramStart, NoDisplayEndsWithOneLineAndExitCodeOne) {
    ScopedEnvironment environment;
    // All four variables are cleared, because a value left over from the desktop running the tests
    // could select another platform or display.
    environment.Set("QT_QPA_PLATFORM", nullptr);
    environment.Set("XDG_SESSION_TYPE", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("DISPLAY", nullptr);
    std::ostringstream err;
    // The exit code is returned and the message goes to the given stream, so the failure can be
    // checked without ending the process.
    EXPECT_EQ(kit::ProgramStart::RequireDisplay("Glimmora", err), 1);
    EXPECT_EQ(err.str(), "Glimmora: cannot start without a display (DISPLAY is not set)\n");

    // A display name that nobody serves.
    environment.Set("DISPLAY", ":4711");
    std::string reason;
    EXPECT_FALSE(kit::DisplayAvailable(&reason));
    EXPECT_EQ(reason, "cannot open display \":4711\"");
}

TEST(ProgramStart, AWaylandSessionWithAnXDisplayStartsOnX11) {
    ScopedEnvironment environment;
    environment.Set("QT_QPA_PLATFORM", nullptr);
    environment.Set("XDG_SESSION_TYPE", "wayland");
    environment.Set("WAYLAND_DISPLAY", "wayland-4711");
    environment.Set("DISPLAY", ":4711");
    std::ostringstream err;
    // Nobody serves this display, so the start fails, yet the platform has already been switched
    // to xcb: the choice is made before the connection is tried.
    EXPECT_EQ(kit::ProgramStart::RequireDisplay("Montarra", err), 1);
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
    EXPECT_EQ(err.str(), "Montarra: cannot start without a display (cannot open display "
                         "\":4711\")\n");

    // A platform the user chose is left as it is.
    environment.Set("QT_QPA_PLATFORM", "wayland");
    // Empties the stream so that the search below sees the second message alone.
    err.str({});
    EXPECT_EQ(kit::ProgramStart::RequireDisplay("Montarra", err), 1);
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");
    EXPECT_NE(err.str().find("cannot open the Wayland display"), std::string::npos) << err.str();
}

TEST(ProgramStart, PlatformsWithoutADisplayNeedNone) {
    ScopedEnvironment environment;
    environment.Set("DISPLAY", nullptr);
    // In "xcb;offscreen" the first platform would need a display, but one usable entry in the list
    // is enough. Options after a colon do not hide the platform's name.
    for (const char* platform : {"offscreen", "minimal", "xcb;offscreen", "vnc:size=800x600"}) {
        environment.Set("QT_QPA_PLATFORM", platform);
        EXPECT_TRUE(kit::DisplayAvailable(nullptr)) << platform;
        std::ostringstream err;
        EXPECT_EQ(kit::ProgramStart::RequireDisplay("Glimmora", err), std::nullopt);
        EXPECT_EQ(err.str(), "");
    }
    // DISPLAY is still unset, so xcb without a fallback has to fail. The null pointer shows that
    // the reason is optional.
    environment.Set("QT_QPA_PLATFORM", "xcb");
    EXPECT_FALSE(kit::DisplayAvailable(nullptr));
}

} // namespace
