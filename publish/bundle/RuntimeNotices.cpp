/*
 * Traces each file of a runtime plan back to the dpkg package that installed it and appends the
 * matching notices to the same plan. The first lookup reads the package lists into a map from path
 * to package, and later lookups reuse it. The notices become ordinary plan entries, so the plan's
 * file list has to be filled before they are added. A notice that is not on disk is named among
 * the plan's missing parts and does not stop the work.
 */
#include "publish/bundle/RuntimeNotices.h"

#include "kit/core/ShowPath.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace publish {
namespace {

bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// An unreadable size counts as 0, so the file stays in the plan and only the total comes out
// smaller.
std::uint64_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

// The names a file may be listed under: as found, its target, and with or
// without the /usr that merged systems put before /lib.
std::vector<std::string> ListedNames(const std::string& path) {
    std::vector<std::string> names = {path};
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    if (!error && target.string() != path)
        names.push_back(target.string());
    // The count is fixed before the loop so that the names added below are not expanded in turn.
    // "/usr/lib/a.so" adds "/lib/a.so", and "/lib/a.so" adds "/usr/lib/a.so".
    const std::size_t count = names.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This refers into the vector that push_back may reallocate, so it must not be used after
        // a name is added.
        const std::string& name = names[i];
        if (name.rfind("/usr/", 0) == 0)
            names.push_back(name.substr(4));
        else if (name.rfind("/lib", 0) == 0 || name.rfind("/bin/", 0) == 0)
            names.push_back("/usr" + name);
    }
    return names;
}

} // namespace

PackageFiles::PackageFiles(std::string infoFolder) : infoFolder_(std::move(infoFolder)) {}

// The flag is set before reading, so a folder that cannot be opened is not tried again: the map
// stays empty and no path finds an owner.
void PackageFiles::Load() const {
    loaded_ = true;
    std::error_code error;
    for (fs::directory_iterator it(infoFolder_, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& file = it->path();
        if (file.extension() != ".list")
            continue;
        std::string package = file.stem().string();
        package = package.substr(0, package.find(':')); // "libfoo1:amd64"
        std::ifstream in(file);
        // Many packages list the same folders; emplace keeps the first owner met and ignores the
        // later ones.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line != "/.")
                owners_.emplace(line, package);
    }
}

std::string PackageFiles::PackageOf(const std::string& path) const {
    if (!loaded_)
        Load();
    for (const std::string& name : ListedNames(path)) {
        const auto found = owners_.find(name);
        if (found != owners_.end())
            return found->second;
    }
    return {};
}

void AddLicenceNotices(RuntimePlan& plan, const PackageFiles& packages,
                       const std::vector<std::string>& suiteNotices, const std::string& docFolder) {
    const std::string runtime = kRuntimeFolderName;
    // A set, because many libraries can come from one package, whose notice is wanted once.
    std::set<std::string> owners;
    for (const RuntimeFile& file : plan.files) {
        const std::string package = packages.PackageOf(file.source);
        if (!package.empty())
            owners.insert(package);
    }
    std::vector<RuntimeFile> notices;
    for (const std::string& package : owners) {
        const std::string copyright = kit::JoinPath(kit::JoinPath(docFolder, package), "copyright");
        if (IsFile(copyright))
            notices.push_back({copyright, runtime + "/licences/" + package + ".copyright", "",
                               false, FileSize(copyright)});
        else
            plan.missing.push_back("the copyright file of " + package);
    }
    for (const std::string& notice : suiteNotices) {
        if (IsFile(notice))
            notices.push_back(
                {notice, runtime + "/" + kit::FileNameOf(notice), "", false, FileSize(notice)});
        else
            plan.missing.push_back(kit::FileNameOf(notice));
    }
    // The size is added before the entry is moved away, and the total has to grow with the list to
    // match it.
    for (RuntimeFile& notice : notices) {
        plan.totalBytes += notice.bytes;
        plan.files.push_back(std::move(notice));
    }
}

} // namespace publish
