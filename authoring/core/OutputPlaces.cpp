/*
 * Proposes unused paths for a show's output folder and video file. Both builders clean up a base
 * name, then let FirstFree add numbers until the given test reports a free path. Nothing is
 * created or reserved, so a path can be taken before the caller uses it.
 */
#include "authoring/core/OutputPlaces.h"

#include "kit/core/ShowPath.h"

namespace authoring {
namespace {

std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

std::string WithoutTrailingSeparators(std::string_view path) {
    // Stops at one character so that the root "/" survives.
    while (path.size() > 1 && kit::IsSeparator(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

/// The first of `make(1)`, `make(2)`, ... that `taken` does not report.
std::string FirstFree(const std::function<std::string(int)>& make, const NameTakenTest& taken) {
    // Has no upper limit: the test must report some candidate as free.
    for (int n = 1;; ++n) {
        std::string candidate = make(n);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace

bool NameTakenOnDisk(const std::string& path) {
    return kit::NameTaken(path);
}

std::string OutputFolderBeside(std::string_view showFolder, std::string_view kind,
                               const NameTakenTest& taken) {
    const std::string folder = WithoutTrailingSeparators(showFolder);
    const std::string parent = kit::FolderOf(folder);
    std::string name = kit::FileNameOf(folder);
    if (name.empty())
        name = "Show";
    return FirstFree(
        [&](int n) {
            // The first try has no number: "Holiday (web page)", then "Holiday (web page 2)".
            const std::string suffix =
                n == 1 ? std::string(kind) : std::string(kind) + " " + std::to_string(n);
            return kit::JoinPath(parent, name + " (" + suffix + ")");
        },
        taken);
}

std::string FileNameFromTitle(std::string_view title) {
    std::string name;
    for (const char c : title) {
        // As a signed char, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || kit::IsSeparator(c))
            name += ' ';
        else
            name += c;
    }
    // A leading dot would hide the file in every file manager.
    const std::size_t start = name.find_first_not_of(". ");
    // Dots and spaces go in any mixture: ".. Trip " becomes "Trip".
    return start == std::string::npos ? std::string() : Trimmed(name.substr(start));
}

std::string VideoPathFor(std::string_view videosFolder, std::string_view title,
                         std::string_view showFile, std::string_view extension,
                         const NameTakenTest& taken) {
    std::string name = FileNameFromTitle(title);
    if (name.empty()) {
        name = kit::FileNameOf(showFile);
        const std::size_t dot = name.find_last_of('.');
        // Turns "show.ini" into "show"; a sole leading dot does not count as an extension.
        if (dot != std::string::npos && dot > 0)
            name.resize(dot);
        name = FileNameFromTitle(name);
    }
    if (name.empty())
        name = "Show";
    return FirstFree(
        [&](int n) {
            return kit::JoinPath(videosFolder, (n == 1 ? name : name + " " + std::to_string(n)) +
                                                   "." + std::string(extension));
        },
        taken);
}

} // namespace authoring
