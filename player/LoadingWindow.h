#pragma once
// "Player-Start / Loading images...": shown while a show file's pictures are
// being listed.

#include <QDialog>
#include <QPixmap>

namespace player {

class LoadingWindow final : public QDialog {
    Q_OBJECT

public:
    explicit LoadingWindow(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace player
