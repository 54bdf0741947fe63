#include "authoring/core/EditShowSession.h"

#include "authoring/core/ListPaths.h"
#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

namespace authoring {
namespace {

// Whether `text` names a password-protected picture: `mark` after its first character.
bool NamesPasswordPicture(const std::string& text, const char* mark) {
    return kit::AsciiUpper(text).find(mark, 1) != std::string::npos;
}

} // namespace

void EditShowSession::Load(const std::string& listPath, const std::string& projectFolder,
                           const std::string& showPassword) {
    modified_ = false;
    passwordAsked_ = false;
    showPassword_ = showPassword;
    previewPassword_.clear();
    const std::string full =
        kit::IsAbsolutePath(listPath) ? listPath : kit::JoinPath(projectFolder, listPath);
    list_.LoadListFile(kit::ResolveOnDisk(full));
    intact_ = list_.IsIntact();
    listFolder_ = list_.ListFolder();
    for (const std::string& line : list_.Entries().Lines()) {
        if (NamesPasswordPicture(line, "XGP")) {
            previewPassword_ = showPassword_;
            break;
        }
    }
}

std::vector<std::string> EditShowSession::PicturePaths() const {
    std::vector<std::string> paths;
    for (const std::string& line : list_.Entries().Lines()) {
        std::string path;
        show::PlayList::PicturePathOf(line, path);
        paths.push_back(path);
    }
    return paths;
}

std::string EditShowSession::LineFor(const std::string& path) const {
    std::string line;
    list_.IndexOf(path, line);
    return line;
}

std::optional<int> EditShowSession::MoveUp(int selected) {
    if (selected <= 0 || !list_.SwapWithNext(selected - 1))
        return std::nullopt;
    modified_ = true;
    return selected - 1;
}

std::optional<int> EditShowSession::MoveDown(int selected) {
    if (selected < 0 || !list_.SwapWithNext(selected))
        return std::nullopt;
    modified_ = true;
    return selected + 1;
}

std::optional<int> EditShowSession::ChangePosition(int imagePosition, int newPosition) {
    if (imagePosition == newPosition)
        return std::nullopt;
    const int from = imagePosition - 1;
    const int last = count() - 1;
    int to = newPosition - 1;
    if (newPosition == 0)
        to = 0;
    else if (newPosition < 0 || newPosition > count())
        to = last; // the end of the shortened list
    if (!list_.MoveLine(from, to))
        return std::nullopt;
    modified_ = true;
    return from;
}

std::optional<int> EditShowSession::Remove(int selected) {
    if (!list_.RemoveLine(selected))
        return std::nullopt;
    modified_ = true;
    return selected < count() ? selected : count() - 1;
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
    if (!list_.InsertLine(listFolder_ + *relative, at))
        return Insertion::Refused;
    modified_ = true;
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

void EditShowSession::StoreInfoText(const std::string& picturePath, const std::string& infoText) {
    if (list_.SetInfoText(picturePath, infoText))
        modified_ = true;
}

void EditShowSession::StoreSound(const std::string& picturePath, const std::string& soundFile,
                                 char soundClass) {
    if (list_.SetSound(picturePath, soundFile, soundClass))
        modified_ = true;
}

bool EditShowSession::Save(kit::Messages& messages, std::string* error) {
    list_.SetMessages(&messages);
    const bool saved = list_.SaveListFile(error);
    list_.SetMessages(nullptr);
    if (saved) {
        modified_ = false;
        intact_ = true;
    }
    return saved;
}

} // namespace authoring
