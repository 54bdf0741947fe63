#pragma once
// An owner-drawn button of the show window: one bitmap when up, another when
// pressed, nothing else.

#include <QAbstractButton>
#include <QPixmap>

namespace player {

class SkinButton final : public QAbstractButton {
    Q_OBJECT

public:
    SkinButton(int id, QWidget* parent);
    int id() const { return id_; }
    void SetBitmaps(const QPixmap& normal, const QPixmap& pressed);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
    QPixmap normal_;
    QPixmap pressed_;
};

} // namespace player
