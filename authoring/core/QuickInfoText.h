#pragma once
// The help text of the wizard's Quick Info panel: plain lines with a little
// markup for headings and bold words.

#include <string>
#include <string_view>
#include <vector>

namespace authoring {

enum class InfoFont { Plain, Bold, Heading1, Heading2 };

struct InfoPiece {
    std::string text;
    InfoFont font = InfoFont::Plain;
    bool operator==(const InfoPiece&) const = default;
};

/// The pieces of one line, left to right. "<H1>", "<H2>" and "<B>" (any
/// letter case) switch to their font until the matching end tag or the end
/// of the line; the tags themselves are not drawn.
std::vector<InfoPiece> ParseInfoLine(std::string_view line);

/// The lines of the panel's file, CR LF or LF ended, at most 256.
std::vector<std::string> SplitInfoLines(std::string_view bytes);

/// The line drawn when the file cannot be opened.
std::string MissingInfoFileLine(const std::string& fileName);

/// Where the wizard's help text lies, relative to the program's data folder.
inline constexpr const char* kWizardInfoFile = "infotext/wz_info_folder.txt";

} // namespace authoring
