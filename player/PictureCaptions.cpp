#include "player/PictureCaptions.h"

#include "picture/ScrambleKey.h"
#include "picture/StoredCaption.h"
#include "picture/core/PictureWorker.h"

namespace player {
namespace {

// A show of many thousand pictures keeps at most this many captions.
constexpr std::size_t kMaxKept = 2000;

} // namespace

PictureCaptions::PictureCaptions(QObject* parent)
    : QObject(parent), scrambleText_(picture::ScrambleKeyText()) {}

PictureCaptions::~PictureCaptions() {
    // After a cancel no answer is handed to this object any more.
    for (const auto& [path, ticket] : reading_)
        picture::PictureWorker::Shared().Cancel(ticket);
}

std::optional<std::string> PictureCaptions::Caption(const std::string& path,
                                                    const std::string& password) {
    if (const auto it = captions_.find(path); it != captions_.end())
        return it->second;
    if (path.empty() || reading_.count(path))
        return std::nullopt;
    // After the pictures of the screen and the next step, before thumbnails.
    reading_[path] = picture::PictureWorker::Shared().Submit(
        picture::PicturePriority::Near, {},
        [path, password, text = scrambleText_](const std::atomic<bool>&) {
            return std::static_pointer_cast<const void>(
                std::make_shared<std::string>(picture::StoredCaption(path, password, text)));
        },
        // Cancel waits for this callback, so the object is there while it runs.
        [this, path](const picture::PictureWorker::Result& result) {
            const std::string caption = *std::static_pointer_cast<const std::string>(result);
            QMetaObject::invokeMethod(
                this, [this, path, caption] { Store(path, caption); }, Qt::QueuedConnection);
        });
    return std::nullopt;
}

void PictureCaptions::Store(const std::string& path, const std::string& caption) {
    reading_.erase(path);
    if (captions_.size() >= kMaxKept)
        captions_.clear();
    captions_[path] = caption;
    emit captionRead(QString::fromStdString(path));
}

} // namespace player
