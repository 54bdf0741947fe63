#pragma once
// A static that shows one colour over its whole area: the background colour
// of a show, next to the button that chooses it.

#include <QWidget>

#include <cstdint>

namespace authoring {

class ColorSwatch : public QWidget {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    /// 0x00BBGGRR, as show files keep colours; repaints.
    void SetColor(std::uint32_t color);
    std::uint32_t Color() const { return color_; }
    static QColor ToQColor(std::uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t color_ = 0;
};

} // namespace authoring
