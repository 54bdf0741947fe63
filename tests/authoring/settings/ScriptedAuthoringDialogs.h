/*
 * A chooser call ends up as one entry in calls and takes the front answer from the queue of its
 * kind, so a test fills the queues before the click and reads calls after it. Open and save share
 * the files queue, in the order the choosers run. With an empty queue the file choosers give an
 * empty path and the others nullopt.
 */
#pragma once
// Test double for the authoring program's choosers: records every call and
// answers from what the test put in beforehand (Cancel when nothing).

#include "authoring/shared/AuthoringServices.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedAuthoringDialogs final : public authoring::AuthoringDialogs {
public:
    struct Call {
        std::string kind; ///< "open", "save", "folder", "color", "password"
        std::string filter;
        std::string start; ///< start folder, proposed path or current password
        std::string caption;
        std::string label;
        std::uint32_t color = 0;
    };

    std::deque<std::string> files;                   ///< open and save answers; "" is Cancel
    std::deque<std::optional<std::string>> folders;  ///< folder answers
    std::deque<std::optional<std::uint32_t>> colors; ///< colour answers
    std::deque<std::optional<std::string>> passwords;
    std::vector<Call> calls;

    std::string ChooseOpenFile(QWidget*, const std::string& filter,
                               const std::string& startFolder) override {
        calls.push_back({"open", filter, startFolder, {}, {}, 0});
        return Next(files).value_or(std::string());
    }
    std::string ChooseSaveFile(QWidget*, const std::string& filter, const std::string& proposedPath,
                               const std::string&) override {
        calls.push_back({"save", filter, proposedPath, {}, {}, 0});
        return Next(files).value_or(std::string());
    }
    std::optional<std::string> ChooseFolder(QWidget*, const std::string& initialFolder,
                                            const std::string& caption,
                                            const std::string& labelText) override {
        calls.push_back({"folder", {}, initialFolder, caption, labelText, 0});
        // The optional is nested here: the outer one is empty when nothing is queued, the inner
        // one when the test queued a Cancel. Both come out as nullopt.
        return Next(folders).value_or(std::nullopt);
    }
    std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t initial) override {
        calls.push_back({"color", {}, {}, {}, {}, initial});
        return Next(colors).value_or(std::nullopt);
    }
    std::optional<std::string> AskPassword(QWidget* parent) override {
        // Recorded as a "password" call with an empty start, since there is no current password to
        // show.
        return EditPassword(parent, {});
    }
    std::optional<std::string> EditPassword(QWidget*, const std::string& current) override {
        calls.push_back({"password", {}, current, {}, {}, 0});
        return Next(passwords).value_or(std::nullopt);
    }

private:
    template <typename T> static std::optional<T> Next(std::deque<T>& answers) {
        if (answers.empty())
            return std::nullopt;
        // Copied out first, because pop_front destroys the element that front refers to.
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace testing_support
