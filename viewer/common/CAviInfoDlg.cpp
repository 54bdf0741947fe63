/*
 * Shows the facts of one video file as text painted straight onto a dialog, without child widgets.
 * RunInfoCommand asks for a file and passes its path to ShowForFile, which reads it into a
 * CAviInfo and runs the dialog modally. On each paint, Layout turns the facts and the measured
 * font into a list of positioned texts and lines, and paintEvent draws that list. Layout itself
 * touches no window, so it can be called with any text size.
 */
#include "viewer/common/CAviInfoDlg.h"

#include "kit/QtText.h"
#include "kit/core/ShowPath.h"

#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace common {
namespace {

constexpr int kLeft = 10;
constexpr int kLineRight = 580;
const QColor kBackground(255, 255, 240);

const char* const kEveryWindowsCodec[] = {
    "- Uncompressed",
    "- RLE; Microsoft RLE Codec",
    "- IV32; Indeo Codec R3.2 by Intel",
    "- CVID; Cinepak Codec Radius Inc.",
    "- CRAM; Microsoft Video 1",
};

// The format must take exactly one unsigned argument, since nothing checks it against the value.
QString Unsigned(const char* format, unsigned value) {
    return QString::asprintf(format, value);
}

} // namespace

// The facts are copied into the dialog, so repaints don't depend on the caller's object. The
// window goes to the top-left corner of the parent's screen, or of the primary screen without a
// parent.
CAviInfoDlg::CAviInfoDlg(const CAviInfo& info, QWidget* parent) : QDialog(parent), info_(info) {
    setWindowTitle(QStringLiteral("AVI Info"));
    setProperty("dialogId", kDialogId);
    resize(kWidth, kHeight);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    move(screen ? screen->geometry().topLeft() : QPoint(0, 0));
}

QFont CAviInfoDlg::DisplayFont() {
    QFont font(QStringLiteral("VERDANA"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

// Positions follow from the text height. With a height of 13 the step is 14: the path stands at y
// 10, its line at 24 and the first fact at 29. An AVI with all eight facts ends at 29 + 8 * 14 =
// 141, where the next line goes; the codec heading follows at 146, the codecs at 160 to 216 and
// the last line at 230, inside the window's 270. An unnamed file gets neither heading nor codec
// list.
std::vector<CAviInfoDlg::Item> CAviInfoDlg::Layout(const CAviInfo& info, int labelWidth,
                                                   int textHeight) {
    std::vector<Item> items;
    const int step = textHeight + 1;
    const int valueX = labelWidth + 20;
    auto text = [&items](int x, int y, QString s) { items.push_back({Item::Text, x, y, s}); };
    auto line = [&items](int y) { items.push_back({Item::Line, kLeft, y, {}}); };
    const bool named = !info.fileName.empty();

    int y = 10;
    if (named) {
        text(kLeft, y, kit::FromNativePath(info.fileName));
        line(y + step);
        y = 10 + step + 5;
    }
    // Each call moves y down one step, so the order of the calls is the order on screen and a
    // skipped fact leaves no gap.
    auto labelled = [&](const char* label, QString value) {
        text(kLeft, y, QString::fromLatin1(label));
        text(valueX, y, std::move(value));
        y += step;
    };
    // The heading already shows the full path; a path without a separator is just the file name,
    // and this line would only repeat it.
    auto fileNameLine = [&] {
        const std::string& path = info.fileName;
        if (std::any_of(path.begin(), path.end(), kit::IsSeparator))
            labelled("File Name:", kit::FromNativePath(kit::FileNameOf(path)));
    };
    if (info.valid) {
        fileNameLine();
        // A clip's container leaves some facts out; those lines are left out
        // rather than shown as 0. An AVI shows every line, as it always did.
        const bool clip = !info.container.empty();
        if (clip)
            labelled("Container:", QString::fromStdString(info.container));
        labelled("Video Compression:", kit::FromShowText(info.compression));
        labelled("Image Width:", Unsigned("%u Pixel", info.width));
        labelled("Image Height:", Unsigned("%u Pixel", info.height));
        labelled("Streams:", Unsigned("%u", info.streams));
        if (!clip || info.frames > 0)
            labelled("Count of Frames:", Unsigned("%u", info.frames));
        if (!clip || info.rate > 0)
            labelled("Rate:", Unsigned("%u Frames / sec.", info.rate));
        if (!clip || info.colourDepth > 0)
            labelled("Color Resolution:", Unsigned("%u Bit", info.colourDepth));
    } else if (!info.error.empty() && named) {
        // An invalid file without an error text gets no facts at all, only its heading and the
        // codec list.
        fileNameLine();
        labelled("Error:", kit::FromShowText(info.error));
    }
    if (named) {
        line(y);
        int codecY = y + 5;
        text(kLeft, codecY,
             QStringLiteral("The following video compressions (Codecs) are available on all "
                            "Win32 Systems (Win95...XP):"));
        for (const char* codec : kEveryWindowsCodec) {
            codecY += step;
            text(valueX, codecY, QString::fromLatin1(codec));
        }
        line(codecY + step);
    }
    return items;
}

void CAviInfoDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, kWidth, kHeight), kBackground);
    const QFont font = DisplayFont();
    // Should the system have no font at all for the face, draw in the
    // window's own font rather than in nothing.
    if (!QFontInfo(font).family().isEmpty())
        painter.setFont(font);
    // Taken from the painter after the font choice, so the layout is measured in the font that
    // really draws, fallback included.
    const QFontMetrics metrics = painter.fontMetrics();
    // This label sets the value column: labels start at 10 and values at its width + 20, which
    // leaves 10 pixels between them.
    const QString label = QStringLiteral("Video Compression:");
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Items give the top of their text but drawText wants the baseline, hence the added ascent.
    for (const Item& item : Layout(info_, metrics.horizontalAdvance(label), metrics.height())) {
        if (item.kind == Item::Line)
            painter.drawLine(item.x, item.y, kLineRight, item.y);
        else
            painter.drawText(QPoint(item.x, item.y + metrics.ascent()), item.text);
    }
}

// The result of ReadFile isn't tested, because Layout picks facts or error text from the info
// itself.
void CAviInfoDlg::ShowForFile(const std::string& path, QWidget* parent) {
    CAviInfo info;
    info.fileName = path;
    info.ReadFile(path);
    CAviInfoDlg dialog(info, parent);
    dialog.exec();
}

void CAviInfoDlg::RunInfoCommand(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setNameFilters({QStringLiteral("Avi Files (avi) (*.avi)"),
                           QStringLiteral("Video Files (avi, mp4, mov, m4v, mkv, webm) "
                                          "(*.avi *.mp4 *.mov *.m4v *.mkv *.webm)")});
    // A name typed without a suffix gets this one, so "clip" is looked up as "clip.avi".
    dialog.setDefaultSuffix(QStringLiteral("avi"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string path = kit::ToNativePathBytes(dialog.selectedFiles().front());
    if (!path.empty())
        ShowForFile(path, parent);
}

} // namespace common
