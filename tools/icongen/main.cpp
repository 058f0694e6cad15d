// Draws every icon of the collection at 16 by 16 pixels and, for high-density
// screens, at 32 by 32 ("@2x"). Each picture is drawn once on a 16-unit grid;
// half-unit coordinates keep one-unit lines sharp at both sizes.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

using Painter = std::function<void(QPainter &)>;

// QColor::lighter multiplies brightness by factor / 100, so the default 140 makes a colour 40
// percent brighter.
QColor lighter(const QColor &color, int factor = 140)
{
    return color.lighter(factor);
}

// The gradient runs straight down from y0 to y1 in grid units and keeps its end colours beyond
// them. Callers pass a shape's own top and bottom, as tag does with 2.5 and 13.5, so the whole
// blend shows inside the shape.
QBrush vertical(const QColor &top, const QColor &bottom, qreal y0 = 0, qreal y1 = 16)
{
    QLinearGradient gradient(0, y0, 0, y1);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// Puts the highlight above and left of the centre and stretches the gradient to 1.6 times the
// radius, so the darkest stop lies outside the shape. For pin, centre (8, 6) and radius 5 give a
// gradient centred near (6.33, 3.5) with radius 8.
QBrush ball(const QColor &color, const QPointF &centre, qreal radius)
{
    QRadialGradient gradient(centre - QPointF(radius / 3, radius / 2), radius * 1.6);
    gradient.setColorAt(0, lighter(color, 170));
    gradient.setColorAt(0.5, color);
    gradient.setColorAt(1, color.darker(130));
    return gradient;
}

QPen outline(const QColor &color, qreal width = 1)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void page(QPainter &p, const QRectF &r)
{
    // The fold is cut from the top right corner. For newFile's page, r spans x 2.5 to 12.5, so the
    // top edge stops at 9.5 and a diagonal runs down to (12.5, 4.5).
    const qreal fold = 3;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(outline(QColor(0x6b, 0x73, 0x80)));
    p.setBrush(vertical(Qt::white, QColor(0xe4, 0xe9, 0xf0), r.top(), r.bottom()));
    p.drawPath(sheet);
    // The flap path is left open: its fill closes it along the diagonal, while the pen strokes
    // only the two inner fold edges.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(0xd0, 0xd6, 0xe0));
    p.drawPath(corner);
}

void textLines(QPainter &p, qreal left, qreal right, qreal top, int count)
{
    p.setPen(outline(QColor(0x9a, 0xa4, 0xb4)));
    // Draws count lines two units apart and shortens every second one by two units. Report's call
    // (left 4.5, right 9.5, top 4.5, count 2) gives a line at y 4.5 ending at x 9.5 and one at y
    // 6.5 ending at 7.5.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right - (i % 2 ? 2 : 0), top + 2 * i));
}

void circleSymbol(QPainter &p, const QColor &color, const QRectF &r)
{
    p.setPen(outline(color.darker(160)));
    // The radial fill takes half the rectangle's width as its radius and is centred on it; every
    // caller passes a square.
    p.setBrush(ball(color, r.center(), r.width() / 2));
    p.drawEllipse(r);
}

void cross(QPainter &p, const QPointF &c, qreal half, qreal width)
{
    // half is the distance from c to each arm's end on both axes. Cancel's half of 2.8 at (8, 8)
    // gives arms from (5.2, 5.2) to (10.8, 10.8) and from (5.2, 10.8) to (10.8, 5.2).
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

void check(QPainter &p, const QPointF &c, qreal size, qreal width)
{
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Clears the gradient brush left by circleSymbol; otherwise the open tick path would be
    // filled.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // The tick runs from size left of c, down to a third of size left and 0.7 size lower, then up
    // to size right and 0.7 size higher. For ok, size 3.3 at (8, 8.3) ends near (11.3, 6).
    path.moveTo(c + QPointF(-size, 0));
    path.lineTo(c + QPointF(-size / 3, size * 0.7));
    path.lineTo(c + QPointF(size, -size * 0.7));
    p.drawPath(path);
}

// Shapes of the three kinds of record.

void tag(QPainter &p)
{
    QPainterPath shape;
    // Five sides with the point at the left; the point (1.5, 8) and the white hole at (6.5, 8)
    // share the middle line.
    shape.moveTo(1.5, 8);
    shape.lineTo(6.5, 2.5);
    shape.lineTo(14.5, 2.5);
    shape.lineTo(14.5, 13.5);
    shape.lineTo(6.5, 13.5);
    shape.closeSubpath();
    const QColor orange(0xf0, 0x9a, 0x20);
    p.setPen(outline(QColor(0xa0, 0x58, 0x00)));
    p.setBrush(vertical(lighter(orange, 125), orange.darker(110), 2.5, 13.5));
    p.drawPath(shape);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(6.5, 8), 1.3, 1.3);
    p.setPen(outline(QColor(0xfc, 0xe0, 0xb0)));
    p.drawLine(QPointF(9.5, 6.5), QPointF(12.5, 6.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(12.5, 9.5));
}

void pin(QPainter &p)
{
    QPainterPath shape;
    // Starts at the tip, curves up the left side to (3, 6) and sweeps the top half of the circle
    // in (3, 1, 10, 10) clockwise to (13, 6). It then curves back to the tip; the white dot shares
    // the circle's centre (8, 6).
    shape.moveTo(8, 15.2);
    shape.cubicTo(6.5, 11.5, 3, 9.5, 3, 6);
    shape.arcTo(QRectF(3, 1, 10, 10), 180, -180);
    shape.cubicTo(13, 9.5, 9.5, 11.5, 8, 15.2);
    const QColor red(0xd9, 0x34, 0x2b);
    p.setPen(outline(red.darker(170)));
    p.setBrush(ball(red, QPointF(8, 6), 5));
    p.drawPath(shape);
    p.setPen(outline(red.darker(170)));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 6), 1.9, 1.9);
}

void box(QPainter &p)
{
    const QColor outer(0x7a, 0x4e, 0x1c);
    // Three faces of a cube seen from above meet at (8, 7.5); each face gets its own brush shade
    // and the same outer pen.
    QPainterPath top;
    top.moveTo(8, 1.5);
    top.lineTo(14.5, 4.5);
    top.lineTo(8, 7.5);
    top.lineTo(1.5, 4.5);
    top.closeSubpath();
    QPainterPath left;
    left.moveTo(1.5, 4.5);
    left.lineTo(8, 7.5);
    left.lineTo(8, 14.5);
    left.lineTo(1.5, 11.5);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(8, 7.5);
    right.lineTo(14.5, 4.5);
    right.lineTo(14.5, 11.5);
    right.lineTo(8, 14.5);
    right.closeSubpath();
    p.setPen(outline(outer));
    p.setBrush(QColor(0xf2, 0xd3, 0x9c));
    p.drawPath(top);
    p.setBrush(QColor(0xdc, 0xa8, 0x5c));
    p.drawPath(left);
    p.setBrush(QColor(0xc0, 0x88, 0x3c));
    p.drawPath(right);
    p.setPen(outline(QColor(0xa8, 0x74, 0x30)));
    // Joins the midpoints of two opposite top-face edges: (4.75, 3) halves (1.5, 4.5) to (8, 1.5),
    // and (11.25, 6) halves (14.5, 4.5) to (8, 7.5).
    p.drawLine(QPointF(4.75, 3), QPointF(11.25, 6));
}

// Small signs in the lower right corner.

void addBadge(QPainter &p)
{
    // Badges fill the square from 8.5 to 15.5 around (12, 12), covering the lower right of the
    // base picture drawn before them.
    const QRectF r(8.5, 8.5, 7, 7);
    circleSymbol(p, QColor(0x3c, 0xa8, 0x3c), r);
    // Flat caps end each bar exactly at its points, 2.1 units from the centre, instead of adding
    // half the pen width beyond them.
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 9.9), QPointF(12, 14.1));
    p.drawLine(QPointF(9.9, 12), QPointF(14.1, 12));
}

void deleteBadge(QPainter &p)
{
    circleSymbol(p, QColor(0xd8, 0x2c, 0x2c), QRectF(8.5, 8.5, 7, 7));
    cross(p, QPointF(12, 12), 1.6, 1.5);
}

void editBadge(QPainter &p)
{
    // save and restore keep the translation and rotation to this badge.
    p.save();
    p.translate(11.5, 11);
    // The pencil is drawn upright around the origin with its point along +y. Rotating by 45
    // degrees sends local (0, 5) to about (-3.5, 3.5), so the point lands near (8, 14.5), toward
    // the lower left.
    p.rotate(45);
    p.setPen(outline(QColor(0x5a, 0x46, 0x10), 0.8));
    p.setBrush(QColor(0xf6, 0xc8, 0x2c));
    p.drawRect(QRectF(-1.6, -6, 3.2, 8));
    p.setBrush(QColor(0xe8, 0x8a, 0x9a));
    p.drawRect(QRectF(-1.6, -7.4, 3.2, 1.4));
    QPainterPath tip;
    tip.moveTo(-1.6, 2);
    tip.lineTo(1.6, 2);
    tip.lineTo(0, 5);
    tip.closeSubpath();
    p.setBrush(QColor(0xf3, 0xdd, 0xb6));
    p.drawPath(tip);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 4.3), 0.6, 0.6);
    p.restore();
}

Painter withBadge(const Painter &base, const Painter &badge)
{
    // Captures both painters by value so the result outlives its arguments; the badge is drawn
    // second so it covers the base.
    return [base, badge](QPainter &p) {
        base(p);
        badge(p);
    };
}

// Whole pictures.

void house(QPainter &p)
{
    // The roof is a chevron two units thick, with its outer peak at y 1 and its inner peak at y 3.
    // The walls are drawn first so the roof covers their pointed top at (8, 2.5).
    QPainterPath roof;
    roof.moveTo(0.5, 8);
    roof.lineTo(8, 1);
    roof.lineTo(15.5, 8);
    roof.lineTo(13.5, 8);
    roof.lineTo(8, 3);
    roof.lineTo(2.5, 8);
    roof.closeSubpath();
    p.setPen(outline(QColor(0x8c, 0x5a, 0x22)));
    p.setBrush(vertical(QColor(0xfb, 0xf3, 0xe2), QColor(0xe8, 0xd8, 0xb8), 5, 15));
    QPainterPath walls;
    walls.moveTo(2.5, 7.5);
    walls.lineTo(8, 2.5);
    walls.lineTo(13.5, 7.5);
    walls.lineTo(13.5, 14.5);
    walls.lineTo(2.5, 14.5);
    walls.closeSubpath();
    p.drawPath(walls);
    p.setPen(outline(QColor(0x8e, 0x1c, 0x1c)));
    p.setBrush(vertical(QColor(0xe8, 0x4a, 0x3a), QColor(0xb0, 0x24, 0x1c), 1, 8));
    p.drawPath(roof);
    // A box in the doorway: the household's possessions.
    p.setPen(outline(QColor(0x7a, 0x4e, 0x1c)));
    p.setBrush(QColor(0xdc, 0xa8, 0x5c));
    p.drawRect(QRectF(5.5, 9.5, 5, 5));
    p.drawLine(QPointF(5.5, 11.5), QPointF(10.5, 11.5));
}

void newFile(QPainter &p)
{
    page(p, QRectF(2.5, 1.5, 10, 13));
    QPainterPath star;
    const QPointF c(12, 4);
    // Eight points alternate between radius 3.6 and 1.3 in 45-degree steps, giving a four-pointed
    // star over the page's folded corner. With y growing downwards, i 0 lands at (15.6, 4) and i 6
    // at (12, 0.4).
    for (int i = 0; i < 8; ++i) {
        const qreal r = i % 2 ? 1.3 : 3.6;
        const qreal angle = M_PI / 4 * i;
        const QPointF point = c + QPointF(r * std::cos(angle), r * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(outline(QColor(0xb8, 0x86, 0x00), 0.7));
    p.setBrush(QColor(0xff, 0xd4, 0x2a));
    p.drawPath(star);
}

void openFolder(QPainter &p)
{
    const QColor edge(0x9a, 0x6a, 0x08);
    // Drawn back to front: the folder's back with its tab, then a white sheet, then the slanted
    // front flap, which hides the sheet below y 7.5.
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 2.5);
    back.lineTo(5.5, 2.5);
    back.lineTo(6.5, 4.5);
    back.lineTo(12.5, 4.5);
    back.lineTo(12.5, 13.5);
    back.closeSubpath();
    p.setPen(outline(edge));
    p.setBrush(vertical(QColor(0xf0, 0xc0, 0x50), QColor(0xd8, 0x9c, 0x20), 2, 14));
    p.drawPath(back);
    p.setBrush(Qt::white);
    p.setPen(outline(QColor(0xa0, 0xa8, 0xb4)));
    p.drawRect(QRectF(3.5, 5.5, 8, 5));
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(12.5, 13.5);
    front.closeSubpath();
    p.setPen(outline(edge));
    p.setBrush(vertical(QColor(0xff, 0xe0, 0x80), QColor(0xf2, 0xb8, 0x30), 7, 14));
    p.drawPath(front);
}

void cancel(QPainter &p)
{
    circleSymbol(p, QColor(0xd8, 0x2c, 0x2c), QRectF(1.5, 1.5, 13, 13));
    cross(p, QPointF(8, 8), 2.8, 2);
}

void report(QPainter &p)
{
    page(p, QRectF(2.5, 1.5, 11, 13));
    textLines(p, 4.5, 9.5, 4.5, 2);
    // The three bars share the baseline y 13. Their tops at 10, 8 and 9 give heights 3, 5 and 4.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x7b, 0xd5));
    p.drawRect(QRectF(5, 10, 1.6, 3));
    p.setBrush(QColor(0x3c, 0xa8, 0x3c));
    p.drawRect(QRectF(7.5, 8, 1.6, 5));
    p.setBrush(QColor(0xe8, 0x8a, 0x1a));
    p.drawRect(QRectF(10, 9, 1.6, 4));
}

void help(QPainter &p)
{
    circleSymbol(p, QColor(0x2f, 0x74, 0xd0), QRectF(1.5, 1.5, 13, 13));
    // The pixel size is in grid units, so the painter's scale doubles the glyph in the @2x image.
    // The text box is half a unit taller than the circle, which moves the centred mark down a
    // quarter unit.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 13, 13.5), Qt::AlignCenter, QStringLiteral("?"));
}

void date(QPainter &p)
{
    p.setPen(outline(QColor(0x6b, 0x73, 0x80)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 12), 1, 1);
    p.setBrush(vertical(QColor(0xe8, 0x4a, 0x3a), QColor(0xb8, 0x28, 0x20), 2.5, 6));
    p.setPen(outline(QColor(0x8e, 0x1c, 0x1c)));
    p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
    p.setPen(outline(QColor(0x40, 0x40, 0x40)));
    p.drawLine(QPointF(4.5, 1), QPointF(4.5, 4));
    p.drawLine(QPointF(11.5, 1), QPointF(11.5, 4));
    p.setPen(Qt::NoPen);
    // A three by four grid of squares starts at (3, 7.5), stepping 2.7 across and 2.2 down. The
    // square in row 1, column 2, at (8.4, 9.7), gets the other colour.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool today = row == 1 && column == 2;
            p.setBrush(today ? QColor(0xd8, 0x2c, 0x2c) : QColor(0x8a, 0x94, 0xa4));
            p.drawRect(QRectF(3 + 2.7 * column, 7.5 + 2.2 * row, 1.6, 1.4));
        }
    }
}

void backup(QPainter &p)
{
    const QColor blue(0x2f, 0x5f, 0xb0);
    QPainterPath disk;
    // The body has one clipped corner at the top right, from (12.5, 1.5) to (14.5, 3.5). The
    // shutter sits at the top and the label in the lower half.
    disk.moveTo(1.5, 1.5);
    disk.lineTo(12.5, 1.5);
    disk.lineTo(14.5, 3.5);
    disk.lineTo(14.5, 14.5);
    disk.lineTo(1.5, 14.5);
    disk.closeSubpath();
    p.setPen(outline(blue.darker(160)));
    p.setBrush(vertical(lighter(blue, 130), blue, 1, 15));
    p.drawPath(disk);
    p.setBrush(QColor(0xd8, 0xdc, 0xe2));
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.setBrush(blue.darker(130));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(9, 2.5, 1.5, 2));
    p.setPen(outline(QColor(0x9a, 0xa4, 0xb4)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

void ok(QPainter &p)
{
    circleSymbol(p, QColor(0x3c, 0xa8, 0x3c), QRectF(1.5, 1.5, 13, 13));
    check(p, QPointF(8, 8.3), 3.3, 2);
}

void printer(QPainter &p)
{
    // Drawn back to front: the paper at the top, the body, a small light, then the printed sheet,
    // which overlaps the body's lower edge from y 9.5.
    p.setPen(outline(QColor(0x80, 0x88, 0x94)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setPen(outline(QColor(0x40, 0x46, 0x50)));
    p.setBrush(vertical(QColor(0xb8, 0xc0, 0xcc), QColor(0x78, 0x82, 0x90), 5, 12));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0xd0, 0x3c));
    p.drawRect(QRectF(11.5, 7, 1.5, 1));
    p.setPen(outline(QColor(0x80, 0x88, 0x94)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
    p.setPen(outline(QColor(0xa0, 0xa8, 0xb4)));
    p.drawLine(QPointF(5, 11.5), QPointF(11, 11.5));
    p.drawLine(QPointF(5, 13), QPointF(9, 13));
}

bool writeIcon(const QString &folder, const QString &name, const Painter &draw)
{
    for (const int scale : {1, 2}) {
        // Each scale gets its own image. Scaling the painter by 1 or 2 maps the 16-unit grid onto
        // 16 or 32 pixels, so draw runs once per size with the same coordinates.
        QImage image(16 * scale, 16 * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        draw(painter);
        // The painter must be done with the image before it is written out.
        painter.end();
        const QString file = folder + QLatin1Char('/') + name +
                             (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
        if (!image.save(file, "PNG"))
            return false;
    }
    return true;
}

// The icon of the inventory file type at each size of the program's icon in
// folder: a sheet of paper with a folded corner, carrying the program's icon.
bool writeFileTypeIcons(const QString &folder)
{
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // Each size needs vantoro-SIZE.png in folder. A missing or unreadable one gives a null
        // image and returns false, leaving the smaller sizes already written.
        const QImage program(folder + QStringLiteral("/vantoro-%1.png").arg(size));
        if (program.isNull())
            return false;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Smooth filtering applies when the program's icon is drawn into the smaller emblem
        // square.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.save();
        // The page is drawn on the 16-unit grid scaled to size; restore then removes that scale so
        // the emblem is placed in plain pixels.
        painter.scale(size / 16.0, size / 16.0);
        page(painter, QRectF(2.5, 0.5, 11, 15));
        painter.restore();
        // The emblem is five eighths of size, centred across and lifted an eighth of size off the
        // bottom, using integer division. Size 48 gives a 30-pixel square at (9, 12), and size 16
        // a 10-pixel square at (3, 4).
        const int emblem = size * 5 / 8;
        painter.drawImage(QRect((size - emblem) / 2, size - emblem - size / 8, emblem, emblem),
                          program);
        painter.end();
        const QString file = folder + QStringLiteral("/application-x-vantoro-%1.png").arg(size);
        if (!image.save(file, "PNG"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream err(stderr);
    // Exactly two arguments, the first being --file-type, select the file-type mode; the second is
    // the folder holding the program's icons. The exit status is 0 or 1.
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--file-type")) {
        if (writeFileTypeIcons(arguments.at(2)))
            return 0;
        err << "cannot draw the file type's icons in " << arguments.at(2) << "\n";
        return 1;
    }
    // Anything other than a single folder argument is a usage error with status 2.
    if (arguments.size() != 2) {
        err << "usage: icongen <folder> | icongen --file-type <packaging/icons>\n";
        return 2;
    }
    const QString folder = arguments.at(1);
    // Creates the folder and any missing parents; if that fails, the first save fails and the run
    // ends with status 1.
    QDir().mkpath(folder);

    // Each name becomes the file stem for both sizes. The _add, _edit and _delete entries draw
    // their plain entry's picture with a badge over its lower right.
    const QList<QPair<QString, Painter>> icons = {
        {QStringLiteral("Vantoro"), house},
        {QStringLiteral("new"), newFile},
        {QStringLiteral("open"), openFolder},
        {QStringLiteral("cancel"), cancel},
        {QStringLiteral("category"), tag},
        {QStringLiteral("category_add"), withBadge(tag, addBadge)},
        {QStringLiteral("category_edit"), withBadge(tag, editBadge)},
        {QStringLiteral("category_delete"), withBadge(tag, deleteBadge)},
        {QStringLiteral("location"), pin},
        {QStringLiteral("location_add"), withBadge(pin, addBadge)},
        {QStringLiteral("location_edit"), withBadge(pin, editBadge)},
        {QStringLiteral("location_delete"), withBadge(pin, deleteBadge)},
        {QStringLiteral("item"), box},
        {QStringLiteral("item_add"), withBadge(box, addBadge)},
        {QStringLiteral("item_edit"), withBadge(box, editBadge)},
        {QStringLiteral("item_delete"), withBadge(box, deleteBadge)},
        {QStringLiteral("report"), report},
        {QStringLiteral("report_add"), withBadge(report, addBadge)},
        {QStringLiteral("report_delete"), withBadge(report, deleteBadge)},
        {QStringLiteral("help"), help},
        {QStringLiteral("date"), date},
        {QStringLiteral("backup"), backup},
        {QStringLiteral("ok"), ok},
        {QStringLiteral("printer"), printer},
    };
    // Icons are written in list order; the first failure ends the run with status 1 and keeps the
    // files already written.
    for (const auto &icon : icons) {
        if (!writeIcon(folder, icon.first, icon.second)) {
            err << "cannot write " << icon.first << " into " << folder << "\n";
            return 1;
        }
    }
    return 0;
}
