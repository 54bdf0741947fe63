/*
 * Stands in for the dialog service without opening windows. File and folder choosers draw on one
 * shared queue, so a test fills it in the order the requests will come, while colour and password
 * requests are always cancelled.
 */
#pragma once
// Choosers that answer from a script and record what they were asked.

#include "authoring/shared/AuthoringServices.h"

#include <deque>

namespace testing_support {

class ScriptedAuthoringDialogs final : public authoring::AuthoringDialogs {
public:
    std::deque<std::string> files; ///< answers to open and save dialogs, in order
    std::vector<std::string> filters;
    std::vector<std::string> proposed;

    std::string ChooseOpenFile(QWidget*, const std::string& filter, const std::string&) override {
        filters.push_back(filter);
        return Next();
    }
    std::string ChooseSaveFile(QWidget*, const std::string& filter, const std::string& proposal,
                               const std::string&) override {
        filters.push_back(filter);
        proposed.push_back(proposal);
        return Next();
    }
    // An empty answer becomes a cancelled choice: with "" and then "/x" queued, the first call
    // gives nullopt and the second "/x".
    std::optional<std::string> ChooseFolder(QWidget*, const std::string&, const std::string&,
                                            const std::string&) override {
        const std::string answer = Next();
        if (answer.empty())
            return std::nullopt;
        return answer;
    }
    std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t) override {
        return std::nullopt;
    }
    std::optional<std::string> AskPassword(QWidget*) override { return std::nullopt; }

private:
    // An exhausted queue answers with an empty string. The copy is taken before pop_front(), which
    // destroys the element.
    std::string Next() {
        if (files.empty())
            return {};
        std::string answer = files.front();
        files.pop_front();
        return answer;
    }
};

} // namespace testing_support
