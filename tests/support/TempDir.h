#pragma once
// A fresh folder per test, removed afterwards.

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    /// Absolute path of `relative` inside the folder.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    /// Writes `bytes` to `relative`, creating folders on the way; returns the full path.
    std::string Write(const std::string& relative, const std::string& bytes) const;
    std::string MakeFolder(const std::string& relative) const;

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);

/// Makes `path` the process's current directory: for tests that start a
/// program or a show from another folder than the show's (the suite itself
/// never changes it).
bool ChangeDirectory(const std::string& path);

} // namespace testing_support
