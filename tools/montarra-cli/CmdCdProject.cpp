// montarra-cli cd-project FOLDER [--autorun] [--include-outside]: turns a folder that holds a show
// (its Show.ini and pictures) into a medium that plays where the suite is not
// installed, exactly as the show wizard's CD target does.

#include "CliCommand.h"

#include "authoring/core/CdProject.h"
#include "authoring/core/CdRuntime.h"
#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"

#include <iostream>

namespace {

constexpr const char* kName = "cd-project";
// AnswerGenericOptions reads the accepted options out of this text. An option that Run handles but
// this text does not name would be refused before Run is called.
constexpr const char* kUsage = "FOLDER [--autorun] [--include-outside]";
constexpr const char* kHelp =
    "A medium carries the folder, links and all: when the show names files\n"
    "outside its folder (links followed) the command names them and fails\n"
    "(exit 1) unless --include-outside is given. A sound that is not the\n"
    "format its name says is refused.\n";

// Works in two stages: every check of the folder and the show comes first, then the project files
// and the runtime are written. Each failure returns at once, so a later step can count on the
// earlier ones having succeeded.
int Run(const std::vector<std::string>& args) {
    std::string folder;
    bool autorun = false;
    bool includeOutside = false;
    for (const std::string& arg : args) {
        if (arg == "--autorun")
            autorun = true;
        else if (arg == "--include-outside")
            includeOutside = true;
        else if (arg.rfind("-", 0) == 0 || !folder.empty())
            return cli::UsageError(kName);
        else
            folder = arg;
    }
    // Also reached when the only folder argument was an empty string.
    if (folder.empty())
        return cli::UsageError(kName);
    folder = kit::AbsoluteFromCurrent(folder);
    if (!kit::IsDirectory(folder)) {
        cli::PrintError("montarra-cli: " + folder + ": no such folder");
        return cli::kExitFailed;
    }
    // The show file as a Windows-made medium may spell it.
    const std::string showFile = kit::ResolveOnDisk(kit::JoinPath(folder, "Show.ini"));
    if (!kit::IsRegularFile(showFile)) {
        cli::PrintError("montarra-cli: " + folder + " holds no Show.ini");
        return cli::kExitFailed;
    }
    // Questions are answered with No, since nobody may be there to ask; their texts still appear
    // on stderr.
    cli::ConsoleMessages messages(false);
    const authoring::CdShowCheck check = authoring::CheckCdShow(showFile, messages);
    if (!check.read) {
        cli::PrintError("montarra-cli: cannot read " + showFile);
        return cli::kExitFailed;
    }
    // Checked before the outside files and without regard to --include-outside, so that option
    // cannot let a wrong sound through.
    if (!check.notSounds.empty()) {
        cli::PrintError("montarra-cli: " + check.notSoundsText + "Nothing was written.");
        return cli::kExitFailed;
    }
    // The last check before WriteCdProject, so a refusal here leaves the folder as it was.
    if (!check.outside.empty() && !includeOutside) {
        cli::PrintError("montarra-cli: " + check.outsideText +
                        "Nothing was written; --include-outside makes the project anyway.");
        return cli::kExitFailed;
    }
    // The players are looked up once, next to the running program, and the same result serves both
    // writing steps and the summary.
    const authoring::PlayerSources players = authoring::FindPlayers(kit::ProgramFolder());
    const authoring::CdProjectFiles files =
        authoring::WriteCdProject(folder, showFile, autorun, players);
    // Printed before the result is judged, so the summary is on stdout even when the command then
    // fails with exit 1.
    std::cout << authoring::CdProjectSummary(players, files) << "\n";
    // A link where a file goes is not ours to replace: a script cannot be
    // asked, so the medium is refused and the link named.
    if (!files.links.empty()) {
        // Each link gets its own line, so one run shows everything that has to be cleared away.
        for (const std::string& link : files.links)
            cli::PrintError("montarra-cli: not written: " + link +
                            " is a link, and nothing is written through a link");
        return cli::kExitFailed;
    }
    if (!files.nativePlayer) {
        cli::PrintError("montarra-cli: the player could not be copied");
        return cli::kExitFailed;
    }
    // Reached only when the player was copied and no link stood in the way.
    const authoring::CdRuntimeResult runtime = authoring::WriteCdRuntime(folder, players);
    std::cout << authoring::CdRuntimeSummary(runtime) << "\n";
    // Size and C++ runtime version are printed only for a runtime that was written; the two lists
    // below are printed in either case, so they can help to explain a failure.
    if (runtime.written)
        std::cout << "runtime: " << publish::SizeText(runtime.runtimeBytes)
                  << " (the player and the libraries it needs; C++ runtime "
                  << runtime.glibcxxNeeded << " or newer)\n";
    for (const auto& library : runtime.leftToSystem)
        std::cout << "left to the system: " << library.soname << " (" << library.reason << ")\n";
    for (const std::string& soname : runtime.stoodIn)
        std::cout
            << "stood in for: " << soname
            << " (an encoder a reader links but never calls; the medium carries a stand-in)\n";
    // Judged last, so that the lists above come out before the error ends the command.
    if (!runtime.written) {
        cli::PrintError("montarra-cli: " + runtime.error);
        return cli::kExitFailed;
    }
    return cli::kExitOk;
}

const cli::CliCommandRegistration registration({kName, kUsage, Run, kHelp});

} // namespace
