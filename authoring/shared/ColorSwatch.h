#pragma once
// A field of one solid colour: shows the background colour a sheet or wizard
// page has chosen for the show window.

#include <QWidget>

#include <cstdint>

namespace authoring {

class ColorSwatch final : public QWidget {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    /// Colours as the show file holds them: 0x00BBGGRR.
    void SetColor(std::uint32_t color);
    std::uint32_t color() const { return color_; }
    /// The colour as drawn.
    QColor qcolor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t color_ = 0;
};

} // namespace authoring
