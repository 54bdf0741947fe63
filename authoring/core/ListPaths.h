#pragma once
// Where a file lies relative to an image list's folder. Lists made on Windows
// spell folders in any letter case, so "inside the folder" ignores case; the
// path that is kept always has the file's own spelling.

#include <string>
#include <string_view>

namespace authoring {

/// True when `path` is `folder` itself or lies below it, comparing ASCII
/// letters without case. A trailing separator on `folder` does not matter.
bool IsInsideFolder(std::string_view path, std::string_view folder);

/// `path` without the leading `folder` and its separator; `path` unchanged
/// when it does not lie below the folder (see IsInsideFolder).
std::string CutFolder(std::string_view path, std::string_view folder);

/// `path` relative to `folder`, with ".." steps when it lies elsewhere, so
/// that folder + "/" + result names the same file. Both must be absolute
/// native paths; otherwise `path` comes back unchanged.
std::string RelativeToFolder(std::string_view path, std::string_view folder);

} // namespace authoring
