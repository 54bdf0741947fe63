// The bitmaps of the show window, drawn in code so that the three designs stay
// consistent and can be redrawn at will. Each frame is painted whole, then cut
// into the eight pieces the window stretches back together, so corners and
// edges always meet.

#include "player/core/WindowGeometry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

using player::Design;

namespace {

// The colours one design is drawn with. PaletteOf fills these by position, so a changed field
// order silently moves colours to other roles.
struct Palette {
    QColor base;      // the frame body
    QColor highlight; // outer bevel, lit side
    QColor shadow;    // outer bevel, dark side
    QColor faceTop;   // button face gradient
    QColor faceBottom;
    QColor glyph;
    QColor glyphPressed;
    double sheen; // strength of the body's rounded shading
};

// Designs without a case of their own get the default colours, which is how SteelBlue is drawn. A
// design added later would look the same until it has its own case.
Palette PaletteOf(Design d) {
    switch (d) {
    case Design::Anthracite:
        return {
            QColor(80, 80, 80), QColor(150, 150, 150), QColor(20, 20, 20),   QColor(104, 104, 104),
            QColor(58, 58, 58), QColor(236, 236, 236), QColor(255, 196, 92), 18};
    case Design::Metallic:
        return {QColor(192, 192, 192), QColor(250, 250, 250),
                QColor(96, 96, 96),    QColor(236, 236, 236),
                QColor(178, 178, 178), QColor(32, 32, 32),
                QColor(20, 70, 150),   22};
    default:
        return {QColor(165, 181, 198), QColor(232, 240, 250),
                QColor(70, 84, 104),   QColor(204, 216, 230),
                QColor(140, 158, 180), QColor(18, 34, 62),
                QColor(0, 60, 150),    20};
    }
}

// Adds the same amount to red, green and blue, so a colour gets lighter or darker without a
// palette entry of its own. Each channel is rounded and held within 0..255: 192 with 13.2 gives
// 205, 250 with 13.2 stops at 255. Alpha is not carried over; the result is opaque.
QColor Shade(const QColor& c, double amount) {
    auto f = [amount](int v) {
        return std::clamp(static_cast<int>(std::lround(v + amount)), 0, 255);
    };
    return QColor(f(c.red()), f(c.green()), f(c.blue()));
}

// A whole frame of W x H: body shaded by the distance to the outer edge,
// a raised outer bevel, a sunken bevel around the picture hole, a display
// slot for the file name and the control panel at the bottom right.
QImage DrawFrame(Design d, int W, int H) {
    const Palette p = PaletteOf(d);
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // 0 on the outermost pixel, growing inwards. It depends on the nearest edge alone, so
            // away from the corners the shading is constant along an edge, as the one-pixel strips
            // in WriteProgram need.
            const int dist = std::min({x, y, W - 1 - x, H - 1 - y});
            // Rounded profile: bright near the rim, settling to the base inside.
            const double t = std::min(dist, 12) / 12.0;
            // Falls from +0.6 sheen on the rim to -0.6 sheen at depth 12. Metallic, with base 192
            // and sheen 22, goes from 205 at depth 0 through 199 at depth 6 to 179 at depth 12.
            double amount = p.sheen * (0.6 - 1.2 * t * t);
            // Deeper pixels keep the -0.6 reached at depth 12, so no seam shows there. Within the
            // lowest 36 rows, the height of the bottom pieces, the tone rises again towards the
            // top of the strip: Metallic reaches -13.2 + 5.5 = -7.7, a value of 184, in its
            // uppermost row.
            if (dist > 12)
                amount =
                    -0.6 * p.sheen + (H - 1 - y < 36 ? 0.25 * p.sheen * (H - 1 - y) / 35.0 : 0);
            img.setPixelColor(x, y, Shade(p.base, amount));
        }
    }
    QPainter g(&img);
    // Outer bevel, two pixels: lit top and left, dark bottom and right.
    for (int i = 0; i < 2; ++i) {
        // The inner ring lies halfway between bevel and body, measured on the red channel and
        // applied to all three. Anthracite gets 150 - 35 = 115 on the lit side and 20 + 30 = 50 on
        // the dark side.
        const QColor lit =
            i == 0 ? p.highlight : Shade(p.highlight, -(p.highlight.red() - p.base.red()) / 2.0);
        const QColor dark =
            i == 0 ? p.shadow : Shade(p.shadow, (p.base.red() - p.shadow.red()) / 2.0);
        g.setPen(lit);
        g.drawLine(i, i, W - 1 - i, i);
        g.drawLine(i, i, i, H - 1 - i);
        g.setPen(dark);
        g.drawLine(i, H - 1 - i, W - 1 - i, H - 1 - i);
        // Starts one pixel lower, so the top right corner stays lit. The bottom left corner turns
        // dark, because the bottom line is drawn after the left one.
        g.drawLine(W - 1 - i, i + 1, W - 1 - i, H - 1 - i);
    }
    // Sunken bevel around the picture area (13, 13, W - 13, H - 33).
    const QRect hole(13, 13, W - 26, H - 46);
    // Light and dark change sides against the outer bevel, which makes the picture area look sunk.
    // The ring next to the picture has the full contrast, the outer one only a tint of the body
    // colour.
    for (int i = 1; i <= 2; ++i) {
        const QRect r = hole.adjusted(-i, -i, i - 1, i - 1);
        g.setPen(i == 1 ? p.shadow : Shade(p.base, -p.sheen));
        g.drawLine(r.topLeft(), r.topRight());
        g.drawLine(r.topLeft(), r.bottomLeft());
        g.setPen(i == 1 ? p.highlight : Shade(p.base, p.sheen * 0.7));
        g.drawLine(r.bottomLeft(), r.bottomRight());
        g.drawLine(r.topRight(), r.bottomRight());
    }
    // The file-name slot, from the bottom-left piece to the panel.
    const QRect slot(13, H - 25, (W - 273) - 13 + 1, 18);
    // At width 400 the slot covers x 13 to 127 while the control panel piece begins at 125, so the
    // slot's right end is cut with the panel. It has no line on its right side.
    g.fillRect(slot.adjusted(1, 1, -1, -1), Shade(p.base, -p.sheen * 0.45));
    g.setPen(Shade(p.base, -p.sheen * 1.6));
    g.drawLine(slot.topLeft(), slot.topRight());
    g.drawLine(slot.topLeft(), slot.bottomLeft());
    g.setPen(Shade(p.base, p.sheen * 1.2));
    g.drawLine(slot.bottomLeft(), slot.bottomRight());

    // Control panel: wells behind slider and speaker, and behind the buttons.
    const int px = W - 275;
    const int py = H - 36;
    // A rounded recess with a light line just below it. The half-pixel inset puts the one-pixel
    // outline on pixel centres, where antialiasing keeps it sharp. The light line starts 3 pixels
    // in to clear the corner radius, and antialiasing is switched off for it.
    auto well = [&](QRect r) {
        g.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        g.fillPath(path, Shade(p.base, -p.sheen * 0.7));
        g.setPen(QPen(Shade(p.base, -p.sheen * 2.0), 1));
        g.drawPath(path);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setPen(Shade(p.base, p.sheen * 1.1));
        g.drawLine(r.left() + 3, r.bottom() + 1, r.right() - 3, r.bottom() + 1);
    };
    well(QRect(px + 8, py + 9, 84, 21));    // slider 11..71, speaker 72..90
    well(QRect(px + 95, py + 11, 103, 18)); // buttons 1000..1004
    well(QRect(px + 199, py + 11, 67, 18)); // info, minimise, close
    return img;
}

// Writes one numbered bitmap and records its name for the resource list. A number used twice
// overwrites the earlier file and is listed once. A failed write is reported and the run goes on.
void Save(const QImage& img, const QString& folder, int number, std::set<QString>& written) {
    const QString name = QString::number(number) + ".png";
    if (!img.save(folder + "/" + name, "PNG"))
        std::fprintf(stderr, "skin_art: cannot write %s\n", qPrintable(name));
    written.insert(name);
}

// The authoring program's editing sheet moves pictures up and down its list
// with buttons in the show window's metallic look.
constexpr int kMoveUpGlyph = 1094;
// The move buttons carry their bitmap numbers here, as WriteProgram does not ask
// player::ButtonBitmap for them. The ids only select the glyph.
constexpr int kMoveDownGlyph = 1093;
constexpr player::ButtonBitmaps kMoveUpBitmaps{249, 250};
constexpr player::ButtonBitmaps kMoveDownBitmaps{247, 248};

// Draws the symbol of a button id in button pixels, shifted by o. Shapes are filled without an
// outline, so their sizes are exact. An unknown id draws nothing and leaves a bare button face.
void DrawGlyph(QPainter& g, int id, const QColor& c, QPointF o) {
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    // x is the left end of the triangle in both directions; only the sign of dir counts. The pairs
    // at 4.5 and 9 overlap by half a pixel and so read as one double arrow.
    auto tri = [&](double x, double dir) { // a triangle 5 wide pointing left (-1) or right (+1)
        QPolygonF t;
        if (dir > 0)
            t << QPointF(x, 2.5) << QPointF(x + 5, 6.5) << QPointF(x, 10.5);
        else
            t << QPointF(x + 5, 2.5) << QPointF(x, 6.5) << QPointF(x + 5, 10.5);
        g.drawPolygon(t.translated(o));
    };
    switch (id) {
    case 1000: // first
        g.drawRect(QRectF(5, 3, 1.6, 7).translated(o));
        tri(7.5, -1);
        break;
    case 1001: // back
        tri(4.5, -1);
        tri(9, -1);
        break;
    case 1002: // stop
        g.drawRect(QRectF(6, 3.5, 6, 6).translated(o));
        break;
    case 1003: // forward
        tri(4.5, +1);
        tri(9, +1);
        break;
    case 1004: // last
        // The mirror image of "first" about x = 9: the bar at 5..6.6 becomes 11.4..13, the
        // triangle at 7.5..12.5 becomes 5.5..10.5.
        tri(5.5, +1);
        g.drawRect(QRectF(11.4, 3, 1.6, 7).translated(o));
        break;
    case 4: { // info
        g.drawEllipse(QRectF(8.3, 1.8, 2.4, 2.4).translated(o));
        g.drawRect(QRectF(8.4, 5, 2.2, 6).translated(o));
        g.drawRect(QRectF(7.2, 5, 1.4, 1.2).translated(o));
        g.drawRect(QRectF(7.2, 10, 4.6, 1.2).translated(o));
        break;
    }
    case 3: // minimise
        g.drawRect(QRectF(5, 8.5, 9, 2).translated(o));
        break;
    case kMoveUpGlyph:
    case kMoveDownGlyph: { // an arrow with a stem, up or down
        const bool up = id == kMoveUpGlyph;
        // Down is the up arrow mirrored about y = 7: the tip moves from 2 to 12 and the stem from
        // 7..11.5 to 2.5..7. The rectangle below needs the smaller y as its top, hence the
        // std::min.
        auto y = [up](double v) { return up ? v : 14.0 - v; };
        QPolygonF head;
        head << QPointF(9.5, y(2)) << QPointF(14, y(7)) << QPointF(5, y(7));
        g.drawPolygon(head.translated(o));
        g.drawRect(QRectF(8.3, std::min(y(7), y(11.5)), 2.4, 4.5).translated(o));
        break;
    }
    case 2: { // close
        // The cross consists of strokes, which the NoPen set at the start would leave invisible,
        // so this case brings its own pen.
        QPen pen(c, 1.8, Qt::SolidLine, Qt::RoundCap);
        g.setPen(pen);
        g.drawLine(QPointF(6, 3.5) + o, QPointF(13, 10.5) + o);
        g.drawLine(QPointF(13, 3.5) + o, QPointF(6, 10.5) + o);
        break;
    }
    default:
        break;
    }
}

// Paints one button state in layers: face, rim, the two far edges, then the glyph on top. The
// pressed state swaps the roles of light and dark.
QImage DrawButton(Design set, int id, bool pressed) {
    const Palette p = PaletteOf(set);
    QImage img(player::kButtonWidth, player::kButtonHeight, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing them also keeps the area outside the rounded
    // corners transparent.
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(0.5, 0.5, img.width() - 1.0, img.height() - 1.0);
    QLinearGradient face(0, 0, 0, img.height());
    // Pressed turns the gradient over and darkens it slightly: Metallic runs from 236 down to 178
    // when raised, and from 172 up to 226 when pressed.
    face.setColorAt(0, pressed ? Shade(p.faceBottom, -6) : p.faceTop);
    face.setColorAt(1, pressed ? Shade(p.faceTop, -10) : p.faceBottom);
    QPainterPath shape;
    shape.addRoundedRect(r, 2.5, 2.5);
    g.fillPath(shape, face);
    // Raised: lit top-left rim; pressed: the rim turns to shadow.
    g.setPen(QPen(pressed ? p.shadow : Shade(p.highlight, 0), 1));
    g.drawPath(shape);
    g.setRenderHint(QPainter::Antialiasing, false);
    // The bottom and right edges take the tone opposite to the rim and are drawn over it without
    // antialiasing. They stop short of the corners to keep the rounding.
    g.setPen(pressed ? Shade(p.faceTop, 10) : p.shadow);
    g.drawLine(2, img.height() - 1, img.width() - 3, img.height() - 1);
    g.drawLine(img.width() - 1, 2, img.width() - 1, img.height() - 3);
    g.setRenderHint(QPainter::Antialiasing, true);
    // The glyph moves half a pixel down and right with the pressed face, as well as changing
    // colour.
    DrawGlyph(g, id, pressed ? p.glyphPressed : p.glyph,
              pressed ? QPointF(0.5, 0.5) : QPointF(0, 0));
    return img;
}

// The second state here is muted, not pressed; WriteProgram stores it under the pair's pressed
// number. The 19 pixels of width match the speaker's place at 72..90 in the panel.
QImage DrawSpeaker(Design set, bool muted) {
    const Palette p = PaletteOf(set);
    QImage img(19, 17, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing, true);
    // A face of its own, so the glyph reads on any ground (design 3 has no panel).
    QLinearGradient face(0, 0, 0, img.height());
    face.setColorAt(0, p.faceTop);
    face.setColorAt(1, p.faceBottom);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, img.width() - 2.0, img.height() - 1.0), 2.5, 2.5);
    g.fillPath(shape, face);
    g.setPen(QPen(p.shadow, 1));
    g.drawPath(shape);
    QPolygonF cone;
    cone << QPointF(2, 6) << QPointF(5, 6) << QPointF(9, 2.5) << QPointF(9, 14.5) << QPointF(5, 11)
         << QPointF(2, 11);
    g.setPen(Qt::NoPen);
    g.setBrush(p.glyph);
    g.drawPolygon(cone);
    // The cross is the same red in each design, so it stands out from the palette's glyph colour.
    if (muted) {
        QPen pen(QColor(200, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap);
        g.setPen(pen);
        g.drawLine(QPointF(11.5, 5.5), QPointF(17, 11.5));
        g.drawLine(QPointF(17, 5.5), QPointF(11.5, 11.5));
    } else {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(p.glyph, 1.3, Qt::SolidLine, Qt::RoundCap));
        // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. From
        // -55 over 110 degrees the arc opens evenly to the right, and both waves are centred on y
        // = 8.5 like the cone.
        g.drawArc(QRectF(6.5, 5, 6, 7), -55 * 16, 110 * 16);
        g.drawArc(QRectF(6, 2.5, 10, 12), -55 * 16, 110 * 16);
    }
    return img;
}

// Writes the bitmaps of one program into its folder, creating the folder when needed, and collects
// the file names for the resource list.
void WriteProgram(kit::Program program, const QString& folder, std::set<QString>& written) {
    QDir().mkpath(folder);
    // The size is only a working size, since just the corners and one-pixel strips of the frame
    // are kept. The strips at x 200, x 60 and y 150 must stay clear of corners and panel, where
    // the frame does not change along the edge; a detail painted across one would be smeared over
    // the whole side.
    constexpr int kW = 400;
    constexpr int kH = 300;
    for (Design d : {Design::Anthracite, Design::Metallic, Design::SteelBlue}) {
        const QImage frame = DrawFrame(d, kW, kH);
        const std::map<player::FramePiece, QRect> cuts = {
            {player::TopLeft, {0, 0, 16, 16}},
            {player::Top, {200, 0, 1, 16}},
            {player::TopRight, {kW - 16, 0, 16, 16}},
            {player::Right, {kW - 16, 150, 16, 1}},
            {player::BottomRight, {kW - 275, kH - 36, 275, 36}},
            {player::Bottom, {60, kH - 36, 1, 36}},
            {player::BottomLeft, {0, kH - 36, 16, 36}},
            {player::Left, {0, 150, 16, 1}},
        };
        for (const auto& [piece, rect] : cuts)
            Save(frame.copy(rect), folder, player::FrameBitmap(d, piece), written);
        for (int id : {1000, 1001, 1002, 1003, 1004, 4, 3, 2}) {
            const player::ButtonBitmaps b = player::ButtonBitmap(program, d, id);
            Save(DrawButton(d, id, false), folder, b.normal, written);
            Save(DrawButton(d, id, true), folder, b.pressed, written);
        }
        const player::ButtonBitmaps s = player::SpeakerBitmaps(d);
        Save(DrawSpeaker(d, false), folder, s.normal, written);
        Save(DrawSpeaker(d, true), folder, s.pressed, written);
    }
    if (program == kit::Program::Montarra) {
        for (auto [id, b] : {std::pair{kMoveUpGlyph, kMoveUpBitmaps},
                             std::pair{kMoveDownGlyph, kMoveDownBitmaps}}) {
            Save(DrawButton(Design::Metallic, id, false), folder, b.normal, written);
            Save(DrawButton(Design::Metallic, id, true), folder, b.pressed, written);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QGuiApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication has removed the options it knows from argc, so just the folder
    // should remain. The exit code is 2 for wrong usage and 1 for an unwritable list.
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin_art <resources/skin folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The list is opened before any bitmap is drawn, so a root folder that does not exist ends the
    // run here; only the program folders below it are created.
    QFile qrc(root + "/skin.qrc");
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "skin_art: cannot write skin.qrc\n");
        return 1;
    }
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n";
    for (auto [program, name] : {std::pair{kit::Program::Glimmora, QString("glimmora")},
                                 std::pair{kit::Program::Montarra, QString("montarra")}}) {
        // One set for each program, because both may use the same numbers. Its sorted order also
        // keeps the list in the same order from run to run.
        std::set<QString> written;
        WriteProgram(program, root + "/" + name, written);
        out << "<qresource prefix=\"/skin/" << name << "\">\n";
        // The alias drops the folder from the resource path: montarra/249.png is found as
        // :/skin/montarra/249.png and not under a doubled folder name.
        for (const QString& file : written)
            out << "    <file alias=\"" << file << "\">" << name << "/" << file << "</file>\n";
        out << "</qresource>\n";
    }
    out << "</RCC>\n";
    return 0;
}
