/*
 * Builds the page for the info text window and exchanges the window's size and two options with
 * the form. The illustration is not loaded from a file: InfoWindowSketch paints it once, in the
 * constructor, at the size of the label that shows it. Load puts the stored values into the
 * controls; Read takes the two numbers first and returns false as soon as one is refused.
 */
#include "authoring/settings/CInfoWnPage.h"

#include <QLabel>
#include <QPainter>

namespace authoring {
namespace {

using kit::ControlKind;

// These two controls need ids of their own because the constructor looks them up again; the other
// static texts share id 0.
constexpr int kHeading = 1002;
constexpr int kPicture = 1001;

// Dialog 249 in dialog units.
constexpr kit::ControlItem kControls[] = {
    {ControlKind::Text, kHeading, "Infotext Window", 7, 7, 200, 12},
    {ControlKind::Picture, kPicture, "", 7, 24, 104, 76},
    {ControlKind::Text, 0, "Initial width:", 123, 34, 58, 8, CInfoWnPage::kWidth},
    {ControlKind::Number, CInfoWnPage::kWidth, "", 183, 31, 36, 13},
    {ControlKind::Text, 0, "100-1600 Pixel", 225, 34, 90, 8},
    {ControlKind::Text, 0, "Initial height", 123, 56, 58, 8, CInfoWnPage::kHeight},
    {ControlKind::Number, CInfoWnPage::kHeight, "", 183, 53, 36, 13},
    {ControlKind::Text, 0, "30-400 Pixel", 225, 56, 90, 8},
    {ControlKind::Check, CInfoWnPage::kAutoOpen,
     "Open infotext window automatically when show is started ", 7, 112, 336, 10},
    {ControlKind::Check, CInfoWnPage::kPauseTimer,
     "Pause timer while the infotext window is displayed ", 7, 126, 336, 10},
    {ControlKind::Text, 0,
     "The infotext window is opened/closed by clicking on the i-button or by left clicking in "
     "the image display.",
     7, 148, 336, 18},
};

// Bitmap 189: a show window in the anthracite design with a picture, its
// control bar with the i-button, and the info text window open over it.
QPixmap InfoWindowSketch(QSize size) {
    QPixmap pixmap(size);
    // A new QPixmap has undefined contents, so it is filled before anything is painted on it.
    pixmap.fill(QColor(236, 236, 236));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF window(2, 2, size.width() - 4, size.height() - 4);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(80, 80, 80));
    p.drawRoundedRect(window, 3, 3);
    // The control bar takes 16 percent of the window's height. For a pixmap 154 pixels high the
    // window is 150 and the bar 24, so the picture ends 30 pixels above the window's lower edge.
    const qreal bar = window.height() * 0.16;
    const QRectF picture = window.adjusted(6, 6, -6, -bar - 6);
    QLinearGradient sky(picture.topLeft(), picture.bottomLeft());
    sky.setColorAt(0, QColor(120, 170, 225));
    sky.setColorAt(1, QColor(200, 225, 245));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(picture);
    QPolygonF hills;
    // The outline climbs the left edge to 30 percent of the picture's height, peaks at 55 percent
    // a little left of the centre and meets the right edge at 25 percent; drawPolygon closes it
    // along the bottom.
    hills << picture.bottomLeft()
          << QPointF(picture.left(), picture.bottom() - picture.height() * 0.3)
          << QPointF(picture.center().x() - picture.width() * 0.1,
                     picture.bottom() - picture.height() * 0.55)
          << QPointF(picture.right(), picture.bottom() - picture.height() * 0.25)
          << picture.bottomRight();
    p.setBrush(QColor(90, 140, 80));
    p.drawPolygon(hills);
    // The control bar and its buttons; the last one is the i-button.
    const qreal buttonY = window.bottom() - bar + 2;
    // With a bar of 24 pixels each button is 18 across and the next one starts 22 further on. The
    // five grey buttons begin 8 pixels inside the window, which puts the info button, the sixth,
    // at 8 + 5 * 22 = 118.
    const qreal buttonSize = bar - 6;
    p.setBrush(QColor(170, 170, 170));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(
            QRectF(window.left() + 8 + i * (buttonSize + 4), buttonY, buttonSize, buttonSize));
    const QRectF infoButton(window.left() + 8 + 5 * (buttonSize + 4), buttonY, buttonSize,
                            buttonSize);
    p.setBrush(QColor(250, 215, 90));
    p.drawEllipse(infoButton);
    // The pen was switched off for the filled shapes, and without one the letter would not be
    // drawn.
    p.setPen(QColor(40, 40, 40));
    QFont font = p.font();
    font.setBold(true);
    // A size in pixels ties the letter to the circle rather than to the screen's resolution: a
    // button of 18 pixels gives 14.
    font.setPixelSize(static_cast<int>(buttonSize * 0.8));
    p.setFont(font);
    p.drawText(infoButton, Qt::AlignCenter, QStringLiteral("i"));
    // The info text window with its lines of text.
    const QRectF info(picture.left() + picture.width() * 0.12,
                      picture.top() + picture.height() * 0.5, picture.width() * 0.62,
                      picture.height() * 0.38);
    // The box ends at 74 percent of the picture's width and 88 percent of its height, so some of
    // the picture stays visible on all sides.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(info);
    p.setPen(QPen(QColor(110, 110, 110), 1.5));
    for (int line = 0; line < 3; ++line) {
        // The lines lie at 30, 52 and 74 percent of the box's height; the last one stops 20 pixels
        // short of the edge instead of 5, like the end of a paragraph.
        const qreal y = info.top() + info.height() * (0.3 + 0.22 * line);
        p.drawLine(QPointF(info.left() + 5, y), QPointF(info.right() - (line == 2 ? 20 : 5), y));
    }
    return pixmap;
}

} // namespace

CInfoWnPage::CInfoWnPage(const AuthoringServices& services, QWidget* parent)
    : SettingsPage(kDialogId, QStringLiteral("Infotext-Window"), true, services, parent) {
    BuildControls(kControls);
    auto* heading = Get<QLabel>(kHeading);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    auto* picture = Get<QLabel>(kPicture);
    // The label gets a pixmap of exactly its current size; it is not painted again if the label is
    // resized later.
    picture->setPixmap(InfoWindowSketch(picture->size()));
    picture->setAccessibleName(QStringLiteral("Show window with the info text window open"));
}

void CInfoWnPage::Load(const ShowSettingsForm& form) {
    SetNumber(kWidth, form.values.infoWidth);
    SetNumber(kHeight, form.values.infoHeight);
    SetChecked(kAutoOpen, form.values.infoAutoOpen != 0);
    SetChecked(kPauseTimer, form.values.infoTextStopTimer != 0);
}

bool CInfoWnPage::Read(ShowSettingsForm& form) {
    // The || stops at the first refused number, so the height is not looked at when the width
    // fails, and the check boxes are left unread in both cases. When only the height is refused,
    // the width has already been through ReadNumber, so a false result does not promise an
    // unchanged form.
    if (!ReadNumber(kWidth, kInfoWidthRange, form.values.infoWidth) ||
        !ReadNumber(kHeight, kInfoHeightRange, form.values.infoHeight))
        return false;
    ReadCheck(kAutoOpen, form.values.infoAutoOpen);
    ReadCheck(kPauseTimer, form.values.infoTextStopTimer);
    return true;
}

} // namespace authoring
