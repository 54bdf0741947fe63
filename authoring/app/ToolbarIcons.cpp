/*
 * Supplies an icon for a toolbar command, from the desktop theme when it has one and otherwise
 * painted here. The painted icons are built from a few shape helpers that fill a given rectangle,
 * so one shape can be the whole icon or a small part laid over another. The helpers set their own
 * brush but draw with the painter's current pen, so a case that needs another pen sets it after
 * calling them. Sizes are fractions of the icon size, with little exception, so the drawings
 * scale.
 */
#include "authoring/app/ToolbarIcons.h"

#include "authoring/core/FrameCommandTable.h"
#include "authoring/core/MontarraCommands.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace authoring {
namespace {

using namespace command;

const QColor kInk(40, 52, 72);
const QColor kPaper(250, 250, 244);
const QColor kFolder(232, 186, 80);
const QColor kGo(52, 150, 70);

void Page(QPainter& p, const QRectF& r) {
    p.setBrush(kPaper);
    p.drawRect(r);
}

// The outline runs clockwise from the tab: the tab takes the left 40% of the width and starts at
// 20% of the height, then slopes down to the body's upper edge at 35%.
void Folder(QPainter& p, const QRectF& r) {
    p.setBrush(kFolder);
    QPainterPath path;
    path.moveTo(r.left(), r.top() + r.height() * 0.2);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.2);
    path.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.35);
    path.lineTo(r.right(), r.top() + r.height() * 0.35);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

void Play(QPainter& p, const QRectF& r) {
    p.setBrush(kGo);
    p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()}));
}

// Sky first, then the hills over it, because later shapes cover earlier ones.
void Landscape(QPainter& p, const QRectF& r) {
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(r);
    p.setBrush(QColor(70, 140, 70));
    p.drawPolygon(QPolygonF({r.bottomLeft(), QPointF(r.left() + r.width() * 0.4, r.center().y()),
                             QPointF(r.left() + r.width() * 0.7, r.bottom() - r.height() * 0.3),
                             r.bottomRight()}));
}

void Lines(QPainter& p, const QRectF& r, int count) {
    for (int i = 0; i < count; ++i) {
        // Each line sits in the middle of one of `count` equal bands. With a height of 16 and four
        // lines they lie 2, 6, 10 and 14 below the top. A count of zero draws nothing and never
        // divides.
        const double y = r.top() + (i + 0.5) * r.height() / count;
        p.drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.1, y));
    }
}

} // namespace

QIcon DrawnToolbarIcon(int id, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, size / 16.0));
    // At the default size of 24 the pen is 1.5 wide and the margin 2.88, which leaves a box of
    // 18.24. The margin also keeps thick outlines from being cut off at the edge.
    const double m = size * 0.12;
    const QRectF box(m, m, size - 2 * m, size - 2 * m);
    // An upright sheet, 70% of the box wide and centred by the 15% left on either side.
    const QRectF page(box.left() + box.width() * 0.15, box.top(), box.width() * 0.7, box.height());
    switch (id) {
    case kFileNew:
        Page(p, page);
        // Set after Page, which would otherwise outline the sheet in this thick green.
        p.setPen(QPen(kGo, size / 10.0));
        p.drawLine(QPointF(box.center().x(), box.top() + box.height() * 0.3),
                   QPointF(box.center().x(), box.bottom() - box.height() * 0.3));
        p.drawLine(QPointF(box.left() + box.width() * 0.3, box.center().y()),
                   QPointF(box.right() - box.width() * 0.3, box.center().y()));
        break;
    case kShowWizard: {
        p.setBrush(QColor(240, 200, 40));
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between the outer radius 0.5 and the inner 0.22
        // of the box width, giving five points. The first lies at -90 degrees, which is straight
        // up since y grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double radius = (i % 2 ? 0.22 : 0.5) * box.width();
            const double angle = -M_PI / 2 + i * M_PI / 5;
            star << box.center() + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        p.drawPolygon(star);
        break;
    }
    case kFileOpen:
    case kBrowserMode:
        Folder(p, box);
        // Both commands share the folder; browser mode adds two lines on its lower 60%.
        if (id == kBrowserMode)
            Lines(p, box.adjusted(0, box.height() * 0.4, 0, 0), 2);
        break;
    case kFileSaveAs:
        p.setBrush(QColor(70, 100, 170));
        p.drawRect(box);
        p.setBrush(kPaper);
        p.drawRect(QRectF(box.left() + box.width() * 0.2, box.top(), box.width() * 0.6,
                          box.height() * 0.4));
        break;
    case kEditSettings:
        Page(p, page);
        Lines(p, page, 4);
        break;
    case kEditShow:
        Page(p, page);
        p.setPen(QPen(QColor(200, 80, 40), size / 8.0));
        // Subtracting a negative offset moves the upper end down by a tenth of the box.
        p.drawLine(box.bottomLeft() + QPointF(box.width() * 0.2, 0),
                   box.topRight() - QPointF(0, -box.height() * 0.1));
        break;
    case kStartShow:
        Play(p, box);
        break;
    case kQuickPicture:
        Landscape(p, box);
        break;
    case kQuickFolder:
        Folder(p, box);
        Landscape(p, box.adjusted(box.width() * 0.3, box.height() * 0.45, -box.width() * 0.1,
                                  -box.height() * 0.1));
        break;
    case kQuickList:
        Page(p, page);
        Lines(p, page, 5);
        break;
    case kLoadAndStart:
        Folder(p, box);
        Play(p, box.adjusted(box.width() * 0.35, box.height() * 0.45, -box.width() * 0.15,
                             -box.height() * 0.1));
        break;
    case kShowThumbnails:
        p.setBrush(QColor(196, 196, 196));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                p.drawRect(QRectF(box.left() + col * box.width() / 2,
                                  box.top() + row * box.height() / 2, box.width() / 2 - 1,
                                  box.height() / 2 - 1));
        break;
    case kStop:
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(box.adjusted(box.width() * 0.1, box.height() * 0.1, -box.width() * 0.1,
                                -box.height() * 0.1));
        break;
    case kAbout:
        p.setBrush(QColor(60, 110, 190));
        p.drawEllipse(box);
        p.setPen(QPen(Qt::white, size / 8.0));
        p.drawLine(QPointF(box.center().x(), box.center().y() - box.height() * 0.05),
                   QPointF(box.center().x(), box.bottom() - box.height() * 0.22));
        // A point is drawn as wide as the pen, so this makes the dot of the "i", 3 pixels across
        // at size 24.
        p.drawPoint(QPointF(box.center().x(), box.top() + box.height() * 0.25));
        break;
    // A command without a drawing of its own still gets a plain page, not an empty icon.
    default:
        Page(p, page);
        break;
    }
    // Painting must be finished before the pixmap is handed on.
    p.end();
    return QIcon(pixmap);
}

QIcon ToolbarIcon(int id) {
    const QString name = QString::fromLatin1(ThemeIconName(id));
    // The theme is asked first because fromTheme gives a null icon for a name it lacks, which
    // would leave the button blank.
    if (!name.isEmpty() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return DrawnToolbarIcon(id);
}

} // namespace authoring
