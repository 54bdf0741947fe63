/*
 * Decides by name alone whether a path is a picture, without opening the file; IsPicture also
 * remembers the extension it saw, even for a name it rejects.
 */
#include "show/PictureTest.h"

#include "kit/core/Ascii.h"

namespace show {
namespace {

constexpr const char* kExtensions[] = {".jpg", ".gif", ".jpeg", ".bmp", ".dib", ".wmf",
                                       ".emf", ".jif", ".avi",  ".xgs", ".xgp"};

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
    // A prefix match suffices, so ".jpg2" passes as ".jpg" while ".jp" fails.
    for (const char* known : kExtensions)
        if (kit::StartsWith(extension, known))
            return true;
    return false;
}

bool PictureTest::IsPicture(std::string_view path) {
    lastExtension_ = ExtensionOf(path);
    return Accepts(path);
}

} // namespace show
