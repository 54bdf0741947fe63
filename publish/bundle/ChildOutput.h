#pragma once
// Runs a program of ours or of the system with an argument vector (no shell,
// so no name is ever taken as a command) and collects its standard output.

#include <optional>
#include <string>
#include <vector>

namespace publish {

/// Runs `argv[0]` with `argv`; its standard output when it exits with 0,
/// nothing when it cannot be started or fails. The loader's search
/// variables (LD_LIBRARY_PATH, LD_PRELOAD) of this process are not passed on.
std::optional<std::string> ChildOutput(const std::vector<std::string>& argv);

/// Runs `argv` and gives its standard output (and error, merged, when
/// `withErrors`) in `output`; true when it exited with 0.
bool RunChild(const std::vector<std::string>& argv, std::string* output, bool withErrors = true);

} // namespace publish
