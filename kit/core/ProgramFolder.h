#pragma once
// Where the programs find what they ship beside them: help files, info texts,
// their own libraries.
// The folder of the executable first (a build tree, or a program copied onto a
// CD), then ../share/glimmora of an installed tree.

#include <string>
#include <vector>

namespace kit {

/// The folder of the running executable; empty when it cannot be told.
std::string ProgramFolder();

/// The folders to look in for the data files of a program in `programFolder`, in order.
std::vector<std::string> DataFoldersFor(const std::string& programFolder);

/// The folders to look in for the running program's data files, in order.
std::vector<std::string> ProgramDataFolders();

/// Where a program in `programFolder` looks for the suite's library
/// `fileName`, in order: beside itself, then where the install puts it. Empty
/// for a folder that is not absolute: a bare name would let the loader search
/// elsewhere.
std::vector<std::string> LibraryPathsFor(const std::string& programFolder,
                                         const std::string& fileName);

} // namespace kit
