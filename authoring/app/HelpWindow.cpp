#include "authoring/app/HelpWindow.h"

#include "kit/QtText.h"
#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"

#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace authoring {

HelpWindow::HelpWindow(std::vector<std::string> helpFolders, QWidget* parent)
    : QWidget(parent, Qt::Window), folders_(std::move(helpFolders)) {
    setWindowTitle(QStringLiteral("Montarra Help"));
    setObjectName(QStringLiteral("MontarraHelp"));
    browser_ = new QTextBrowser(this);
    browser_->setAccessibleName(QStringLiteral("Help topic"));
    browser_->setOpenExternalLinks(true);
    QStringList searchPaths;
    for (const auto& folder : folders_)
        searchPaths << kit::FromNativePath(folder);
    browser_->setSearchPaths(searchPaths);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 520);
}

std::vector<std::string> HelpWindow::DefaultHelpFolders() {
    std::vector<std::string> folders;
    for (const auto& data : kit::ProgramDataFolders())
        folders.push_back(kit::JoinPath(data, "help"));
    return folders;
}

std::string HelpWindow::FindTopic(const std::string& topic) const {
    for (const auto& folder : folders_) {
        const std::string path = kit::ResolveOnDisk(kit::JoinPath(folder, topic));
        if (kit::IsRegularFile(path))
            return path;
    }
    return {};
}

bool HelpWindow::ShowTopic(const std::string& topic) {
    const std::string path = FindTopic(topic);
    if (path.empty())
        return false;
    browser_->setSource(QUrl::fromLocalFile(kit::FromNativePath(path)));
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace authoring
