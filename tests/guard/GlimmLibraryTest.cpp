// libGlimm.so itself, where no X server is needed: the handshake, unhooking
// with nothing hooked, and hooking when there is no display to hook on.

#include "guard/Glimm.h"
#include "platform/guard/GuardLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using platform::GuardLibrary;

const std::string kLibrary = std::string(GLIMM_BIN_DIR) + "/libGlimm.so";

// The library opened directly, to reach the exports the binding keeps to itself.
class Glimm : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        check_ = reinterpret_cast<GLCheckFunction>(dlsym(module_, "GLCheck"));
        hook_ = reinterpret_cast<GLHookFunction>(dlsym(module_, "GLHook"));
        unhook_ = reinterpret_cast<GLUnhookFunction>(dlsym(module_, "GLUnhook"));
        ASSERT_NE(check_, nullptr);
        ASSERT_NE(hook_, nullptr);
        ASSERT_NE(unhook_, nullptr);
    }
    void TearDown() override {
        if (module_ != nullptr)
            dlclose(module_);
    }

    void* module_ = nullptr;
    GLCheckFunction check_ = nullptr;
    GLHookFunction hook_ = nullptr;
    GLUnhookFunction unhook_ = nullptr;
};

// Sets DISPLAY (or removes it) for one scope.
class DisplayVariable {
public:
    explicit DisplayVariable(const char* value) {
        if (const char* old = std::getenv("DISPLAY"))
            saved_ = old;
        if (value == nullptr)
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", value, 1);
    }
    ~DisplayVariable() {
        if (saved_)
            setenv("DISPLAY", saved_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(Glimm, CheckTwiceGivesTheChallengeBack) {
    for (std::int32_t challenge : {0, 1, 0x1C2B, 0xFFFF, 0x12345678, -1, INT32_MIN}) {
        const std::int32_t once = check_(challenge);
        EXPECT_NE(once, challenge) << challenge;
        // The constant has 16 bits: the upper half passes unchanged.
        EXPECT_EQ(once & ~0xFFFF, challenge & ~0xFFFF) << challenge;
        EXPECT_EQ(check_(once), challenge) << challenge;
    }
}

TEST_F(Glimm, AnswersTheProgramsChallenge) {
    EXPECT_EQ(check_(GuardLibrary::kChallenge) & 0xFFFF, GuardLibrary::kExpectedAnswer);
}

TEST_F(Glimm, UnhookWithoutHookReturnsZero) {
    EXPECT_EQ(unhook_(), 0);
    EXPECT_EQ(unhook_(), 0);
}

TEST_F(Glimm, HookFailsWithoutAnXServer) {
    // A display number nobody serves: the connection is refused at once.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X4271"));
    for (const char* display : {static_cast<const char*>(nullptr), "", ":4271", "unix:4271.0"}) {
        DisplayVariable variable(display);
        EXPECT_EQ(hook_(), nullptr) << (display ? display : "(unset)");
        EXPECT_EQ(unhook_(), 0);
    }
}

TEST(GlimmBinding, FindsTheLibraryBesideTheProgram) {
    // The test program lies in the build's bin folder, as the player does.
    GuardLibrary guard;
    EXPECT_TRUE(guard.Bind());
}

TEST(GlimmBinding, HookWithoutAnXServerFailsAndKeepsNothingHooked) {
    DisplayVariable variable(nullptr);
    GuardLibrary guard;
    EXPECT_FALSE(guard.Hook());
    EXPECT_FALSE(guard.IsHooked());
    EXPECT_FALSE(guard.Unhook());
}

} // namespace
