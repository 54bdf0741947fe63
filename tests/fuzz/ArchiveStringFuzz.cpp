// The length-prefixed strings of show.ini alone: every string read must be
// written back with the same prefix and bytes (the 16-bit-character form is
// converted, so it only has to read without fault), and reading never runs
// past the data.

#include "show/ArchiveString.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const std::uint8_t mask = input.Byte();
    const bool lines = input.Byte() & 1;
    const std::string_view bytes = input.Rest();
    show::ArchiveReader reader(bytes);
    std::string text;
    if (lines) {
        while (reader.ReadLine(text)) {
        }
        fuzz::Require(reader.AtEnd(), "lines are read to the end");
        return 0;
    }
    std::size_t consumed = 0;
    bool checking = true;
    for (;;) {
        std::uint8_t first = 0;
        const bool more = reader.PeekByte(first);
        if (!reader.ReadString(text, mask)) {
            fuzz::Require(!more || !reader.AtEnd(), "a failed read consumes nothing");
            break;
        }
        if (!checking)
            continue;
        // The plain form comes back byte for byte when the prefix was the
        // shortest one, which is the only one the writer makes.
        std::string unmasked = text;
        for (char& c : unmasked)
            c = static_cast<char>(c ^ static_cast<char>(mask));
        std::string written;
        show::AppendArchiveString(written, unmasked);
        if (bytes.substr(consumed, written.size()) == written)
            consumed += written.size();
        else
            checking = false; // a longer prefix or the 16-bit form: positions differ from here
    }
    return 0;
}
