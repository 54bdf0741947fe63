// montarra-cli avi FILE: the facts the programs read from a video's header.

#include "CliCommand.h"

#include "viewer/common/core/CAviInfo.h"

#include <cstdio>

namespace {

int RunAvi(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return cli::UsageError("avi");
    common::CAviInfo info;
    if (!info.ReadFile(args[0])) {
        if (!info.error.empty()) {
            std::printf("error=%s\n", info.error.c_str());
        } else {
            cli::PrintError("not a readable AVI, MPEG or clip file: " + args[0]);
        }
        return cli::kExitFailed;
    }
    if (info.valid) {
        // Scripts that read AVI facts see the same lines as before; a clip adds its container.
        if (!info.container.empty())
            std::printf("container=%s\n", info.container.c_str());
        std::printf("compression=%s\n", info.compression.c_str());
        std::printf("width=%u\nheight=%u\n", unsigned{info.width}, unsigned{info.height});
        std::printf("streams=%u\nframes=%u\nrate=%u\ndepth=%u\n", unsigned{info.streams},
                    unsigned{info.frames}, unsigned{info.rate}, unsigned{info.colourDepth});
    } else {
        // An MPEG stream: its sequence header holds only the frame size.
        std::printf("width=%u\nheight=%u\n", unsigned{info.width}, unsigned{info.height});
    }
    return cli::kExitOk;
}

const cli::CliCommandRegistration kAvi({"avi", "FILE", RunAvi});

} // namespace
