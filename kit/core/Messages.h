#pragma once
// The one way core code asks the user something or tells them something. The
// core never opens a window itself; programs pass a Qt implementation, tests a
// scripted one.

#include <cstdio>
#include <string>
#include <vector>

namespace kit {

enum class MessageIcon { None, Information, Warning, Error, Question };

/// The answer to a question that can also be cancelled.
enum class Answer { Yes, No, Cancel };

class Messages {
public:
    virtual ~Messages();
    /// A message box with an OK button. Text is 8-bit show text or UTF-8.
    virtual void ShowOk(const std::string& text, MessageIcon icon,
                        const std::string& caption = {}) = 0;
    /// A Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& text, MessageIcon icon = MessageIcon::Question,
                          const std::string& caption = {}) = 0;
    /// An OK/Cancel question; true for OK. Doubles that only script Yes/No
    /// answer it like a Yes/No question.
    virtual bool AskOkCancel(const std::string& text, MessageIcon icon = MessageIcon::Question,
                             const std::string& caption = {}) {
        return AskYesNo(text, icon, caption);
    }
    /// A Yes/No/Cancel question: Escape and the window's close button are
    /// Cancel. Doubles that only script Yes/No answer it like a Yes/No question.
    virtual Answer AskYesNoCancel(const std::string& text, MessageIcon icon = MessageIcon::Question,
                                  const std::string& caption = {}) {
        return AskYesNo(text, icon, caption) ? Answer::Yes : Answer::No;
    }
    /// A Yes/No question where No is the default button and Escape, and the
    /// text (file names from a show) is shown as plain text. Doubles that
    /// only script Yes/No answer it like a Yes/No question.
    virtual bool AskYesNoDefaultNo(const std::string& text, MessageIcon icon = MessageIcon::Warning,
                                   const std::string& caption = {}) {
        return AskYesNo(text, icon, caption);
    }
    /// "Replace" or "Cancel" before a file the user made is replaced: Cancel
    /// is the default button and Escape, the text is shown as plain text.
    /// Doubles that only script Yes/No answer it like a Yes/No question.
    virtual bool AskReplaceOrCancel(const std::string& text,
                                    MessageIcon icon = MessageIcon::Warning,
                                    const std::string& caption = {}) {
        return AskYesNo(text, icon, caption);
    }

    /// A message that offers what to do next: a button for each of `choices`
    /// ("Open folder", "Play") and Close. The index of the choice pressed;
    /// -1 for Close, Escape or the window's close button. Doubles that only
    /// script messages show the text and answer -1.
    virtual int ShowWithChoices(const std::string& text, MessageIcon icon,
                                const std::vector<std::string>& choices,
                                const std::string& caption = {}) {
        (void)choices;
        ShowOk(text, icon, caption);
        return -1;
    }
};

/// Swallows every message and answers No; for callers that must stay silent.
class SilentMessages final : public Messages {
public:
    void ShowOk(const std::string&, MessageIcon, const std::string&) override {}
    bool AskYesNo(const std::string&, MessageIcon, const std::string&) override { return false; }
};

/// printf into a std::string. The format is always one of our own texts.
template <typename... Args> std::string Printf(const char* format, Args... args) {
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0)
        return {};
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<size_t>(size));
    return out;
}

} // namespace kit
