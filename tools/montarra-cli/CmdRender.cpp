// montarra-cli render SHOW OUT: the show as a video file, with the player's
// timing and sounds. An interrupt (Ctrl+C, SIGTERM) cancels and leaves no file.

#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliPassword.h"

#include "publish/video/VideoPublisher.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Reads a whole number from low to high, both included; anything else gives no value. stoi stops
// at the first character that does not fit, so "30fps" uses 2 of 5 characters and is refused. Text
// without digits and numbers too large for an int make stoi throw, which ends the same way.
std::optional<int> Number(const std::string& text, int low, int high) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Splits at the first small "x": "1280x720" gives 1280 and 720. "640x480x2" fails because "480x2"
// is no whole number, and "1280x721" because 721 is odd. `size` is set only on success, so a
// refused text leaves the default alone.
bool ParseSize(const std::string& text, QSize& size) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto w = Number(text.substr(0, x), 16, 7680);
    const auto h = Number(text.substr(x + 1), 16, 4320);
    // Encoders take even sizes only (4:2:0 colour).
    if (!w || !h || *w % 2 != 0 || *h % 2 != 0)
        return false;
    size = QSize(*w, *h);
    return true;
}

// The option names are also what AnswerGenericOptions lets through, so an option added to the loop
// in RunRender must be named here too.
constexpr const char* kUsage =
    "SHOW OUT.mp4|OUT.webm [--size WxH] [--fps N] [--seconds-per-picture N] [--captions] "
    "[--password-stdin] [--include-outside]";
constexpr const char* kHelp =
    "  --size WxH                 frame size (even numbers), default 1920x1080\n"
    "  --fps N                    frames per second, default 30\n"
    "  --seconds-per-picture N    when the show's timer is off, default 5\n"
    "  --captions                 info texts as a band across the lower third\n"
    "  --password-stdin           the password for protected pictures, from the first line\n"
    "                             of standard input\n"
    "  --include-outside          also take the files that lie outside the show's folder\n"
    "Only files inside the show's folder go into the video (links followed): the command\n"
    "names any others and fails (exit 1) unless --include-outside is given. A sound that\n"
    "is not the format its name says is refused.\n";

int RunRender(const std::vector<std::string>& arguments) {
    // A copy, as the two flags are taken out before the loop; the loop then sees only --captions,
    // options with a value, and the files.
    std::vector<std::string> args = arguments;
    const bool passwordFromStdin = cli::TakePasswordStdinFlag(args);
    publish::VideoJob job;
    job.includeOutside = cli::TakeFlag(args, "--include-outside");
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that is the last argument has no value. It then matches none of the value
        // branches and ends as a usage error in the branch for a leading "-".
        const bool hasValue = i + 1 < args.size();
        if (arg == "--captions") {
            job.render.captions = true;
        } else if (arg == "--size" && hasValue) {
            // Stepping i here uses up the value, so the loop does not take it for a file name.
            if (!ParseSize(args[++i], job.render.size))
                return cli::UsageError("render");
        } else if (arg == "--fps" && hasValue) {
            const auto fps = Number(args[++i], 1, 120);
            if (!fps)
                return cli::UsageError("render");
            job.render.fps = *fps;
        } else if (arg == "--seconds-per-picture" && hasValue) {
            const auto seconds = Number(args[++i], 1, 60);
            if (!seconds)
                return cli::UsageError("render");
            job.secondsPerPicture = *seconds;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return cli::UsageError("render");
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        return cli::UsageError("render");
    // The order of the two files counts: the show first, then the video.
    job.showPath = files[0];
    job.outputPath = files[1];
    if (passwordFromStdin)
        job.password = cli::ReadPassword(true, "");

    // No real percentage is -1, so the first call always prints a line, even at 0%.
    int lastPercent = -1;
    cli::ConsoleMessages messages(false);
    // Lives until the function returns, so it covers the whole of PublishVideo.
    const cli::InterruptCatch interrupt;
    const publish::PublishResult result =
        publish::PublishVideo(job, messages, [&](std::int64_t done, std::int64_t total) {
            // The multiplication is done in 64 bits before the division, and a total of 0 is
            // divided as 1. With 300 frames, 45, 46 and 47 all give 15, so one line is printed for
            // the three.
            const int percent = static_cast<int>(done * 100 / std::max<std::int64_t>(1, total));
            if (percent != lastPercent) {
                lastPercent = percent;
                std::fprintf(stderr, "render: %d%% (%lld of %lld frames)\n", percent,
                             static_cast<long long>(done), static_cast<long long>(total));
            }
            return !cli::InterruptCatch::Interrupted();
        });
    switch (result.status) {
    case publish::RenderStatus::Done:
        // The duration is in milliseconds: 12500 is printed as "12.500 s".
        std::printf("%s: %lld frames, %.3f s\n", job.outputPath.c_str(),
                    static_cast<long long>(result.frames), result.durationMs / 1000.0);
        return cli::kExitOk;
    case publish::RenderStatus::Cancelled:
        cli::PrintError("render: cancelled; nothing was written");
        return cli::kExitFailed;
    case publish::RenderStatus::Failed:
        // Leaves the switch for the error text below; the other two cases have already returned.
        break;
    }
    cli::PrintError("render: " + result.error);
    // The error text comes first, and the option that helps is named only when outside files were
    // found.
    if (!result.outsideFiles.empty())
        cli::PrintError("Nothing was written; --include-outside takes them.");
    return cli::kExitFailed;
}

const cli::CliCommandRegistration kRender({"render", kUsage, RunRender, kHelp});

} // namespace
