#pragma once
// What the thumbnail worker tells the show view: one thumbnail is ready, or
// the work has ended. Posted, so the view handles it on its own thread.

#include <QEvent>

#include <string>
#include <vector>

namespace authoring {

class ThumbnailEvent final : public QEvent {
public:
    enum class Kind { Ready, Finished, Scanned };

    /// `job` tells the events of an earlier, already cleared run from the current one.
    ThumbnailEvent(Kind kind, int index, int job)
        : QEvent(EventType()), kind_(kind), index_(index), job_(job) {}
    /// The pictures a folder scan found, in the order they play.
    ThumbnailEvent(std::vector<std::string> pictures, int job)
        : QEvent(EventType()), kind_(Kind::Scanned), index_(-1), job_(job),
          pictures_(std::move(pictures)) {}
    static QEvent::Type EventType();

    Kind kind() const { return kind_; }
    /// Ready: the index of the newest thumbnail (-1 while there is none).
    int index() const { return index_; }
    int job() const { return job_; }
    /// Scanned: taken by the view.
    std::vector<std::string>& pictures() { return pictures_; }

private:
    Kind kind_;
    int index_;
    int job_;
    std::vector<std::string> pictures_;
};

} // namespace authoring
