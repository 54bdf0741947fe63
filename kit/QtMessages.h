#pragma once
// Message boxes for the real programs.

#include "kit/core/Messages.h"

class QWidget;

namespace kit {

class QtMessages final : public Messages {
public:
    /// `caption` is used when a call gives none (the program's name).
    explicit QtMessages(QWidget* parent = nullptr, std::string caption = {});
    void setParent(QWidget* parent) { parent_ = parent; }

    void ShowOk(const std::string& text, MessageIcon icon, const std::string& caption) override;
    bool AskYesNo(const std::string& text, MessageIcon icon, const std::string& caption) override;
    bool AskOkCancel(const std::string& text, MessageIcon icon,
                     const std::string& caption) override;
    Answer AskYesNoCancel(const std::string& text, MessageIcon icon,
                          const std::string& caption) override;
    bool AskYesNoDefaultNo(const std::string& text, MessageIcon icon,
                           const std::string& caption) override;
    bool AskReplaceOrCancel(const std::string& text, MessageIcon icon,
                            const std::string& caption) override;
    int ShowWithChoices(const std::string& text, MessageIcon icon,
                        const std::vector<std::string>& choices,
                        const std::string& caption) override;

private:
    QWidget* parent_;
    std::string defaultCaption_;
};

} // namespace kit
