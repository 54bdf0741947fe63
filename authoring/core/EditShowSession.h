#pragma once
// The image list while the show editing sheet is open: the entries, the
// list's folder that inserted pictures and sounds must lie in, the passwords
// for previews, and whether anything changed. The sheet's pages are views
// over one session.

#include "kit/core/Messages.h"
#include "show/PlayList.h"

#include <optional>
#include <string>
#include <vector>

namespace authoring {

class EditShowSession {
public:
    /// Reads the list at `listPath` (relative to `projectFolder`, or full).
    void Load(const std::string& listPath, const std::string& projectFolder,
              const std::string& showPassword);

    const show::PlayList& list() const { return list_; }
    /// The full path of the list file.
    const std::string& listPath() const { return list_.ListPath(); }
    /// The list's folder, with a trailing separator.
    const std::string& listFolder() const { return listFolder_; }
    int count() const { return list_.GetCount(); }
    /// The picture path of every entry, in order (what the list box shows).
    std::vector<std::string> PicturePaths() const;
    /// The entry line for the picture `path` as the pages read it: the first
    /// one that begins with it, else the last line.
    std::string LineFor(const std::string& path) const;

    const std::string& previewPassword() const { return previewPassword_; }
    bool modified() const { return modified_; }
    bool passwordAsked() const { return passwordAsked_; }

    // Each operation returns the index to select afterwards, or nothing when
    // it changed nothing.
    std::optional<int> MoveUp(int selected);
    std::optional<int> MoveDown(int selected);
    /// "Change": the entry at position `imagePosition` (1-based) goes to
    /// `newPosition`; 0 means the front, negative or beyond the count the end.
    std::optional<int> ChangePosition(int imagePosition, int newPosition);
    std::optional<int> Remove(int selected);

    /// `chosen` relative to the list's folder (native), or nothing when it
    /// lies elsewhere.
    std::optional<std::string> RelativeToList(const std::string& chosen) const;
    enum class Insertion { Refused, Inserted, InsertedAskPassword };
    /// Inserts the picture `chosen` before `selected` (appends when -1).
    /// InsertedAskPassword the first time a protected picture comes in.
    Insertion Insert(const std::string& chosen, int selected);
    /// The password given for an inserted protected picture.
    void SetPassword(const std::string& password);

    void StoreInfoText(const std::string& picturePath, const std::string& infoText);
    void StoreSound(const std::string& picturePath, const std::string& soundFile, char soundClass);

    /// Whether OK has to write the list: something changed, or the list was
    /// not intact when read and gets a new check line.
    bool NeedsSave() const { return modified_ || !intact_; }
    /// Writes the list (asking before it replaces the file). False when
    /// nothing was written; `error` empty when the user declined.
    bool Save(kit::Messages& messages, std::string* error = nullptr);

private:
    show::PlayList list_;
    std::string listFolder_;
    std::string showPassword_;
    std::string previewPassword_;
    bool intact_ = true;
    bool modified_ = false;
    bool passwordAsked_ = false;
};

} // namespace authoring
