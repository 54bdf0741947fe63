#include "show/PictureTest.h"

#include "kit/core/Ascii.h"

#include <algorithm>
#include <iterator>

namespace show {
namespace {

// What shows made on Windows name. A name passes when its extension begins
// with one of them, as it always did there: "photo.jpgx" plays.
constexpr std::string_view kWindowsExtensions[] = {".jpg", ".gif", ".jpeg", ".bmp", ".dib", ".wmf",
                                                   ".emf", ".jif", ".avi",  ".xgs", ".xgp"};

// Today's still pictures, matched as whole extensions and before the rule
// above, so ".avif" is never taken for ".avi".
// Camera RAW files show the preview their camera stored.
constexpr std::string_view kStillExtensions[] = {
    ".png", ".webp", ".tif", ".tiff", ".heic", ".heif", ".avif", ".jxl", ".dng",
    ".cr2", ".cr3",  ".nef", ".arw",  ".orf",  ".rw2",  ".raf",  ".pef"};

// Clips the media library plays beside AVI, matched as whole extensions.
constexpr std::string_view kVideoExtensions[] = {".avi", ".mp4", ".mov", ".m4v", ".mkv", ".webm"};

template <std::size_t N>
bool IsOneOf(const std::string& extension, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), extension) != std::end(list);
}

} // namespace

std::string PictureTest::ExtensionOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return kit::AsciiLower(path.substr(dot));
}

bool PictureTest::Accepts(std::string_view path) {
    const std::string extension = ExtensionOf(path);
    if (extension.empty())
        return false;
    if (IsOneOf(extension, kStillExtensions) || IsOneOf(extension, kVideoExtensions))
        return true;
    for (std::string_view known : kWindowsExtensions)
        if (kit::StartsWith(extension, known))
            return true;
    return false;
}

bool PictureTest::IsVideo(std::string_view path) {
    const std::string extension = ExtensionOf(path);
    if (IsOneOf(extension, kVideoExtensions))
        return true;
    if (IsOneOf(extension, kStillExtensions))
        return false;
    // The rule shows from Windows were made with: "clip.avi.bak" is a video.
    const std::string lower = kit::AsciiLower(path);
    for (std::string_view marker : {std::string_view(".avi"), std::string_view(".mpeg")})
        if (lower.find(marker, 1) != std::string::npos)
            return true;
    return false;
}

bool PictureTest::WindowsShows(std::string_view path) {
    const std::string extension = ExtensionOf(path);
    if (extension.empty() || IsOneOf(extension, kStillExtensions) ||
        (IsOneOf(extension, kVideoExtensions) && extension != ".avi"))
        return false;
    for (std::string_view known : kWindowsExtensions)
        if (kit::StartsWith(extension, known))
            return true;
    // The MPEG clips a Windows show plays by the name's ".mpeg".
    return IsVideo(path);
}

bool PictureTest::IsPicture(std::string_view path) {
    lastExtension_ = ExtensionOf(path);
    return Accepts(path);
}

} // namespace show
