/*
 * Holds an image list in memory while it is edited and writes it back with its other lines in
 * place. Load splits the file into entries, kept in list_, and the remaining lines, kept in kept_
 * with an anchor in anchors_ that tells which entry each stands before; FileLines merges the two
 * again for Save. Edits hand the state before them to the listener, entries and anchors together,
 * so both are undone as one. Load has to come first, as it sets the list's folder and the saved_
 * state that modified() compares with.
 */
#include "authoring/core/EditShowSession.h"

#include "authoring/core/ListPaths.h"
#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/AtomicFile.h"
#include "show/LineList.h"

#include <algorithm>

namespace authoring {
namespace {

constexpr std::string_view kListMarker = "[LIST]=";
constexpr int kOverwriteQuestion = 226;

// Whether `text` names a password-protected picture: `mark` after its first character.
bool NamesPasswordPicture(const std::string& text, const char* mark) {
    // The search starts at index 1, so a mark at the very start does not count, and an empty text
    // gives false. Letter case does not matter: "sun.xgp" matches.
    return kit::AsciiUpper(text).find(mark, 1) != std::string::npos;
}

// Gives the rows ascending, which the callers rely on when they take front() and back() as the
// ends. With a count of 5, {3, 1, 3, -1, 9} becomes {1, 3}.
std::vector<int> SortedUnique(std::vector<int> rows, int count) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    return rows;
}

} // namespace

// Starts the session afresh without telling the listener. The kept lines can be sorted out only
// once it is known whether this is a list of lists, hence the second reading.
void EditShowSession::Load(const std::string& listPath, const std::string& projectFolder,
                           const std::string& showPassword) {
    passwordAsked_ = false;
    backupMade_ = false;
    showPassword_ = showPassword;
    previewPassword_.clear();
    const std::string full = kit::ResolveOnDisk(
        kit::IsAbsolutePath(listPath) ? listPath : kit::JoinPath(projectFolder, listPath));
    list_.SetShowPlace(kit::ShowPlace(projectFolder));
    list_.LoadListFile(full);
    intact_ = list_.IsIntact();
    listFolder_ = list_.ListFolder();

    // The file once more, line by line, for what the play list leaves out.
    show::LineList lines(nullptr, show::PlayList::kMaxEntries);
    readAtLoad_ = lines.ReadFile(full, false);
    // A list that does not exist yet is no failure; it simply starts empty.
    loadFailed_ = !readAtLoad_ && kit::PathExists(full);
    // One [LIST]= line anywhere makes the whole file a list of lists.
    listOfLists_ = std::any_of(lines.Lines().begin(), lines.Lines().end(),
                               [](const std::string& l) { return show::PlayList::IsListLine(l); });
    kept_.clear();
    anchors_.clear();
    // The loop below fills the entries from the file's own [LIST]= lines, so what LoadListFile put
    // there has to go first.
    if (listOfLists_)
        list_.Clear();
    int rows = 0;
    for (const std::string& line : lines.Lines()) {
        // The reader drops empty lines (as every reader of lists does), so
        // there are none to keep.
        if (line.empty())
            continue;
        // In a list of lists every line that is not a [LIST]= line is kept as it is, picture lines
        // and check lines too.
        if (listOfLists_) {
            if (show::PlayList::IsListLine(line)) {
                list_.AddFile(line);
                ++rows;
                continue;
            }
        } else if (!show::PlayList::IsCommentLine(line)) {
            ++rows;
            continue;
        } else if (show::PlayList::IsCheckLine(line)) {
            continue; // a new one is written
        }
        kept_.push_back(line);
        // The anchor is the number of entries read so far: a comment between the first and second
        // picture gets 1, so it stands before row 1. The limit keeps it in range should list_ hold
        // fewer entries than were counted here.
        anchors_.push_back(std::min(rows, count()));
    }

    for (const std::string& line : list_.Entries().Lines()) {
        if (NamesPasswordPicture(line, "XGP")) {
            previewPassword_ = showPassword_;
            break;
        }
    }
    // Taken last, when entries and anchors are complete; otherwise a list just read would count as
    // modified.
    saved_ = CurrentState();
    selected_ = count() > 0 ? 0 : -1;
}

std::vector<std::string> EditShowSession::PicturePaths() const {
    std::vector<std::string> paths;
    for (const std::string& line : list_.Entries().Lines()) {
        std::string path;
        if (listOfLists_)
            path = kit::JoinPath(listFolder_, kit::ToNativePath(line.substr(kListMarker.size())));
        else
            show::PlayList::PicturePathOf(line, path);
        // Pushed even when empty, so that an index here is the same row as in the list.
        paths.push_back(path);
    }
    return paths;
}

std::string EditShowSession::LineAt(int index) const {
    std::string line;
    list_.GetLine(index, line);
    return line;
}

std::string EditShowSession::RowText(int index) const {
    const std::string line = LineAt(index);
    // LineAt gives an empty line for a row that does not exist; without the limit substr would
    // throw on it.
    if (listOfLists_)
        return kit::ToNativePath(line.substr(std::min(line.size(), kListMarker.size())));
    std::string path;
    show::PlayList::PicturePathOf(line, path);
    return CutFolder(path, listFolder_);
}

bool EditShowSession::HasInfoText(int index) const {
    std::string text;
    return !listOfLists_ && show::PlayList::InfoTextOf(LineAt(index), text);
}

bool EditShowSession::HasSound(int index) const {
    std::string sound;
    return !listOfLists_ && list_.SoundFileOf(LineAt(index), sound);
}

// The text of the kept lines is not part of the state, because only Load changes it; edits change
// at most their places.
EditShowSession::State EditShowSession::CurrentState() const {
    return {list_.Entries().Lines(), anchors_};
}

void EditShowSession::Restore(const State& state) {
    list_.Clear();
    for (const std::string& line : state.entries)
        list_.AddFile(line);
    anchors_ = state.anchors;
    // Fewer entries may come back than there were: selection 4 becomes 2 when three are left, and
    // -1 when none are.
    selected_ = std::min(selected_, count() - 1);
}

// The return value says that the edit succeeded, not that it changed something. The listener hears
// of it only when the state differs, so an edit without effect leaves nothing to undo.
template <typename Edit> bool EditShowSession::Change(Edit edit) {
    const State before = CurrentState();
    if (!edit())
        return false;
    if (listener_ && CurrentState() != before)
        listener_(before);
    return true;
}

// With anchors 2 and 3, an insertion at 2 leaves the first and makes the second 4.
void EditShowSession::ShiftAnchorsForInsert(int at) {
    // A kept line right before the place stays before the new entry.
    for (int& anchor : anchors_)
        if (anchor > at)
            ++anchor;
}

// With anchors 2 and 3, removing row 2 makes both 2: the two kept lines now stand before the entry
// that followed.
void EditShowSession::ShiftAnchorsForRemove(int at) {
    for (int& anchor : anchors_)
        if (anchor > at)
            --anchor;
}

std::optional<int> EditShowSession::MoveUp(int selected) {
    const auto rows = ShiftRows({selected}, -1);
    return rows ? std::optional<int>(rows->front()) : std::nullopt;
}

std::optional<int> EditShowSession::MoveDown(int selected) {
    const auto rows = ShiftRows({selected}, +1);
    return rows ? std::optional<int>(rows->front()) : std::nullopt;
}

std::optional<int> EditShowSession::ChangePosition(int imagePosition, int newPosition) {
    if (imagePosition == newPosition)
        return std::nullopt;
    // Positions count from 1, rows from 0. Among five entries, moving position 2 to 0 gives row 1
    // to row 0, and moving it to 9 gives row 1 to row 4.
    const int from = imagePosition - 1;
    const int last = count() - 1;
    int to = newPosition - 1;
    if (newPosition == 0)
        to = 0;
    else if (newPosition < 0 || newPosition > count())
        to = last; // the end of the shortened list
    if (!Change([&] { return list_.MoveLine(from, to); }))
        return std::nullopt;
    // The old place is given back, not the row the entry went to.
    return from;
}

std::optional<int> EditShowSession::Remove(int selected) {
    return RemoveRows({selected});
}

std::optional<std::vector<int>> EditShowSession::ShiftRows(std::vector<int> rows, int delta) {
    rows = SortedUnique(std::move(rows), count());
    if (rows.empty() || (delta != -1 && delta != 1))
        return std::nullopt;
    // The rows are sorted, so checking the outermost is enough. One row at the edge stops the
    // whole group, which also keeps the swaps below within the list.
    if ((delta < 0 && rows.front() == 0) || (delta > 0 && rows.back() == count() - 1))
        return std::nullopt;
    // The anchors stay as they are: the number of entries does not change, and kept lines hold
    // their place while entries move past them.
    Change([&] {
        if (delta < 0) {
            // Upwards the topmost row goes first, downwards the lowest, so that no swap undoes
            // another. Moving rows 1 and 2 of A B C D up gives B A C D, then B C A D.
            for (int row : rows)
                list_.SwapWithNext(row - 1);
        } else {
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                list_.SwapWithNext(*it);
        }
        return true;
    });
    for (int& row : rows)
        row += delta;
    return rows;
}

int DropTarget(int row, int count, int firstDragged) {
    if (row < 0 || row >= count)
        return count;
    // Dragging row 1 onto row 3 gives 4, so the entry lands after row 3; dragging row 3 onto row 1
    // gives 1, before it.
    return firstDragged >= 0 && firstDragged < row ? row + 1 : row;
}

std::optional<std::vector<int>> EditShowSession::MoveRows(std::vector<int> rows, int target) {
    rows = SortedUnique(std::move(rows), count());
    if (rows.empty() || target < 0 || target > count())
        return std::nullopt;
    std::vector<std::string> lines = list_.Entries().Lines();
    std::vector<std::string> moved;
    for (int row : rows)
        moved.push_back(lines[static_cast<std::size_t>(row)]);
    const auto before = std::count_if(rows.begin(), rows.end(), [&](int r) { return r < target; });
    // From the last row to the first, so that the earlier row numbers stay right.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        lines.erase(lines.begin() + *it);
    // `target` counts the rows before the removal, so the removed ones above it are taken off.
    // Moving rows 0 and 2 of A B C D E to target 4 leaves B D E, and insertion at 2 gives B D A C
    // E.
    const int at = target - static_cast<int>(before);
    lines.insert(lines.begin() + at, moved.begin(), moved.end());
    State next{lines, anchors_};
    // A drop that leaves the order as it was tells no listener and returns nothing.
    const bool changed = next != CurrentState();
    if (changed) {
        const State previous = CurrentState();
        Restore(next);
        if (listener_)
            listener_(previous);
    }
    std::vector<int> now;
    for (std::size_t i = 0; i < moved.size(); ++i)
        now.push_back(at + static_cast<int>(i));
    if (!changed)
        return std::nullopt;
    return now;
}

std::optional<int> EditShowSession::RemoveRows(std::vector<int> rows) {
    rows = SortedUnique(std::move(rows), count());
    if (rows.empty())
        return std::nullopt;
    // Removing from the bottom keeps the remaining row numbers right for entries and anchors
    // alike, so each anchor shift must directly follow its removal.
    Change([&] {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            list_.RemoveLine(*it);
            ShiftAnchorsForRemove(*it);
        }
        return true;
    });
    // Selects the entry that moved into the first gap, else the last one: removing rows 3 and 4 of
    // five gives 2. An emptied list gives -1.
    return std::min(rows.front(), count() - 1);
}

std::optional<std::string> EditShowSession::RelativeToList(const std::string& chosen) const {
    if (chosen.empty() || !IsInsideFolder(chosen, listFolder_))
        return std::nullopt;
    return CutFolder(chosen, listFolder_);
}

EditShowSession::Insertion EditShowSession::Insert(const std::string& chosen, int selected) {
    const std::optional<std::string> relative = RelativeToList(chosen);
    if (!relative || relative->empty())
        return Insertion::Refused;
    // The new line names the picture under the list's own spelling of its
    // folder, like every line read from the file, so the preview finds it and
    // saving writes it relative again.
    const int at = selected >= 0 && selected < count() ? selected : -1;
    const std::string line = listOfLists_ ? std::string(kListMarker) + kit::ToStoredPath(*relative)
                                          : listFolder_ + *relative;
    // Entry and anchors change within one edit, so undo takes back both. An appended entry needs
    // no shift: kept lines at the old end then stand before it.
    const bool inserted = Change([&] {
        if (!list_.InsertLine(line, at))
            return false;
        if (at >= 0)
            ShiftAnchorsForInsert(at);
        return true;
    });
    if (!inserted)
        return Insertion::Refused;
    // Asked at most once after each Load, whatever the answer, because the flag is set before the
    // caller asks. The picture is already in the list by then.
    if (!passwordAsked_ && NamesPasswordPicture(*relative, ".XGP")) {
        passwordAsked_ = true;
        return Insertion::InsertedAskPassword;
    }
    return Insertion::Inserted;
}

void EditShowSession::SetPassword(const std::string& password) {
    showPassword_ = password;
    previewPassword_ = password;
}

std::optional<std::string> EditShowSession::SoundNameFor(const std::string& typed) const {
    if (!kit::IsAbsolutePath(typed))
        return typed;
    // A full path is kept the way pictures are: relative to the list, so the
    // show still plays when its folder moves or goes onto a CD.
    const std::string relative = RelativeToFolder(typed, listFolder_);
    // A result that is still absolute would tie the list to this folder tree, so it is refused.
    if (kit::IsAbsolutePath(relative))
        return std::nullopt;
    return relative;
}

void EditShowSession::StoreInfoText(int index, const std::string& infoText) {
    if (listOfLists_)
        return;
    Change([&] { return list_.SetInfoTextAt(index, infoText); });
}

void EditShowSession::StoreSound(int index, const std::string& soundFile, char soundClass) {
    if (listOfLists_)
        return;
    Change([&] { return list_.SetSoundAt(index, soundFile, soundClass); });
}

bool EditShowSession::NeedsSave() const {
    // A list that was not intact is written even without edits, but one that could not be read is
    // not, so OK alone does not replace it.
    return modified() || (!intact_ && !listOfLists_ && !loadFailed_);
}

// Relies on the anchors being in ascending order, which the shifts for insertion and removal
// preserve. The check line is computed from the entry rows alone, without the kept lines.
std::vector<std::string> EditShowSession::FileLines() const {
    const std::vector<std::string> rows =
        listOfLists_ ? list_.Entries().Lines() : list_.StoredEntries();
    std::vector<std::string> out;
    std::size_t kept = 0;
    // Runs one step past the last row to put out the kept lines at the end. Two rows with anchors
    // 0 and 2 give kept line, row, row, kept line.
    for (std::size_t row = 0; row <= rows.size(); ++row) {
        while (kept < kept_.size() &&
               (static_cast<std::size_t>(anchors_[kept]) <= row || row == rows.size()))
            out.push_back(kept_[kept++]);
        if (row < rows.size())
            out.push_back(rows[row]);
    }
    // A list of lists has no check line of its own: readers take the last
    // named list's.
    if (!listOfLists_)
        out.push_back(show::PlayList::ComputeCheckLine(rows));
    return out;
}

bool EditShowSession::Save(kit::Messages& messages, std::string* error) {
    const std::string& path = listPath();
    const bool exists = kit::PathExists(path);
    // Existence is tested now, not at load, so a file that appeared in between is noticed as well.
    if (exists && !readAtLoad_) {
        const std::string question =
            kit::Printf(kit::StringTable(kit::Program::Montarra).Text(kOverwriteQuestion).c_str(),
                        path.c_str());
        if (!messages.AskYesNo(question, kit::MessageIcon::Question))
            return false;
    }
    // The backup is the file as it was before this session wrote it; a
    // second write must not replace it with the first one's result.
    if (exists && kit::IsRegularFile(path) && !backupMade_) {
        // Without a backup nothing is written, so the old list stays as it is.
        if (!show::KeepBackup(path, show::PlayList::BackupPathOf(path), error))
            return false;
        backupMade_ = true;
    }
    show::LineList out(&messages);
    for (const std::string& line : FileLines())
        out.Add(line);
    if (!out.WriteFile(path, error))
        return false;
    // Reached only after a successful write; a failed one leaves modified() as it was. The flags
    // now describe the file just written, so the next save does not ask the question again.
    saved_ = CurrentState();
    intact_ = true;
    readAtLoad_ = true;
    loadFailed_ = false;
    return true;
}

} // namespace authoring
