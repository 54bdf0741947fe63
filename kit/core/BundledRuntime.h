#pragma once
// A player copied onto a CD or USB medium carries its libraries and plugins
// in a runtime folder beside it (the loader finds the libraries through the
// programs' RUNPATH, Qt its plugins through qt.conf). GStreamer and the MIDI
// decoder look for theirs through the environment, which must be set before
// the first of them starts.

#include <string>

namespace kit {

/// The runtime folder beside programs in `programFolder`, or empty when the
/// programs run from an installed tree or a build.
std::string BundledRuntimeFolder(const std::string& programFolder);

/// Points GStreamer at the runtime's plugins, scanner and a plugin registry
/// in the user's cache (a medium is read-only), and the data folders at its
/// sound font. Does nothing without a runtime folder. Call before any Qt
/// multimedia or GStreamer object exists. True when a runtime is in use.
bool UseBundledRuntime(const std::string& programFolder);

} // namespace kit
