// The binding against stand-in libraries: which ones it accepts, and that it
// frees every library it does not keep.

#include "platform/guard/GuardLibrary.h"
#include "tests/support/TempDir.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::GuardLibrary;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// True while `path` is mapped into this process.
bool Resident(const std::string& path) {
    // RTLD_NOLOAD yields a handle only when the library is already mapped, so asking never loads a
    // fake or adds a "load" to its log.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return false;
    // The successful dlopen took a reference of its own; kept, it would hold the library in memory
    // after the binding let go, and later checks would see it as resident.
    dlclose(module);
    return true;
}

// Points the fakes' call log at a fresh file for the length of one test.
class FakeLog {
public:
    // path_ is built from dir_, so dir_ has to be declared first. The fakes look the variable up
    // at each call, so a FakeLog must exist before the library loads and outlive the guard to
    // catch "unload".
    FakeLog() : path_(dir_ / "calls.log") { setenv("GLIMM_FAKE_GUARD_LOG", path_.c_str(), 1); }
    ~FakeLog() { unsetenv("GLIMM_FAKE_GUARD_LOG"); }
    // The file appears with the first recorded call; without one the log reads as empty.
    std::string Calls() const {
        return std::filesystem::exists(path_) ? ReadWholeFile(path_) : std::string();
    }

private:
    TempDir dir_;
    std::string path_;
};

struct Refused {
    const char* name;
    std::string library;
    // Covers a single binding attempt; the test makes two and expects this text twice.
    const char* calls; // what the binding did to the library before letting it go
};

// googletest finds this by argument-dependent lookup and shows the name in place of the struct's
// raw bytes.
void PrintTo(const Refused& c, std::ostream* out) {
    *out << c.name;
}

class GuardBindingRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(GuardBindingRefuses, FailsAndReleasesTheLibrary) {
    const Refused& c = GetParam();
    FakeLog log;
    {
        GuardLibrary guard({c.library});
        EXPECT_FALSE(guard.Bind());
        EXPECT_FALSE(guard.IsLoaded());
        // Checked while the guard is still alive, so it is the failed Bind that frees the library
        // and not the destructor.
        EXPECT_FALSE(Resident(c.library));
        EXPECT_FALSE(guard.Hook());
        EXPECT_FALSE(guard.IsHooked());
        EXPECT_FALSE(Resident(c.library));
    }
    // Hook binds afresh and is refused the same way; nothing is ever hooked.
    EXPECT_EQ(log.Calls(), std::string(c.calls) + c.calls);
}

// NoUnhook does export GLCheck, yet its log has no "check": the exports are looked up before the
// handshake is tried.
INSTANTIATE_TEST_SUITE_P(Libraries, GuardBindingRefuses,
                         ::testing::Values(Refused{"Missing", "/nonexistent/glimm/libGlimm.so", ""},
                                           Refused{"NoCheck", FAKE_NO_CHECK, "load\nunload\n"},
                                           Refused{"NoUnhook", FAKE_NO_UNHOOK, "load\nunload\n"},
                                           Refused{"WrongAnswer", FAKE_WRONG_ANSWER,
                                                   "load\ncheck\nunload\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuardBinding, AcceptsTheRightAnswerAndLoadsOnce) {
    FakeLog log;
    GuardLibrary guard({FAKE_GOOD});
    ASSERT_TRUE(guard.Bind());
    EXPECT_TRUE(guard.IsLoaded());
    EXPECT_TRUE(guard.Bind());
    // The second Bind repeats the handshake on the library it already holds, hence two checks
    // after one load. The guard is still alive here, so no "unload" yet.
    EXPECT_EQ(log.Calls(), "load\ncheck\ncheck\n");
}

TEST(GuardBinding, IgnoresTheUpperHalfOfTheAnswer) {
    GuardLibrary guard({FAKE_HIGH_BITS});
    EXPECT_TRUE(guard.Bind());
}

TEST(GuardBinding, DestructionUnhooksThenFrees) {
    FakeLog log;
    {
        GuardLibrary guard({FAKE_GOOD});
        ASSERT_TRUE(guard.Hook());
        EXPECT_TRUE(guard.IsHooked());
        EXPECT_TRUE(Resident(FAKE_GOOD));
    }
    EXPECT_FALSE(Resident(FAKE_GOOD));
    EXPECT_EQ(log.Calls(), "load\ncheck\nhook\nunhook\nunload\n");
}

TEST(GuardBinding, UnhookKeepsTheLibraryUntilRelease) {
    FakeLog log;
    GuardLibrary guard({FAKE_GOOD});
    ASSERT_TRUE(guard.Hook());
    EXPECT_TRUE(guard.Unhook());
    EXPECT_FALSE(guard.IsHooked());
    EXPECT_TRUE(guard.IsLoaded());
    // The call still reaches the library, which answers 0 because nothing is hooked; that is the
    // second "unhook" in the log below.
    EXPECT_FALSE(guard.Unhook());
    guard.Release();
    EXPECT_FALSE(guard.IsLoaded());
    EXPECT_FALSE(Resident(FAKE_GOOD));
    EXPECT_EQ(log.Calls(), "load\ncheck\nhook\nunhook\nunhook\nunload\n");
}

TEST(GuardBinding, FailedHookIsNotUndoneButTheLibraryIsFreed) {
    FakeLog log;
    {
        GuardLibrary guard({FAKE_HOOK_FAILS});
        EXPECT_FALSE(guard.Hook());
        EXPECT_FALSE(guard.IsHooked());
        // Unlike a refused handshake, a failed hook leaves the library bound; the destructor frees
        // it, without an "unhook" in between.
        EXPECT_TRUE(guard.IsLoaded());
    }
    EXPECT_EQ(log.Calls(), "load\ncheck\nhook\nunload\n");
}

TEST(GuardBinding, ReleaseNeverLoadsTheLibrary) {
    FakeLog log;
    {
        GuardLibrary guard({FAKE_GOOD});
        // With nothing bound, Unhook reports false and does not bind first, as Hook would.
        EXPECT_FALSE(guard.Unhook());
        guard.Release();
    }
    EXPECT_EQ(log.Calls(), "");
}

TEST(GuardBinding, TakesTheFirstCandidateThatLoads) {
    // The missing path is passed over and the search ends at the good fake; the last candidate
    // would fail the handshake.
    GuardLibrary guard({"/nonexistent/glimm/libGlimm.so", FAKE_GOOD, FAKE_WRONG_ANSWER});
    EXPECT_TRUE(guard.Bind());
    EXPECT_FALSE(Resident(FAKE_WRONG_ANSWER));
}

TEST(GuardBinding, NeverLoadsFromTheCurrentDirectory) {
    // A show folder made current by the player must not supply the library,
    // even when it holds one that would pass the handshake.
    TempDir show;
    std::filesystem::copy_file(FAKE_GOOD, show / "libGlimm.so");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(show.path());
    GuardLibrary bare({"libGlimm.so"});
    GuardLibrary relative({"./libGlimm.so"});
    // The results are stored and checked later, so that the current directory, which the whole
    // process shares, is restored before the expectations run and the temporary folder goes.
    const bool bareBound = bare.Bind();
    const bool relativeBound = relative.Bind();
    std::filesystem::current_path(previous);
    EXPECT_FALSE(bareBound);
    EXPECT_FALSE(relativeBound);
}

TEST(GuardBinding, CandidatePathsStartBesideTheProgram) {
    // Normalising folds any ".." in the relative part, so the text can be compared with the
    // candidate as a plain string.
    const std::string installed = (std::filesystem::path("/opt/glimmora/bin") /
                                   GLIMM_LIBRARY_INSTALLED_RELATIVE / "libGlimm.so")
                                      .lexically_normal()
                                      .string();
    EXPECT_EQ(GuardLibrary::CandidatePaths("/opt/glimmora/bin"),
              (std::vector<std::string>{"/opt/glimmora/bin/libGlimm.so", installed}));
    // rfind from position 0 matches only at the start: the installed path must stay under the
    // program's own prefix.
    EXPECT_EQ(installed.rfind("/opt/glimmora/", 0), 0u);
    EXPECT_TRUE(installed.ends_with("/glimmora/libGlimm.so"));
    // Nothing to anchor a search on: no candidates rather than a bare name.
    EXPECT_TRUE(GuardLibrary::CandidatePaths("bin").empty());
    EXPECT_TRUE(GuardLibrary::CandidatePaths(".").empty());
    EXPECT_TRUE(GuardLibrary::CandidatePaths("").empty());
}

} // namespace
