#pragma once
// The runtime a medium carries so that its player starts on a Linux machine
// where the suite was never installed: Qt, GStreamer and the suite's own
// libraries with the plugins the player loads, found by asking the loader
// what the player really loads. The machine's base system (see
// SystemLibraries.h) is left to it.
//
// Layout on the medium, beside the copied programs:
//   qt.conf                          Qt's plugins are under runtime/plugins
//   runtime/lib/                     shared libraries (RUNPATH $ORIGIN)
//   runtime/plugins/<kind>/          Qt plugins
//   runtime/gstreamer-1.0/           GStreamer plugins
//   runtime/libexec/gst-plugin-scanner
//   runtime/share/sounds/sf2/        the General MIDI sound font
//   runtime/share/fonts/urw-base35/  the fonts WMF pictures are drawn with

#include "publish/bundle/LoaderList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace publish {

/// The name of the runtime folder beside the medium's player.
inline constexpr const char* kRuntimeFolderName = "runtime";

/// Where the runtime's parts come from on this machine.
struct RuntimeSources {
    std::string loader;                ///< the programs' interpreter (PT_INTERP)
    std::vector<std::string> programs; ///< Glimmora and its companions (helper, libraries) as found
    std::string qtPluginFolder;        ///< Qt's plugin folder
    std::string gstPluginFolder;       ///< GStreamer's plugin folder
    std::string gstScanner;            ///< gst-plugin-scanner, which GStreamer runs to read plugins
    std::string soundFont;             ///< the General MIDI sound font MIDI sounds play with
    std::string wmfFontFolder;         ///< the Type 1 fonts libwmf draws text with
    /// Libraries of the suite's own that take the place of a system library
    /// (soname -> file), found in "stand-ins" beside the first program.
    std::map<std::string, std::string> standIns;
};

/// One file of the runtime.
struct RuntimeFile {
    std::string source;  ///< on this machine
    std::string target;  ///< relative to the medium's folder
    std::string runpath; ///< RUNPATH to give it; empty for data files
    bool executable = false;
    std::uint64_t bytes = 0;
};

/// A library left to the machine the medium plays on, and why.
struct SystemLibrary {
    std::string soname;
    std::string reason;
};

/// Everything a medium's runtime holds and leaves out.
struct RuntimePlan {
    std::vector<RuntimeFile> files;
    std::vector<SystemLibrary> leftToSystem;
    std::vector<std::string> missing; ///< parts not found on this machine
    std::vector<std::string> stoodIn; ///< sonames carried as the suite's stand-in
    std::string glibcNeeded;          ///< newest GLIBC_ symbol version any copied file needs
    std::string glibcxxNeeded;        ///< newest GLIBCXX_ symbol version any copied file needs
    std::uint64_t totalBytes = 0;
};

/// Lists what the loader loads for a file; ListLibraries in real use.
using LibraryLister =
    std::function<std::optional<std::vector<LoadedLibrary>>(const std::string& file)>;

/// The Qt plugins the player loads, relative to Qt's plugin folder.
const std::vector<std::string>& RuntimeQtPlugins();
/// The GStreamer plugin files the player's sounds and videos need.
const std::vector<std::string>& RuntimeGstPlugins();
/// The font files libwmf asks for.
const std::vector<std::string>& RuntimeWmfFonts();

/// Finds the runtime's sources for the programs in `programs` (the first is
/// the player): the loader they name, Qt's and GStreamer's folders where the
/// loader finds their libraries, the sound font in the data folders.
RuntimeSources FindRuntimeSources(const std::vector<std::string>& programs,
                                  const LibraryLister& lister);

/// What goes onto a medium for `sources`.
RuntimePlan PlanRuntime(const RuntimeSources& sources, const LibraryLister& lister);

/// The loader's own answer, for real use.
LibraryLister LoaderLister(const std::string& loader);

/// Reports progress while writing (bytes written, bytes in all); false cancels.
using RuntimeProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

/// The outcome of writing a runtime.
struct RuntimeWriteResult {
    bool ok = false;
    std::string error; ///< what failed, for the user
    /// The failure was a symbolic link at a destination (named in `error`).
    bool linkInTheWay = false;
};

/// Writes the plan's files into `mediumFolder`: the runtime folder is made
/// beside the medium under a temporary name and put in place only when whole
/// (an earlier runtime there is replaced then); the programs are copied with
/// their RUNPATH set, and qt.conf is written. Cancel or failure leaves no
/// new runtime and no temporary folder behind. A link at a destination (the
/// runtime folder, a program, qt.conf) is never written through: it fails
/// the write, or with `replaceLinks` the link itself is replaced.
RuntimeWriteResult WriteRuntime(const RuntimePlan& plan, const std::string& mediumFolder,
                                const RuntimeProgress& progress = {}, bool replaceLinks = false);

/// "152 MB", for the user.
std::string SizeText(std::uint64_t bytes);

} // namespace publish
