#pragma once
// The copyright and licence notices that must travel with the libraries a
// medium's runtime copies: for every copied file the package it came from
// (the package manager's own file lists say), and that package's copyright
// file, plus the suite's own licence and its list of components.
//
// On the medium:
//   runtime/LICENSE, runtime/THIRD-PARTY    the suite's licence and components
//   runtime/licences/<package>.copyright    one for every package a copied file comes from

#include "publish/bundle/RuntimeBundle.h"

#include <map>
#include <string>
#include <vector>

namespace publish {

/// Which installed package a file belongs to, from the file lists of dpkg.
class PackageFiles {
public:
    /// `infoFolder` holds the `<package>.list` files (/var/lib/dpkg/info).
    explicit PackageFiles(std::string infoFolder = "/var/lib/dpkg/info");
    /// The package that installed `path` (also when `path` is a link to it or
    /// lies in /lib for /usr/lib), or empty.
    std::string PackageOf(const std::string& path) const;

private:
    void Load() const;
    std::string infoFolder_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, std::string> owners_; ///< path -> package
};

/// Adds the notices to `plan`: each package's copyright file from
/// `docFolder/<package>/copyright`, and `suiteNotices` (LICENSE, THIRD-PARTY;
/// those not found are named in plan.missing). Copied files of no package
/// need no notice here: they are the suite's own.
void AddLicenceNotices(RuntimePlan& plan, const PackageFiles& packages,
                       const std::vector<std::string>& suiteNotices,
                       const std::string& docFolder = "/usr/share/doc");

} // namespace publish
