/*
 * Builds the About line from two independent sources, the os-release text and the kernel, so that
 * either may fail and the other still shows.
 */
#include "authoring/core/SystemDescription.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace authoring {

std::string PrettyNameOf(std::string_view osRelease) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    std::size_t start = 0;
    while (start < osRelease.size()) {
        std::size_t end = osRelease.find('\n', start);
        if (end == std::string_view::npos)
            end = osRelease.size();
        std::string_view line = osRelease.substr(start, end - start);
        start = end + 1;
        // The key counts only at the start of a line, and the first such line wins.
        if (line.substr(0, kKey.size()) != kKey)
            continue;
        line.remove_prefix(kKey.size());
        // The length test keeps a single quote character from serving as both opening and closing
        // quote.
        if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') &&
            line.back() == line.front())
            line = line.substr(1, line.size() - 2);
        return std::string(line);
    }
    return {};
}

std::string DescribeSystem(const std::string& osReleasePath) {
    std::ifstream file(osReleasePath);
    std::stringstream text;
    // A file that cannot be opened adds no text, so the name is empty and the kernel release
    // stands without the dash.
    text << file.rdbuf();
    std::string line = PrettyNameOf(text.str());
    utsname names{};
    if (::uname(&names) == 0) {
        if (!line.empty())
            line += " - ";
        line += names.release;
    }
    return line;
}

} // namespace authoring
