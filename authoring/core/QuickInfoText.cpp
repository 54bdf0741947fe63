/*
 * Cuts the help text into lines and each line into runs of one font. SplitInfoLines takes the
 * whole file's bytes; ParseInfoLine then works on one line at a time and keeps nothing between
 * calls, so a font never carries over to the next line.
 */
#include "authoring/core/QuickInfoText.h"

#include "kit/core/Ascii.h"
#include "kit/core/Messages.h"

namespace authoring {
namespace {

struct Tag {
    const char* text;
    InfoFont font; ///< the font after the tag
};

constexpr Tag kTags[] = {
    {"<h1>", InfoFont::Heading1}, {"</h1>", InfoFont::Plain}, {"<h2>", InfoFont::Heading2},
    {"</h2>", InfoFont::Plain},   {"<b>", InfoFont::Bold},    {"</b>", InfoFont::Plain},
};

constexpr std::size_t kMaxLines = 256;

} // namespace

std::vector<InfoPiece> ParseInfoLine(std::string_view line) {
    std::vector<InfoPiece> pieces;
    InfoFont font = InfoFont::Plain;
    std::string text;
    // Must run before `font` changes, since the collected text belongs to the old font. Adjacent
    // tags add no empty piece.
    auto flush = [&] {
        if (!text.empty())
            pieces.push_back({text, font});
        text.clear();
    };
    std::size_t i = 0;
    while (i < line.size()) {
        const Tag* found = nullptr;
        if (line[i] == '<') {
            for (const Tag& tag : kTags) {
                const std::string_view name(tag.text);
                // Near the end of the line substr gives fewer characters, so a cut-off tag does
                // not match and is kept as text.
                if (kit::EqualsIgnoreCase(line.substr(i, name.size()), name)) {
                    found = &tag;
                    break;
                }
            }
        }
        if (found) {
            flush();
            // Fonts do not nest: in "<h1>A<b>B</b>C" the C is plain, not a heading.
            font = found->font;
            i += std::string_view(found->text).size();
        } else {
            text += line[i++];
        }
    }
    flush();
    return pieces;
}

std::vector<std::string> SplitInfoLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty() && lines.size() < kMaxLines) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        // A final line feed leaves nothing behind it and so adds no empty last line; blank lines
        // in between are kept.
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::string MissingInfoFileLine(const std::string& fileName) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // "ff" would become part of it.
    return kit::Printf("Hilfedatei: %s kann nicht ge\xC3\xB6"
                       "ffnet werden !",
                       fileName.c_str());
}

} // namespace authoring
