#pragma once
// Test double for kit::Messages: records every text and answers questions
// from a script (No once the script runs out).

#include "kit/core/Messages.h"

#include <deque>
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
    };

    void AnswerNext(bool yes) { answers_.push_back(yes); }

    void ShowOk(const std::string& text, kit::MessageIcon icon,
                const std::string& caption) override {
        shown.push_back({text, icon, caption, false});
    }
    bool AskYesNo(const std::string& text, kit::MessageIcon icon,
                  const std::string& caption) override {
        shown.push_back({text, icon, caption, true});
        if (answers_.empty())
            return false;
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& s : shown)
            texts.push_back(s.text);
        return texts;
    }

    std::vector<Shown> shown;

private:
    std::deque<bool> answers_;
};

} // namespace testing_support
