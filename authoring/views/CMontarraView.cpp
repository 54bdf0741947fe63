#include "authoring/views/CMontarraView.h"

#include "authoring/core/CMontarraDoc.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/core/ThumbnailRules.h"
#include "authoring/core/ThumbnailSources.h"
#include "authoring/core/TransitionNames.h"
#include "authoring/shared/AuthoringServices.h"
#include "authoring/views/ThumbnailAccessibility.h"
#include "authoring/views/ThumbnailEvent.h"
#include "kit/QtRect.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/PictureTest.h"
#include "show/ShowConstants.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace authoring {

CMontarraView::CMontarraView(AuthoringServices& services, CMontarraDoc& document,
                             std::function<void(int id)> postToFrame, QWidget* parent)
    : QAbstractScrollArea(parent), services_(services), document_(document),
      postToFrame_(std::move(postToFrame)) {
    // Before anything names the view: an active screen reader takes the first
    // interface it is given for an object and keeps it.
    ThumbnailAccessibility::Install();
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(11);
    font_.setWeight(QFont::Normal);
    setAccessibleName(QStringLiteral("Show"));
    viewport()->setAccessibleName(QStringLiteral("Show summary and thumbnails"));
    viewport()->setAutoFillBackground(false);
    // Arrows, Home, End and Enter work the grid once it has the focus.
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    SetScrollSize(scrollSize_);
    // Info texts and sounds need a list, which nothing on the screen says:
    // the summary offers the way there.
    addTexts_ = new QPushButton(QStringLiteral("Add texts and sounds\u2026"), viewport());
    addTexts_->setObjectName(QStringLiteral("addTextsAndSounds"));
    addTexts_->setToolTip(
        QStringLiteral("Opens the editing sheet, where each picture gets an info text and a "
                       "sound (a folder show becomes a list first)"));
    addTexts_->setFont(font_);
    addTexts_->setFixedHeight(2 * QFontMetrics(font_).height() - 2);
    addTexts_->resize(addTexts_->sizeHint().width(), addTexts_->height());
    addTexts_->hide();
    connect(addTexts_, &QPushButton::clicked, this, [this] { postToFrame_(command::kEditShow); });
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
    // Only asks the worker to stop. running_ stays set until the end of the run is reported
    // through event().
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
        return ListThumbnailSources(settings, kit::ShowPlace(document_.projectFolder));
    default:
        return PictureThumbnailSources(settings, kit::ShowPlace(document_.projectFolder));
    }
}

void CMontarraView::StartThumbnails(int id) {
    // Joins the old worker and raises jobId_ first, so the new run starts with an empty list and
    // an id of its own.
    StopAndClear();
    running_ = true;
    ScrollTo(0, 0);
    SetScrollSize(NonEmptyScrollSize({viewport()->width(), viewport()->height()}));
    viewport()->update();

    if (id != command::kThumbnailsOfFolder) {
        BeginThumbnails(SourcesFor(id));
        return;
    }
    // A folder may hold 100,000 names: it is listed on the worker, so the
    // window keeps answering meanwhile.
    ThumbnailJob scan;
    // Both values are captured here, before the worker starts. The path is made absolute because
    // PlayQuickView may change the current directory during the scan, and the worker need not read
    // document_.
    scan.scan = [folder = kit::AbsoluteFromCurrent(thumbnailFolder_),
                 subfolders = document_.settings.recursiv != 0] {
        return FolderThumbnailSources(folder, subfolders);
    };
    scan.view = this;
    scan.id = jobId_;
    worker_.Start(std::move(scan));
}

void CMontarraView::OnFolderScanned(std::vector<std::string>& pictures) {
    // A stop during the scan ends the run like a finished one, which clears running_. The scan is
    // waited for in either case, since BeginThumbnails starts the same worker again.
    const bool stopped = worker_.StopRequested();
    worker_.Wait();
    if (stopped) {
        OnThumbnailsFinished();
        return;
    }
    BeginThumbnails(std::move(pictures));
}

// Returns an empty password when the sources name no password folder, when there are no dialogs or
// on Cancel. An empty answer given with OK is remembered too, so that folder is not asked about
// again.
std::string CMontarraView::PasswordFor(const std::vector<std::string>& sources) {
    const std::string folder = PasswordFolderOf(sources);
    if (folder.empty())
        return {};
    if (const auto known = passwords_.find(folder); known != passwords_.end())
        return known->second;
    if (!services_.dialogs)
        return {};
    const std::optional<std::string> answer = services_.dialogs->AskPassword(this);
    // Cancel is no answer: the next visit asks again.
    if (answer)
        passwords_[folder] = *answer;
    return answer.value_or(std::string());
}

void CMontarraView::BeginThumbnails(std::vector<std::string> sources) {
    // Counted before the sources are moved into the job. cutNote() later compares this total with
    // the number of thumbnails in the list.
    pictureTotal_ =
        static_cast<int>(std::count_if(sources.begin(), sources.end(), [](const std::string& p) {
            return show::PictureTest::Accepts(p);
        }));
    std::string password = PasswordFor(sources);
    StartJob(std::move(sources), std::move(password));
}

void CMontarraView::StartJob(std::vector<std::string> sources, std::string password) {
    // With no sources no worker starts and no Finished event will come, so running_ must be
    // cleared here or the pane would ignore clicks from then on.
    if (sources.empty()) {
        running_ = false;
        viewport()->update();
        return;
    }
    ThumbnailJob job;
    job.password = std::move(password);
    job.sources = std::move(sources);
    // The worker gets a pointer to the view's own list. That is why the list may be cleared only
    // after the worker has been waited for.
    job.thumbnails = &thumbnails_;
    job.view = this;
    job.maker = maker_;
    job.pixelRatio = viewport()->devicePixelRatioF();
    job.id = jobId_;
    // Copied back before the job is moved to the worker; RemakeForPixelRatio starts from these
    // copies.
    madeSources_ = job.sources;
    madePassword_ = job.password;
    madeBox_ = ThumbnailBoxFor(job.pixelRatio);
    worker_.Start(std::move(job));
}

void CMontarraView::PostRemakeForPixelRatio() {
    // After the move has settled: the screen may change again at once.
    if (remakePosted_)
        return;
    remakePosted_ = true;
    QMetaObject::invokeMethod(this, &CMontarraView::RemakeForPixelRatio, Qt::QueuedConnection);
}

void CMontarraView::RemakeForPixelRatio() {
    remakePosted_ = false;
    // Nothing to do when the new ratio leads to the same box. The sources are also empty while a
    // folder is still being scanned; its job reads the current ratio when it starts.
    if (madeSources_.empty() || ThumbnailBoxFor(viewport()->devicePixelRatioF()) == madeBox_)
        return;
    // Taken out before StopAndClear, which empties both fields and sets the total to 0. StartJob
    // stores the sources and password again for the next remake.
    std::vector<std::string> sources = std::move(madeSources_);
    std::string password = std::move(madePassword_);
    const int total = pictureTotal_;
    // As the command that made them, with the same sources and password.
    StopAndClear();
    pictureTotal_ = total;
    running_ = true;
    ScrollTo(0, 0);
    SetScrollSize(NonEmptyScrollSize({viewport()->width(), viewport()->height()}));
    viewport()->update();
    StartJob(std::move(sources), std::move(password));
}

void CMontarraView::StopAndClear() {
    // The order matters: the worker writes to thumbnails_ through a pointer, so it must have ended
    // before the list is cleared.
    worker_.RequestStop();
    worker_.Wait();
    // Events the old worker already posted must not touch the new list.
    ++jobId_;
    running_ = false;
    pictureTotal_ = 0;
    thumbnails_.Clear();
    madeSources_.clear();
    madePassword_.clear();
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
    // The scroll width follows the longest text, measured in the font PaintSummary uses, with 5
    // pixels for the left margin.
    for (const std::string& line : document_.pictureLines.Lines())
        widest =
            std::max(widest, metrics.horizontalAdvance(kit::FromShowText(PicturePartOf(line))));
    // The cap keeps the height below within an int: 1,000,000 lines of 14 pixels plus 80 make
    // 14,000,080.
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
        // One close closes: the thumbnail in the making is finished, then the
        // run ends here; what the worker posted meanwhile is dropped.
        worker_.RequestStop();
        worker_.Wait();
        ++jobId_;
        running_ = false;
    }
    return true;
}

bool CMontarraView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal)
        PostRemakeForPixelRatio();
    if (event->type() != ThumbnailEvent::EventType())
        return QAbstractScrollArea::event(event);
    auto* thumbnail = static_cast<ThumbnailEvent*>(event);
    // If run 3 was stopped and jobId_ is now 4, an event that still carries 3 ends here. Returning
    // true marks it as handled.
    if (thumbnail->job() != jobId_)
        return true;
    switch (thumbnail->kind()) {
    case ThumbnailEvent::Kind::Ready:
        OnThumbnailReady(thumbnail->index());
        break;
    case ThumbnailEvent::Kind::Scanned:
        OnFolderScanned(thumbnail->pictures());
        break;
    case ThumbnailEvent::Kind::Finished:
        OnThumbnailsFinished();
        break;
    }
    return true;
}

void CMontarraView::OnThumbnailReady(int index) {
    // Until now the summary, the start text or a blank pane was on screen, so the first thumbnail
    // needs a full repaint and not just its cell.
    if (thumbnails_.count() == 1)
        viewport()->update();
    if (!IsCellIndex(index) || index >= thumbnails_.count())
        return;
    InvalidateCell(index);
    const GridRect cell = ThumbnailList::CellRect(index, viewport()->width());
    // The scroll area grows while the run goes on, and only when the new cell does not fit. The
    // exact size is set when the run ends.
    if (const auto grown = GrowToShow(scrollSize_, cell.bottom)) {
        SetScrollSize(*grown);
        // Follows the newest row; the scroll bar keeps it within its range.
        ScrollTo(0, grown->height);
        viewport()->update();
    }
}

void CMontarraView::OnThumbnailsFinished() {
    // Must be cleared before the size is computed: cutNote() is empty during a run, so
    // NoteHeight() would leave no room for the note.
    running_ = false;
    UpdateGridScrollSize();
    viewport()->update();
}

void CMontarraView::UpdateGridScrollSize() {
    const int count = thumbnails_.count();
    if (count > 0)
        SetScrollSize(GridScrollSize(count, viewport()->width(), NoteHeight()));
}

QString CMontarraView::cutNote() const {
    if (running_)
        return {};
    return QString::fromStdString(CutNote(thumbnails_.count(), pictureTotal_));
}

int CMontarraView::NoteHeight() const {
    // A 14 pixel font gives 18: PaintCutNote starts the text 2 pixels below the last cell, which
    // leaves 2 below the text.
    return cutNote().isEmpty() ? 0 : QFontMetrics(font_).height() + 4;
}

void CMontarraView::PlayQuickView() {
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
    // The range is what does not fit: content 600 wide in a view of 400 scrolls from 0 to 200, and
    // smaller content gives 0 to 0.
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
    // Cells are laid out in grid coordinates. With the view scrolled down by 300, a cell at 500 is
    // repainted at 200.
    const GridRect cell = ThumbnailList::CellRect(index, viewport()->width());
    viewport()->update(kit::ToQRect(cell).translated(-scrollPosition()));
}

// Called by Qt when a scroll bar moves. The whole viewport is drawn again, because paintEvent
// applies the scroll position itself.
void CMontarraView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CMontarraView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The grid at the new width decides, not the last paint at the old one.
    if (thumbnails_.count() > 0) {
        UpdateGridScrollSize();
        // The count includes thumbnails the worker made ahead of their ready
        // events, which then have nothing left to grow: while they come, the
        // newest row is followed here too.
        if (running_)
            ScrollTo(0, scrollSize_.height);
    } else {
        SetScrollSize(scrollSize_);
    }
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
    SelectThumbnail(hit);
}

void CMontarraView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || running_)
        return;
    // Only a double click on the selected thumbnail plays it; one on empty
    // space plays nothing, whatever was selected before.
    const int hit = HitAt(event->position().toPoint());
    // The first press of a double click has already selected the thumbnail under it, so the two
    // indexes normally agree here.
    if (hit >= 0 && hit == thumbnails_.SelectedIndex())
        PlaySelected();
    viewport()->update();
}

void CMontarraView::PlaySelected() {
    const int selected = thumbnails_.SelectedIndex();
    if (selected < 0)
        return;
    // The fields below are set after the defaults, so they hold whatever an earlier quick view
    // left behind.
    quickView_.SetDefaults();
    quickView_.imageInfo = thumbnails_.At(selected).path;
    quickView_.imageInfoType = 0;
    quickView_.timer = 0;
    quickView_.fullScreen = 1;
    quickView_.loaded = true;
    // Played after this click or key has been handled, as a posted command is.
    QMetaObject::invokeMethod(
        this, [this] { OnCommand(command::kQuickViewPlay); }, Qt::QueuedConnection);
}

void CMontarraView::SelectThumbnail(int index) {
    if (index < 0 || index >= thumbnails_.count())
        return;
    // Select returns the index selected before, negative if there was none. That cell is repainted
    // too, to lose its mark.
    const int before = thumbnails_.Select(index);
    if (before >= 0)
        InvalidateCell(before);
    InvalidateCell(index);
    EnsureCellVisible(index);
    // Told last, after scrolling, so a screen reader that asks for the cell's place gets its final
    // position.
    ThumbnailAccessibility::SelectionChanged(this, index);
}

void CMontarraView::EnsureCellVisible(int index) {
    const GridRect cell = ThumbnailList::CellRect(index, viewport()->width());
    const int top = verticalScrollBar()->value();
    const int height = viewport()->height();
    // Scrolls no further than needed, with one pixel to spare. In a view 400 high scrolled to 100,
    // a cell from 500 to 620 moves the bar to 221; a cell starting at 50 moves it to 49.
    if (cell.top < top)
        verticalScrollBar()->setValue(cell.top - 1);
    else if (cell.bottom > top + height)
        verticalScrollBar()->setValue(cell.bottom - height + 1);
}

void CMontarraView::keyPressEvent(QKeyEvent* event) {
    // Keys follow the mouse's rule: the grid answers once it is complete.
    if (running_ || thumbnails_.count() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const ThumbnailGrid grid(viewport()->width());
    const int count = thumbnails_.count();
    const int selected = thumbnails_.SelectedIndex();
    // Each case that reaches the end of the switch sets step, and the others return, so it can be
    // dereferenced below.
    std::optional<GridStep> step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = GridStep::Left;
        break;
    case Qt::Key_Right:
        step = GridStep::Right;
        break;
    case Qt::Key_Up:
        step = GridStep::Up;
        break;
    case Qt::Key_Down:
        step = GridStep::Down;
        break;
    case Qt::Key_Home:
        step = GridStep::First;
        break;
    case Qt::Key_End:
        step = GridStep::Last;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PlaySelected();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    SelectThumbnail(grid.Step(selected, *step, count));
}

void CMontarraView::paintEvent(QPaintEvent* event) {
    // The screen's own pixel ratio may change without the window moving.
    if (!madeSources_.empty() && ThumbnailBoxFor(viewport()->devicePixelRatioF()) != madeBox_)
        PostRemakeForPixelRatio();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    // The grid draws only the cells this area touches.
    painter.setClipRect(event->rect());
    painter.translate(-scrollPosition());
    painter.setFont(font_);
    painter.setPen(Qt::black);
    const bool summary = thumbnails_.count() == 0 && document_.settings.loaded;
    if (thumbnails_.count() > 0) {
        startFlag_ = false;
        thumbnails_.DrawAll(painter, viewport()->width(), font_);
        PaintCutNote(painter);
    } else if (summary) {
        startFlag_ = false;
        PaintSummary(painter);
    } else if (startFlag_) {
        PaintStartText(painter);
    }
    PlaceAddTextsButton(summary);
}

void CMontarraView::PlaceAddTextsButton(bool summaryShown) {
    const int type = document_.settings.imageInfoType;
    const bool shown = summaryShown && (type == show::kSourceFolder || type == show::kSourceList);
    if (shown) {
        // Right of "Images:", over it and the empty line above, so that no
        // line of the summary lies under it.
        const QFontMetrics metrics(font_);
        const int lineHeight = metrics.height();
        const QPoint at(5 + metrics.horizontalAdvance(QStringLiteral("Images:")) + 12,
                        lineHeight + 3);
        const QPoint place = at - scrollPosition();
        if (addTexts_->pos() != place)
            addTexts_->move(place);
    }
    // Only changes are made: a paint that hides or shows would paint again.
    if (addTexts_->isVisible() != shown)
        addTexts_->setVisible(shown);
}

void CMontarraView::PaintCutNote(QPainter& painter) {
    const QString note = cutNote();
    if (note.isEmpty())
        return;
    const GridRect last = ThumbnailList::CellRect(thumbnails_.count() - 1, viewport()->width());
    // drawText takes the baseline, so the ascent is added to the top of the line, here and in the
    // other text painters.
    painter.drawText(5, last.bottom + 2 + QFontMetrics(font_).ascent(), note);
}

void CMontarraView::PaintSummary(QPainter& painter) {
    const QFontMetrics metrics(font_);
    const int lineHeight = metrics.height();
    const int ascent = metrics.ascent();
    painter.drawText(5, 2 + ascent, kit::FromNativePath(document_.settings.settingsPath));
    // The line under the path names the show's transitions; a show that cuts leaves it blank.
    const std::string transitions = TransitionSummary(document_.settings);
    if (!transitions.empty())
        painter.drawText(5, lineHeight + 2 + ascent, QString::fromStdString(transitions));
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
