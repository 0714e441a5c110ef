/*
 * Draws the program's icons with QPainter alone, needing no image files or fonts. Named icons come
 * from a table that pairs each name with a drawing function and the design grid it draws on.
 * MakeIcon scales the painter from that grid to the requested pixel size, so one drawing serves
 * every size. The program icon is a list of simple shapes on a 64-unit grid. MakeProgramIcon reads
 * that list for bitmaps and ProgramIconSvg for the SVG, so the two always agree.
 */
#include "ImageGen_Icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

const QColor Outline(38, 50, 56);
const QColor Paper(250, 250, 247);
const QColor Blue(52, 132, 206);
const QColor LightBlue(150, 200, 238);
const QColor Red(214, 76, 70);
const QColor Green(72, 168, 82);
const QColor Yellow(242, 184, 50);
const QColor Grey(144, 164, 174);
const QColor DarkGrey(84, 100, 110);

// The width is in grid units, so it scales with the icon.
QPen OutlinePen(double width = 1.0)
{
    return QPen(Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient runs in the painter's current coordinates, so callers pass top and bottom in grid
// units.
QLinearGradient Shaded(const QColor &colour, double top, double bottom)
{
    QLinearGradient g(0.0, top, 0.0, bottom);
    g.setColorAt(0.0, colour.lighter(118));
    g.setColorAt(1.0, colour.darker(108));
    return g;
}

// Every point is a fraction of `r`, so the picture fits any box. The clip keeps the sun and hills
// inside, and save/restore hands back the caller's clip, pen and brush.
void Landscape(QPainter &p, const QRectF &r)
{
    p.save();
    p.setClipRect(r);
    p.fillRect(r, Shaded(LightBlue, r.top(), r.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.height() * 0.16,
                  r.height() * 0.16);
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), r.top() + r.height() * 0.78);
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.38);
    hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7);
    hills.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.55);
    hills.lineTo(r.right(), r.top() + r.height() * 0.8);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(Green);
    p.drawPath(hills);
    p.restore();
}

void InsertImage(QPainter &p)
{
    const QRectF frame(2.5, 4.5, 19.0, 15.0);
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRoundedRect(frame, 1.5, 1.5);
    // Inset by 2 units so a paper border shows inside the frame.
    Landscape(p, frame.adjusted(2.0, 2.0, -2.0, -2.0));
}

void Calendar(QPainter &p)
{
    const QRectF page(3.5, 4.5, 17.0, 16.0);
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRoundedRect(page, 1.5, 1.5);
    QPainterPath head;
    // Cutting 11 off the 16-unit page leaves a 5-unit red strip; as a rounded rect it keeps the
    // page's top corners.
    head.addRoundedRect(page.adjusted(0.0, 0.0, 0.0, -11.0), 1.5, 1.5);
    p.setBrush(Red);
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    // A 3 x 4 grid of day cells, 3.5 units apart across and 3 down; the cell in the middle row,
    // third column, is blue.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            p.setBrush(row == 1 && col == 2 ? Blue : Grey);
            p.drawRect(QRectF(5.5 + col * 3.5, 11.0 + row * 3.0, 2.5, 2.0));
        }
    }
    p.setPen(QPen(Outline, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.0, 2.5), QPointF(8.0, 6.5));
    p.drawLine(QPointF(16.0, 2.5), QPointF(16.0, 6.5));
}

void Templates(QPainter &p)
{
    const QColor colours[] = {QColor(216, 152, 95), QColor(174, 216, 236), QColor(242, 187, 201)};
    const double angles[] = {-18.0, 0.0, 18.0};
    // Three cards are turned by -18, 0 and 18 degrees about a pivot below them at (12, 20.5), so
    // they fan upward; each later card covers the earlier ones.
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(12.0, 20.5);
        p.rotate(angles[i]);
        p.setPen(OutlinePen());
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(-5.5, -17.0, 11.0, 15.0), 1.2, 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRect(QRectF(-3.5, -9.0, 7.0, 1.2));
        p.drawRect(QRectF(-3.5, -6.5, 7.0, 1.2));
        p.restore();
    }
}

void Save(QPainter &p)
{
    QPainterPath body;
    body.moveTo(3.5, 3.5);
    body.lineTo(17.5, 3.5);
    body.lineTo(20.5, 6.5);
    body.lineTo(20.5, 20.5);
    body.lineTo(3.5, 20.5);
    body.closeSubpath();
    p.setPen(OutlinePen());
    p.setBrush(Shaded(Blue, 3.0, 21.0));
    p.drawPath(body);
    p.setBrush(QColor(220, 228, 232));
    p.drawRect(QRectF(7.5, 3.5, 9.0, 6.0));
    p.setPen(Qt::NoPen);
    p.setBrush(DarkGrey);
    p.drawRect(QRectF(13.0, 4.5, 2.0, 4.0));
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRect(QRectF(6.5, 12.5, 11.0, 8.0));
    p.setPen(QPen(Grey, 1.0));
    p.drawLine(QPointF(8.5, 15.0), QPointF(15.5, 15.0));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
}

void Print(QPainter &p)
{
    // Drawn back to front: the sheet going in, the printer body over its lower part, then the
    // printed sheet over the body's bottom.
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRect(QRectF(6.5, 2.5, 11.0, 7.0));
    p.setBrush(Shaded(Grey, 8.0, 18.0));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19.0, 9.0), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    p.drawEllipse(QPointF(18.0, 11.5), 1.0, 1.0);
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRect(QRectF(6.5, 14.5, 11.0, 7.0));
    p.setPen(QPen(Grey, 1.0));
    p.drawLine(QPointF(8.5, 17.0), QPointF(15.5, 17.0));
    p.drawLine(QPointF(8.5, 19.0), QPointF(13.5, 19.0));
}

// Each quarter is a quadratic curve whose control point is the centre, pulling the sides inward
// into a four-pointed star that reaches `r` from `c`. Pen and brush come from the caller.
void Star(QPainter &p, const QPointF &c, double r)
{
    QPainterPath star;
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c, QPointF(c.x() + r, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() + r));
    star.quadTo(c, QPointF(c.x() - r, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() - r));
    p.drawPath(star);
}

void Assistant(QPainter &p)
{
    p.save();
    // The wand is drawn along the x axis, then turned -45 degrees about (4, 20) so it points up to
    // the right; its last 4.5 units are the paper-coloured tip.
    p.translate(4.0, 20.0);
    p.rotate(-45.0);
    p.setPen(OutlinePen());
    p.setBrush(QColor(128, 96, 176));
    p.drawRoundedRect(QRectF(0.0, -1.6, 17.0, 3.2), 1.0, 1.0);
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(12.5, -1.6, 4.5, 3.2), 1.0, 1.0);
    p.restore();
    p.setPen(QPen(Outline, 0.6));
    p.setBrush(Yellow);
    Star(p, QPointF(18.5, 5.5), 4.0);
    Star(p, QPointF(9.5, 5.0), 2.5);
    Star(p, QPointF(19.5, 14.5), 2.5);
}

void ZoomFit(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRect(QRectF(7.5, 6.5, 9.0, 11.0));
    p.setPen(QPen(Blue, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Each corner gets an L of two 5-unit strokes pointing toward the centre: sx and sy are +1
    // before the middle (12) and -1 after it. Corner (21, 3) thus draws from (16, 3) to (21, 3) to
    // (21, 8).
    const double corners[4][2] = {{3.0, 3.0}, {21.0, 3.0}, {3.0, 21.0}, {21.0, 21.0}};
    for (const auto &c : corners) {
        const double sx = c[0] < 12.0 ? 1.0 : -1.0;
        const double sy = c[1] < 12.0 ? 1.0 : -1.0;
        QPainterPath arrow;
        arrow.moveTo(c[0] + sx * 5.0, c[1]);
        arrow.lineTo(c[0], c[1]);
        arrow.lineTo(c[0], c[1] + sy * 5.0);
        p.drawPath(arrow);
    }
}

void Gear(QPainter &p, const QPointF &c, double outer, double inner, int teeth)
{
    QPainterPath gear;
    // Each tooth has four vertices, one step of 90 / teeth degrees apart: steps 0 and 1 lie on
    // `outer` (the tooth top), steps 2 and 3 on `inner` (the gap). The -0.5 offset centres the
    // first tooth on the positive x axis. With 8 teeth that gives 32 vertices, 11.25 degrees
    // apart.
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = (i - 0.5) * M_PI / (teeth * 2);
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    // The hole is subtracted from the path rather than painted over, so it stays transparent.
    hole.addEllipse(c, inner * 0.42, inner * 0.42);
    p.drawPath(gear.subtracted(hole));
}

void Preferences(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shaded(Grey, 2.0, 22.0));
    Gear(p, QPointF(12.0, 12.0), 10.0, 7.2, 8);
}

// The disc fills the middle 80% of a `size` grid, with pen and gradient scaled to match. At 24 the
// pen is 1 unit, the rect starts at 2.9 with a diameter of 18.2, and the pen's outer edge lands at
// 2.4 and 21.6: exactly 10% and 90%.
void Circle(QPainter &p, const QColor &colour, double size)
{
    p.setPen(OutlinePen(size / 24.0));
    p.setBrush(Shaded(colour, 0.0, size));
    p.drawEllipse(QRectF(size * 0.1 + 0.5, size * 0.1 + 0.5, size * 0.8 - 1.0, size * 0.8 - 1.0));
}

/// Question mark drawn as strokes, so it needs no font.
void QuestionMark(QPainter &p, double size)
{
    // Coordinates are written for a 24 grid and scaled by s, so the same mark fits the 16-unit
    // small help icon.
    const double s = size / 24.0;
    QPainterPath mark;
    mark.moveTo(9.0 * s, 9.5 * s);
    mark.cubicTo(9.0 * s, 6.0 * s, 15.0 * s, 6.0 * s, 15.0 * s, 9.5 * s);
    mark.cubicTo(15.0 * s, 12.0 * s, 12.0 * s, 12.0 * s, 12.0 * s, 14.5 * s);
    p.setPen(QPen(Qt::white, 2.3 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12.0 * s, 17.6 * s), 1.4 * s, 1.4 * s);
}

void Help(QPainter &p)
{
    Circle(p, Blue, 24.0);
    QuestionMark(p, 24.0);
}

void About(QPainter &p)
{
    Circle(p, Blue, 24.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12.0, 7.8), 1.5, 1.5);
    p.drawRoundedRect(QRectF(10.8, 10.5, 2.4, 7.5), 1.0, 1.0);
}

void Exit(QPainter &p)
{
    Circle(p, Red, 24.0);
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // QPainter angles are in sixteenths of a degree; the 250-degree sweep leaves 110 degrees of
    // the ring undrawn.
    p.drawArc(QRectF(7.0, 7.5, 10.0, 10.0), 125 * 16, -250 * 16);
    p.drawLine(QPointF(12.0, 6.0), QPointF(12.0, 11.5));
}

void Open(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Shaded(Yellow.darker(115), 4.0, 20.0));
    QPainterPath back;
    // The back is an open path: filling treats it as closed, but its outline gets no stroke on the
    // closing edge, which the front flap mostly covers.
    back.moveTo(2.5, 19.5);
    back.lineTo(2.5, 5.5);
    back.lineTo(8.5, 5.5);
    back.lineTo(10.5, 7.5);
    back.lineTo(18.5, 7.5);
    back.lineTo(18.5, 10.5);
    p.drawPath(back);
    p.setBrush(Paper);
    p.drawRect(QRectF(5.5, 9.0, 11.0, 6.0));
    QPainterPath flap;
    flap.moveTo(2.5, 19.5);
    flap.lineTo(6.0, 11.5);
    flap.lineTo(21.5, 11.5);
    flap.lineTo(18.5, 19.5);
    flap.closeSubpath();
    p.setBrush(Shaded(Yellow, 11.0, 20.0));
    p.drawPath(flap);
}

void Export(QPainter &p)
{
    QPainterPath page;
    page.moveTo(3.5, 2.5);
    page.lineTo(12.5, 2.5);
    page.lineTo(16.5, 6.5);
    page.lineTo(16.5, 21.5);
    page.lineTo(3.5, 21.5);
    page.closeSubpath();
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(12.5, 2.5), QPointF(12.5, 6.5), QPointF(16.5, 6.5)}));
    Landscape(p, QRectF(5.5, 8.5, 8.0, 6.0));
    QPainterPath arrow;
    arrow.moveTo(10.5, 15.5);
    arrow.lineTo(16.5, 15.5);
    arrow.lineTo(16.5, 12.5);
    arrow.lineTo(22.0, 17.5);
    arrow.lineTo(16.5, 22.5);
    arrow.lineTo(16.5, 19.5);
    arrow.lineTo(10.5, 19.5);
    arrow.closeSubpath();
    p.setBrush(Green);
    p.drawPath(arrow);
}

void Close(QPainter &p)
{
    Circle(p, Red, 24.0);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
}

void Apply(QPainter &p)
{
    QPainterPath check;
    check.moveTo(3.0, 8.5);
    check.lineTo(6.5, 12.0);
    check.lineTo(13.0, 4.0);
    p.setBrush(Qt::NoBrush);
    // The check is stroked twice, first 4 units wide in the dark colour, then 2.2 units wide in
    // green on top, leaving a 0.9-unit dark edge on each side.
    p.setPen(QPen(Outline, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(check);
    p.setPen(QPen(Green.lighter(115), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(check);
}

void SmallHelp(QPainter &p)
{
    Circle(p, Blue, 16.0);
    QuestionMark(p, 16.0);
}

void ArchiveMenu(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(2.0, 3.0 + i * 4.0, 9.0, 2.0), 0.8, 0.8);
    QPainterPath down;
    down.moveTo(11.5, 7.0);
    down.lineTo(15.5, 7.0);
    down.lineTo(13.5, 10.0);
    down.closeSubpath();
    p.drawPath(down);
}

// Pairs a drawing function with the size of the square grid it draws on. MakeIcon scales by pixels
// / units, so a 16-unit icon made at 32 pixels draws at twice its grid.
struct TIconKind
{
    int units; // the design grid the drawing uses
    void (*draw)(QPainter &);
};

const std::map<QString, TIconKind> &Kinds()
{
    // Built once, on the first call. As a std::map keyed by name, it iterates in name order, so
    // IconList returns the icons sorted by name, not in the order written here.
    static const std::map<QString, TIconKind> kinds{
        {u"insert-image"_s, {24, InsertImage}},
        {u"x-office-calendar"_s, {24, Calendar}},
        {u"lumisto-templates"_s, {24, Templates}},
        {u"document-save"_s, {24, Save}},
        {u"document-print"_s, {24, Print}},
        {u"lumisto-assistant"_s, {24, Assistant}},
        {u"zoom-fit-best"_s, {24, ZoomFit}},
        {u"preferences-system"_s, {24, Preferences}},
        {u"help-contents"_s, {24, Help}},
        {u"help-about"_s, {24, About}},
        {u"application-exit"_s, {24, Exit}},
        {u"document-open"_s, {24, Open}},
        {u"document-export"_s, {24, Export}},
        {u"window-close"_s, {24, Close}},
        {u"lumisto-apply"_s, {16, Apply}},
        {u"lumisto-help"_s, {16, SmallHelp}},
        {u"lumisto-archive-menu"_s, {16, ArchiveMenu}},
    };
    return kinds;
}

// The program icon as a few primitives, so the PNG sizes and the SVG agree.
struct TProgramShape
{
    // Polygon takes every point as a vertex. `top` and `bottom` are the gradient colours from the
    // top to the bottom of the shape's bounds, and `outline` adds a dark 1-unit stroke.
    enum Kind { RoundRect, Polygon, Circle } kind;
    QList<QPointF> points; // RoundRect: top left, size, radius as (r, 0); Circle: centre, (r, 0)
    QColor top;
    QColor bottom;
    bool outline;
};

QList<TProgramShape> ProgramShapes()
{
    const QColor night(30, 44, 78);
    const QColor dusk(62, 92, 146);
    // Listed back to front on a 64-unit grid, each shape painting over the earlier ones. The
    // binder rings come last, so they lie over the page's top edge (the page starts at 9, the
    // rings span 5 to 14).
    return {
        // Night-blue tile.
        {TProgramShape::RoundRect, {{2, 2}, {60, 60}, {11, 0}}, dusk, night, false},
        // Calendar page.
        {TProgramShape::RoundRect, {{11, 9}, {42, 48}, {4, 0}}, QColor(255, 255, 255), QColor(232, 236, 240), true},
        // Photo on the page: evening sky, sun, mountains, lake.
        {TProgramShape::RoundRect, {{15, 17}, {34, 20}, {1.5, 0}}, QColor(98, 146, 204), QColor(246, 206, 150), false},
        {TProgramShape::Circle, {{38, 27}, {4, 0}}, QColor(255, 244, 200), QColor(255, 214, 120), false},
        {TProgramShape::Polygon, {{15, 33}, {23, 23}, {29, 29}, {33, 25}, {41, 32}, {49, 29}, {49, 37}, {15, 37}},
         QColor(96, 120, 150), QColor(58, 80, 104), false},
        {TProgramShape::Polygon, {{15, 34}, {49, 34}, {49, 37}, {15, 37}}, QColor(70, 110, 150), QColor(50, 84, 120),
         false},
        // Day grid under the photo.
        {TProgramShape::RoundRect, {{15, 41}, {7, 5}, {1, 0}}, QColor(176, 188, 198), QColor(176, 188, 198), false},
        {TProgramShape::RoundRect, {{24, 41}, {7, 5}, {1, 0}}, QColor(176, 188, 198), QColor(176, 188, 198), false},
        {TProgramShape::RoundRect, {{33, 41}, {7, 5}, {1, 0}}, QColor(176, 188, 198), QColor(176, 188, 198), false},
        {TProgramShape::RoundRect, {{42, 41}, {7, 5}, {1, 0}}, QColor(214, 76, 70), QColor(214, 76, 70), false},
        {TProgramShape::RoundRect, {{15, 48}, {7, 5}, {1, 0}}, QColor(176, 188, 198), QColor(176, 188, 198), false},
        {TProgramShape::RoundRect, {{24, 48}, {7, 5}, {1, 0}}, QColor(176, 188, 198), QColor(176, 188, 198), false},
        {TProgramShape::RoundRect, {{33, 48}, {7, 5}, {1, 0}}, QColor(176, 188, 198), QColor(176, 188, 198), false},
        {TProgramShape::RoundRect, {{42, 48}, {7, 5}, {1, 0}}, QColor(176, 188, 198), QColor(176, 188, 198), false},
        // Binder rings.
        {TProgramShape::RoundRect, {{21, 5}, {4, 9}, {2, 0}}, QColor(210, 216, 222), QColor(150, 160, 170), true},
        {TProgramShape::RoundRect, {{39, 5}, {4, 9}, {2, 0}}, QColor(210, 216, 222), QColor(150, 160, 170), true},
    };
}

// These bounds serve both as the shape to draw and as the span of its gradient, in the PNG and the
// SVG alike. RoundRect and Circle read points 0 and 1 unchecked; drawing a RoundRect also reads
// point 2.
QRectF ShapeBounds(const TProgramShape &s)
{
    if (s.kind == TProgramShape::RoundRect)
        return QRectF(s.points.at(0), QSizeF(s.points.at(1).x(), s.points.at(1).y()));
    if (s.kind == TProgramShape::Circle) {
        const double r = s.points.at(1).x();
        return QRectF(s.points.at(0).x() - r, s.points.at(0).y() - r, 2 * r, 2 * r);
    }
    return QPolygonF(s.points).boundingRect();
}

QString SvgColour(const QColor &c)
{
    // Gives #rrggbb and drops any alpha; every colour in ProgramShapes is opaque.
    return c.name(QColor::HexRgb);
}

} // namespace

QList<TIconPicture> IconList()
{
    QList<TIconPicture> list;
    for (const auto &[name, kind] : Kinds())
        list.append({name, kind.units});
    return list;
}

QImage MakeIcon(const QString &name, int pixels)
{
    // std::map::at throws std::out_of_range for a name that is not in the table.
    const TIconKind &kind = Kinds().at(name);
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(pixels) / kind.units, double(pixels) / kind.units);
    kind.draw(painter);
    return image;
}

QImage MakeProgramIcon(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // After this scale, gradients, corner radii and the 1-unit pen are all in 64-grid units, as in
    // the SVG's viewBox, so a 16-pixel icon gets a quarter-pixel outline.
    painter.scale(pixels / 64.0, pixels / 64.0);
    for (const TProgramShape &shape : ProgramShapes()) {
        const QRectF bounds = ShapeBounds(shape);
        QLinearGradient fill(0.0, bounds.top(), 0.0, bounds.bottom());
        fill.setColorAt(0.0, shape.top);
        fill.setColorAt(1.0, shape.bottom);
        painter.setBrush(fill);
        // QColor(20, 30, 50) is the same colour as the SVG's #141e32 stroke.
        painter.setPen(shape.outline ? QPen(QColor(20, 30, 50), 1.0) : QPen(Qt::NoPen));
        switch (shape.kind) {
        case TProgramShape::RoundRect: {
            const double r = shape.points.at(2).x();
            painter.drawRoundedRect(bounds, r, r);
            break;
        }
        case TProgramShape::Circle: painter.drawEllipse(bounds); break;
        case TProgramShape::Polygon: painter.drawPolygon(QPolygonF(shape.points)); break;
        }
    }
    return image;
}

QByteArray ProgramIconSvg()
{
    QString svg = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
                  "  <defs>\n"_s;
    const QList<TProgramShape> shapes = ProgramShapes();
    for (int i = 0; i < shapes.size(); ++i) {
        const QRectF b = ShapeBounds(shapes.at(i));
        // One gradient per shape, its id being g plus the shape's index. userSpaceOnUse makes y1
        // and y2 viewBox coordinates, matching the QLinearGradient of MakeProgramIcon.
        svg += u"    <linearGradient id=\"g%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%2\" x2=\"0\" y2=\"%3\">"
               "<stop offset=\"0\" stop-color=\"%4\"/><stop offset=\"1\" stop-color=\"%5\"/></linearGradient>\n"_s
                   .arg(i)
                   .arg(b.top())
                   .arg(b.bottom())
                   .arg(SvgColour(shapes.at(i).top), SvgColour(shapes.at(i).bottom));
    }
    svg += u"  </defs>\n"_s;
    for (int i = 0; i < shapes.size(); ++i) {
        const TProgramShape &s = shapes.at(i);
        // The fill reference plus, for outlined shapes only, the stroke attributes; other shapes
        // get an empty string and no stroke.
        const QString paint = u"fill=\"url(#g%1)\"%2"_s.arg(i).arg(
            s.outline ? u" stroke=\"#141e32\" stroke-width=\"1\""_s : QString());
        const QRectF b = ShapeBounds(s);
        switch (s.kind) {
        case TProgramShape::RoundRect:
            // rx comes from points[2], the same radius MakeProgramIcon passes to drawRoundedRect.
            svg += u"  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n"_s.arg(b.x())
                       .arg(b.y())
                       .arg(b.width())
                       .arg(b.height())
                       .arg(s.points.at(2).x())
                       .arg(paint);
            break;
        case TProgramShape::Circle:
            svg += u"  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" %4/>\n"_s.arg(s.points.at(0).x())
                       .arg(s.points.at(0).y())
                       .arg(s.points.at(1).x())
                       .arg(paint);
            break;
        case TProgramShape::Polygon: {
            QStringList coords;
            for (const QPointF &pt : s.points)
                coords.append(u"%1,%2"_s.arg(pt.x()).arg(pt.y()));
            svg += u"  <polygon points=\"%1\" %2/>\n"_s.arg(coords.join(u' '), paint);
            break;
        }
        }
    }
    svg += u"</svg>\n"_s;
    return svg.toUtf8();
}
