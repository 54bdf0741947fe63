#include "authoring/core/ImageListFromFolder.h"

#include "authoring/core/ListPaths.h"
#include "kit/core/ShowPath.h"
#include "show/PlayList.h"

namespace authoring {

std::vector<std::string> ScanFolderPictures(const std::string& folder, bool withSubfolders) {
    show::PlayList scan;
    scan.AddFolder(folder, {}, withSubfolders);
    return scan.Entries().Lines();
}

bool SaveImageList(const std::vector<std::string>& pictures, const std::string& listPath,
                   kit::Messages& messages, std::string* error, bool ask) {
    const std::string listFolder = kit::FolderOf(listPath);
    show::PlayList list(&messages);
    for (const std::string& picture : pictures) {
        // Pictures outside the list's folder get ".." steps: a reader puts the
        // list's folder in front of every line, so a full path would break.
        const std::string relative = RelativeToFolder(picture, listFolder);
        if (!relative.empty())
            list.AddFile(relative);
    }
    list.SetListPath(listPath);
    // Only its own question names a link: a caller's question did not, so
    // then a link is refused.
    return list.SaveListFile(error, ask, ask);
}

} // namespace authoring
