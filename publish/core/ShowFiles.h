#pragma once
// The files an output takes from a show, gathered the way the player finds
// them, and the check every output makes before it writes anything: files
// whose real path lies outside the show's folder are listed (taken only when
// the user says so), sounds whose bytes are not the format their name says
// are refused.

#include "kit/core/Messages.h"
#include "kit/core/ShowPlace.h"
#include "show/CShowParam.h"
#include "show/PlayList.h"

#include <set>
#include <string>
#include <vector>

namespace publish {

/// What a show names, with every name found on disk and made absolute.
struct ShowFiles {
    /// The play list's entries; a sound paired with its picture by name is
    /// the entry's sound. Built-in pictures keep their pseudo-path.
    std::vector<show::PlayEntry> entries;
    std::string bgsFile;
    std::string endPicture;
    /// The folder a folder show scans; empty for other shows.
    std::string pictureFolder;
};

/// Assembles the play list of `settings` from the show folder `place` as
/// the player does (messages of the list go to `messages`).
ShowFiles GatherShowFiles(const show::CShowParam& settings, const kit::ShowPlace& place,
                          kit::Messages& messages);

/// The files an output is about to take, checked against the show's place.
class ShowFileCheck {
public:
    explicit ShowFileCheck(const kit::ShowPlace& place) : place_(place) {}

    /// A picture, video or other file the output copies or draws.
    void AddFile(const std::string& path);
    /// A sound the output copies or mixes; it is also checked for its format.
    void AddSound(const std::string& path);
    /// A folder the show's pictures come from.
    void AddFolder(const std::string& path);
    /// Everything `files` names.
    void AddAll(const ShowFiles& files);

    /// Files and folders outside the show's folder, in the order met.
    const std::vector<std::string>& Outside() const { return outside_; }
    /// Sounds whose bytes are not the format of their name.
    const std::vector<std::string>& NotSounds() const { return notSounds_; }

    /// The user's text for Outside(): a line of explanation, one name a line.
    std::string OutsideText() const;
    /// The user's text for NotSounds(), followed by OutsideText() when
    /// there are files outside too.
    std::string NotSoundsText() const;

private:
    bool FirstTime(const std::string& path);

    const kit::ShowPlace& place_;
    std::set<std::string> seen_;
    std::vector<std::string> outside_;
    std::vector<std::string> notSounds_;
};

} // namespace publish
