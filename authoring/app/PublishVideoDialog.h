#pragma once
// The choices for a show's video: frame size, frame rate and captions.

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;

namespace authoring {

class PublishVideoDialog : public QDialog {
    Q_OBJECT

public:
    explicit PublishVideoDialog(QWidget* parent = nullptr);

    QSize frameSize() const;
    int frameRate() const;
    bool captions() const;

    QComboBox* sizeBox() const { return size_; }
    QComboBox* rateBox() const { return rate_; }
    QCheckBox* captionsBox() const { return captions_; }

private:
    QComboBox* size_;
    QComboBox* rate_;
    QCheckBox* captions_;
};

} // namespace authoring
