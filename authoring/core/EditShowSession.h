#pragma once
// The image list while the show editing sheet is open: the entries, the
// lines of the file that are no entries (comments, and the [LIST] lines'
// neighbours in a list of lists), the list's folder that inserted pictures and
// sounds must lie in, the passwords for previews and the shared selection.
// The sheet's pages are views over one session. Entries are addressed by
// their position: a list may name one picture twice.

#include "kit/core/Messages.h"
#include "show/PlayList.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace authoring {

class EditShowSession {
public:
    /// What undo and redo go back and forth between: the entry lines, and
    /// the place of every kept line among them.
    struct State {
        std::vector<std::string> entries;
        std::vector<int> anchors;
        bool operator==(const State&) const = default;
    };
    /// Called after every change with the state before it.
    using ChangeListener = std::function<void(const State& before)>;

    /// Reads the list at `listPath` (relative to `projectFolder`, or full).
    void Load(const std::string& listPath, const std::string& projectFolder,
              const std::string& showPassword);

    const show::PlayList& list() const { return list_; }
    /// The full path of the list file.
    const std::string& listPath() const { return list_.ListPath(); }
    /// The list's folder, with a trailing separator.
    const std::string& listFolder() const { return listFolder_; }
    int count() const { return list_.GetCount(); }
    /// A list of lists is edited as the file it is: its rows are its
    /// "[LIST]=" lines, which have no text or sound.
    bool isListOfLists() const { return listOfLists_; }
    /// The list file existed but could not be read.
    bool loadFailed() const { return loadFailed_; }

    /// The picture path of every entry, in order (for a list of lists, the
    /// path of each named list).
    std::vector<std::string> PicturePaths() const;
    /// The entry line at `index`; empty when there is none.
    std::string LineAt(int index) const;
    /// What the list box shows for entry `index`: its path relative to the
    /// list's folder.
    std::string RowText(int index) const;
    bool HasInfoText(int index) const;
    bool HasSound(int index) const;

    /// The entry the three pages show (-1: none).
    int selected() const { return selected_; }
    void SetSelected(int index) { selected_ = index; }

    const std::string& previewPassword() const { return previewPassword_; }
    /// Whether the entries differ from the file as it was read (or last written).
    bool modified() const { return CurrentState() != saved_; }
    bool passwordAsked() const { return passwordAsked_; }

    // Each operation returns the index to select afterwards, or nothing when
    // it changed nothing.
    std::optional<int> MoveUp(int selected);
    std::optional<int> MoveDown(int selected);
    /// "Change": the entry at position `imagePosition` (1-based) goes to
    /// `newPosition`; 0 means the front, negative or beyond the count the end.
    std::optional<int> ChangePosition(int imagePosition, int newPosition);
    std::optional<int> Remove(int selected);

    /// Moves the entries `rows` together by one place (`delta` -1 or +1);
    /// nothing when one of them is already at that end. Gives their new rows.
    std::optional<std::vector<int>> ShiftRows(std::vector<int> rows, int delta);
    /// Moves the entries `rows`, in their order, before the entry now at
    /// `target` (the count: to the end). Gives their new rows.
    std::optional<std::vector<int>> MoveRows(std::vector<int> rows, int target);
    /// Removes the entries `rows`; gives the row to select afterwards.
    std::optional<int> RemoveRows(std::vector<int> rows);

    /// `chosen` relative to the list's folder (native), or nothing when it
    /// lies elsewhere.
    std::optional<std::string> RelativeToList(const std::string& chosen) const;
    enum class Insertion { Refused, Inserted, InsertedAskPassword };
    /// Inserts the picture (or, in a list of lists, the list) `chosen`
    /// before `selected` (appends when -1).
    /// InsertedAskPassword the first time a protected picture comes in.
    Insertion Insert(const std::string& chosen, int selected);
    /// The password given for an inserted protected picture.
    void SetPassword(const std::string& password);

    /// A sound name as typed (native bytes) in the form the list stores it:
    /// relative to the list's folder, with ".." steps for a full path that
    /// lies elsewhere. Nothing for a full path that cannot be made relative.
    std::optional<std::string> SoundNameFor(const std::string& typed) const;
    void StoreInfoText(int index, const std::string& infoText);
    /// `soundFile` relative to the list's folder (see SoundNameFor).
    void StoreSound(int index, const std::string& soundFile, char soundClass);

    State CurrentState() const;
    /// Puts back an earlier state (undo and redo); tells no listener.
    void Restore(const State& state);
    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

    /// Whether OK has to write the list: something changed, or a list of
    /// pictures was not intact when read and gets a new check line.
    bool NeedsSave() const;
    /// Writes the list with its kept lines where they stood. The file as it
    /// was opened is kept as ".bak" at the first write of the session. A file
    /// that is not the one read (it could not be read, or appeared since)
    /// is replaced only after question 226. False when nothing was written;
    /// `error` empty when the user declined.
    bool Save(kit::Messages& messages, std::string* error = nullptr);

private:
    /// Runs `edit`; tells the listener when it changed the state.
    template <typename Edit> bool Change(Edit edit);
    void ShiftAnchorsForInsert(int at);
    void ShiftAnchorsForRemove(int at);
    std::vector<std::string> FileLines() const;

    show::PlayList list_;
    std::string listFolder_;
    std::string showPassword_;
    std::string previewPassword_;
    /// The lines that are no entries, in file order, and before which entry
    /// each stands (the count: after the last).
    std::vector<std::string> kept_;
    std::vector<int> anchors_;
    State saved_;
    ChangeListener listener_;
    int selected_ = -1;
    bool listOfLists_ = false;
    bool intact_ = true;
    bool loadFailed_ = false;
    bool readAtLoad_ = false;
    bool backupMade_ = false;
    bool passwordAsked_ = false;
};

/// The MoveRows or insertion target of a drop on row `row` of `count` (-1:
/// on no row, below the last): what is dropped takes that row's place, so a
/// picture dropped on the first row becomes the first. Rows dragged down
/// from `firstDragged` therefore go after it, everything else before it
/// (-1: entries from outside).
int DropTarget(int row, int count, int firstDragged);

} // namespace authoring
