/*
 * Gathers the libraries the native player and its companions need, puts them onto the medium and
 * words the outcome for the user. WriteCdRuntime lists the programs, has publish/bundle find, plan
 * and write the runtime, and carries the findings of plan and write over into one CdRuntimeResult.
 * CdRuntimeSummary builds its text from that result alone, so it measures nothing again.
 */
#include "authoring/core/CdRuntime.h"

#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"
#include "publish/bundle/RuntimeNotices.h"

#include <filesystem>
#include <gnu/libc-version.h>

namespace fs = std::filesystem;

namespace authoring {

// Asks the library loaded at run time, not the headers the program was built with.
std::string RunningCLibraryVersion() {
    return gnu_get_libc_version();
}

std::uint64_t FolderBytes(const std::string& folder) {
    std::uint64_t bytes = 0;
    std::error_code error;
    // Error codes take the place of exceptions here: a folder that cannot be opened gives 0. Links
    // to folders are not entered, while a link to a file counts with its target's size.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Kept apart from `error`, which ends the walk: a file whose size cannot be read is only
        // left out of the sum.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            const auto size = it->file_size(sizeError);
            if (!sizeError)
                bytes += size;
        }
    }
    return bytes;
}

namespace {

// The suite's licence and list of components, where the player finds its data.
std::vector<std::string> SuiteNotices(const std::string& player) {
    std::vector<std::string> notices;
    for (const char* name : {"LICENSE", "THIRD-PARTY"}) {
        std::string found;
        // The first data folder that holds the file wins.
        for (const std::string& folder : kit::DataFoldersFor(kit::FolderOf(player))) {
            if (kit::IsRegularFile(kit::JoinPath(folder, name))) {
                found = kit::JoinPath(folder, name);
                break;
            }
        }
        // A notice found in no folder stays in the list under its bare name, so there is one entry
        // for each name.
        notices.push_back(found.empty() ? std::string(name) : found);
    }
    return notices;
}

} // namespace

CdRuntimeResult WriteCdRuntime(const std::string& projectFolder, const PlayerSources& players,
                               const publish::RuntimeProgress& progress, bool replaceLinks) {
    CdRuntimeResult result;
    result.glibcVersion = RunningCLibraryVersion();
    // `written` is still false here, so the summary reports this error.
    if (players.nativePlayer.empty()) {
        result.error = "Glimmora was not found, so the medium has no player for Linux.";
        return result;
    }
    // The player comes first. Companions that were not found are empty strings and must not be
    // planned as programs.
    std::vector<std::string> programs = {players.nativePlayer};
    for (const std::string& companion :
         {players.metafileHelper, players.mediaLibrary, players.guardLibrary}) {
        if (!companion.empty())
            programs.push_back(companion);
    }
    // The player's own loader lists the libraries of all the programs.
    const std::string loader = publish::ElfInterpreter(players.nativePlayer);
    const publish::LibraryLister lister = publish::LoaderLister(loader);
    const publish::RuntimeSources sources = publish::FindRuntimeSources(programs, lister);
    publish::RuntimePlan plan = publish::PlanRuntime(sources, lister);
    publish::AddLicenceNotices(plan, publish::PackageFiles(), SuiteNotices(players.nativePlayer));
    // Copied before the loader check and the write, so the caller learns what is missing even when
    // nothing gets written.
    result.missing = plan.missing;
    result.leftToSystem = plan.leftToSystem;
    result.stoodIn = plan.stoodIn;
    result.glibcxxNeeded = plan.glibcxxNeeded;
    result.runtimeBytes = plan.totalBytes;
    if (loader.empty()) {
        result.error = "the player's program loader could not be told";
        return result;
    }
    const publish::RuntimeWriteResult written =
        publish::WriteRuntime(plan, projectFolder, progress, replaceLinks);
    result.written = written.ok;
    result.error = written.error;
    result.linkInTheWay = written.linkInTheWay;
    // Measured after the write, because it covers everything in the folder, the show's own files
    // included.
    result.mediumBytes = FolderBytes(projectFolder);
    return result;
}

std::string CdRuntimeSummary(const CdRuntimeResult& result) {
    if (!result.written)
        return "The player's libraries were not copied (" + result.error +
               "): the medium plays only where the suite is installed.";
    // Short enough for the wizard's Save page beside the list of copies.
    std::string text = "Medium: " + publish::SizeText(result.mediumBytes) +
                       ". Plays on 64-bit Linux with C library " + result.glibcVersion +
                       " or newer (X11 or Xwayland).";
    // The first name follows a space, later ones a comma: two missing parts a and b give " Not
    // found here: a, b."
    if (!result.missing.empty()) {
        text += " Not found here:";
        for (std::size_t i = 0; i < result.missing.size(); ++i)
            text += (i ? ", " : " ") + result.missing[i];
        text += ".";
    }
    return text;
}

} // namespace authoring
