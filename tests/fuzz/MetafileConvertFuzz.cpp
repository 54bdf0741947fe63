// How the glimm-metafile child prepares its input for the EMF converter: WMF
// rewritten as EMF, EMF given GDI's starting extents. Whatever comes in, what
// goes to the converter is nothing or an EMF whose header and records agree.

#include "picture/core/EmfConversion.h"
#include "picture/core/MetafileHeader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

/// Every record fits, sizes are whole words, the last record is the end
/// record, and the header counts them all.
void RequireWholeEmf(const std::string& emf) {
    const auto header =
        picture::ReadMetafileHeader(reinterpret_cast<const std::uint8_t*>(emf.data()), emf.size());
    fuzz::Require(header && header->kind == picture::MetafileKind::Emf, "the result is an EMF");
    fuzz::Require(U32(emf, 48) == emf.size(), "the header counts every byte");
    std::size_t at = 0, records = 0;
    std::uint32_t last = 0;
    while (at < emf.size()) {
        fuzz::Require(at + 8 <= emf.size(), "a record has its type and size");
        const std::uint32_t size = U32(emf, at + 4);
        fuzz::Require(size >= 8 && size % 4 == 0 && size <= emf.size() - at,
                      "a record is whole words inside the file");
        last = U32(emf, at);
        at += size;
        ++records;
    }
    fuzz::Require(records == U32(emf, 52), "the header counts every record");
    fuzz::Require(last == 14, "the end record comes last");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const bool asEmf = input.Byte() & 1;
    const int width = input.Byte() * 4 + 1;
    const int height = input.Byte() * 4 + 1;
    const std::string_view rest = input.Rest();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rest.data());
    if (asEmf) {
        const std::string out = picture::WithDefaultExtents(bytes, rest.size());
        if (!out.empty())
            fuzz::Require(out.size() == rest.size() + 32, "two records are added, nothing else");
    } else {
        const std::string out = picture::WmfToEmf(bytes, rest.size(), width, height);
        if (!out.empty())
            RequireWholeEmf(out);
    }
    return 0;
}
