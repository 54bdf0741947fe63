#pragma once
// The ordered entries a show steps through, filled from one picture, a folder
// scan or an image list file, and the image list writer.

#include "kit/core/Messages.h"
#include "kit/core/ShowPlace.h"
#include "show/LineList.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace show {

/// The parsed view of one entry line.
struct PlayEntry {
    std::string picturePath; ///< native path
    std::string infoText;    ///< "<BR>" as CR LF; empty for none
    std::string soundFile;   ///< native path; empty for none
    char soundClass = 'A';   ///< 'A' or 'B'
};

class PlayList {
public:
    /// The most entries a show takes from its lists or folder: far beyond any
    /// show, and small enough that a hostile list cannot exhaust memory.
    static constexpr std::size_t kMaxEntries = 1'000'000;
    /// The most bytes one load reads from its list files in all; each file
    /// is read once however often it is named. Beyond it the load stops with
    /// the list-full warning and keeps what it has.
    static constexpr std::uint64_t kMaxLoadBytes = std::uint64_t{256} << 20;

    explicit PlayList(kit::Messages* messages = nullptr);

    void Clear();
    /// Appends one entry line (a picture path); returns the new count.
    int AddFile(std::string_view path);
    /// Replaces the entries by the pictures of `folder`, sorted ignoring case,
    /// depth first with subfolders. With a list path, the entries are made
    /// relative to its folder and saved there as an image list.
    void AddFolder(const std::string& folder, const std::string& listPath, bool withSubfolders);
    /// Replaces the entries by those of an image list or list of lists. A
    /// list of lists that names itself, or a named list naming the one that
    /// names it, has that name skipped with one warning; the load ends with
    /// the list-full warning at kMaxEntries entries or kMaxLoadBytes read.
    void LoadListFile(const std::string& path);
    /// The show the list plays in: a list of lists names its lists relative
    /// to the show's folder. Without one, named lists are taken as written.
    void SetShowPlace(const kit::ShowPlace& place) { place_ = place; }
    const kit::ShowPlace& Place() const { return place_; }
    /// A smaller byte budget for the loads that follow (kMaxLoadBytes at most).
    void SetLoadByteBudget(std::uint64_t bytes) { loadBytes_ = std::min(bytes, kMaxLoadBytes); }
    /// Writes the entries to the list path with their check line, asking
    /// before it replaces a file (kept as ".bak"; without `ask` the caller
    /// has asked already). A link at the list path is not written through:
    /// it is refused, unless `mayReplaceLink` (a program that asks the user),
    /// when the question names it and Yes replaces the link itself, its
    /// target untouched. False when nothing was written.
    bool SaveListFile(std::string* error = nullptr, bool ask = true, bool mayReplaceLink = false);

    bool IsIntact() const { return intact_; }
    /// Lines the last LoadListFile left out because a name in them (picture,
    /// sound, named list) is longer than the system's path limit.
    int RefusedLines() const { return refusedLines_; }
    void Truncate(int count);
    int GetCount() const { return static_cast<int>(entries_.GetCount()); }
    bool GetLine(int index, std::string& line) const;
    int IndexOf(std::string_view path, std::string& line) const;
    void CopyEntriesTo(LineList& list) const;

    // Editing, for the authoring program. Indexes count from 0; each returns
    // false and changes nothing when its arguments name no entry.

    /// Puts `line` before entry `index`; -1 or the count appends.
    bool InsertLine(std::string_view line, int index);
    bool RemoveLine(int index);
    /// Entries `index` and `index` + 1 trade places.
    bool SwapWithNext(int index);
    /// Takes entry `from` out and puts it in at `to` of the shortened list
    /// (the shortened count, or more, appends).
    bool MoveLine(int from, int to);
    /// Replaces the first entry line that begins with `oldLine`.
    bool ReplaceLine(std::string_view oldLine, std::string_view newLine);
    bool ReplaceLineAt(int index, std::string_view newLine);
    /// The info text of the first entry line that begins with `picturePath`
    /// (CR LF as line breaks); its other fields stay.
    bool SetInfoText(std::string_view picturePath, std::string_view infoText);
    /// The sound of that line (native path relative to the list folder; empty
    /// removes it) and its class letter; the info text stays.
    bool SetSound(std::string_view picturePath, std::string_view soundFile, char soundClass);
    /// SetInfoText and SetSound for the entry at `index`: a list may name one
    /// picture twice, and each of its entries has its own text and sound.
    bool SetInfoTextAt(int index, std::string_view infoText);
    bool SetSoundAt(int index, std::string_view soundFile, char soundClass);

    static bool PicturePathOf(std::string_view line, std::string& path);
    static bool InfoTextOf(std::string_view line, std::string& text);
    bool SoundFileOf(std::string_view line, std::string& path) const;
    static bool SoundClassOf(std::string_view line, char& letter);
    /// All parts of entry `index`; false when there is no such entry.
    bool EntryAt(int index, PlayEntry& entry) const;

    /// `text` with every kind of line break (CR LF, LF, a lone CR) as "<BR>",
    /// so no info text can split its list line.
    static std::string WithStoredLineBreaks(std::string_view text);
    /// An entry line as image lists store it (paths get backslashes).
    static std::string BuildLine(std::string_view picture, std::string_view info,
                                 std::string_view sound, char soundClass);
    /// The entry lines as the list file stores them: relative to the list's
    /// folder where they lie in it, pictures with backslashes.
    std::vector<std::string> StoredEntries() const;
    /// A line of an image list that is no entry: its first ';' stands within
    /// its first five characters.
    static bool IsCommentLine(std::string_view line);
    /// A comment line that is a check line (";[CRC]=" within its first five).
    static bool IsCheckLine(std::string_view line);
    /// A line of a list of lists that names a list ("[LIST]=" at its start).
    static bool IsListLine(std::string_view line);
    /// Where saving keeps the old list: its name up to the first ".txt", with ".bak".
    static std::string BackupPathOf(const std::string& listPath);
    /// The check line over `entries` (each without its line end, in order).
    static std::string ComputeCheckLine(const std::vector<std::string>& entries);

    const std::string& ListFolder() const { return listFolder_; }
    const std::string& ListPath() const { return listPath_; }
    void SetListPath(const std::string& path) { listPath_ = path; }
    const std::string& CheckLine() const { return checkLine_; }
    const LineList& Entries() const { return entries_; }
    void SetMessages(kit::Messages* messages);

private:
    class ListLoad;
    /// Appends the entries of one list of pictures; false when the load's
    /// entry budget ran out.
    bool TakePictureList(const std::string& path, ListLoad& load);
    void ScanFolder(const std::string& folder, bool withSubfolders);
    void ReplaceEntries(const std::vector<std::string>& lines);
    /// Counts a line refused for an over-long name, with one warning a list.
    void RefuseLine(const std::string& listPath);
    /// The index of the first entry line that begins with `start`; -1 when there is none.
    int FindLineStartingWith(std::string_view start) const;
    /// Replaces entry `index` by its picture part with the given fields.
    bool RewriteFieldsAt(int index, std::string_view infoText, std::string_view soundFile,
                         char soundClass);

    kit::Messages* messages_;
    std::string listFolder_;
    LineList entries_;
    bool intact_ = false;
    int refusedLines_ = 0;
    std::string checkLine_;
    std::string listPath_;
    std::uint64_t loadBytes_ = kMaxLoadBytes;
    kit::ShowPlace place_;
};

} // namespace show
