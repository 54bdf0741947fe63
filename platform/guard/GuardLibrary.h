#pragma once
// The programs' side of the Print Screen guard: finds libGlimm.so where the
// program lies, accepts it only after the handshake, and hooks and unhooks
// through it. Free of Qt so it can be tested without a display.

#include <cstdint>
#include <string>
#include <vector>

#include "guard/Glimm.h"

namespace platform {

class GuardLibrary {
public:
    /// Sent to GLCheck; the low 16 bits of the answer must equal kExpectedAnswer.
    static constexpr std::uint16_t kChallenge = 0x1C2B;
    static constexpr std::uint16_t kExpectedAnswer = 0x425A;
    static constexpr const char* kFileName = "libGlimm.so";

    /// Searches the places CandidatePaths gives for kit::ProgramFolder().
    GuardLibrary();
    /// Searches only `candidates`, in order.
    explicit GuardLibrary(std::vector<std::string> candidates);
    /// Unhooks when hooked and frees the library.
    ~GuardLibrary();
    GuardLibrary(const GuardLibrary&) = delete;
    GuardLibrary& operator=(const GuardLibrary&) = delete;

    /// Loads the library unless loaded, then runs the handshake. A library that
    /// lacks an export or answers wrongly is freed and the result is false.
    bool Bind();
    /// Bind, then GLHook; true when the hook is in place.
    bool Hook();
    /// GLUnhook of a loaded library; the library stays loaded. True when a hook was removed.
    bool Unhook();
    /// Unhooks when hooked and frees the library; never loads it just for that.
    void Release();

    bool IsLoaded() const { return module_ != nullptr; }
    bool IsHooked() const { return hooked_; }

    /// Where a program in `programFolder` looks for the library: that folder,
    /// then the library folder of the installed tree it belongs to. Never the
    /// current directory or the loader's search path, so a show folder cannot
    /// plant a library of its own: a folder that is not absolute gives nothing.
    static std::vector<std::string> CandidatePaths(const std::string& programFolder);

private:
    bool Load();
    bool HandshakeAnswered() const;

    std::vector<std::string> candidates_;
    void* module_ = nullptr;
    GLCheckFunction check_ = nullptr;
    GLHookFunction hook_ = nullptr;
    GLUnhookFunction unhook_ = nullptr;
    bool hooked_ = false;
};

} // namespace platform
