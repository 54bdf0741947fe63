#pragma once
// The show's place on disk: the folder of its settings file, the one way a
// name from the show becomes a path (the process's current directory is never
// the show's folder: every part that reads a show is given its place), and
// whether a file lies inside that folder's tree once every link is followed.
// Outputs that carry a show away (web folder, video, CD/USB project) take only
// what lies inside, so a show cannot smuggle the user's private files out.

#include <string>
#include <string_view>

namespace kit {

class ShowPlace {
public:
    /// No folder: names are taken as given (a picture or list the user named).
    ShowPlace() = default;
    /// `folder` is the show's folder; a relative one is made absolute once,
    /// from where the program was started. Its real path is found once.
    explicit ShowPlace(std::string_view folder);

    /// The folder, absolute; empty for no folder (names in the show are
    /// relative to it).
    const std::string& Folder() const { return folder_; }
    /// Its real path (links followed); empty when the folder does not exist.
    const std::string& RealFolder() const { return real_; }

    /// A name from the show as a path on disk (the suite's one resolver):
    /// relative names from the show's folder; the exact path, else each
    /// component ignoring letter case, else names read as Windows-1252. The
    /// path as joined when nothing matches.
    std::string Resolve(std::string_view name) const;
    /// True when the file or folder `name` exists and its real path is the
    /// show's folder or lies below it, compared on whole components.
    bool Contains(std::string_view name) const;

    /// The real path of an existing file (every link and ".." resolved);
    /// empty when it does not exist.
    static std::string RealPath(std::string_view path);
    /// True when `path` is `folder` or below it on whole components; both
    /// are real paths.
    static bool IsWithin(std::string_view path, std::string_view folder);

private:
    std::string folder_;
    std::string real_;
};

} // namespace kit
