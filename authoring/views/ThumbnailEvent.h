#pragma once
// What the thumbnail worker tells the show view: one thumbnail is ready, or
// the work has ended. Posted, so the view handles it on its own thread.

#include <QEvent>

namespace authoring {

class ThumbnailEvent final : public QEvent {
public:
    enum class Kind { Ready, Finished };

    /// `job` tells the events of an earlier, already cleared run from the current one.
    ThumbnailEvent(Kind kind, int index, int job)
        : QEvent(EventType()), kind_(kind), index_(index), job_(job) {}
    static QEvent::Type EventType();

    Kind kind() const { return kind_; }
    /// Ready: the index of the newest thumbnail (-1 while there is none).
    int index() const { return index_; }
    int job() const { return job_; }

private:
    Kind kind_;
    int index_;
    int job_;
};

} // namespace authoring
