#pragma once
// Where a show's outputs go unless the user says otherwise: never into the
// photo folder itself (which would then carry players and web files), but a
// new folder beside it named after it, and videos in the user's videos
// folder named after the show. A name already taken is never reused: the
// next free one is proposed instead.

#include <functional>
#include <string>
#include <string_view>

namespace authoring {

/// True when something already has the name (a file, a folder, a dangling link).
using NameTakenTest = std::function<bool(const std::string& path)>;
/// The test on disk: a dangling link takes its name too.
bool NameTakenOnDisk(const std::string& path);

/// "<parent>/<folder name> (<kind>)" for the show folder `showFolder`, e.g.
/// "Holiday (web page)" beside "Holiday"; "(<kind> 2)", "(<kind> 3)" and so
/// on when the name is taken.
std::string OutputFolderBeside(std::string_view showFolder, std::string_view kind,
                               const NameTakenTest& taken);

/// A file name made of a show's title: characters a file name cannot hold
/// or that hide it ("/", control characters, leading dots) go, spaces are
/// trimmed; empty when nothing is left.
std::string FileNameFromTitle(std::string_view title);

/// "<videos folder>/<title>.<extension>", the name from the show's title
/// or, without one, from the show file's name; " 2", " 3" and so on before
/// the extension when the name is taken.
std::string VideoPathFor(std::string_view videosFolder, std::string_view title,
                         std::string_view showFile, std::string_view extension,
                         const NameTakenTest& taken);

} // namespace authoring
