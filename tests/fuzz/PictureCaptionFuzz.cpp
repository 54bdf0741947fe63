// Captions stored in pictures: libexiv2 reads whatever metadata a file holds.
// What comes out is a clean caption of bounded length.

#include "platform/metadata/PictureCaption.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string caption = platform::ReadPictureCaption(data, size);
    fuzz::Require(caption.size() <= platform::kMaxCaptionBytes, "a caption has a bounded length");
    fuzz::Require(platform::CleanCaption(caption) == caption, "a caption comes out clean");
    return 0;
}
