#include "show/PlayList.h"

#include "kit/core/Ascii.h"
#include "kit/core/FolderListing.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/AtomicFile.h"
#include "show/Crc16.h"
#include "show/PictureTest.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace show {
namespace {

constexpr std::string_view kListMarker = "[LIST]=";
constexpr std::string_view kImageMarker = "[IMAGE]=";
constexpr std::string_view kInfoMarker = "[INFO]=";
constexpr std::string_view kSoundMarker = "[SOUND]=";
constexpr std::string_view kSoundTypeMarker = "[SOUNDTYPE]=";
constexpr std::string_view kCheckMarker = ";[CRC]=";
constexpr const char* kNamedInsideItself =
    "The list \"%s\" is named inside its own list of lists; that name is skipped.";

/// A file as the system knows it, whatever name reached it.
struct FileId {
    dev_t device;
    ino_t inode;
    friend auto operator<=>(const FileId&, const FileId&) = default;
};

bool FindsWithinFirstFive(std::string_view line, std::string_view text) {
    const std::size_t pos = line.find(text);
    return pos != std::string_view::npos && pos <= 4;
}

// The content of a field: from the end of its marker to the next ";[" or the end.
bool FieldOf(std::string_view line, std::string_view marker, std::string& value) {
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos)
        return false;
    const std::size_t start = at + marker.size();
    const std::size_t end = line.find(";[", start);
    // In "a.gif;[INFO]=Hi;[SOUND]=b.wav" the info field is "Hi". A plain ';' inside a text does
    // not end it, only ";[" does.
    value = std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
    return true;
}

// The length of a field's content, without copying it; 0 when it is absent.
std::size_t FieldLength(std::string_view line, std::string_view marker) {
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos)
        return 0;
    const std::size_t start = at + marker.size();
    const std::size_t end = line.find(";[", start);
    return (end == std::string_view::npos ? line.size() : end) - start;
}

// A name in an entry line that no file can have. Checked on lengths alone,
// before any copy: a line may be tens of megabytes of one name.
bool NamesTooLong(std::string_view line) {
    const std::size_t picture = std::min(line.find(";["), line.size());
    const std::size_t limit = kit::MaxPathBytes();
    return picture > limit || FieldLength(line, kImageMarker) > limit ||
           FieldLength(line, kSoundMarker) > limit;
}

std::string FolderWithSeparator(const std::string& path) {
    const std::string folder = kit::FolderOf(path);
    // A bare file name gives an empty prefix and not "/", which would turn relative names into
    // paths from the root.
    return folder.empty() ? std::string() : folder + "/";
}

} // namespace

bool PlayList::IsCommentLine(std::string_view line) {
    // Positions 0 to 4 count, so "a.gif;[INFO]=Hi", with its ';' at 5, is still an entry.
    const std::size_t semicolon = line.find(';');
    return semicolon != std::string_view::npos && semicolon <= 4;
}

bool PlayList::IsCheckLine(std::string_view line) {
    return IsCommentLine(line) && FindsWithinFirstFive(line, kCheckMarker);
}

bool PlayList::IsListLine(std::string_view line) {
    return kit::StartsWith(line, kListMarker);
}

std::string PlayList::BackupPathOf(const std::string& path) {
    // Only the file name is searched: "my.txt files/list.txt" must not put the
    // backup beside the folder.
    const std::string name = kit::FileNameOf(path);
    // "show.txt" becomes "show.bak", while a name without ".txt", such as "show.lst", becomes
    // "show.lst.bak".
    const std::size_t txt = name.find(".txt");
    return kit::JoinPath(kit::FolderOf(path),
                         (txt == std::string::npos ? name : name.substr(0, txt)) + ".bak");
}

PlayList::PlayList(kit::Messages* messages)
    : messages_(messages), entries_(messages, kMaxEntries) {}

void PlayList::SetMessages(kit::Messages* messages) {
    messages_ = messages;
    entries_.SetMessages(messages);
}

void PlayList::Clear() {
    entries_.Clear();
}

int PlayList::AddFile(std::string_view path) {
    // When the list is full the line is refused and the returned count is the old one.
    entries_.Add(path);
    return GetCount();
}

void PlayList::ScanFolder(const std::string& folder, bool withSubfolders) {
    for (const kit::FolderEntry& entry : kit::ListFolder(folder)) {
        if (entry.isFolder) {
            // Hidden, read-only and linked folders are neither entered nor pictures;
            // not following links keeps a scan from looping.
            if (entry.scannableFolder && withSubfolders)
                ScanFolder(kit::JoinPath(folder, entry.name), withSubfolders);
            continue;
        }
        if (PictureTest::Accepts(entry.name))
            entries_.Add(kit::JoinPath(folder, entry.name));
    }
}

void PlayList::AddFolder(const std::string& folder, const std::string& listPath,
                         bool withSubfolders) {
    Clear();
    ScanFolder(folder, withSubfolders);
    listFolder_ = folder;
    if (listPath.empty())
        return;
    listPath_ = listPath;
    // The cut below goes by length without comparing text, so the scanned paths must begin with
    // the list's folder: for "/pics/list.txt" the prefix is 6 and "/pics/a.gif" becomes "a.gif".
    const std::size_t prefix = FolderWithSeparator(listPath).size();
    LineList relative(messages_);
    for (const std::string& line : entries_.Lines())
        relative.Add(line.size() > prefix ? line.substr(prefix) : line);
    entries_.CopyFrom(relative);
    SaveListFile();
}

void PlayList::RefuseLine(const std::string& listPath) {
    if (refusedLines_++ == 0 && messages_)
        messages_->ShowOk(kit::Printf("The list %s names a file longer than the system allows (%zu "
                                      "bytes). Its lines with such names are left out.",
                                      listPath.c_str(), kit::MaxPathBytes()),
                          kit::MessageIcon::Warning);
}

/// One LoadListFile: the files it has read (each once), the names it has
/// resolved, and its budget.
class PlayList::ListLoad {
public:
    /// The part of a list file a naming needs: its entry lines as written and
    /// what its check line says.
    struct Parsed {
        std::vector<std::string> entryLines;
        std::string checkLine;
        bool intact = false;
        /// False for a name that is no readable list: it adds nothing.
        bool readable = true;
        /// Lines left out for a name longer than the system allows.
        int refusedLines = 0;
    };

    ListLoad(kit::Messages* messages, const kit::ShowPlace& place, const std::string& topPath,
             std::uint64_t budget)
        : messages_(messages), place_(place), top_(IdOf(topPath)), budget_(budget) {}

    /// The lines of the top list file, read once by the caller.
    void SetTopLines(LineList&& lines, std::uint64_t bytes) {
        bytes_ += bytes;
        topLines_ = std::move(lines);
    }
    const LineList& TopLines() const { return topLines_; }

    /// The file a name in a list stands for, found from the show's folder.
    std::optional<FileId> Resolve(const std::string& name, std::string& path) {
        auto it = resolved_.find(name);
        if (it == resolved_.end()) {
            std::string onDisk = place_.Resolve(name);
            const auto id = IdOf(onDisk);
            it = resolved_.emplace(name, std::make_pair(std::move(onDisk), id)).first;
        }
        path = it->second.first;
        return it->second.second;
    }

    bool IsTop(const std::optional<FileId>& id) const { return id && top_ && *id == *top_; }

    /// A list named inside its own chain: skipped, with one warning a load.
    void SkipNamedInsideItself(const std::string& path) {
        if (warnedCycle_ || !messages_)
            return;
        warnedCycle_ = true;
        messages_->ShowOk(kit::Printf(kNamedInsideItself, path.c_str()), kit::MessageIcon::Warning);
    }

    /// The parsed list file `id` at `path`, read the first time it is asked
    /// for; null when the byte budget is spent (then the load stops).
    const Parsed* Read(const FileId& id, const std::string& path, std::size_t entriesSoFar) {
        if (auto it = parsed_.find(id); it != parsed_.end())
            return &it->second;
        if (stopped_)
            return nullptr;
        // A list reader stops at kMaxFileBytes, so no file counts for more.
        const std::uint64_t size =
            std::min<std::uint64_t>(FileSizeOf(path), LineList::kMaxFileBytes);
        if (bytes_ + size > budget_) {
            Stop(entriesSoFar);
            return nullptr;
        }
        bytes_ += size;
        LineList lines(messages_, kMaxEntries);
        Parsed parsed;
        if (lines.ReadFile(path, false))
            parsed = Parse(lines, id);
        else
            parsed.readable = false;
        return &parsed_.emplace(id, std::move(parsed)).first->second;
    }

    /// Parses the lines of a list of pictures; `self` is that list's file.
    Parsed Parse(const LineList& lines, const std::optional<FileId>& self) {
        Parsed parsed;
        // The check covers every entry line the writer wrote, skipped ones too.
        std::vector<std::string> checked;
        bool foundCheck = false;
        for (const std::string& line : lines.Lines()) {
            if (line.empty())
                continue;
            if (IsCommentLine(line)) {
                if (IsCheckLine(line)) {
                    parsed.checkLine = line;
                    foundCheck = true;
                }
                continue;
            }
            if (NamesTooLong(line)) {
                ++parsed.refusedLines;
                continue;
            }
            checked.push_back(line);
            if (IsListLine(line)) {
                // Lists of lists do not nest, so this names no picture; naming
                // the list that names this one would be a cycle.
                std::string named;
                const auto id = Resolve(line.substr(kListMarker.size()), named);
                if (IsTop(id) || (id && self && *id == *self)) {
                    SkipNamedInsideItself(named);
                    continue;
                }
            }
            parsed.entryLines.push_back(line);
        }
        // A list with lines left out is not the list its check line was made for.
        parsed.intact = parsed.refusedLines == 0 && foundCheck &&
                        FindsWithinFirstFive(parsed.checkLine, ComputeCheckLine(checked));
        return parsed;
    }

    /// The entry budget ran out while adding: the list already warned.
    void StopAtFullList() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

    static std::optional<FileId> IdOf(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return std::nullopt;
        return FileId{st.st_dev, st.st_ino};
    }

private:
    static std::uint64_t FileSizeOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && st.st_size > 0
                   ? static_cast<std::uint64_t>(st.st_size)
                   : 0;
    }
    void Stop(std::size_t entriesSoFar) {
        stopped_ = true;
        if (messages_)
            messages_->ShowOk(
                kit::Printf(kit::StringTable(kit::Program::Glimmora).Text(201).c_str(),
                            static_cast<int>(entriesSoFar)),
                kit::MessageIcon::Warning);
    }

    kit::Messages* messages_;
    const kit::ShowPlace& place_;
    std::optional<FileId> top_;
    std::uint64_t budget_;
    LineList topLines_;
    std::uint64_t bytes_ = 0;
    bool stopped_ = false;
    bool warnedCycle_ = false;
    std::map<FileId, Parsed> parsed_;
    std::map<std::string, std::pair<std::string, std::optional<FileId>>> resolved_;
};

bool PlayList::TakePictureList(const std::string& path, ListLoad& load) {
    const auto id = ListLoad::IdOf(path);
    const ListLoad::Parsed* parsed = nullptr;
    ListLoad::Parsed own;
    if (load.IsTop(id)) {
        own = load.Parse(load.TopLines(), id);
        parsed = &own;
    } else if (id) {
        parsed = load.Read(*id, path, entries_.GetCount());
    }
    if (!parsed || !parsed->readable)
        return !load.Stopped();
    for (int i = 0; i < parsed->refusedLines; ++i)
        RefuseLine(path);
    checkLine_ = parsed->checkLine;
    intact_ = parsed->intact;
    const std::string folder = FolderWithSeparator(path);
    // The picture part is kept in native form so a shown path finds its line
    // again (IndexOf); the fields stay as written, except that a list named by
    // a list of lists in another folder has its sounds beside itself.
    const bool soundsElsewhere = folder != listFolder_;
    const std::string soundFolder =
        soundsElsewhere ? FolderWithSeparator(kit::AbsoluteFromCurrent(path)) : folder;
    for (const std::string& line : parsed->entryLines) {
        const std::size_t fields = line.find(";[");
        std::string rest = fields == std::string::npos ? std::string() : line.substr(fields);
        std::string sound;
        if (soundsElsewhere && FieldOf(rest, kSoundMarker, sound) && !sound.empty()) {
            const std::size_t at = rest.find(kSoundMarker) + kSoundMarker.size();
            rest.replace(at, sound.size(), soundFolder + kit::ToNativePath(sound));
        }
        if (!entries_.Add(folder + kit::ToNativePath(line.substr(0, fields)) + rest)) {
            // The list warned that it is full; what it holds is shown.
            load.StopAtFullList();
            return false;
        }
    }
    return true;
}

void PlayList::LoadListFile(const std::string& path) {
    Clear();
    listPath_ = path;
    listFolder_ = FolderWithSeparator(path);
    intact_ = false;
    refusedLines_ = 0;
    checkLine_.clear();

    ListLoad load(messages_, place_, path, loadBytes_);
    {
        // The reading proper warns about a list too long.
        LineList lines(messages_, kMaxEntries);
        if (!lines.ReadFile(path, false))
            return;
        std::uint64_t bytes = 0;
        for (const std::string& line : lines.Lines())
            bytes += line.size() + 2;
        load.SetTopLines(std::move(lines), bytes);
    }
    bool isListOfLists = false;
    for (const std::string& line : load.TopLines().Lines())
        if (IsListLine(line))
            isListOfLists = true;
    if (!isListOfLists) {
        TakePictureList(path, load);
        return;
    }
    for (const std::string& line : load.TopLines().Lines()) {
        if (!IsListLine(line))
            continue;
        if (kit::ExceedsPathLimit(std::string_view(line).substr(kListMarker.size()))) {
            RefuseLine(path);
            continue;
        }
        // Named lists are relative to the show's folder, as the format has
        // them relative to the directory current while it plays. Each list's own names are relative
        // to its own folder.
        std::string named;
        const auto id = load.Resolve(line.substr(kListMarker.size()), named);
        if (load.IsTop(id)) {
            load.SkipNamedInsideItself(named);
            continue;
        }
        if (!TakePictureList(named, load))
            break;
    }
}

bool PlayList::SaveListFile(std::string* error, bool ask, bool mayReplaceLink) {
    const std::string& path = listPath_;
    WriteOptions options;
    // A link is a name taken as a file is, but not ours: without leave to
    // replace it nothing is asked, and the writer refuses it and says so.
    const bool link = kit::IsSymbolicLink(path);
    if (link && mayReplaceLink) {
        const std::string question =
            kit::Printf(kit::StringTable(kit::Program::Montarra).Text(226).c_str(), path.c_str()) +
            "\n\"" + path + "\" is a link to \"" + kit::LinkTarget(path) +
            "\". Yes replaces the link; what it points to stays as it is.";
        if (ask && (!messages_ || !messages_->AskYesNo(question, kit::MessageIcon::Question)))
            return false;
        // Nothing of ours to keep as ".bak": the link's target stays anyway.
        options.replaceLink = true;
    } else if (!link && kit::NameTaken(path)) {
        const std::string question =
            kit::Printf(kit::StringTable(kit::Program::Montarra).Text(226).c_str(), path.c_str());
        if (ask && (!messages_ || !messages_->AskYesNo(question, kit::MessageIcon::Question)))
            return false;
        // Only a file has something to keep; a device or FIFO is written as it is.
        if (kit::IsRegularFile(path) && !KeepBackup(path, BackupPathOf(path), error))
            return false;
    }
    const std::vector<std::string> relative = StoredEntries();
    LineList out(messages_);
    for (const std::string& line : relative)
        out.Add(line);
    out.Add(ComputeCheckLine(relative));
    return out.WriteFile(path, error, options);
}

std::vector<std::string> PlayList::StoredEntries() const {
    const std::string folder = FolderWithSeparator(listPath_);
    std::vector<std::string> relative;
    for (const std::string& line : entries_.Lines()) {
        // With the list at "/shows/list.txt", "/shows/pics/a.gif;[INFO]=Hi" is stored as
        // "pics\a.gif;[INFO]=Hi". Entries outside that folder keep their full path.
        std::string entry = kit::StartsWith(line, folder) ? line.substr(folder.size()) : line;
        // The picture part gets the separators image lists are written with.
        const std::size_t fields = entry.find(";[");
        const std::string picture = entry.substr(0, fields);
        entry = kit::ToStoredPath(picture) +
                (fields == std::string::npos ? std::string() : entry.substr(fields));
        relative.push_back(std::move(entry));
    }
    return relative;
}

void PlayList::Truncate(int count) {
    // Zero or a negative count leaves the list whole; it does not empty it.
    if (count > 0)
        entries_.Truncate(static_cast<std::size_t>(count));
}

bool PlayList::GetLine(int index, std::string& line) const {
    if (index < 0 || index >= GetCount())
        return false;
    line = entries_.At(static_cast<std::size_t>(index));
    return true;
}

// Matches the start of a line, so a picture path finds its entry whatever fields follow, and the
// first of several wins. Without a match the result is the last index and `line` is unchanged; -1
// comes only from an empty list.
int PlayList::IndexOf(std::string_view path, std::string& line) const {
    if (GetCount() == 0)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (kit::StartsWith(entries_.At(static_cast<std::size_t>(i)), path)) {
            line = entries_.At(static_cast<std::size_t>(i));
            return i;
        }
    }
    return GetCount() - 1;
}

void PlayList::CopyEntriesTo(LineList& list) const {
    list.CopyFrom(entries_);
}

bool PlayList::PicturePathOf(std::string_view line, std::string& path) {
    if (line.empty())
        return false;
    std::string picture;
    // An explicit image field goes before the text at the start of the line.
    if (!FieldOf(line, kImageMarker, picture)) {
        const std::size_t fields = line.find(";[");
        picture = std::string(line.substr(0, fields));
    }
    // Two characters or fewer are not taken as a picture, and `path` keeps its old value.
    if (picture.size() <= 2)
        return false;
    path = kit::ToNativePath(picture);
    return true;
}

bool PlayList::InfoTextOf(std::string_view line, std::string& text) {
    std::string info;
    if (!FieldOf(line, kInfoMarker, info) || info.empty())
        return false;
    text = kit::ReplaceAll(info, "<BR>", "\r\n");
    return true;
}

bool PlayList::SoundFileOf(std::string_view line, std::string& path) const {
    std::string sound;
    if (!FieldOf(line, kSoundMarker, sound) || sound.empty())
        return false;
    // Sounds of a list in another folder were made full paths when read.
    path = sound.front() == '/' ? sound : listFolder_ + kit::ToNativePath(sound);
    return true;
}

bool PlayList::SoundClassOf(std::string_view line, char& letter) {
    if (line.empty())
        return false;
    std::string type;
    // Only the first letter counts, so "b" and "Beta" both give 'B'; a missing or empty field
    // gives 'A'.
    letter =
        FieldOf(line, kSoundTypeMarker, type) && !type.empty() ? kit::AsciiUpper(type[0]) : 'A';
    return true;
}

bool PlayList::EntryAt(int index, PlayEntry& entry) const {
    std::string line;
    if (!GetLine(index, line))
        return false;
    // The readers below leave their target alone when a part is absent, so the reset is what keeps
    // values of an earlier entry out. Their results can be ignored for the same reason.
    entry = PlayEntry();
    PicturePathOf(line, entry.picturePath);
    InfoTextOf(line, entry.infoText);
    SoundFileOf(line, entry.soundFile);
    SoundClassOf(line, entry.soundClass);
    return true;
}

std::string PlayList::WithStoredLineBreaks(std::string_view text) {
    // CR LF from Windows, LF or a lone CR from a text box or a script.
    const std::string lf = kit::ReplaceAll(kit::ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
    return kit::ReplaceAll(lf, "\n", "<BR>");
}

std::string PlayList::BuildLine(std::string_view picture, std::string_view info,
                                std::string_view sound, char soundClass) {
    std::string line = kit::ToStoredPath(picture);
    // The picture "pics/a.gif" with info "Hi", sound "b.wav" and class 'B' gives
    // "pics\a.gif;[INFO]=Hi;[SOUND]=b.wav;[SOUNDTYPE]=B". The class is written only along with a
    // sound, so without one it reads back as 'A'.
    if (!info.empty()) {
        line += ";";
        line += kInfoMarker;
        line += WithStoredLineBreaks(info);
    }
    if (!sound.empty()) {
        line += ";";
        line += kSoundMarker;
        line += kit::ToStoredPath(sound);
        line += ";";
        line += kSoundTypeMarker;
        line.push_back(soundClass);
    }
    return line;
}

std::string PlayList::ComputeCheckLine(const std::vector<std::string>& entries) {
    CRC16 crc;
    // Lines run into the sum without a separator, so joining two entries into one shows only in
    // the count.
    for (const std::string& line : entries)
        crc.Add(line);
    const unsigned sum = crc.Value();
    const auto n = static_cast<unsigned>(entries.size());
    // The second number is the count mixed with the inverted sum. A sum of 4660 over 3 entries
    // gives 60875 ^ 3 = 60872, hence ";[CRC]=004660060872"; no entries give ";[CRC]=065535000000".
    return kit::Printf(";[CRC]=%06u%06u", sum, n ^ (sum ^ 0xFFFFu));
}

} // namespace show
