// The AVI and MPEG header reader and the clip containers' reader, on files
// named as videos.

#include "tests/fuzz/FuzzSupport.h"
#include "viewer/common/core/CAviInfo.h"

#include <cstddef>
#include <cstdint>

// Feeds one input to both readers of CAviInfo as a file on disk, and checks that the outcome of
// ReadFile agrees with its valid and error fields.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const char* const names[] = {"clip.avi", "clip.AVI.bak", "clip.mpeg", "clip.MPEG",
                                 "clip.mp4", "clip.MOV",     "clip.mkv",  "clip.webm"};
    // The first byte picks the name, so 9 gives clip.AVI.bak; an empty input gives an empty
    // clip.avi.
    const std::string path = fuzz::WriteScratch(names[input.Byte() % 8], input.Rest());
    common::CAviInfo info;
    if (info.ReadFile(path)) {
        fuzz::Require(!info.valid || info.error.empty(), "a recognised file has no error text");
    } else {
        fuzz::Require(!info.valid, "an unrecognised file is not valid");
    }
    std::uint16_t width = 0, height = 0;
    // Runs even after ReadFile failed; the sizes are not checked.
    common::CAviInfo::GetVideoSize(path, width, height);
    return 0;
}
