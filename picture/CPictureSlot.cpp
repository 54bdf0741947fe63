/*
 * Holds one play-list element as either a decoded picture or just the path of a video. Each load
 * resets the flags first, so ok_ describes the latest attempt. For a video ok_ is true while
 * loaded_ stays false.
 */
#include "picture/CPictureSlot.h"

#include "show/PictureTest.h"

namespace picture {

CPictureSlot::CPictureSlot(QSize sizeHint) : picture_(sizeHint) {}

bool CPictureSlot::IsVideoPath(const std::string& path) {
    return show::PictureTest::IsVideo(path);
}

bool CPictureSlot::LoadPath(const std::string& path) {
    path_ = path;
    loaded_ = false;
    ok_ = false;
    isVideo_ = IsVideoPath(path);
    // picture_ is not touched for a video and may still hold an earlier picture.
    if (isVideo_) {
        ok_ = true;
        return ok_;
    }
    loaded_ = picture_.Load(path);
    ok_ = loaded_ && picture_.hasPicture();
    return ok_;
}

bool CPictureSlot::Load(int index, const std::string& path, const std::string& password) {
    index_ = -1;
    // Must precede LoadPath, since protected files are read with this password.
    picture_.SetPassword(password);
    if (LoadPath(path))
        index_ = index;
    return ok_;
}

bool CPictureSlot::Adopt(int index, const std::string& path, DecodedPicture&& decoded,
                         std::size_t byteCount) {
    index_ = -1;
    path_ = path;
    isVideo_ = false;
    loaded_ = picture_.Adopt(path, std::move(decoded), byteCount);
    ok_ = loaded_ && picture_.hasPicture();
    if (ok_)
        index_ = index;
    return ok_;
}

bool CPictureSlot::Load(const std::string& path) {
    return LoadPath(path);
}

} // namespace picture
