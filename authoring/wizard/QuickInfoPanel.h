#pragma once
// "Quick Info": a modeless panel at the right edge of the desktop that shows
// the wizard's help text, with headings and bold words.

#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

namespace authoring {

class QuickInfoPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDialogId = 203;
    static constexpr int kClosedCommand = 1127;

    /// `dataFolders`: where the program keeps its data files, in order.
    QuickInfoPanel(std::vector<std::string> dataFolders, QWidget* parent);

    /// (Re)reads `name`, relative to the data folders, and repaints.
    void ShowFile(const std::string& name);
    /// The lines being shown; one line naming the file when it could not be read.
    const std::vector<std::string>& Lines() const { return lines_; }
    bool FileFound() const { return found_; }

signals:
    /// The user closed the panel; the wizard lets it go.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<std::string> dataFolders_;
    std::vector<std::string> lines_;
    bool found_ = false;
    QFont plain_;
    QFont bold_;
    QFont heading1_;
    QFont heading2_;
};

} // namespace authoring
