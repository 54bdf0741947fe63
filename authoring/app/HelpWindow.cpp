#include "authoring/app/HelpWindow.h"

#include "kit/QtText.h"
#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace authoring {
namespace {

// A plain widget is a "filler" to a screen reader; the help is a window of its
// own and is announced and listed as one.
QAccessibleInterface* HelpWindowInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(HelpWindow::staticMetaObject.className()))
        if (auto* help = qobject_cast<HelpWindow*>(object))
            return new QAccessibleWidget(help, QAccessible::Window);
    return nullptr;
}

} // namespace

HelpWindow::HelpWindow(std::vector<std::string> helpFolders, QWidget* parent)
    : QWidget(parent, Qt::Window), folders_(std::move(helpFolders)) {
    static const bool accessible = [] {
        QAccessible::installFactory(HelpWindowInterface);
        return true;
    }();
    (void)accessible;
    setWindowTitle(QStringLiteral("Montarra Help"));
    setObjectName(QStringLiteral("MontarraHelp"));
    setAccessibleName(QStringLiteral("Montarra Help"));
    browser_ = new QTextBrowser(this);
    browser_->setAccessibleName(QStringLiteral("Help topic"));
    browser_->setOpenExternalLinks(true);
    QStringList searchPaths;
    for (const auto& folder : folders_)
        searchPaths << kit::FromNativePath(folder);
    browser_->setSearchPaths(searchPaths);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close_ = buttons->button(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(640, 520);
}

bool HelpWindow::event(QEvent* event) {
    // A modal dialog blocks every window that is not its own: the help joins
    // the dialog once the event that blocked it is over.
    if (event->type() == QEvent::WindowBlocked)
        QTimer::singleShot(0, this, &HelpWindow::JoinModalDialog);
    return QWidget::event(event);
}

void HelpWindow::JoinModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || !modal->windowHandle() || !windowHandle() || !isVisible())
        return;
    // Blocking is decided when a window is shown: shown again as the dialog's
    // own, the help can be read, scrolled and closed while the dialog waits,
    // and stays above it. The dialog going away leaves the help where it is.
    const QRect place = geometry();
    hide();
    windowHandle()->setTransientParent(modal->windowHandle());
    setGeometry(place);
    show();
    raise();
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
    JoinModalDialog();
    raise();
    activateWindow();
    return true;
}

} // namespace authoring
