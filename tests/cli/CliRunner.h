#pragma once
// Runs montarra-cli from the build tree and collects what it printed.

#include <string>
#include <vector>

namespace clitest {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs montarra-cli with `args` in `workingDir`, feeding `input` on stdin.
CliResult RunCli(const std::vector<std::string>& args, const std::string& workingDir,
                 const std::string& input = {});

} // namespace clitest
