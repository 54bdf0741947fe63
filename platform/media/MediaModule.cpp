/*
 * Finds the media library on first use and gives callers its backend. Load tries the symbols
 * already in the process, then each candidate path, and Backend keeps the result. Movies falls
 * back to NoMovies, so its callers get a valid reference even without a library.
 */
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

MediaBackend* Load() {
    // A program with the backend linked in (and its entry exported) uses it.
    if (auto entry = reinterpret_cast<MediaBackendEntry>(dlsym(RTLD_DEFAULT, kMediaBackendEntry)))
        return entry();
    std::string error = std::string(kMediaLibraryFileName) + " was not found beside the program";
    for (const std::string& path : MediaLibraryCandidates(kit::ProgramFolder())) {
        if (!std::filesystem::exists(path))
            continue;
        // For good: its objects live until the program ends.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* why = dlerror();
            error = why ? why : path + ": cannot be loaded";
            continue;
        }
        if (auto entry = reinterpret_cast<MediaBackendEntry>(dlsym(module, kMediaBackendEntry)))
            return entry();
        // A later failure overwrites an earlier one, so the message printed names the last
        // candidate that failed.
        error = path + ": not the media library of this suite";
    }
    std::fprintf(stderr, "Sounds and videos are off: %s\n", error.c_str());
    return nullptr;
}

} // namespace

MediaBackend* MediaModule::Backend() {
    // The static runs Load once. A null result is kept too, so a failed search is neither repeated
    // nor reported again.
    static MediaBackend* const backend = Load();
    return backend;
}

MciCommands& MediaModule::Movies() {
    if (MediaBackend* backend = Backend())
        return backend->Movies();
    static NoMovies none;
    return none;
}

} // namespace platform
