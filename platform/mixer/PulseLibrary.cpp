#include "platform/mixer/PulseLibrary.h"

#include <dlfcn.h>

namespace mixer {

namespace {

// The soname the distribution's package provides, found the way the loader
// finds a library the program names (its search path, the program's RUNPATH).
constexpr const char* kSoname = "libpulse.so.0";

bool Load(PulseLibrary& library) {
    void* module = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return false;
    bool complete = true;
#define GLIMM_PULSE_LOOKUP(name)                                                                   \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(module, #name));                      \
    complete = complete && library.name != nullptr;
    GLIMM_PULSE_FUNCTIONS(GLIMM_PULSE_LOOKUP)
#undef GLIMM_PULSE_LOOKUP
    // Kept loaded: libpulse's own threads may still run after the last use.
    return complete;
}

} // namespace

const PulseLibrary* PulseLibrary::Get() {
    static PulseLibrary library;
    static const bool loaded = Load(library);
    return loaded ? &library : nullptr;
}

} // namespace mixer
