/*
 * Runs a page that lists a show's entries beside a preview of the selected picture. A change of
 * row by the list or by the four navigation buttons goes through StorePending and then
 * ShowSelected, which tells the session the new row, calls SelectionChanged, hands the entry's
 * line to LoadFields and loads the preview. Refill rebuilds the rows from the session and ends in
 * ShowSelected too. While code sets the row, filling_ mutes the list's own signal, so that
 * ShowSelected runs once. Reflow spreads extra size over the widgets, starting from their recorded
 * places.
 */
#include "authoring/edit/CEditPage.h"

#include "authoring/edit/BitmapButton.h"
#include "authoring/edit/EditListBox.h"
#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "picture/CPicturePreview.h"
#include "picture/core/BuiltInPicturePath.h"
#include "show/PictureTest.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>

namespace authoring {
namespace {

// The built-in picture a video shows in the preview.
constexpr int kVideoPicture = 254;
// Where the page's two columns meet, in dialog units.
constexpr int kColumnSplit = 180;
// Marks after a row: the entry has an info text, a sound.
const QString kTextMark = QStringLiteral("  \u00B6");
const QString kSoundMark = QStringLiteral("  \u266A");

// Qt keeps override cursors on a stack, so each push needs exactly one pop. The destructor gives
// it on every way out of the scope, and copying is barred because a copy would pop twice.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CEditPage::CEditPage(EditShowSession& session, AuthoringServices& services, const char* listCaption,
                     QWidget* parent)
    : QWidget(parent), session_(session), services_(services), listCaption_(listCaption) {
    setFont(kit::DialogFont());
    const kit::DialogUnits& du = units();
    setMinimumSize(du.ToPixels(QSize(kWidth, kHeight)));

    listLabel_ = new QLabel(QString::fromUtf8(listCaption), this);
    listLabel_->setTextFormat(Qt::PlainText);
    listLabel_->setGeometry(du.ToPixels(7, 6, 170, 8));
    listBox_ = new EditListBox(this);
    listBox_->setObjectName(QString::number(kListBoxId));
    listBox_->setGeometry(du.ToPixels(7, 16, 170, 112));
    // Long paths scroll sideways rather than being cut; the list widens its
    // scroll range to the longest line by itself.
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listLabel_->setBuddy(listBox_);

    preview_ = new picture::CPicturePreview(this);
    preview_->setObjectName(QString::number(kPreviewId));
    preview_->setAccessibleName(QStringLiteral("Preview"));
    preview_->setGeometry(du.ToPixels(184, 16, 110, 88));

    struct Nav {
        BitmapButton*& button;
        int id;
        int up;
        int down;
        const char* name;
        void (CEditPage::*slot)();
    };
    const Nav buttons[] = {
        {first_, kFirstId, 212, 211, "First image", &CEditPage::OnFirst},
        {previous_, kPreviousId, 206, 205, "Previous image", &CEditPage::OnPrevious},
        {next_, kNextId, 210, 209, "Next image", &CEditPage::OnNext},
        {last_, kLastId, 202, 201, "Last image", &CEditPage::OnLast},
    };
    // In dialog units: each button is 20 wide with a gap of 2, so they start at 7, 29, 51 and 73.
    int x = 7;
    for (const Nav& nav : buttons) {
        nav.button = new BitmapButton(nav.id, nav.up, nav.down, QString::fromUtf8(nav.name), this);
        nav.button->setGeometry(du.ToPixels(x, 131, 20, 14));
        connect(nav.button, &QAbstractButton::clicked, this, nav.slot);
        x += 22;
    }
    picture_.SetSizeHint(preview_->size());

    // When the signal comes, shownIndex_ and shownPath_ still describe the row being left, so
    // StorePending has to run before ShowSelected moves them on.
    connect(listBox_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        StorePending();
        (void)row;
        ShowSelected();
    });
}

void CEditPage::SetListName(const QString& name) {
    // The caption names the list actually edited, in the form of its
    // "(Showlist.txt)" default.
    QString caption = QString::fromUtf8(listCaption_);
    // Starts from the original caption each time: after one rename the label no longer contains
    // "Showlist.txt" to replace.
    caption.replace(QStringLiteral("Showlist.txt"), name);
    listLabel_->setText(caption);
}

const kit::DialogUnits& CEditPage::units() const {
    static const kit::DialogUnits du(kit::DialogFont());
    return du;
}

BitmapButton* CEditPage::navigationButton(int id) const {
    for (BitmapButton* b : {first_, previous_, next_, last_})
        if (b->id() == id)
            return b;
    return nullptr;
}

const picture::CPicture* CEditPage::shownPicture() const {
    return pictureShown_ ? &picture_ : nullptr;
}

int CEditPage::selected() const {
    return listBox_->currentRow();
}

// Gives the rows in ascending order. With none selected the current row stands in, and without a
// current row the result is empty.
std::vector<int> CEditPage::selectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < listBox_->count(); ++i)
        if (listBox_->item(i)->isSelected())
            rows.push_back(i);
    if (rows.empty() && selected() >= 0)
        rows.push_back(selected());
    return rows;
}

void CEditPage::Activate() {
    Refill(session_.selected());
}

// Unlike Select, this does not call StorePending, so a caller that wants edits in the fields kept
// stores them first. The `rows` are selected in addition to `index`, and those out of range are
// skipped.
void CEditPage::Refill(int index, const std::vector<int>& rows) {
    filling_ = true;
    listBox_->clear();
    for (int i = 0; i < session_.count(); ++i) {
        QString text = kit::FromShowText(session_.RowText(i));
        QStringList notes;
        if (session_.HasInfoText(i)) {
            text += kTextMark;
            notes << QStringLiteral("has an info text");
        }
        if (session_.HasSound(i)) {
            text += kSoundMark;
            notes << QStringLiteral("has a sound");
        }
        auto* item = new QListWidgetItem(text, listBox_);
        // A drop on a row takes its place: the drag shows the row framed,
        // not a line beside it.
        item->setFlags(item->flags() | Qt::ItemIsDropEnabled);
        if (!notes.isEmpty())
            item->setToolTip(notes.join(QStringLiteral(", ")));
    }
    const int count = listBox_->count();
    // With 5 rows an index of 7 becomes 4 and -1 becomes 0. An empty list takes -1 directly, since
    // clamp needs an upper bound that is not below the lower one.
    listBox_->setCurrentRow(count == 0 ? -1 : std::clamp(index, 0, count - 1),
                            QItemSelectionModel::ClearAndSelect);
    for (int row : rows)
        if (row >= 0 && row < count)
            listBox_->item(row)->setSelected(true);
    filling_ = false;
    ShowSelected();
}

// An index out of range is ignored, which lets the buttons work on an empty list: Next computes
// min(0, -1) = -1 there and Last passes -1. Selecting the row that is already current still stores
// and reloads it.
void CEditPage::Select(int index) {
    if (index < 0 || index >= listBox_->count())
        return;
    StorePending();
    filling_ = true;
    listBox_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    filling_ = false;
    ShowSelected();
}

void CEditPage::OnFirst() {
    Select(0);
}

void CEditPage::OnPrevious() {
    Select(std::max(selected() - 1, 0));
}

void CEditPage::OnNext() {
    Select(std::min(selected() + 1, listBox_->count() - 1));
}

void CEditPage::OnLast() {
    Select(listBox_->count() - 1);
}

void CEditPage::ShowSelected() {
    const int index = selected();
    session_.SetSelected(index);
    shownIndex_ = index;
    SelectionChanged(index);
    if (index < 0) {
        shownPath_.clear();
        LoadFields({});
        pictureShown_ = false;
        preview_->SetPicture(nullptr);
        return;
    }
    WaitCursor wait;
    // The session's paths are indexed by row number, so they have to run parallel to the rows
    // Refill made.
    shownPath_ = session_.PicturePaths()[static_cast<std::size_t>(index)];
    LoadFields(session_.LineAt(index));
    LoadPreview(shownPath_);
}

void CEditPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Reflow();
}

// Tells whether a widget starts to the right of `place` and overlaps it in height, so that
// widening `place` by the full amount could run into it.
bool CEditPage::HasNeighbourRight(const QRect& place) const {
    for (const auto& [widget, other] : basePlaces_)
        if (other.x() > place.right() && other.top() <= place.bottom() &&
            other.bottom() >= place.top())
            return true;
    return false;
}

void CEditPage::Reflow() {
    // The places are recorded once, before anything has been moved, and each later pass starts
    // from them, so shifts do not add up over many resizes. Widgets created after that are not
    // reflowed.
    if (basePlaces_.empty()) {
        for (QObject* child : children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
                basePlaces_.emplace_back(widget, widget->geometry());
    }
    // The list grows downwards and takes half the extra width, the preview
    // the other half and all the extra height; what stands below them moves
    // down, and fields spanning both columns widen.
    const QSize base = minimumSize();
    // An odd pixel goes to the preview: 101 extra pixels give the list 50 and the preview 51.
    // Below the minimum size nothing shrinks.
    const int dx = std::max(0, width() - base.width());
    const int dy = std::max(0, height() - base.height());
    const int split = units().ToPixelsX(kColumnSplit);
    QRect listBase;
    QRect previewBase;
    for (const auto& [widget, place] : basePlaces_) {
        if (widget == listBox_)
            listBase = place;
        if (widget == preview_)
            previewBase = place;
    }
    for (const auto& [widget, place] : basePlaces_) {
        QRect r = place;
        if (widget == listBox_) {
            r.setWidth(r.width() + dx / 2);
            r.setHeight(r.height() + dy);
        } else if (widget == preview_) {
            r.translate(dx / 2, 0);
            r.setWidth(r.width() + dx - dx / 2);
            r.setHeight(r.height() + dy);
        } else if (place.x() >= split) {
            r.translate(dx / 2, place.y() >= previewBase.bottom() ? dy : 0);
        } else if (place.y() >= listBase.bottom()) {
            r.translate(0, dy);
            // A field reaching past the split takes all the extra width, or only half when
            // something stands to its right, matching the shift of dx / 2 in the right column.
            if (place.right() > split)
                r.setWidth(r.width() + (HasNeighbourRight(place) ? dx / 2 : dx));
        }
        widget->setGeometry(r);
    }
}

void CEditPage::LoadPreview(const std::string& path) {
    // Cleared first, so a path that is not accepted ends with no picture. A video is not opened
    // here; the built-in picture is loaded in its place.
    pictureShown_ = false;
    if (show::PictureTest::Accepts(path)) {
        if (show::PictureTest::IsVideo(path)) {
            pictureShown_ = picture_.Load(picture::BuiltInPicturePath(kVideoPicture, "GIF"));
        } else {
            picture_.SetPassword(session_.previewPassword());
            pictureShown_ = picture_.Load(kit::ResolveOnDisk(path));
        }
    }
    preview_->SetPicture(pictureShown_ ? &picture_ : nullptr);
}

} // namespace authoring
