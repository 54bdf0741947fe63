// montarra-cli publish-web [--password-stdin] [--include-outside] SHOW OUT-FOLDER: the show as a
// web folder that plays in a browser. An interrupt (Ctrl+C, SIGTERM) cancels
// and leaves nothing behind.

#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliPassword.h"

#include "publish/web/WebPublisher.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "[--password-stdin] [--include-outside] SHOW OUT-FOLDER";
// Printed right after the usage line by AnswerGenericOptions, so each line, the last one too,
// needs its own line end.
constexpr const char* kHelp =
    "Writes the show as a web folder (index.html, show.js, show.css,\n"
    "show.json, media/) that plays in a browser. The folder must not\n"
    "exist yet, or be empty. Protected pictures need the show's\n"
    "password, read from the first line of standard input with\n"
    "--password-stdin; they are written without protection.\n"
    "Only files inside the show's folder are taken (links followed): the\n"
    "command names any others and fails (exit 1) unless --include-outside\n"
    "is given. A sound that is not the format its name says is refused.\n";

// Takes the arguments by value because the flags are removed from them as they are found; what is
// left must be the show and the output folder.
int RunPublishWeb(std::vector<std::string> args) {
    const bool fromStdin = cli::TakePasswordStdinFlag(args);
    const bool includeOutside = cli::TakeFlag(args, "--include-outside");
    for (const std::string& arg : args) {
        // AnswerGenericOptions has already refused unknown "--" words, so this catches short ones
        // such as "-x", and a flag given a value, such as "--include-outside=1". A lone "-" counts
        // as a path.
        if (arg.size() > 1 && arg[0] == '-') {
            cli::PrintError("publish-web: unknown option " + arg);
            return cli::UsageError("publish-web");
        }
    }
    if (args.size() != 2 || args[0].empty() || args[1].empty())
        return cli::UsageError("publish-web");

    cli::ConsoleMessages messages(false);
    publish::WebPublisher publisher(args[0], args[1]);
    // Without the flag nothing is asked, even on a terminal; a show that needs a password then
    // ends in NeedsPassword below.
    if (fromStdin)
        publisher.SetPassword(cli::ReadPassword(true, "Password: "));
    std::string error;
    if (!publisher.Prepare(messages, &error)) {
        cli::PrintError(error);
        return cli::kExitFailed;
    }
    // Looked at between Prepare and Write, so a show with outside files is refused before Write is
    // called.
    if (!publisher.OutsideFiles().empty()) {
        if (!includeOutside) {
            cli::PrintError("publish-web: " + publisher.OutsideText() +
                            "Nothing was written; --include-outside takes them.");
            return cli::kExitFailed;
        }
        publisher.SetIncludeOutside(true);
    }
    // Warnings go to stderr and do not stop the command; stdout carries only the "entries=" line.
    for (const std::string& warning : publisher.Warnings())
        cli::PrintError("warning: " + warning);
    publisher.SetProgress([](int done, int total, const std::string& item) {
        // Calls without an item only offer a chance to cancel.
        if (!item.empty())
            std::fprintf(stderr, "[%d/%d] %s\n", done, total, item.c_str());
        // False asks the publisher to cancel. Interrupted() is static, so this can be set up
        // before the InterruptCatch below exists.
        return !cli::InterruptCatch::Interrupted();
    });
    // Starts just before the long work, so Ctrl+C during Prepare or the password still acts as it
    // did before. It needs a name: a temporary would put the old handlers back at the end of this
    // line.
    const cli::InterruptCatch interrupt;
    const publish::WebPublishResult result = publisher.Write();
    if (result.status == publish::WebPublishStatus::Cancelled) {
        cli::PrintError("publish-web: cancelled; nothing was written");
        return cli::kExitFailed;
    }
    if (result.status != publish::WebPublishStatus::Ok) {
        cli::PrintError(result.message);
        if (result.status == publish::WebPublishStatus::NeedsPassword)
            cli::PrintError("The show has protected pictures: give its password on the first "
                            "line of standard input with --password-stdin.");
        return cli::kExitFailed;
    }
    // Pictures that could not be read are only reported; the folder counts as written and the exit
    // code is 0.
    if (!result.unreadable.empty())
        cli::PrintError("warning: " + publish::UnreadablePicturesWarning(result.unreadable));
    std::printf("entries=%d\n", result.entries);
    return cli::kExitOk;
}

const cli::CliCommandRegistration
    kPublishWeb({"publish-web", kUsage,
                 [](const std::vector<std::string>& args) { return RunPublishWeb(args); }, kHelp});

} // namespace
