#include "kit/core/BundledRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace kit {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's cache folder for a registry that belongs to one runtime folder:
// two media (or two versions) never share a registry.
std::string RegistryFile(const std::string& runtime) {
    std::string cache = Environment("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = Environment("HOME");
        cache = home.empty() ? "/tmp" : home + "/.cache";
    }
    const std::string folder = cache + "/glimmora";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder + "/gst-registry-" + std::to_string(std::hash<std::string>{}(runtime)) + ".bin";
}

} // namespace

std::string BundledRuntimeFolder(const std::string& programFolder) {
    if (programFolder.empty())
        return {};
    const std::string runtime = programFolder + "/runtime";
    std::error_code error;
    if (!std::filesystem::is_directory(runtime + "/gstreamer-1.0", error))
        return {};
    return runtime;
}

bool UseBundledRuntime(const std::string& programFolder) {
    const std::string runtime = BundledRuntimeFolder(programFolder);
    if (runtime.empty())
        return false;
    // Only the medium's plugins: the machine's own, where it has any, were
    // built against other library versions than the ones on the medium.
    ::setenv("GST_PLUGIN_SYSTEM_PATH_1_0", (runtime + "/gstreamer-1.0").c_str(), 1);
    ::setenv("GST_PLUGIN_SCANNER_1_0", (runtime + "/libexec/gst-plugin-scanner").c_str(), 1);
    ::setenv("GST_REGISTRY_1_0", RegistryFile(runtime).c_str(), 1);
    const std::string dataDirs = Environment("XDG_DATA_DIRS");
    ::setenv("XDG_DATA_DIRS",
             (runtime + "/share:" + (dataDirs.empty() ? "/usr/local/share:/usr/share" : dataDirs))
                 .c_str(),
             1);
    return true;
}

} // namespace kit
