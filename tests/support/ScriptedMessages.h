#pragma once
// Test double for kit::Messages: records every text and answers questions
// from a script (No once the script runs out).

#include "kit/core/Messages.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedMessages final : public kit::Messages {
public:
    struct Shown {
        std::string text;
        kit::MessageIcon icon;
        std::string caption;
        bool question;
        bool cancellable; ///< asked with Yes/No/Cancel
    };

    void AnswerNext(bool yes) { answers_.push_back(yes ? kit::Answer::Yes : kit::Answer::No); }
    /// The next question's answer; Cancel given to a Yes/No question counts as No.
    void AnswerNext(kit::Answer answer) { answers_.push_back(answer); }

    void ShowOk(const std::string& text, kit::MessageIcon icon,
                const std::string& caption) override {
        shown.push_back({text, icon, caption, false, false});
        if (onShow)
            onShow();
    }
    bool AskYesNo(const std::string& text, kit::MessageIcon icon,
                  const std::string& caption) override {
        shown.push_back({text, icon, caption, true, false});
        return Next() == kit::Answer::Yes;
    }
    kit::Answer AskYesNoCancel(const std::string& text, kit::MessageIcon icon,
                               const std::string& caption) override {
        shown.push_back({text, icon, caption, true, true});
        return Next();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& s : shown)
            texts.push_back(s.text);
        return texts;
    }

    std::vector<Shown> shown;
    /// Runs while a message is up, as the user would be looking at it.
    std::function<void()> onShow;

private:
    kit::Answer Next() {
        if (answers_.empty())
            return kit::Answer::No;
        const kit::Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<kit::Answer> answers_;
};

} // namespace testing_support
