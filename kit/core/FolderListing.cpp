/*
 * Reads a directory in whatever order the system returns it, classifies the entries and sorts them
 * by name at the end. Plain files are never stat'ed, so both folder flags stay false for them.
 */
#include "kit/core/FolderListing.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace kit {

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    // An empty folder means the current directory, which matches JoinPath returning the bare name
    // for an empty folder below.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                            &::closedir);
    if (!dir)
        return entries;
    while (const dirent* raw = ::readdir(dir.get())) {
        const std::string_view name(raw->d_name);
        if (name == "." || name == "..")
            continue;
        FolderEntry entry;
        entry.name = std::string(name);
        // Only folders and entries of unknown type need a stat call; plain files
        // are the bulk of a picture folder and are decided by d_type alone.
        if (raw->d_type == DT_DIR || raw->d_type == DT_UNKNOWN || raw->d_type == DT_LNK) {
            const std::string full = JoinPath(folder, name);
            struct stat st {};
            // lstat does not follow links, so a linked folder reaches the second branch and gets
            // isFolder but never scannableFolder. An entry whose lstat fails is still listed, with
            // both flags false.
            if (::lstat(full.c_str(), &st) == 0) {
                if (S_ISDIR(st.st_mode)) {
                    entry.isFolder = true;
                    entry.scannableFolder = (st.st_mode & S_IWUSR) && name[0] != '.';
                } else if (S_ISLNK(st.st_mode)) {
                    struct stat target {};
                    entry.isFolder = ::stat(full.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
                }
            }
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return LessIgnoreCase(a.name, b.name);
    });
    return entries;
}

} // namespace kit
