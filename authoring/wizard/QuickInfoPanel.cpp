/*
 * Shows a marked-up text file line by line in four Arial fonts on a pale yellow tool window.
 * ShowFile looks the file up in the data folders, fills lines_ and found_ and only asks for a
 * repaint. paintEvent later reads both, and parses markup only when found_ is true. Repaints
 * therefore never touch the disk, and a file changed on disk appears only after another ShowFile
 * call.
 */
#include "authoring/wizard/QuickInfoPanel.h"

#include "authoring/core/QuickInfoText.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace authoring {
namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 470;

// Sizes are pixels rather than points, so the text height does not follow the logical DPI of the
// screen.
QFont ArialFont(int pixelSize, bool bold) {
    QFont f("Arial");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

QuickInfoPanel::QuickInfoPanel(std::vector<std::string> dataFolders, QWidget* parent)
    : QWidget(parent, Qt::Tool), dataFolders_(std::move(dataFolders)), plain_(ArialFont(12, false)),
      bold_(ArialFont(12, true)), heading1_(ArialFont(16, true)), heading2_(ArialFont(14, true)) {
    setWindowTitle("Quick Info");
    setAccessibleName("Quick Info");
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 226));
    setPalette(p);
    setAutoFillBackground(true);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int desktopWidth = screen ? screen->geometry().width() : 1024;
    // On a screen 1920 pixels wide the left edge lands at 1920 - 380 = 1540; with no screen at all
    // it is 1024 - 380 = 644.
    setGeometry(desktopWidth - kWidth, 0, kWidth, kHeight);
}

void QuickInfoPanel::ShowFile(const std::string& name) {
    lines_.clear();
    found_ = false;
    // Folder order is precedence: the first folder where the file opens wins. An empty file that
    // opens still counts as found.
    for (const std::string& folder : dataFolders_) {
        const std::string path = kit::ResolveOnDisk(kit::JoinPath(folder, name));
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        lines_ = SplitInfoLines(bytes);
        found_ = true;
        break;
    }
    // However many folders were tried, the message names the path in the first one, or the bare
    // name when there are no folders.
    if (!found_) {
        const std::string tried =
            dataFolders_.empty() ? name : kit::JoinPath(dataFolders_.front(), name);
        lines_ = {MissingInfoFileLine(tried)};
    }
    update();
}

void QuickInfoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int plainHeight = QFontMetrics(plain_).height();
    int y = 2;
    for (const std::string& line : lines_) {
        // The missing-file line is ours, not the file's: no markup in it.
        const std::vector<InfoPiece> pieces =
            found_ ? ParseInfoLine(line) : std::vector<InfoPiece>{{line, InfoFont::Plain}};
        int x = 5;
        // Starting from the plain height keeps a line without pieces as tall as a line of plain
        // text; a larger heading font can only raise it.
        int lineHeight = plainHeight;
        for (const InfoPiece& piece : pieces) {
            const QFont& font = piece.font == InfoFont::Heading1   ? heading1_
                                : piece.font == InfoFont::Heading2 ? heading2_
                                : piece.font == InfoFont::Bold     ? bold_
                                                                   : plain_;
            const QFontMetrics metrics(font);
            const QString text = kit::FromShowText(piece.text);
            painter.setFont(font);
            // drawText takes the baseline, so adding the ascent puts the top of the piece at y.
            // Pieces follow each other to the right without wrapping.
            painter.drawText(x, y + metrics.ascent(), text);
            x += metrics.horizontalAdvance(text);
            lineHeight = std::max(lineHeight, metrics.height());
        }
        y += lineHeight;
    }
}

void QuickInfoPanel::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

} // namespace authoring
