// The three exports of libGlimm.so. The only state is the grab that GLUnhook
// has to undo; its thread belongs to the library and is joined whenever the
// grab goes away, including when the library is unloaded or the process ends
// while still hooked.

#include "guard/Glimm.h"
#include "guard/PrintKeyGrab.h"

#include <memory>
#include <mutex>

#define GLIMM_EXPORT __attribute__((visibility("default")))

namespace {

// The programs' expected answer is built from this value; change both together.
constexpr int32_t kHandshakeConstant = 0x5E71;

std::mutex hookLock;
std::unique_ptr<guard::PrintKeyGrab> hook;

} // namespace

extern "C" {

GLIMM_EXPORT int32_t GLCheck(int32_t challenge) {
    return challenge ^ kHandshakeConstant;
}

GLIMM_EXPORT void* GLHook(void) {
    std::lock_guard<std::mutex> lock(hookLock);
    hook.reset();
    try {
        hook = guard::PrintKeyGrab::Start();
    } catch (...) {
        // No thread could be started: report failure through the C interface.
        hook.reset();
    }
    return hook.get();
}

GLIMM_EXPORT int GLUnhook(void) {
    std::lock_guard<std::mutex> lock(hookLock);
    if (!hook)
        return 0;
    hook.reset();
    return 1;
}

} // extern "C"
