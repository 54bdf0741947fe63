#pragma once
// A folder that is written as a whole: its files go into a private folder
// beside the target (".NAME.part-XXXXXX", the owner's alone), which takes the
// target's name only once it is complete. A failure or a cancel removes it;
// a kill that allows no removal leaves it, and the next run into the same
// target removes it then.

#include <string>

namespace show {

class WorkFolder {
public:
    /// The folder to make, an absolute path.
    explicit WorkFolder(std::string target);
    /// Removes the work folder unless Finish gave it the target's name.
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    /// Removes the work folders that earlier runs into the same target left:
    /// only folders of exactly our name pattern, owned by this user and held
    /// by no running writer; links inside are removed, never followed.
    /// Returns how many were removed.
    static int RemoveLeftOvers(const std::string& target);

    /// Makes the work folder (mode 0700), held against removal by other runs
    /// for as long as this object lives.
    bool Create(std::string* error = nullptr);
    /// The work folder; empty before Create.
    const std::string& Path() const { return path_; }
    /// Makes the folder `name` inside the work folder (`name` may hold
    /// slashes; every step is made), the owner's alone as the work folder is.
    bool MakeFolder(const std::string& name, std::string* error = nullptr);
    /// Opens the finished folder and its files to whoever the umask allows
    /// and gives it the target's name; an empty folder there is replaced,
    /// anything else refuses.
    bool Finish(std::string* error = nullptr);
    /// Removes the work folder and everything in it, following no link.
    void Remove();

private:
    std::string target_;
    std::string path_;
    int lock_ = -1;
    bool finished_ = false;
};

} // namespace show
