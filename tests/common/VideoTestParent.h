#pragma once
// A parent window for video windows that records the messages it is posted.

#include "viewer/common/VideoMessageEvent.h"

#include <QEvent>
#include <QWidget>

#include <vector>

namespace testing_support {

class VideoTestParent : public QWidget {
public:
    std::vector<int> messages;

protected:
    bool event(QEvent* e) override {
        if (e->type() == common::VideoMessageEvent::EventType()) {
            messages.push_back(static_cast<common::VideoMessageEvent*>(e)->message());
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace testing_support
