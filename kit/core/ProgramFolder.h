#pragma once
// Where the programs find what they ship beside them: help files, info texts.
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

} // namespace kit
