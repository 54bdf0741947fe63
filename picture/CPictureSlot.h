#pragma once
// The loaded form of one play-list element: a decoded picture, or a video the
// player hands to its video window instead of decoding it.

#include "picture/CPicture.h"

#include <string>

namespace picture {

class CPictureSlot {
public:
    explicit CPictureSlot(QSize sizeHint = {});

    /// Loads element `index`; true when it can be shown. A failed load keeps index -1.
    bool Load(int index, const std::string& path, const std::string& password);
    /// Takes element `index` as the plain picture file `path`, decoded
    /// elsewhere at this slot's size hint (CPicture::Adopt).
    bool Adopt(int index, const std::string& path, DecodedPicture&& decoded, std::size_t byteCount);
    /// Loads a path without touching the password or the index (a single picture).
    bool Load(const std::string& path);

    /// True when a show plays the path as a video (show::PictureTest::IsVideo).
    static bool IsVideoPath(const std::string& path);

    const std::string& path() const { return path_; }
    bool loaded() const { return loaded_; }
    bool ok() const { return ok_; }
    int index() const { return index_; }
    bool isVideo() const { return isVideo_; }
    CPicture& picture() { return picture_; }
    const CPicture& picture() const { return picture_; }

private:
    bool LoadPath(const std::string& path);

    std::string path_;
    bool loaded_ = false;
    bool ok_ = false;
    int index_ = -1;
    CPicture picture_;
    bool isVideo_ = false;
};

} // namespace picture
