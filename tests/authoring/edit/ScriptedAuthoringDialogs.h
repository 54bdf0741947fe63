/*
 * The choosers that keep a record do so before they answer, so a request can be inspected even
 * when it ended in Cancel. A test fills the public queues first, runs the code that asks, then
 * reads the recorded requests. The queues share one helper and differ in what stands for Cancel:
 * an empty string for files, no value for folders and passwords.
 */
#pragma once
// Test double for the authoring program's choosers: each answers from its
// own queue (Cancel once the queue runs out) and records what it was asked.

#include "authoring/shared/AuthoringServices.h"

#include <deque>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedAuthoringDialogs final : public authoring::AuthoringDialogs {
public:
    struct FileRequest {
        std::string filter;
        std::string start; ///< start folder or proposed path
        std::string defaultExtension;
    };

    std::deque<std::string> openFiles;
    std::deque<std::string> saveFiles;
    // Optional elements let a test place a cancel between two answers. In the file queues an empty
    // string does the same.
    std::deque<std::optional<std::string>> folders;
    std::deque<std::optional<std::string>> passwords;

    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::vector<std::string> folderStarts;
    int passwordRequests = 0;

    std::string ChooseOpenFile(QWidget*, const std::string& filter,
                               const std::string& startFolder) override {
        // Opening has no default extension, so that field stays empty in the record.
        openRequests.push_back({filter, startFolder, {}});
        return Take(openFiles, std::string());
    }
    std::string ChooseSaveFile(QWidget*, const std::string& filter, const std::string& proposedPath,
                               const std::string& defaultExtension) override {
        saveRequests.push_back({filter, proposedPath, defaultExtension});
        return Take(saveFiles, std::string());
    }
    std::optional<std::string> ChooseFolder(QWidget*, const std::string& initialFolder,
                                            const std::string&, const std::string&) override {
        folderStarts.push_back(initialFolder);
        return Take(folders, std::optional<std::string>());
    }
    // Has no queue and no record: every request counts as cancelled.
    std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t) override {
        return std::nullopt;
    }
    std::optional<std::string> AskPassword(QWidget*) override {
        ++passwordRequests;
        return Take(passwords, std::optional<std::string>());
    }

private:
    // Answers leave in the order they were queued. With one folder queued, the first call returns
    // it and the second returns none.
    template <typename T> static T Take(std::deque<T>& queue, T none) {
        if (queue.empty())
            return none;
        // Copied before the pop, which destroys the element that front refers to.
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace testing_support
