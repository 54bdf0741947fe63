#pragma once
// The authoring program's help: one window that shows the HTML topics shipped
// in the help folder of the program's data folders and follows their links.

#include <QWidget>

#include <string>
#include <vector>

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

    /// <data folder>/help for each of the program's data folders.
    static std::vector<std::string> DefaultHelpFolders();

private:
    std::vector<std::string> folders_;
    QTextBrowser* browser_;
};

} // namespace authoring
