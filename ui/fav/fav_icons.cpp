/*
 * Paints the seven tool-bar subjects in code, pairs each with a grey form, and hands them out as
 * icons. Each subject has a draw function that receives a fresh painter from drawImage.
 * buildImageList runs these functions in the order of the FavImage values and stores a coloured
 * image followed by the result of greyImage. favImageList keeps that list for the whole run, and
 * favToolIcon takes one neighbouring pair from it, so the order of the subjects and the enum must
 * change together.
 */
#include "ui/fav/fav_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <functional>

namespace pigmix {

namespace {

constexpr int kSize = 16;

// Every picture gets its own image and painter, so pens, brushes and transforms set by one draw
// function can't reach the next. The fill is needed because a new QImage starts with undefined
// pixels.
QImage drawImage(const std::function<void(QPainter&)>& draw) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image;
}

QPen outline(const char* colour, double width = 1.0) {
    QPen pen{QColor(QLatin1String(colour))};
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Parts are painted back to front, each covering what lies below it. Most edges sit on half
// coordinates because a pen 1 wide is centred on its line: at x = 1.5 it covers 1 to 2, exactly
// one pixel column, and stays sharp under antialiasing.
void drawFloppyDisk(QPainter& p) {
    // Body with the cut corner of a 3.5-inch disk.
    const QPolygonF body({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
    p.setPen(outline("#17306e"));
    p.setBrush(QColor(QLatin1String("#2f5fc4")));
    p.drawPolygon(body);
    // Metal shutter with its slot.
    p.setPen(outline("#5a6470"));
    p.setBrush(QColor(QLatin1String("#d5dbe2")));
    p.drawRect(QRectF(4.5, 1.5, 7, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QLatin1String("#2f5fc4")));
    p.drawRect(QRectF(8.5, 2.5, 2, 2.5));
    // Label with two written lines.
    p.setPen(outline("#17306e"));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(outline("#7d8fb5"));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

// `at` is the middle of the base, not the point: the head reaches `size` forward and `size` to
// either side. The direction may have any length except zero, which would divide by zero. Pen and
// brush are the caller's.
void drawArrowHead(QPainter& p, QPointF at, QPointF direction, double size) {
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF d = direction / length;
    const QPointF n(-d.y(), d.x());
    p.drawPolygon(QPolygonF({at + d * size, at + n * size, at - n * size}));
}

void drawCircularArrow(QPainter& p) {
    const QColor green(QLatin1String("#238b34"));
    constexpr double kPi = 3.14159265358979323846;
    const QPointF centre(8, 8.5);
    const double radius = 5;
    // Counter-clockwise from a little left of the top round to a little above the right.
    const double startDegrees = 110, spanDegrees = 290;
    QPen pen(green);
    pen.setWidthF(2.2);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, from three o'clock and counter-clockwise, so 110
    // and 290 become 1760 and 4640.
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
              static_cast<int>(startDegrees * 16), static_cast<int>(spanDegrees * 16));
    // 110 + 290 = 400 degrees, the same as 40, which puts the arc's end near (11.8, 5.3). The sine
    // is subtracted because y grows downwards. The flat cap ends the stroke here, where the head's
    // base begins.
    const double end = (startDegrees + spanDegrees) * kPi / 180;
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    // Counter-clockwise travel on a y-down screen.
    const QPointF travel(-std::sin(end), -std::cos(end));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    drawArrowHead(p, tip, travel, 3.3);
}

void drawWasteBin(QPainter& p) {
    p.setPen(outline("#34475e"));
    p.setBrush(QColor(QLatin1String("#9fb4cc")));
    p.drawPolygon(QPolygonF({{3.5, 5}, {12.5, 5}, {11.5, 14.5}, {4.5, 14.5}}));
    p.setPen(outline("#5d7490"));
    for (double x : {6.0, 8.0, 10.0}) p.drawLine(QPointF(x, 6.5), QPointF(x, 13));
    p.setPen(outline("#34475e"));
    p.setBrush(QColor(QLatin1String("#c6d3e1")));
    // The lid comes after the body and ribs so that it covers the body's top edge at y = 5.
    p.drawRect(QRectF(2.5, 3, 11, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 1.5, 3, 1.5));
}

QPolygonF upArrow() {
    return QPolygonF(
        {{8, 1.5}, {14.5, 8}, {10.5, 8}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 8}, {1.5, 8}});
}

// The down arrow is the up arrow mirrored about the middle of the image: y = 1.5 becomes 14.5 and
// 8 stays 8, so both fill the same area.
void drawArrow(QPainter& p, bool down) {
    QPolygonF arrow = upArrow();
    if (down)
        for (QPointF& point : arrow) point.setY(kSize - point.y());
    p.setPen(outline("#0f3f86"));
    p.setBrush(QColor(QLatin1String("#2b7de0")));
    p.drawPolygon(arrow);
}

void drawCheckMark(QPainter& p) {
    QPen pen(QColor(QLatin1String("#178a27")));
    pen.setWidthF(3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void drawPencil(QPainter& p) {
    // Along the diagonal: tip at the lower left, eraser at the upper right.
    p.translate(8, 8);
    // With the origin moved to the centre, the pencil can be laid out along a level x axis. The
    // turn sends its tip (-8, 0) to about (2.3, 13.7).
    p.rotate(-45);
    p.setPen(outline("#6b4e12", 0.8));
    p.setBrush(QColor(QLatin1String("#f2c230")));
    p.drawRect(QRectF(-4.5, -2, 8.5, 4));
    p.setBrush(QColor(QLatin1String("#e6809c")));
    p.drawRect(QRectF(4, -2, 2.8, 4));
    p.setBrush(QColor(QLatin1String("#f3d7a8")));
    p.drawPolygon(QPolygonF({{-4.5, -2}, {-8, 0}, {-4.5, 2}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QLatin1String("#333333")));
    p.drawPolygon(QPolygonF({{-6.6, -0.8}, {-8, 0}, {-6.6, 0.8}}));
}

std::vector<QImage> buildImageList() {
    // Position i here lands at index 2 * i of the list: the waste bin is at position 2, hence
    // kWasteBinImage = 4.
    const std::function<void(QPainter&)> subjects[] = {
        drawFloppyDisk,
        drawCircularArrow,
        drawWasteBin,
        [](QPainter& p) { drawArrow(p, false); },
        [](QPainter& p) { drawArrow(p, true); },
        drawCheckMark,
        drawPencil,
    };
    std::vector<QImage> images;
    for (const auto& draw : subjects) {
        QImage coloured = drawImage(draw);
        // Made before the coloured image is moved into the list, which would leave nothing to
        // convert.
        QImage grey = greyImage(coloured);
        images.push_back(std::move(coloured));
        images.push_back(std::move(grey));
    }
    return images;
}

}  // namespace

QImage greyImage(const QImage& coloured) {
    // Unpremultiplied, so that half-transparent edge pixels give their true colour to qGray. The
    // result is separate from the input, which stays unchanged.
    QImage grey = coloured.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0) continue;
            // Lightened towards the disabled look of a tool bar.
            const int level = 96 + qGray(pixel) * 5 / 8;
            line[x] = qRgba(level, level, level, qAlpha(pixel));
        }
    }
    // Held as the pixmaps hold it, so what a tool button shows is this image exactly.
    return grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const std::vector<QImage>& favImageList() {
    // Built on the first call and kept until the program ends, so references to the list stay
    // valid.
    static const std::vector<QImage> images = buildImageList();
    return images;
}

// The argument must be the even, coloured index: kPencilImage takes images 12 and 13. Giving the
// Disabled pixmap explicitly keeps Qt from generating its own. QPixmap needs the GUI application
// to exist already.
QIcon favToolIcon(FavImage coloured) {
    const std::vector<QImage>& images = favImageList();
    const auto index = static_cast<std::size_t>(coloured);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(images.at(index)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(images.at(index + 1)), QIcon::Disabled);
    return icon;
}

}  // namespace pigmix
