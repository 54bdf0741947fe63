#include "player/PictureSlots.h"

#include "kit/QtRect.h"
#include "picture/CPictureSlot.h"
#include "picture/PictureDecoder.h"
#include "picture/ScrambleKey.h"
#include "picture/core/FitRect.h"
#include "picture/core/PictureWorker.h"
#include "player/FirstPictureFetch.h"

#include <QObject>

#include <utility>

namespace player {
namespace {

/// One entry decoded, shareable between the requests that asked for it.
class LoadedPicture {
public:
    LoadedPicture(int index, std::string path, QSize sizeHint)
        : index_(index), path_(std::move(path)), slot_(sizeHint) {}
    bool Load(const std::string& password, const std::string& scrambleText) {
        slot_.picture().SetScrambleText(scrambleText);
        if (!slot_.Load(index_, path_, password))
            index_ = -1;
        return index_ != -1;
    }
    bool Adopt(picture::DecodedPicture&& decoded, std::size_t byteCount) {
        if (!slot_.Adopt(index_, path_, std::move(decoded), byteCount))
            index_ = -1;
        return index_ != -1;
    }
    bool Loaded() const { return index_ != -1; }
    const std::string& Path() const { return path_; }
    const picture::CPictureSlot& Slot() const { return slot_; }
    // Drawing a picture does not change what the slot holds; the picture
    // object's Render is simply not const. Only the show's thread draws.
    picture::CPictureSlot& Drawn() const { return slot_; }

private:
    int index_ = -1;
    std::string path_;
    // Drawing a picture does not change what the slot holds; the picture
    // object's Render is simply not const.
    mutable picture::CPictureSlot slot_;
};

class LoadedSlot final : public DrawableSlot {
public:
    LoadedSlot(int index, std::shared_ptr<const LoadedPicture> picture)
        : index_(picture->Loaded() ? index : -1), picture_(std::move(picture)) {}
    int Index() const override { return index_; }
    bool Ok() const override { return index_ != -1 && picture_->Slot().ok(); }
    const std::string& Error() const { return picture_->Slot().picture().lastError(); }
    bool IsVideo() const override { return picture_->Slot().isVideo(); }
    const std::string& Path() const override { return picture_->Path(); }
    QSize PixelSize() const override {
        return QSize(picture_->Slot().picture().width(), picture_->Slot().picture().height());
    }
    bool Render(QPainter& painter, const QRect& rect) const override {
        return picture_->Drawn().picture().Render(&painter, kit::FromQRect(rect));
    }

private:
    int index_;
    std::shared_ptr<const LoadedPicture> picture_;
};

} // namespace

PictureSlotLoader::PictureSlotLoader(QSize sizeHint, FirstPictureFetch* firstPicture)
    : sizeHint_(sizeHint), scrambleText_(picture::ScrambleKeyText()), firstPicture_(firstPicture),
      context_(std::make_unique<QObject>()) {
    // Each step asks for its neighbours, and a key held down steps past
    // pictures faster than they decode. One read-ahead and one picture for
    // the screen at a time keep memory at a few pictures (stepping 8 photos
    // of 24 MP: a peak of 104 MB instead of 124 MB); a jump made while the
    // picture before it still decodes waits for that decode's end.
    picture::PictureWorker::Shared().SetRunningLimit(picture::PicturePriority::Near, 1);
    picture::PictureWorker::Shared().SetRunningLimit(picture::PicturePriority::OnScreen, 1);
}

PictureSlotLoader::~PictureSlotLoader() {
    // After this no answer is handed to the context, which goes next.
    for (const auto& [ticket, job] : asked_)
        picture::PictureWorker::Shared().Cancel(job);
}

std::unique_ptr<ShowSlot> PictureSlotLoader::Load(int index, const std::string& path,
                                                  const std::string& password) {
    auto picture = std::make_shared<LoadedPicture>(index, path, sizeHint_);
    // Only the show's first load can be the picture read ahead.
    if (FirstPictureFetch* first = std::exchange(firstPicture_, nullptr)) {
        if (auto fetched = first->Take(path, sizeHint_))
            picture->Adopt(std::move(fetched->decoded), fetched->byteCount);
        else
            picture->Load(password, scrambleText_);
    } else {
        picture->Load(password, scrambleText_);
    }
    auto slot = std::make_unique<LoadedSlot>(index, picture);
    Remember(path, *slot, slot->Error());
    return slot;
}

void PictureSlotLoader::Ask(std::uint64_t ticket, int index, const std::string& path,
                            const std::string& password, bool onScreen) {
    // The picture read ahead is handed over here, at once.
    if (firstPicture_ && firstPicture_->Holds(path, sizeHint_)) {
        Deliver(ticket, Load(index, path, password));
        return;
    }
    firstPicture_ = nullptr;
    const QSize hint = sizeHint_;
    picture::PictureKey key{picture::RealPicturePath(path), hint.width(), hint.height(), password,
                            "show"};
    auto work = [index, path, password, hint,
                 text = scrambleText_](const std::atomic<bool>&) -> picture::PictureWorker::Result {
        auto picture = std::make_shared<LoadedPicture>(index, path, hint);
        picture->Load(password, text);
        return picture;
    };
    QObject* context = context_.get();
    auto done = [this, context, ticket, index, path](const picture::PictureWorker::Result& result) {
        auto picture = std::static_pointer_cast<const LoadedPicture>(result);
        QMetaObject::invokeMethod(
            context,
            [this, ticket, index, path, picture] {
                // Cancelled while the answer travelled.
                if (!asked_.erase(ticket))
                    return;
                auto slot = std::make_unique<LoadedSlot>(index, picture);
                Remember(path, *slot, slot->Error());
                Deliver(ticket, std::move(slot));
            },
            Qt::QueuedConnection);
    };
    asked_[ticket] = picture::PictureWorker::Shared().Submit(
        onScreen ? picture::PicturePriority::OnScreen : picture::PicturePriority::Near,
        std::move(key), std::move(work), std::move(done));
}

void PictureSlotLoader::Cancel(std::uint64_t ticket) {
    const auto it = asked_.find(ticket);
    if (it == asked_.end())
        return;
    picture::PictureWorker::Shared().Cancel(it->second);
    asked_.erase(it);
}

void PictureSlotLoader::Remember(const std::string& path, const ShowSlot& slot,
                                 const std::string& error) {
    if (slot.Index() != -1)
        return;
    refusedPath_ = path;
    refusal_ = error;
    // Texts kept for a message box end in a tab or line break of their own.
    while (!refusal_.empty() && (refusal_.back() == '\t' || refusal_.back() == '\n'))
        refusal_.pop_back();
}

std::string PictureSlotLoader::WhyRefused(const std::string& path) const {
    return path == refusedPath_ ? refusal_ : std::string();
}

// May block, since Holds waits for the fetch thread; it leaves the picture there for Load to take.
bool PictureSlotLoader::AtHand(const std::string& path) const {
    return firstPicture_ && firstPicture_->Holds(path, sizeHint_);
}

QRect FitPicture(QSize area, int margin, QSize picture) {
    // The area is passed with its origin at zero, so its position in the window enters only
    // through `margin`.
    const kit::Rect r = picture::FitRect({0, 0, area.width(), area.height()}, margin,
                                         picture.width(), picture.height());
    return kit::ToQRect(r);
}

} // namespace player
