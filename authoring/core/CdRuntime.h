#pragma once
// The runtime a CD project's player takes along (see publish/bundle), and
// what the wizard's Save page and montarra-cli say about it.

#include "authoring/core/CdProject.h"
#include "publish/bundle/RuntimeBundle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace authoring {

/// What writing a medium's runtime did.
struct CdRuntimeResult {
    bool written = false;
    std::string error;                ///< why not, for the user
    bool linkInTheWay = false;        ///< why not: a link at a destination, named in `error`
    std::uint64_t runtimeBytes = 0;   ///< the runtime folder and the programs
    std::uint64_t mediumBytes = 0;    ///< the whole project folder afterwards
    std::string glibcVersion;         ///< this machine's C library, the oldest the medium plays on
    std::string glibcxxNeeded;        ///< newest C++ runtime symbol version the medium needs
    std::vector<std::string> missing; ///< parts this machine does not have
    std::vector<publish::SystemLibrary> leftToSystem;
    /// System libraries the medium carries as the suite's small stand-ins.
    std::vector<std::string> stoodIn;
};

/// Puts the native player's runtime into `projectFolder` (after
/// WriteCdProject copied the player). Nothing is written without a native
/// player to carry it. Links at its destinations are refused unless
/// `replaceLinks`, as by WriteCdProject.
CdRuntimeResult WriteCdRuntime(const std::string& projectFolder, const PlayerSources& players,
                               const publish::RuntimeProgress& progress = {},
                               bool replaceLinks = false);

/// Two sentences for the user: the medium's size and the systems it is meant
/// for, or why the runtime is missing.
std::string CdRuntimeSummary(const CdRuntimeResult& result);

/// The version of the GNU C library this program runs with, e.g. "2.36".
std::string RunningCLibraryVersion();

/// Bytes of every file under `folder`.
std::uint64_t FolderBytes(const std::string& folder);

} // namespace authoring
