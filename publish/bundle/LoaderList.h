#pragma once
// What the dynamic loader would load for a program or library. The loader
// is asked itself (its --list mode), so the answer follows its search rules
// (RUNPATH, the cache, the default folders) instead of a copy of them that
// could drift.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace publish {

/// One library in the loader's answer.
struct LoadedLibrary {
    std::string soname; ///< the name asked for, e.g. "libQt6Core.so.6"
    std::string path;   ///< where the loader found it; empty when not found
};

/// Parses the loader's list output (the ldd form: "name => path (address)",
/// "path (address)" for the loader itself, "name => not found"). The kernel's
/// virtual library has no file and is left out.
std::vector<LoadedLibrary> ParseLoaderList(std::string_view text);

/// The program interpreter an ELF file names (its PT_INTERP), e.g.
/// "/lib64/ld-linux-x86-64.so.2"; empty when the file is no 64-bit ELF
/// program with one.
std::string ElfInterpreter(const std::string& path);

/// Every library `file` needs, directly or not, as `loader` resolves them
/// for a clean start (LD_LIBRARY_PATH and LD_PRELOAD of this process are not
/// passed on). Nothing when the loader cannot be run or refuses the file.
std::optional<std::vector<LoadedLibrary>> ListLibraries(const std::string& loader,
                                                        const std::string& file);

} // namespace publish
