// Protected pictures: the reader and the unscrambler on any file, with or
// without a password. What is read must scramble back to the file's data.

#include "picture/core/CScrambler.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Picks a file name and a password from the front of the input, writes the rest to disk and runs
// two readers on it. The first keeps the data in memory, where scrambling it again must restore
// the file's bytes; the second writes an unscrambled file. Either may refuse the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const char* const names[] = {"p.XGP", "p.xgs", "p.XGSX", "p.jpg"};
    const std::string_view name = names[input.Byte() % 4];
    const std::string password(input.ShortString(20));
    const std::string_view file = input.Rest();
    const std::string path = fuzz::WriteScratch(name, file);

    picture::CScrambler reader;
    if (reader.ReadProtected(path, password)) {
        // Adding the header size, not subtracting it from the file size, keeps a file shorter than
        // the header from wrapping around.
        fuzz::Require(reader.dataLength() + picture::ProtectedPictureHeader::kSize == file.size(),
                      "the data is the file after its header");
        std::vector<std::uint8_t> again(reader.data(), reader.data() + reader.dataLength());
        // Scrambles the copy in place. At most 16 password bytes count: of a 20-byte password the
        // last four are dropped.
        reader.Scramble(again.data(), again.size(),
                        reader.header().NeedsPassword() ? std::string_view(password).substr(0, 16)
                                                        : std::string_view());
        // An empty vector may give a null pointer, which memcmp must not get even for length 0.
        fuzz::Require(again.empty() ||
                          std::memcmp(again.data(),
                                      file.data() + picture::ProtectedPictureHeader::kSize,
                                      again.size()) == 0,
                      "unscrambled data scrambles back to the file");
    }
    picture::CScrambler unscrambler;
    // The output is deleted so that files don't pile up over many runs.
    if (unscrambler.UnscrambleFile(path, password))
        std::remove(unscrambler.lastOutputPath().c_str());
    return 0;
}
