/*
 * Turns the typed text into an existing folder or a message to show, testing the text first so
 * that nothing is created on disk for an empty, relative or root entry.
 */
#include "authoring/core/ProjectFolderCheck.h"

#include "authoring/core/WizardStrings.h"
#include "kit/core/ShowPath.h"

#include <filesystem>
#include <system_error>

namespace authoring {

ProjectFolderResult CheckProjectFolder(const std::string& text) {
    ProjectFolderResult result;
    if (text.empty()) {
        result.messageId = wizard_string::kInvalidProjectPath;
        result.clearField = true;
        return result;
    }
    if (!kit::IsSeparator(text.front())) {
        result.messageId = wizard_string::kInvalidProjectPath;
        return result;
    }
    std::string folder = text;
    // Text made only of separators, such as "///", ends up empty here, which is how the root is
    // recognised below.
    while (!folder.empty() && kit::IsSeparator(folder.back()))
        folder.pop_back();
    if (folder.empty()) {
        result.messageId = wizard_string::kRootNotAllowed;
        result.clearField = true;
        return result;
    }

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The disk decides, because create_directories also returns false for a folder that was
    // already there.
    if (!kit::IsDirectory(folder)) {
        // Next must not just do nothing: say which folder failed and why.
        result.messageId = wizard_string::kInvalidProjectPath;
        result.detail = folder + (error ? "\n" + error.message() : std::string());
        return result;
    }
    result.accepted = true;
    result.folder = folder;
    return result;
}

} // namespace authoring
