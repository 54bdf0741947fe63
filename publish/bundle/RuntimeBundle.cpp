#include "publish/bundle/RuntimeBundle.h"

#include "publish/bundle/ChildOutput.h"
#include "publish/bundle/SystemLibraries.h"
#include "show/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace publish {
namespace {

constexpr const char* kProgramRunpath = "$ORIGIN/runtime/lib";

std::string Folder(const std::string& path) {
    return fs::path(path).parent_path().string();
}

std::string BaseName(const std::string& path) {
    return fs::path(path).filename().string();
}

std::uint64_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// The path the loader found `soname` at for `file`, or empty.
std::string FoundLibrary(const LibraryLister& lister, const std::string& file,
                         const std::string& soname) {
    if (file.empty())
        return {};
    const auto libraries = lister(file);
    if (!libraries)
        return {};
    for (const LoadedLibrary& library : *libraries) {
        if (library.soname == soname)
            return library.path;
    }
    return {};
}

std::string FirstSoundFont() {
    // GStreamer's MIDI decoder looks in sounds/sf2 of the data folders, the
    // General MIDI link first, as the desktop's own players do.
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home)
        folders.push_back(home);
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= list.size();) {
        const auto colon = std::min(list.find(':', start), list.size());
        if (colon > start)
            folders.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    for (const char* name : {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"}) {
        for (const std::string& folder : folders) {
            const std::string candidate = folder + "/sounds/sf2/" + name;
            if (IsFile(candidate))
                return candidate;
        }
    }
    return {};
}

// The newest "<prefix>a.b.c" named in a file's bytes (its version needs are
// strings of its dynamic string table), compared number by number.
std::string NewestVersion(const std::string& bytes, const std::string& prefix,
                          const std::string& newest) {
    auto numbers = [&](const std::string& version) {
        std::vector<int> parts;
        std::size_t i = prefix.size();
        while (i < version.size()) {
            parts.push_back(std::atoi(version.c_str() + i));
            const auto dot = version.find('.', i);
            if (dot == std::string::npos)
                break;
            i = dot + 1;
        }
        return parts;
    };
    std::string best = newest;
    for (std::size_t at = bytes.find(prefix); at != std::string::npos;
         at = bytes.find(prefix, at + 1)) {
        std::size_t end = at + prefix.size();
        while (end < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == '.'))
            ++end;
        if (end == at + prefix.size() || (end < bytes.size() && bytes[end] != '\0'))
            continue;
        const std::string version = bytes.substr(at, end - at);
        if (best.empty() || numbers(version) > numbers(best))
            best = version;
    }
    return best;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

show::WriteOutcome CopyInto(const std::string& source, const std::string& target,
                            const show::WriteOptions& options, std::string& error) {
    std::error_code ignored;
    fs::create_directories(fs::path(target).parent_path(), ignored);
    std::ifstream in(source, std::ios::binary);
    error = "could not write " + target;
    if (!in)
        return show::WriteFailure::Failed;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return show::WriteFailure::Failed;
    return show::WriteFileAtomically(target, bytes, &error, options);
}

bool SetRunpath(const std::string& file, const std::string& runpath, std::string& error) {
    std::string output;
    if (RunChild({"patchelf", "--set-rpath", runpath, file}, &output))
        return true;
    error = "patchelf could not set the library path of " + BaseName(file) +
            (output.empty() ? " (is patchelf installed?)" : ": " + output);
    return false;
}

std::string TemporarySibling(const std::string& folder) {
    for (int n = 0; n < 1000; ++n) {
        const std::string candidate = folder + ".part" + std::to_string(n);
        std::error_code error;
        // A dangling link is a name taken too: nothing is made through it.
        if (!fs::exists(fs::symlink_status(candidate, error)))
            return candidate;
    }
    return {};
}

} // namespace

const std::vector<std::string>& RuntimeQtPlugins() {
    static const std::vector<std::string> plugins = {
        "platforms/libqxcb.so",                         // windows on X11 and Xwayland
        "xcbglintegrations/libqxcb-glx-integration.so", // OpenGL for video on X11
        "xcbglintegrations/libqxcb-egl-integration.so", // the same where only EGL works
        "platforminputcontexts/libcomposeplatforminputcontextplugin.so", // dead keys
        "imageformats/libqgif.so",                                       // GIF pictures
        "imageformats/libqjpeg.so",                                      // JPEG pictures
        "imageformats/libqico.so",                                       // icons
        "imageformats/libqsvg.so",               // EMF pictures, drawn as SVG
        "imageformats/libqwebp.so",              // WebP pictures
        "imageformats/libqtiff.so",              // TIFF pictures
        "iconengines/libqsvgicon.so",            // scalable icons
        "multimedia/libgstreamermediaplugin.so", // sounds and videos
    };
    return plugins;
}

const std::vector<std::string>& RuntimeGstPlugins() {
    static const std::vector<std::string> plugins = {
        "libgstcoreelements.so",      // sources, queues, the pipeline's plumbing
        "libgstplayback.so",          // the decoding bins every player uses
        "libgsttypefindfunctions.so", // tells a file's kind from its bytes
        "libgstapp.so",               // hands video frames to Qt
        "libgstautodetect.so",        // the machine's default sound output
        "libgstpulseaudio.so",        // sound through the machine's sound server
        "libgstaudioconvert.so",      // sample formats
        "libgstaudioresample.so",     // sample rates
        "libgstvolume.so",            // the player's volume
        "libgstvideoconvertscale.so", // pixel formats and sizes for the window
        "libgstvideoconvert.so",      // the same in older GStreamer releases
        "libgstvideoscale.so",        // the same in older GStreamer releases
        "libgstwavparse.so",          // WAV sounds
        "libgstaudioparsers.so",      // MP3 and MPEG audio frames
        "libgstid3demux.so",          // MP3 files with tags
        "libgstmpg123.so",            // MP3 and MP2 decoding
        "libgstmidi.so",              // MIDI files
        "libgstfluidsynthmidi.so",    // MIDI synthesis with the sound font
        "libgstavi.so",               // AVI videos
        "libgstjpeg.so",              // Motion-JPEG in AVI
        "libgstmpegpsdemux.so",       // MPEG program streams
        "libgstvideoparsersbad.so",   // MPEG video frames
        "libgstmpeg2dec.so",          // MPEG-1 and MPEG-2 video decoding
        // Today's clips and sounds, each by a decoder of its own rather than
        // FFmpeg's, which would bring its encoders (x264, x265) along.
        "libgstisomp4.so",   // MP4, MOV and M4V clips, M4A sounds
        "libgstmatroska.so", // MKV and WebM clips
        "libgstopenh264.so", // H.264 video
        "libgstde265.so",    // HEVC video, with libde265 that HEIC photos use too
        "libgstvpx.so",      // VP8 and VP9 video
        "libgstaom.so",      // AV1 video, with libaom that AVIF photos use too
        "libgstfaad.so",     // AAC sound in clips and M4A
        "libgstogg.so",      // OGG and Opus files
        "libgstvorbis.so",   // Vorbis sound
        "libgstopus.so",     // Opus sound
        "libgstflac.so",     // FLAC sounds
    };
    return plugins;
}

const std::vector<std::string>& RuntimeWmfFonts() {
    static const std::vector<std::string> fonts = {
        "NimbusMonoPS-Regular.t1",    "NimbusMonoPS-Italic.t1",   "NimbusMonoPS-Bold.t1",
        "NimbusMonoPS-BoldItalic.t1", "NimbusSans-Regular.t1",    "NimbusSans-Italic.t1",
        "NimbusSans-Bold.t1",         "NimbusSans-BoldItalic.t1", "NimbusRoman-Regular.t1",
        "NimbusRoman-Italic.t1",      "NimbusRoman-Bold.t1",      "NimbusRoman-BoldItalic.t1",
        "StandardSymbolsPS.t1",
    };
    return fonts;
}

LibraryLister LoaderLister(const std::string& loader) {
    // Finding the sources and planning ask about the same files (the player,
    // Qt's media plugin): the loader is run once per file.
    auto answers =
        std::make_shared<std::map<std::string, std::optional<std::vector<LoadedLibrary>>>>();
    return [loader, answers](const std::string& file) {
        auto found = answers->find(file);
        if (found == answers->end())
            found = answers->emplace(file, ListLibraries(loader, file)).first;
        return found->second;
    };
}

RuntimeSources FindRuntimeSources(const std::vector<std::string>& programs,
                                  const LibraryLister& lister) {
    RuntimeSources sources;
    for (const std::string& program : programs) {
        if (IsFile(program))
            sources.programs.push_back(program);
    }
    if (sources.programs.empty())
        return sources;
    sources.loader = ElfInterpreter(sources.programs.front());
    // Qt's plugins lie beside its libraries as the distribution built it
    // (…/qt6/plugins); GStreamer's beside libgstreamer, which Qt's media
    // plugin loads.
    const std::string qtCore = FoundLibrary(lister, sources.programs.front(), "libQt6Core.so.6");
    if (!qtCore.empty()) {
        const std::string folder = Folder(fs::weakly_canonical(qtCore).string());
        for (const std::string& candidate : {folder + "/qt6/plugins", folder + "/../plugins"}) {
            std::error_code error;
            if (fs::is_directory(candidate, error)) {
                sources.qtPluginFolder = fs::weakly_canonical(candidate).string();
                break;
            }
        }
    }
    const std::string mediaPlugin =
        sources.qtPluginFolder.empty()
            ? std::string()
            : sources.qtPluginFolder + "/multimedia/libgstreamermediaplugin.so";
    const std::string gstreamer = FoundLibrary(lister, mediaPlugin, "libgstreamer-1.0.so.0");
    if (!gstreamer.empty()) {
        const std::string folder = Folder(fs::weakly_canonical(gstreamer).string());
        sources.gstPluginFolder = folder + "/gstreamer-1.0";
        const std::string scanner = folder + "/gstreamer1.0/gstreamer-1.0/gst-plugin-scanner";
        if (IsFile(scanner))
            sources.gstScanner = scanner;
    }
    std::error_code unreadable;
    for (const auto& entry :
         fs::directory_iterator(Folder(sources.programs.front()) + "/stand-ins", unreadable)) {
        // The library files themselves, named by their sonames; not the links.
        const std::string name = entry.path().filename().string();
        if (!entry.is_symlink(unreadable) && entry.is_regular_file(unreadable) &&
            name.find(".so.") != std::string::npos)
            sources.standIns.emplace(name, entry.path().string());
    }
    sources.soundFont = FirstSoundFont();
    for (const char* folder :
         {"/usr/share/fonts/type1/urw-base35", "/usr/share/fonts/type1/gsfonts"}) {
        if (IsFile(std::string(folder) + "/" + RuntimeWmfFonts().front())) {
            sources.wmfFontFolder = folder;
            break;
        }
    }
    return sources;
}

RuntimePlan PlanRuntime(const RuntimeSources& sources, const LibraryLister& lister) {
    RuntimePlan plan;
    struct Root {
        std::string source, target, runpath;
        bool executable;
    };
    std::vector<Root> roots;
    for (const std::string& program : sources.programs) {
        const bool library = BaseName(program).find(".so") != std::string::npos;
        roots.push_back({program, BaseName(program), kProgramRunpath, !library});
    }
    auto addOptional = [&](const std::string& folder, const std::string& name,
                           const std::string& target, const std::string& runpath, bool executable) {
        const std::string source = folder.empty() ? std::string() : folder + "/" + name;
        if (IsFile(source))
            roots.push_back({source, target, runpath, executable});
        else
            plan.missing.push_back(name);
    };
    for (const std::string& plugin : RuntimeQtPlugins())
        addOptional(sources.qtPluginFolder, plugin,
                    std::string(kRuntimeFolderName) + "/plugins/" + plugin, "$ORIGIN/../../lib",
                    false);
    for (const std::string& plugin : RuntimeGstPlugins()) {
        const std::string source = sources.gstPluginFolder + "/" + plugin;
        // The older split of the video converter is only wanted where the
        // merged one is missing, and either may be absent.
        if (!sources.gstPluginFolder.empty() && IsFile(source))
            roots.push_back({source, std::string(kRuntimeFolderName) + "/gstreamer-1.0/" + plugin,
                             "$ORIGIN/../lib", false});
        else if (plugin != "libgstvideoconvert.so" && plugin != "libgstvideoscale.so" &&
                 plugin != "libgstvideoconvertscale.so")
            plan.missing.push_back(plugin);
    }
    if (IsFile(sources.gstScanner))
        roots.push_back({sources.gstScanner,
                         std::string(kRuntimeFolderName) + "/libexec/gst-plugin-scanner",
                         "$ORIGIN/../lib", true});
    else
        plan.missing.push_back("gst-plugin-scanner");

    // Every library any root loads, as the loader resolves it; a library
    // the machine provides takes what it loads along with it.
    std::map<std::string, std::string> libraries; // soname -> path
    std::set<std::string> system;
    std::vector<std::string> systemPaths;
    for (const Root& root : roots) {
        const auto listed = lister(root.source);
        if (!listed) {
            plan.missing.push_back(BaseName(root.source) + " (the loader refused it)");
            continue;
        }
        for (const LoadedLibrary& library : *listed) {
            if (library.path.empty()) {
                plan.missing.push_back(library.soname);
                continue;
            }
            if (const SystemLibraryRule* rule = SystemRuleFor(library.soname)) {
                if (system.insert(library.soname).second) {
                    plan.leftToSystem.push_back({library.soname, std::string(rule->reason)});
                    systemPaths.push_back(library.path);
                }
                continue;
            }
            const auto standIn = sources.standIns.find(library.soname);
            if (standIn == sources.standIns.end()) {
                libraries.emplace(library.soname, library.path);
            } else if (libraries.emplace(library.soname, standIn->second).second) {
                plan.stoodIn.push_back(library.soname);
            }
        }
    }
    for (const std::string& path : systemPaths) {
        const auto listed = lister(path);
        if (!listed)
            continue;
        for (const LoadedLibrary& library : *listed) {
            if (library.path.empty() || !system.insert(library.soname).second)
                continue;
            plan.leftToSystem.push_back(
                {library.soname, "comes with " + BaseName(path) + ", which the machine provides"});
        }
    }
    for (const SystemLibrary& library : plan.leftToSystem)
        libraries.erase(library.soname);

    for (const Root& root : roots)
        plan.files.push_back(
            {root.source, root.target, root.runpath, root.executable, FileSize(root.source)});
    for (const auto& [soname, path] : libraries)
        plan.files.push_back({path, std::string(kRuntimeFolderName) + "/lib/" + soname, "$ORIGIN",
                              false, FileSize(path)});
    for (auto& file : plan.files) {
        const std::string bytes = ReadAll(file.source);
        plan.glibcNeeded = NewestVersion(bytes, "GLIBC_", plan.glibcNeeded);
        plan.glibcxxNeeded = NewestVersion(bytes, "GLIBCXX_", plan.glibcxxNeeded);
    }
    if (IsFile(sources.soundFont))
        plan.files.push_back(
            {fs::weakly_canonical(sources.soundFont).string(),
             std::string(kRuntimeFolderName) + "/share/sounds/sf2/" + BaseName(sources.soundFont),
             "", false, FileSize(sources.soundFont)});
    else
        plan.missing.push_back("a General MIDI sound font");
    for (const std::string& font : RuntimeWmfFonts()) {
        const std::string source = sources.wmfFontFolder + "/" + font;
        if (!sources.wmfFontFolder.empty() && IsFile(source))
            plan.files.push_back(
                {source, std::string(kRuntimeFolderName) + "/share/fonts/urw-base35/" + font, "",
                 false, FileSize(source)});
        else
            plan.missing.push_back(font);
    }
    for (const RuntimeFile& file : plan.files)
        plan.totalBytes += file.bytes;
    return plan;
}

RuntimeWriteResult WriteRuntime(const RuntimePlan& plan, const std::string& mediumFolder,
                                const RuntimeProgress& progress, bool replaceLinks) {
    RuntimeWriteResult result;
    const std::string runtime = mediumFolder + "/" + kRuntimeFolderName;
    // A runtime folder that is a link is not ours to replace (the new one
    // would be put where it points, if anywhere): it is refused, or with
    // `replaceLinks` the link itself steps aside like an earlier runtime.
    std::error_code unseen;
    if (fs::is_symlink(fs::symlink_status(runtime, unseen)) && !replaceLinks) {
        result.error = runtime + " is a link, and nothing is written through a link";
        result.linkInTheWay = true;
        return result;
    }
    const show::WriteOptions options{show::NewFileAccess::Usual, replaceLinks};
    const auto copy = [&](const RuntimeFile& file, const std::string& target) {
        const show::WriteOutcome written = CopyInto(
            file.source, target, {show::AccessFor(file.executable), replaceLinks}, result.error);
        result.linkInTheWay = written.LinkInTheWay();
        return static_cast<bool>(written);
    };
    const std::string staging = TemporarySibling(runtime);
    if (staging.empty()) {
        result.error = "no temporary folder name is free beside " + runtime;
        return result;
    }
    std::error_code error;
    auto removeStaging = [&] {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
    };
    if (!fs::create_directories(staging, error)) {
        result.error = "could not make " + staging + ": " + error.message();
        return result;
    }
    const std::string runtimePrefix = std::string(kRuntimeFolderName) + "/";
    std::uint64_t done = 0;
    // The runtime first, in its temporary folder; the programs, which name
    // it, only once it is in place.
    std::vector<const RuntimeFile*> programs;
    for (const RuntimeFile& file : plan.files) {
        if (file.target.rfind(runtimePrefix, 0) != 0) {
            programs.push_back(&file);
            continue;
        }
        const std::string target = staging + "/" + file.target.substr(runtimePrefix.size());
        if (!copy(file, target)) {
            removeStaging();
            return result;
        }
        if (!file.runpath.empty() && !SetRunpath(target, file.runpath, result.error)) {
            removeStaging();
            return result;
        }
        done += file.bytes;
        if (progress && !progress(done, plan.totalBytes)) {
            result.error = "cancelled";
            removeStaging();
            return result;
        }
    }
    // An earlier runtime steps aside first and goes only once the new one is
    // in its place.
    const std::string previous = runtime + ".old";
    std::error_code ignored;
    fs::remove_all(previous, ignored);
    const bool hadRuntime = fs::exists(fs::symlink_status(runtime, ignored));
    if (hadRuntime)
        fs::rename(runtime, previous, error);
    if (!error)
        fs::rename(staging, runtime, error);
    if (error) {
        result.error = "could not put the runtime in place: " + error.message();
        if (hadRuntime && !fs::exists(fs::symlink_status(runtime, ignored)))
            fs::rename(previous, runtime, ignored);
        removeStaging();
        return result;
    }
    fs::remove_all(previous, ignored);
    for (const RuntimeFile* file : programs) {
        const std::string target = mediumFolder + "/" + file->target;
        if (!copy(*file, target))
            return result;
        if (!SetRunpath(target, file->runpath, result.error))
            return result;
        done += file->bytes;
        if (progress)
            progress(done, plan.totalBytes);
    }
    const show::WriteOutcome conf = show::WriteFileAtomically(
        mediumFolder + "/qt.conf", "[Paths]\nPrefix=runtime\nPlugins=plugins\n", &result.error,
        options);
    if (!conf) {
        result.linkInTheWay = conf.LinkInTheWay();
        return result;
    }
    result.ok = true;
    return result;
}

std::string SizeText(std::uint64_t bytes) {
    const std::uint64_t megabyte = 1000 * 1000;
    if (bytes < megabyte)
        return std::to_string((bytes + 999) / 1000) + " kB";
    return std::to_string((bytes + megabyte / 2) / megabyte) + " MB";
}

} // namespace publish
