#pragma once
// A small control showing one picture fitted on a grey ground, inside a
// one-pixel border.

#include <QWidget>

namespace picture {

class CPicture;

class CPicturePreview : public QWidget {
    Q_OBJECT

public:
    explicit CPicturePreview(QWidget* parent = nullptr);

    /// Shows `picture` (not owned; none clears the preview) and repaints at once.
    void SetPicture(CPicture* picture);
    CPicture* picture() const { return picture_; }

    static inline const QColor kGround{192, 192, 192};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPicture* picture_ = nullptr;
};

} // namespace picture
