// Text from shows and file names reaches message boxes and static texts; a
// name written as markup must appear as the characters it is, never as a
// heading with a live link.
#include "kit/DialogTemplate.h"
#include "kit/DialogUnits.h"
#include "kit/QtMessages.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const std::string kMarkupName =
    R"(<h2>Codec missing</h2><a href="http://127.0.0.1:9/">Download</a>.jpg)";

class PlainText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::TestApp(); }
};

struct SeenBox {
    bool seen = false;
    Qt::TextFormat boxFormat = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    bool opensLinks = true;
    QString labelText;
};

/// Runs `ask` and, once its box is up, notes how it shows its text and closes it.
SeenBox Watch(const std::function<void()>& ask) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seen.seen = true;
        seen.boxFormat = box->textFormat();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelFormat = label->textFormat();
            seen.opensLinks = label->openExternalLinks() && label->textFormat() != Qt::PlainText;
            seen.labelText = label->text();
        }
        box->reject();
    });
    poll.start();
    QTimer::singleShot(5000, [&] {
        if (QWidget* modal = QApplication::activeModalWidget())
            static_cast<QDialog*>(modal)->reject();
    });
    ask();
    return seen;
}

TEST_F(PlainText, EveryMessageBoxShowsItsTextAsWritten) {
    kit::QtMessages messages(nullptr, "Glimmora");
    const std::string text = kMarkupName + "\n\nThe picture cannot be shown.";
    const std::function<void()> asks[] = {
        [&] { messages.ShowOk(text, kit::MessageIcon::Error, {}); },
        [&] { messages.AskYesNo(text, kit::MessageIcon::Question, {}); },
        [&] { messages.AskOkCancel(text, kit::MessageIcon::Warning, {}); },
        [&] { messages.AskYesNoCancel(text, kit::MessageIcon::Question, {}); },
    };
    int i = 0;
    for (const auto& ask : asks) {
        const SeenBox seen = Watch(ask);
        ASSERT_TRUE(seen.seen) << "box " << i;
        EXPECT_EQ(seen.boxFormat, Qt::PlainText) << "box " << i;
        EXPECT_EQ(seen.labelFormat, Qt::PlainText) << "box " << i;
        EXPECT_FALSE(seen.opensLinks) << "box " << i;
        EXPECT_EQ(seen.labelText, QString::fromStdString(text)) << "box " << i;
        ++i;
    }
}

TEST_F(PlainText, StaticTextsOfDialogTablesShowNoMarkup) {
    QDialog dialog;
    const kit::ControlItem items[] = {
        {kit::ControlKind::Text, 1001, "Folder:", 4, 4, 60, 8},
        {kit::ControlKind::Text, 1002, "", 4, 16, 200, 24},
    };
    kit::DialogControls controls;
    controls.Build(&dialog, items, kit::DialogUnits());
    for (int id : {1001, 1002}) {
        auto* label = controls.Get<QLabel>(id);
        ASSERT_NE(label, nullptr) << id;
        // Later filled with a path or a name from the show.
        label->setText(QString::fromStdString(kMarkupName));
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << id;
    }
}

} // namespace
