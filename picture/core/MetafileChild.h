#pragma once
// Metafiles are drawn by libraries we cannot change, so they are drawn in a
// child process (glimm-metafile) that a time limit and its own memory limit
// stop: a hostile picture costs that picture, never the show.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace picture {

/// How long one metafile may take before its child is stopped.
inline constexpr int kMetafileTimeoutMs = 10000;

/// Where glimm-metafile is for a program in `programFolder`: beside it
/// (build tree, CD copy), else in lib/glimmora of an installed tree. Empty
/// when absent.
std::string MetafileHelperPathFor(const std::string& programFolder);
/// MetafileHelperPathFor the running program.
std::string MetafileHelperPath();

/// Runs the helper on one metafile ("wmf" or "emf", drawn at `width` x
/// `height`) and collects what it writes. False when it is missing, fails,
/// is stopped by a limit or takes longer than `timeoutMs`.
bool RunMetafileHelper(std::string_view kind, int width, int height, const std::uint8_t* bytes,
                       std::size_t count, std::string& output);

/// The same with a given helper program and time limit.
bool RunMetafileHelper(const std::string& helper, std::string_view kind, int width, int height,
                       const std::uint8_t* bytes, std::size_t count, std::string& output,
                       int timeoutMs);

} // namespace picture
