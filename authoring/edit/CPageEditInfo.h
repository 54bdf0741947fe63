#pragma once
// "Info Texts" (dialog 246): the info text of each picture.

#include "authoring/edit/CEditPage.h"

class QPlainTextEdit;

namespace authoring {

class CPageEditInfo final : public CEditPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 246;
    static constexpr int kInfoTextId = 1077;

    CPageEditInfo(EditShowSession& session, AuthoringServices& services, QWidget* parent = nullptr);

    void StorePending() override;
    QPlainTextEdit* infoEdit() const { return info_; }

protected:
    void LoadFields(const std::string& line) override;

private:
    QPlainTextEdit* info_;
    /// The text as loaded: a field left as it was keeps the entry's bytes.
    QString loaded_;
    bool edited_ = false;
};

} // namespace authoring
