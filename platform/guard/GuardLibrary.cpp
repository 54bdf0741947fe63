#include "platform/guard/GuardLibrary.h"

#include "kit/core/ProgramFolder.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

namespace {

template <typename Function> Function Lookup(void* module, const char* name) {
    return reinterpret_cast<Function>(dlsym(module, name));
}

} // namespace

GuardLibrary::GuardLibrary() : candidates_(CandidatePaths(kit::ProgramFolder())) {}

GuardLibrary::GuardLibrary(std::vector<std::string> candidates)
    : candidates_(std::move(candidates)) {}

GuardLibrary::~GuardLibrary() {
    Release();
}

std::vector<std::string> GuardLibrary::CandidatePaths(const std::string& programFolder) {
    return kit::LibraryPathsFor(programFolder, kFileName);
}

bool GuardLibrary::Load() {
    for (const std::string& path : candidates_) {
        // Only full paths: a bare name would let dlopen search elsewhere.
        if (path.empty() || path.front() != '/')
            continue;
        // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL
        // keeps the library's symbols from serving libraries loaded afterwards.
        module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module_ != nullptr)
            break;
    }
    if (module_ == nullptr)
        return false;
    check_ = Lookup<GLCheckFunction>(module_, "GLCheck");
    hook_ = Lookup<GLHookFunction>(module_, "GLHook");
    unhook_ = Lookup<GLUnhookFunction>(module_, "GLUnhook");
    // On false the module may still be open; Bind then calls Release, which closes it.
    return check_ != nullptr && hook_ != nullptr && unhook_ != nullptr;
}

bool GuardLibrary::HandshakeAnswered() const {
    const auto answer = static_cast<std::uint32_t>(check_(kChallenge));
    // The upper half is masked off, so 0x0001425A would pass just as 0x425A does.
    return (answer & 0xFFFFu) == kExpectedAnswer;
}

bool GuardLibrary::Bind() {
    if (module_ == nullptr && !Load()) {
        Release();
        return false;
    }
    if (!HandshakeAnswered()) {
        Release();
        return false;
    }
    return true;
}

bool GuardLibrary::Hook() {
    if (!Bind())
        return false;
    hooked_ = hook_() != nullptr;
    return hooked_;
}

bool GuardLibrary::Unhook() {
    if (module_ == nullptr || unhook_ == nullptr)
        return false;
    hooked_ = false;
    return unhook_() != 0;
}

void GuardLibrary::Release() {
    // Must come before dlclose, because unhook_ points into the library's code.
    if (hooked_)
        Unhook();
    if (module_ != nullptr)
        dlclose(module_);
    module_ = nullptr;
    check_ = nullptr;
    hook_ = nullptr;
    unhook_ = nullptr;
    hooked_ = false;
}

} // namespace platform
