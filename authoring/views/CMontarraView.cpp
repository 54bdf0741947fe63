#include "authoring/views/CMontarraView.h"

#include "authoring/core/CMontarraDoc.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/core/ThumbnailRules.h"
#include "authoring/core/ThumbnailSources.h"
#include "authoring/shared/AuthoringServices.h"
#include "authoring/views/ThumbnailEvent.h"
#include "kit/QtRect.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace authoring {

CMontarraView::CMontarraView(AuthoringServices& services, CMontarraDoc& document,
                             std::function<void(int id)> postToFrame, QWidget* parent)
    : QAbstractScrollArea(parent), services_(services), document_(document),
      postToFrame_(std::move(postToFrame)) {
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(11);
    font_.setWeight(QFont::Normal);
    setAccessibleName(QStringLiteral("Show"));
    viewport()->setAccessibleName(QStringLiteral("Show summary and thumbnails"));
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    SetScrollSize(scrollSize_);
}

CMontarraView::~CMontarraView() {
    // The worker posts to this object: it must be gone before the object is.
    worker_.RequestStop();
    worker_.Wait();
}

bool CMontarraView::OnCommand(int id) {
    switch (id) {
    case command::kThumbnailsOfFolder:
    case command::kThumbnailsOfList:
    case command::kThumbnailOfPicture:
        StartThumbnails(id);
        return true;
    case command::kQuickViewPlay:
        PlayQuickView();
        return true;
    case command::kStop:
        if (running_)
            worker_.RequestStop();
        return true;
    default:
        return false;
    }
}

std::vector<std::string> CMontarraView::SourcesFor(int id) const {
    const show::CShowParam& settings = document_.settings;
    switch (id) {
    case command::kThumbnailsOfFolder:
        return FolderThumbnailSources(thumbnailFolder_, settings.recursiv != 0);
    case command::kThumbnailsOfList:
        return ListThumbnailSources(settings);
    default:
        return PictureThumbnailSources(settings);
    }
}

void CMontarraView::StartThumbnails(int id) {
    StopAndClear();
    running_ = true;
    ScrollTo(0, 0);
    SetScrollSize(NonEmptyScrollSize({viewport()->width(), viewport()->height()}));
    viewport()->update();

    ThumbnailJob job;
    job.sources = SourcesFor(id);
    if (NeedsThumbnailPassword(job.sources) && services_.dialogs)
        job.password = services_.dialogs->AskPassword(this).value_or(std::string());
    if (job.sources.empty()) {
        running_ = false;
        viewport()->update();
        return;
    }
    job.thumbnails = &thumbnails_;
    job.view = this;
    job.maker = maker_;
    job.id = jobId_;
    worker_.Start(std::move(job));
}

void CMontarraView::StopAndClear() {
    worker_.RequestStop();
    worker_.Wait();
    // Events the old worker already posted must not touch the new list.
    ++jobId_;
    running_ = false;
    thumbnails_.Clear();
}

void CMontarraView::ClearThumbnails() {
    StopAndClear();
    viewport()->update();
}

void CMontarraView::OnInitialUpdate() {
    StopAndClear();
    thumbnailFolder_.clear();
    const QFontMetrics metrics(font_);
    int widest = metrics.horizontalAdvance(kit::FromNativePath(document_.settings.settingsPath));
    for (const std::string& line : document_.pictureLines.Lines())
        widest =
            std::max(widest, metrics.horizontalAdvance(kit::FromShowText(PicturePartOf(line))));
    const int lines =
        static_cast<int>(std::min<std::size_t>(document_.pictureLines.GetCount(), 1'000'000));
    ScrollTo(0, 0);
    SetScrollSize({std::max(380, widest + 5), lines * metrics.height() + 80});
    viewport()->update();
}

void CMontarraView::Refresh() {
    viewport()->update();
}

bool CMontarraView::QueryClose() {
    if (running_) {
        worker_.RequestStop();
        return false;
    }
    return true;
}

bool CMontarraView::event(QEvent* event) {
    if (event->type() != ThumbnailEvent::EventType())
        return QAbstractScrollArea::event(event);
    const auto* thumbnail = static_cast<ThumbnailEvent*>(event);
    if (thumbnail->job() != jobId_)
        return true;
    if (thumbnail->kind() == ThumbnailEvent::Kind::Ready)
        OnThumbnailReady(thumbnail->index());
    else
        OnThumbnailsFinished();
    return true;
}

void CMontarraView::OnThumbnailReady(int index) {
    if (thumbnails_.count() == 1)
        viewport()->update();
    if (!IsCellIndex(index) || index >= thumbnails_.count())
        return;
    InvalidateCell(index);
    const GridRect cell = ThumbnailList::CellRect(index, viewport()->width());
    if (const auto grown = GrowToShow(scrollSize_, cell.bottom)) {
        SetScrollSize(*grown);
        // Follows the newest row; the scroll bar keeps it within its range.
        ScrollTo(0, grown->height);
        viewport()->update();
    }
}

void CMontarraView::OnThumbnailsFinished() {
    running_ = false;
    const int count = thumbnails_.count();
    if (count > 0)
        SetScrollSize(FinalScrollSize(ThumbnailList::CellRect(count - 1, viewport()->width())));
    viewport()->update();
}

void CMontarraView::PlayQuickView() {
    if (!document_.projectFolder.empty())
        kit::SetCurrentDirectory(document_.projectFolder);
    if (quickView_.storedChecksum != quickView_.computedChecksum) {
        quickView_.storedChecksum = 0;
        quickView_.computedChecksum = 0;
    }
    // Quick views may show protected pictures: the guard is always on.
    quickView_.opt1 = 1;
    std::string folder = lastShowFolder_ ? lastShowFolder_() : document_.projectFolder;
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (services_.runShow)
        services_.runShow(quickView_, folder);
}

QPoint CMontarraView::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CMontarraView::SetScrollSize(ScrollSize size) {
    scrollSize_ = size;
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.width - client.width()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height - client.height()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
}

void CMontarraView::ScrollTo(int x, int y) {
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CMontarraView::InvalidateCell(int index) {
    const GridRect cell = ThumbnailList::CellRect(index, viewport()->width());
    viewport()->update(kit::ToQRect(cell).translated(-scrollPosition()));
}

void CMontarraView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CMontarraView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    ScrollSize size = scrollSize_;
    if (thumbnails_.count() > 0)
        if (const auto grown = GrowToShow(size, thumbnails_.extent().bottom))
            size = *grown;
    SetScrollSize(size);
}

int CMontarraView::HitAt(QPoint viewportPoint) const {
    const QPoint at = viewportPoint + scrollPosition();
    return thumbnails_.HitTest(viewport()->width(), {at.x(), at.y()});
}

void CMontarraView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || running_)
        return;
    const int hit = HitAt(event->position().toPoint());
    if (hit < 0)
        return;
    const int before = thumbnails_.Select(hit);
    if (before >= 0)
        InvalidateCell(before);
    InvalidateCell(hit);
}

void CMontarraView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || running_)
        return;
    // Only a double click on the selected thumbnail plays it; one on empty
    // space plays nothing, whatever was selected before.
    const int hit = HitAt(event->position().toPoint());
    if (hit >= 0 && hit == thumbnails_.SelectedIndex()) {
        quickView_.SetDefaults();
        quickView_.imageInfo = thumbnails_.At(hit).path;
        quickView_.imageInfoType = 0;
        quickView_.timer = 0;
        quickView_.fullScreen = 1;
        quickView_.loaded = true;
        // Played after this click has been handled, as a posted command is.
        QMetaObject::invokeMethod(
            this, [this] { OnCommand(command::kQuickViewPlay); }, Qt::QueuedConnection);
    }
    viewport()->update();
}

void CMontarraView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    painter.translate(-scrollPosition());
    painter.setFont(font_);
    painter.setPen(Qt::black);
    if (thumbnails_.count() > 0) {
        startFlag_ = false;
        thumbnails_.DrawAll(painter, viewport()->width(), font_);
    } else if (document_.settings.loaded) {
        startFlag_ = false;
        PaintSummary(painter);
    } else if (startFlag_) {
        PaintStartText(painter);
    }
}

void CMontarraView::PaintSummary(QPainter& painter) {
    const QFontMetrics metrics(font_);
    const int lineHeight = metrics.height();
    const int ascent = metrics.ascent();
    painter.drawText(5, 2 + ascent, kit::FromNativePath(document_.settings.settingsPath));
    painter.drawText(5, 2 * lineHeight + 2 + ascent, QStringLiteral("Images:"));
    // Only the lines in sight: a folder show may list thousands.
    const int top = 3 * lineHeight + 2;
    const QRect visible = QRect(QPoint(0, 0), viewport()->size()).translated(scrollPosition());
    const auto& lines = document_.pictureLines.Lines();
    const int count = static_cast<int>(lines.size());
    const int first = std::clamp((visible.top() - top) / std::max(1, lineHeight), 0, count);
    const int last = std::clamp((visible.bottom() - top) / std::max(1, lineHeight) + 1, 0, count);
    for (int i = first; i < last; ++i)
        painter.drawText(5, top + i * lineHeight + ascent,
                         kit::FromShowText(PicturePartOf(lines[static_cast<std::size_t>(i)])));
}

void CMontarraView::SetBrowserModeShown(bool on) {
    if (browserModeShown_ == on)
        return;
    browserModeShown_ = on;
    viewport()->update();
}

void CMontarraView::PaintStartText(QPainter& painter) {
    const QFontMetrics metrics(font_);
    const int width = viewport()->width();
    const kit::StringTable strings(kit::Program::Montarra);
    const QString lines[] = {QString::fromLatin1(kTitle),
                             QString::fromStdString(strings.Text(
                                 browserModeShown_ ? kStartTextBrowsingString : kStartTextString))};
    int y = 1;
    for (const QString& line : lines) {
        // A line wider than the view starts at its left edge.
        const int x = std::max(0, (width - metrics.horizontalAdvance(line)) / 2);
        painter.drawText(x, y + metrics.ascent(), line);
        y += metrics.height();
    }
}

} // namespace authoring
