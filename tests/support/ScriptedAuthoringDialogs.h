/*
 * Stands in for the real choosers without opening a window: each override appends a Call
 * describing its request, then takes the front entry of the matching answer queue. Open and save
 * requests draw on one queue, so a test must queue those answers in the order the code under test
 * will ask for them. Queues and log are public; a test fills the queues before acting and reads
 * the log afterwards, whole or through CallsOf and StartsOf.
 */
#pragma once
// Test double for the authoring program's choosers: answers from what the test
// queued beforehand (Cancel once a queue runs out) and records every call.

#include "authoring/shared/AuthoringServices.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedAuthoringDialogs final : public authoring::AuthoringDialogs {
public:
    enum class Chooser { Open, Save, Folder, Color, Password };
    struct Call {
        Chooser chooser;
        std::string filter;
        std::string start; ///< start folder, proposed path or current password
        std::string defaultExtension;
        std::string caption;
        std::string label;
        // Set from the initial colour of a Color call; the other choosers record 0.
        std::uint32_t color = 0;
    };

    std::deque<std::string> files; ///< open and save answers, in order; "" is Cancel
    // In these three queues a std::nullopt entry scripts a Cancel in the middle of a sequence.
    std::deque<std::optional<std::string>> folders;
    std::deque<std::optional<std::uint32_t>> colors;
    std::deque<std::optional<std::string>> passwords;
    std::vector<Call> calls;

    std::vector<Call> CallsOf(Chooser chooser) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.chooser == chooser)
                found.push_back(call);
        return found;
    }
    /// What each call of `chooser` started from, in order.
    std::vector<std::string> StartsOf(Chooser chooser) const {
        std::vector<std::string> starts;
        for (const Call& call : CallsOf(chooser))
            starts.push_back(call.start);
        return starts;
    }

    std::string ChooseOpenFile(QWidget*, const std::string& filter,
                               const std::string& startFolder) override {
        // The braces fill Call by position, so reordering its fields would silently mix up the
        // strings recorded here.
        calls.push_back({Chooser::Open, filter, startFolder, {}, {}, {}, 0});
        return Next(files).value_or(std::string());
    }
    std::string ChooseSaveFile(QWidget*, const std::string& filter, const std::string& proposedPath,
                               const std::string& defaultExtension) override {
        calls.push_back({Chooser::Save, filter, proposedPath, defaultExtension, {}, {}, 0});
        return Next(files).value_or(std::string());
    }
    std::optional<std::string> ChooseFolder(QWidget*, const std::string& initialFolder,
                                            const std::string& caption,
                                            const std::string& labelText) override {
        calls.push_back({Chooser::Folder, {}, initialFolder, {}, caption, labelText, 0});
        // Next wraps the queued optional in another one; value_or flattens it, so a used-up queue
        // and a queued Cancel look the same to the caller.
        return Next(folders).value_or(std::nullopt);
    }
    std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t initial) override {
        calls.push_back({Chooser::Color, {}, {}, {}, {}, {}, initial});
        return Next(colors).value_or(std::nullopt);
    }
    std::optional<std::string> AskPassword(QWidget* parent) override {
        // Logged once, by EditPassword, as a Password call with an empty start.
        return EditPassword(parent, {});
    }
    std::optional<std::string> EditPassword(QWidget*, const std::string& current) override {
        calls.push_back({Chooser::Password, {}, current, {}, {}, {}, 0});
        return Next(passwords).value_or(std::nullopt);
    }

private:
    template <typename T> static std::optional<T> Next(std::deque<T>& answers) {
        if (answers.empty())
            return std::nullopt;
        // Copied before pop_front, which destroys the element.
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace testing_support
