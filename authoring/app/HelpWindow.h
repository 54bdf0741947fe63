#pragma once
// The authoring program's help: one window that shows the HTML topics shipped
// in the help folder of the program's data folders and follows their links.
// It belongs to the main window (it closes with it and sits above it) but
// stays usable while a modal dialog is open, since dialogs send people to it.

#include <QWidget>

#include <string>
#include <vector>

class QPushButton;
class QTextBrowser;

namespace authoring {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(std::vector<std::string> helpFolders, QWidget* parent = nullptr);

    /// Shows `topic` ("index.htm", "montarra.htm", ...); false when no folder has it.
    bool ShowTopic(const std::string& topic);
    /// The file a topic is read from; empty when there is none.
    std::string FindTopic(const std::string& topic) const;
    QTextBrowser* browser() const { return browser_; }
    QPushButton* closeButton() const { return close_; }

    /// <data folder>/help for each of the program's data folders.
    static std::vector<std::string> DefaultHelpFolders();

protected:
    bool event(QEvent* event) override;

private:
    /// Becomes a window of the open modal dialog, so that it is not blocked.
    void JoinModalDialog();

    std::vector<std::string> folders_;
    QTextBrowser* browser_;
    QPushButton* close_;
};

} // namespace authoring
