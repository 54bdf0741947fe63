#pragma once
// A dialog push button drawn with one bitmap when up and another when
// pressed. Unlike the show window's buttons it takes the keyboard focus, so
// the sheet can be worked without a mouse.

#include <QAbstractButton>
#include <QPixmap>

namespace authoring {

class BitmapButton final : public QAbstractButton {
    Q_OBJECT

public:
    /// `up` and `down` are bitmap numbers of the authoring program's art;
    /// `name` is its tooltip and accessible name.
    BitmapButton(int id, int up, int down, const QString& name, QWidget* parent);
    int id() const { return id_; }
    bool hasBitmaps() const { return !up_.isNull() && !down_.isNull(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
    QPixmap up_;
    QPixmap down_;
};

} // namespace authoring
