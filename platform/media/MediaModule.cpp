#include "platform/media/MediaModule.h"

#include "kit/core/ProgramFolder.h"
#include "platform/media/MciError.h"
#include "platform/media/core/MediaLibraryPath.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace platform {

namespace {

class NoMovies final : public MciCommands {
public:
    int Send(std::string_view, std::string* answer, QObject*) override {
        if (answer)
            answer->clear();
        return kMciNoMediaBackend;
    }
};

struct Loaded {
    MediaBackend* backend = nullptr;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    // A program with the backend linked in (and its symbols exported) uses it.
    if (auto entry = reinterpret_cast<MediaBackendEntry>(dlsym(RTLD_DEFAULT, kMediaBackendEntry))) {
        loaded.backend = entry();
        return loaded;
    }
    for (const std::string& path : MediaLibraryCandidates(kit::ProgramFolder())) {
        if (!std::filesystem::exists(path))
            continue;
        // For good: its objects live until the program ends.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = dlerror();
            loaded.error = why ? why : path + ": cannot be loaded";
            continue;
        }
        auto entry = reinterpret_cast<MediaBackendEntry>(dlsym(module, kMediaBackendEntry));
        if (entry == nullptr) {
            loaded.error = path + ": not the media library of this suite";
            continue;
        }
        loaded.backend = entry();
        loaded.error.clear();
        return loaded;
    }
    if (loaded.error.empty())
        loaded.error = std::string(kMediaLibraryFileName) + " was not found beside the program";
    std::fprintf(stderr, "Sounds and videos are off: %s\n", loaded.error.c_str());
    return loaded;
}

const Loaded& Once() {
    static const Loaded loaded = Load();
    return loaded;
}

} // namespace

MediaBackend* MediaModule::Backend() {
    return Once().backend;
}

MciCommands& MediaModule::Movies() {
    if (MediaBackend* backend = Backend())
        return backend->Movies();
    static NoMovies none;
    return none;
}

} // namespace platform
