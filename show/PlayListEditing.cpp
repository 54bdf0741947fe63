// The authoring program's edits of a play list's entry lines.

#include "show/PlayList.h"

#include "kit/core/Ascii.h"

#include <algorithm>

namespace show {

void PlayList::ReplaceEntries(const std::vector<std::string>& lines) {
    entries_.Clear();
    for (const std::string& line : lines)
        entries_.Add(line);
}

bool PlayList::InsertLine(std::string_view line, int index) {
    const int count = GetCount();
    if (index == -1)
        index = count;
    if (index < 0 || index > count)
        return false;
    std::vector<std::string> lines = entries_.Lines();
    lines.insert(lines.begin() + index, std::string(line));
    ReplaceEntries(lines);
    return true;
}

bool PlayList::RemoveLine(int index) {
    if (index < 0 || index >= GetCount())
        return false;
    std::vector<std::string> lines = entries_.Lines();
    lines.erase(lines.begin() + index);
    ReplaceEntries(lines);
    return true;
}

bool PlayList::SwapWithNext(int index) {
    if (index < 0 || index + 1 >= GetCount())
        return false;
    std::vector<std::string> lines = entries_.Lines();
    std::swap(lines[static_cast<std::size_t>(index)], lines[static_cast<std::size_t>(index) + 1]);
    ReplaceEntries(lines);
    return true;
}

bool PlayList::MoveLine(int from, int to) {
    if (from < 0 || from >= GetCount() || to < 0)
        return false;
    std::vector<std::string> lines = entries_.Lines();
    std::string moved = std::move(lines[static_cast<std::size_t>(from)]);
    lines.erase(lines.begin() + from);
    const auto at = std::min(static_cast<std::size_t>(to), lines.size());
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
    ReplaceEntries(lines);
    return true;
}

bool PlayList::FindLineStartingWith(std::string_view start, std::string& line) const {
    for (const std::string& entry : entries_.Lines()) {
        if (kit::StartsWith(entry, start)) {
            line = entry;
            return true;
        }
    }
    return false;
}

bool PlayList::ReplaceLine(std::string_view oldLine, std::string_view newLine) {
    std::vector<std::string> lines = entries_.Lines();
    for (std::string& line : lines) {
        if (kit::StartsWith(line, oldLine)) {
            line = std::string(newLine);
            ReplaceEntries(lines);
            return true;
        }
    }
    return false;
}

bool PlayList::RewriteFields(const std::string& line, std::string_view infoText,
                             std::string_view soundFile, char soundClass) {
    // The picture part stays as it is in memory (native, often a full path);
    // only the fields are written the way image lists store them.
    const std::string picturePart = line.substr(0, line.find(";["));
    return ReplaceLine(line, picturePart + BuildLine({}, infoText, soundFile, soundClass));
}

bool PlayList::SetInfoText(std::string_view picturePath, std::string_view infoText) {
    std::string line;
    if (picturePath.empty() || !FindLineStartingWith(picturePath, line))
        return false;
    std::string sound;
    if (SoundFileOf(line, sound) && kit::StartsWith(sound, listFolder_))
        sound.erase(0, listFolder_.size());
    char soundClass = 'A';
    SoundClassOf(line, soundClass);
    return RewriteFields(line, infoText, sound, soundClass);
}

bool PlayList::SetSound(std::string_view picturePath, std::string_view soundFile, char soundClass) {
    std::string line;
    if (picturePath.empty() || !FindLineStartingWith(picturePath, line))
        return false;
    std::string info;
    InfoTextOf(line, info);
    return RewriteFields(line, info, soundFile, soundClass);
}

} // namespace show
