#include "authoring/edit/CEditPage.h"

#include "authoring/edit/BitmapButton.h"
#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "picture/CPicturePreview.h"
#include "picture/core/BuiltInPicturePath.h"
#include "show/PictureTest.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace authoring {
namespace {

// The built-in picture a video shows in the preview.
constexpr int kVideoPicture = 254;

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CEditPage::CEditPage(EditShowSession& session, AuthoringServices& services, const char* listCaption,
                     QWidget* parent)
    : QWidget(parent), session_(session), services_(services) {
    setFont(kit::DialogFont());
    const kit::DialogUnits& du = units();
    setMinimumSize(du.ToPixels(QSize(kWidth, kHeight)));

    listLabel_ = new QLabel(QString::fromUtf8(listCaption), this);
    listLabel_->setGeometry(du.ToPixels(7, 6, 170, 8));
    listBox_ = new QListWidget(this);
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
    int x = 7;
    for (const Nav& nav : buttons) {
        nav.button = new BitmapButton(nav.id, nav.up, nav.down, QString::fromUtf8(nav.name), this);
        nav.button->setGeometry(du.ToPixels(x, 131, 20, 14));
        connect(nav.button, &QAbstractButton::clicked, this, nav.slot);
        x += 22;
    }
    picture_.SetSizeHint(preview_->size());

    connect(listBox_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        StorePending();
        (void)row;
        ShowSelected();
    });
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

void CEditPage::Activate() {
    Refill(activated_ ? selected() : 0);
    activated_ = true;
}

void CEditPage::Refill(int index) {
    filling_ = true;
    listBox_->clear();
    for (const std::string& path : session_.PicturePaths())
        listBox_->addItem(kit::FromShowText(path));
    const int count = listBox_->count();
    listBox_->setCurrentRow(count == 0 ? -1 : std::clamp(index, 0, count - 1));
    filling_ = false;
    ShowSelected();
}

void CEditPage::Select(int index) {
    if (index < 0 || index >= listBox_->count())
        return;
    StorePending();
    filling_ = true;
    listBox_->setCurrentRow(index);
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
    SelectionChanged(index);
    if (index < 0) {
        shownPath_.clear();
        LoadFields({});
        pictureShown_ = false;
        preview_->SetPicture(nullptr);
        return;
    }
    WaitCursor wait;
    shownPath_ = session_.PicturePaths()[static_cast<std::size_t>(index)];
    LoadFields(session_.LineFor(shownPath_));
    LoadPreview(shownPath_);
}

void CEditPage::LoadPreview(const std::string& path) {
    pictureShown_ = false;
    if (show::PictureTest::Accepts(path)) {
        if (show::PictureTest::ExtensionOf(path).rfind(".avi", 0) == 0) {
            pictureShown_ = picture_.Load(picture::BuiltInPicturePath(kVideoPicture, "GIF"));
        } else {
            picture_.SetPassword(session_.previewPassword());
            pictureShown_ = picture_.Load(kit::ResolveOnDisk(path));
        }
    }
    preview_->SetPicture(pictureShown_ ? &picture_ : nullptr);
}

} // namespace authoring
