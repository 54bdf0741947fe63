/*
 * Gets a show ready to be edited through an image list. PrepareEditShow leaves a writable list
 * show as it is; otherwise it asks, and for a picture or folder show it writes a list, points the
 * record at it and rewrites the settings file. The other functions work out folders and paths from
 * the same record, so their answers change once the record has been switched.
 */
#include "authoring/core/EditShowOpening.h"

#include "authoring/core/ImageListFromFolder.h"
#include "authoring/core/ListPaths.h"
#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/ShowConstants.h"

#include <unistd.h>

namespace authoring {
namespace {

constexpr int kConvertQuestion = 101;
constexpr const char* kListExistsQuestion =
    "The image list \"%s\" already exists.\n\n"
    "Yes: edit the existing list, with its texts and sounds.\n"
    "No: replace it with a new list of the show's pictures (the old one is kept as .bak).\n"
    "Cancel: leave the show as it is.";

// Looks at the file name alone, so a dot in a folder name does not count. "a.b.txt" gives "txt"; a
// name without a dot gives an empty string.
std::string ExtensionOf(const std::string& path) {
    const std::string name = kit::FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

} // namespace

std::string ShowFolderOf(const show::CShowParam& settings) {
    if (!settings.showFolder.empty())
        return settings.showFolder;
    // A relative source says nothing about where the show lies, so the result is empty, and
    // PrepareEditShow then refuses to convert.
    if (!kit::IsAbsolutePath(settings.imageInfo))
        return {};
    return settings.imageInfoType == show::kSourceFolder ? settings.imageInfo
                                                         : kit::FolderOf(settings.imageInfo);
}

std::string SourcePathOf(const show::CShowParam& settings) {
    const std::string& info = settings.imageInfo;
    if (kit::IsAbsolutePath(info))
        return kit::ResolveOnDisk(info);
    std::string_view rest(info);
    if (kit::StartsWith(rest, "./") || kit::StartsWith(rest, ".\\"))
        rest.remove_prefix(2);
    const std::string folder = ShowFolderOf(settings);
    // With the folder "/shows/a", "./pics" leads to "/shows/a/pics", while a bare "./" leaves
    // nothing after the prefix and means the folder itself.
    return kit::ResolveOnDisk(rest.empty() ? folder : kit::JoinPath(folder, rest));
}

bool CanEditListDirectly(const show::CShowParam& settings) {
    if (!settings.loaded || settings.imageInfoType != show::kSourceList ||
        settings.imageInfo.empty())
        return false;
    const std::string list = SourcePathOf(settings);
    return kit::AsciiUpper(ExtensionOf(list)) == "TXT" && kit::IsRegularFile(list) &&
           ::access(list.c_str(), W_OK) == 0;
}

std::string ListPathForSheet(const show::CShowParam& settings) {
    // A list outside the show folder is edited where it is, by its full path.
    return CutFolder(SourcePathOf(settings), ShowFolderOf(settings));
}

std::optional<EditShowPreparation> PrepareEditShow(show::CShowParam& settings,
                                                   kit::Messages& messages, std::string* error) {
    EditShowPreparation prepared;
    prepared.showFolder = ShowFolderOf(settings);
    if (!CanEditListDirectly(settings)) {
        const std::string question =
            kit::StringTable(kit::Program::Montarra).Text(kConvertQuestion);
        if (!messages.AskYesNo(question, kit::MessageIcon::Question))
            return std::nullopt;
        // A list show that cannot be edited directly skips this block after a Yes: it keeps its
        // list, and `converted` stays false.
        if (settings.imageInfoType == show::kSourcePicture ||
            settings.imageInfoType == show::kSourceFolder) {
            if (prepared.showFolder.empty()) {
                if (error)
                    *error = "the show has no folder to put its image list in";
                return std::nullopt;
            }
            // A list made on Windows may be spelt "showlist.txt": that is the
            // same list, not room for a second one.
            const std::string listPath =
                kit::ResolveOnDisk(kit::JoinPath(prepared.showFolder, kConvertedListName));
            // No stands for "write a new list", so it also serves when there is no list yet and
            // nothing to ask. Yes skips the writing and takes over the list that is there.
            kit::Answer answer = kit::Answer::No;
            if (kit::PathExists(listPath)) {
                // The list there may hold the author's texts and sounds.
                answer = messages.AskYesNoCancel(kit::Printf(kListExistsQuestion, listPath.c_str()),
                                                 kit::MessageIcon::Question);
                if (answer == kit::Answer::Cancel)
                    return std::nullopt;
            }
            if (answer == kit::Answer::No) {
                // The source has to be read before `imageInfo` is replaced below. The record is
                // untouched until the list is written, so a failure here leaves the show as it
                // was.
                const std::string source = SourcePathOf(settings);
                const std::vector<std::string> pictures =
                    settings.imageInfoType == show::kSourcePicture
                        ? std::vector<std::string>{source}
                        : ScanFolderPictures(source, settings.recursiv != 0);
                if (!SaveImageList(pictures, listPath, messages, error, false))
                    return std::nullopt;
            }
            settings.imageInfoType = show::kSourceList;
            settings.imageInfo = listPath;
            // Stays set when the settings file cannot be written. That does not fail the
            // preparation, as the list is in place, and `settingsWritten` tells the caller.
            settings.modified = true;
            prepared.converted = true;
            // A show never saved has no settings file yet; Save As writes it later.
            if (!settings.settingsFileName.empty() &&
                settings.WriteFile(settings.settingsFileName)) {
                settings.modified = false;
                prepared.settingsWritten = true;
            }
        }
    }
    prepared.listPath = ListPathForSheet(settings);
    return prepared;
}

} // namespace authoring
