#include "player/PictureCaptions.h"

#include "picture/ScrambleKey.h"
#include "picture/StoredCaption.h"

namespace player {
namespace {

// A show of many thousand pictures keeps at most this many captions.
constexpr std::size_t kMaxKept = 2000;

} // namespace

PictureCaptions::PictureCaptions(QObject* parent)
    : QObject(parent), scrambleText_(picture::ScrambleKeyText()) {
    reader_.setMaxThreadCount(1);
}

PictureCaptions::~PictureCaptions() {
    reader_.clear();
    reader_.waitForDone();
}

std::optional<std::string> PictureCaptions::Caption(const std::string& path,
                                                    const std::string& password) {
    if (const auto it = captions_.find(path); it != captions_.end())
        return it->second;
    if (path.empty() || reading_.count(path))
        return std::nullopt;
    reading_.insert(path);
    reader_.start([this, path, password, text = scrambleText_] {
        const std::string caption = picture::StoredCaption(path, password, text);
        // Handed to the window thread; dropped there if this object is gone.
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
