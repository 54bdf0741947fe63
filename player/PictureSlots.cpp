#include "player/PictureSlots.h"

#include "kit/QtRect.h"
#include "picture/CPictureSlot.h"
#include "picture/PictureDecoder.h"
#include "picture/ScrambleKey.h"
#include "picture/core/FitRect.h"
#include "player/FirstPictureFetch.h"

#include <utility>

namespace player {
namespace {

class LoadedSlot final : public DrawableSlot {
public:
    LoadedSlot(int index, std::string path, QSize sizeHint)
        : path_(std::move(path)), slot_(sizeHint) {
        index_ = index;
    }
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
    int Index() const override { return index_; }
    bool Ok() const override { return index_ != -1 && slot_.ok(); }
    const std::string& Error() const { return slot_.picture().lastError(); }
    bool IsVideo() const override { return slot_.isVideo(); }
    const std::string& Path() const override { return path_; }
    QSize PixelSize() const override {
        return QSize(slot_.picture().width(), slot_.picture().height());
    }
    bool Render(QPainter& painter, const QRect& rect) const override {
        return slot_.picture().Render(&painter, kit::FromQRect(rect));
    }

private:
    int index_ = -1;
    std::string path_;
    // Drawing a picture does not change what the slot holds; the picture
    // object's Render is simply not const.
    mutable picture::CPictureSlot slot_;
};

} // namespace

PictureSlotLoader::PictureSlotLoader(QSize sizeHint, FirstPictureFetch* firstPicture)
    : sizeHint_(sizeHint), scrambleText_(picture::ScrambleKeyText()), firstPicture_(firstPicture) {}

std::unique_ptr<ShowSlot> PictureSlotLoader::Load(int index, const std::string& path,
                                                  const std::string& password) {
    auto slot = std::make_unique<LoadedSlot>(index, path, sizeHint_);
    // Only the show's first load can be the picture read ahead.
    if (FirstPictureFetch* first = std::exchange(firstPicture_, nullptr)) {
        if (auto fetched = first->Take(path, sizeHint_)) {
            slot->Adopt(std::move(fetched->decoded), fetched->byteCount);
            Remember(path, *slot, slot->Error());
            return slot;
        }
    }
    slot->Load(password, scrambleText_);
    Remember(path, *slot, slot->Error());
    return slot;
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

bool PictureSlotLoader::AtHand(const std::string& path) const {
    return firstPicture_ && firstPicture_->Holds(path, sizeHint_);
}

QRect FitPicture(QSize area, int margin, QSize picture) {
    const kit::Rect r = picture::FitRect({0, 0, area.width(), area.height()}, margin,
                                         picture.width(), picture.height());
    return kit::ToQRect(r);
}

} // namespace player
