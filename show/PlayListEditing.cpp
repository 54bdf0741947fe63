// The authoring program's edits of a play list's entry lines.

#include "show/PlayList.h"

#include "kit/core/Ascii.h"

#include <algorithm>

namespace show {

// The lines given must not live in entries_ itself, since Clear() runs before they are read. The
// edits below work on a list of their own and hand it back whole, so a refused edit has changed
// nothing.
void PlayList::ReplaceEntries(const std::vector<std::string>& lines) {
    entries_.Clear();
    for (const std::string& line : lines)
        entries_.Add(line);
}

// An index of -1 appends, and the position just past the last line is allowed too. With 3 lines,
// -1 becomes 3 and 0 to 3 are accepted, while 4 and -2 return false.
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

// The last line has no successor: with 3 lines, index 2 gives 2 + 1 >= 3 and is refused.
bool PlayList::SwapWithNext(int index) {
    if (index < 0 || index + 1 >= GetCount())
        return false;
    std::vector<std::string> lines = entries_.Lines();
    std::swap(lines[static_cast<std::size_t>(index)], lines[static_cast<std::size_t>(index) + 1]);
    ReplaceEntries(lines);
    return true;
}

// The target counts positions after the line was taken out: moving 0 to 2 in A, B, C, D leaves B,
// C, D and then gives B, C, A, D. A target past the end is cut to the end.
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

// Gives the first match or -1. A prefix is enough, so a picture path finds its line whatever
// fields follow it.
int PlayList::FindLineStartingWith(std::string_view start) const {
    for (int i = 0; i < GetCount(); ++i)
        if (kit::StartsWith(entries_.At(static_cast<std::size_t>(i)), start))
            return i;
    return -1;
}

bool PlayList::ReplaceLine(std::string_view oldLine, std::string_view newLine) {
    const int index = FindLineStartingWith(oldLine);
    return index >= 0 && ReplaceLineAt(index, newLine);
}

bool PlayList::ReplaceLineAt(int index, std::string_view newLine) {
    if (index < 0 || index >= GetCount())
        return false;
    std::vector<std::string> lines = entries_.Lines();
    lines[static_cast<std::size_t>(index)] = std::string(newLine);
    ReplaceEntries(lines);
    return true;
}

// Cuts the line at the first ";[" and appends newly built fields, so "b.jpg;[INFO]=Bee" keeps
// "b.jpg". Without fields find() gives npos and substr() keeps the whole line.
bool PlayList::RewriteFieldsAt(int index, std::string_view infoText, std::string_view soundFile,
                               char soundClass) {
    std::string line;
    if (!GetLine(index, line))
        return false;
    // The picture part stays as it is in memory (native, often a full path);
    // only the fields are written the way image lists store them.
    const std::string picturePart = line.substr(0, line.find(";["));
    return ReplaceLineAt(index, picturePart + BuildLine({}, infoText, soundFile, soundClass));
}

// The fields are rebuilt together, so sound file and class are read back first or they would be
// lost. 'A' is written when SoundClassOf stores nothing.
bool PlayList::SetInfoTextAt(int index, std::string_view infoText) {
    std::string line;
    if (!GetLine(index, line))
        return false;
    std::string sound;
    if (SoundFileOf(line, sound) && kit::StartsWith(sound, listFolder_))
        sound.erase(0, listFolder_.size());
    char soundClass = 'A';
    SoundClassOf(line, soundClass);
    return RewriteFieldsAt(index, infoText, sound, soundClass);
}

bool PlayList::SetSoundAt(int index, std::string_view soundFile, char soundClass) {
    std::string line;
    if (!GetLine(index, line))
        return false;
    std::string info;
    InfoTextOf(line, info);
    return RewriteFieldsAt(index, info, soundFile, soundClass);
}

// An empty path is refused before the search, because as a prefix it would match the first line. A
// failed search hands on -1, which relies on GetLine to refuse it.
bool PlayList::SetInfoText(std::string_view picturePath, std::string_view infoText) {
    return !picturePath.empty() && SetInfoTextAt(FindLineStartingWith(picturePath), infoText);
}

bool PlayList::SetSound(std::string_view picturePath, std::string_view soundFile, char soundClass) {
    return !picturePath.empty() &&
           SetSoundAt(FindLineStartingWith(picturePath), soundFile, soundClass);
}

} // namespace show
