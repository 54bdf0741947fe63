/*
 * Collects the files a show uses by letting the player's engine build the play list, then turns
 * the names into absolute paths. A separate check takes such paths, remembers those it has seen,
 * and sorts out files outside the show's folder and sounds whose content does not match their
 * name. Its two lists are filled by the Add methods and turned into user messages by the text
 * methods, so the texts cover only what was added before.
 */
#include "publish/core/ShowFiles.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"
#include "kit/core/SoundFormat.h"
#include "player/core/ShowEngine.h"
#include "player/sound/core/ShowSound.h"

namespace publish {
namespace {

// The file `name` names, absolute; empty when there is no such file.
std::string ExistingFile(const kit::ShowPlace& place, const std::string& name) {
    if (name.empty())
        return {};
    const std::string found = place.Resolve(name);
    return kit::IsRegularFile(found) ? kit::AbsoluteFromCurrent(found) : std::string();
}

} // namespace

ShowFiles GatherShowFiles(const show::CShowParam& settings, const kit::ShowPlace& place,
                          kit::Messages& messages) {
    ShowFiles files;
    // The engine keeps the settings it runs and may change them (its timer);
    // the caller's stay as they are.
    show::CShowParam running = settings;
    player::ShowEngine engine;
    // Settings and place go in first, because the list is assembled from them.
    engine.ApplySettings(running);
    engine.SetPlace(place);
    engine.AssemblePlayList(messages);
    for (int i = 0; i < engine.List().GetCount(); ++i) {
        show::PlayEntry entry;
        if (!engine.List().EntryAt(i, entry))
            continue;
        // A picture not found on disk keeps the name it had, which lets built-in pictures through
        // with their pseudo-path.
        const std::string picture = ExistingFile(place, entry.picturePath);
        if (!picture.empty())
            entry.picturePath = picture;
        // A sound that is not found becomes empty here, so an entry naming a lost sound is treated
        // like one naming none and gets the paired sound, if there is one.
        entry.soundFile = ExistingFile(place, entry.soundFile);
        if (entry.soundFile.empty()) {
            sound::PairedSound paired;
            // The search starts from the picture path as resolved above, so that step has to come
            // first.
            if (sound::ShowSound::FindPairedSound(entry.picturePath, paired)) {
                entry.soundFile = kit::AbsoluteFromCurrent(paired.file);
                entry.soundClass = kit::AsciiUpper(paired.soundClass);
            }
        }
        files.entries.push_back(std::move(entry));
    }
    files.bgsFile = ExistingFile(place, settings.bgsFile);
    files.endPicture = ExistingFile(place, player::kEndPictureName);
    if (settings.imageInfoType == 1 && !settings.imageInfo.empty())
        files.pictureFolder = kit::AbsoluteFromCurrent(place.Resolve(settings.imageInfo));
    return files;
}

// Records the path as a side effect, even if it later proves not to exist. Paths are compared as
// text, so two spellings of one file count as two.
bool ShowFileCheck::FirstTime(const std::string& path) {
    return !path.empty() && seen_.insert(path).second;
}

void ShowFileCheck::AddFile(const std::string& path) {
    // A name that finds nothing on disk takes nothing: the output skips it.
    if (!FirstTime(path) || !kit::PathExists(place_.Resolve(path)))
        return;
    if (!place_.Contains(path))
        outside_.push_back(path);
}

// The two tests are independent: a sound outside the folder with the wrong format lands in both
// lists.
void ShowFileCheck::AddSound(const std::string& path) {
    if (!FirstTime(path) || !kit::PathExists(place_.Resolve(path)))
        return;
    if (!place_.Contains(path))
        outside_.push_back(path);
    if (!kit::SoundFileMatchesName(place_.Resolve(path)))
        notSounds_.push_back(path);
}

void ShowFileCheck::AddFolder(const std::string& path) {
    AddFile(path);
}

// Unset names are empty and drop out in FirstTime, so nothing is tested here. The order of the
// calls is the order in which the user sees the names.
void ShowFileCheck::AddAll(const ShowFiles& files) {
    AddFolder(files.pictureFolder);
    for (const show::PlayEntry& entry : files.entries) {
        AddFile(entry.picturePath);
        AddSound(entry.soundFile);
    }
    AddFile(files.endPicture);
    AddSound(files.bgsFile);
}

// The heading is written even when the list is empty, so callers test the list first, as
// NotSoundsText does.
std::string ShowFileCheck::OutsideText() const {
    std::string text = "These files lie outside the show's folder " + place_.Folder() +
                       " (or are links that lead outside it):\n";
    for (const std::string& path : outside_)
        text += "  " + path + "\n";
    return text;
}

std::string ShowFileCheck::NotSoundsText() const {
    std::string text = "These sounds are not the sound format their names say:\n";
    for (const std::string& path : notSounds_)
        text += "  " + path + "\n";
    // The user mends the show once, not once for each list.
    if (!outside_.empty())
        text += OutsideText();
    return text;
}

} // namespace publish
