#include "picture/metafile/MetafileRender.h"

#include "picture/core/EmfConversion.h"

#include <emf2svg.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace picture {
namespace {

/// `emf` (which the converter may write into) to SVG.
std::string Convert(std::string emf, int width, int height) {
    if (emf.empty() || width <= 0 || height <= 0)
        return {};
    // No prefix: with one, the converter closes some elements without it and
    // the document is not well-formed.
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = width;
    options.imgHeight = height;
    char* out = nullptr;
    std::size_t outLength = 0;
    const int ok = emf2svg(emf.data(), emf.size(), &out, &outLength, &options);
    std::unique_ptr<char, void (*)(void*)> owned(out, &std::free);
    if (!ok || !out || outLength == 0)
        return {};
    return std::string(out, outLength);
}

} // namespace

std::string ConvertEmfToSvg(const std::uint8_t* bytes, std::size_t count, int width, int height) {
    return Convert(WithDefaultExtents(bytes, count), width, height);
}

std::string ConvertWmfToSvg(const std::uint8_t* bytes, std::size_t count, int width, int height) {
    return Convert(WmfToEmf(bytes, count, width, height), width, height);
}

} // namespace picture
