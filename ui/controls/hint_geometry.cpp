/*
 * Turns hint text, a pointer position and a style into the text, rectangles, mask region and
 * drawing offsets of a balloon hint. The functions keep no state, so each result depends only on
 * the arguments. hintShape() enlarges an activation rectangle into window bounds and describes the
 * outline, and hintShapeRegion() turns that description into a mask in window coordinates. Screen
 * placement is a separate step: desktopFor() picks a screen rectangle, and keepOnDesktop() moves a
 * window into such a rectangle without resizing it.
 */
#include "ui/controls/hint_geometry.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace pigmix {

namespace {

// QRect's right() and bottom() are inclusive; the hint arithmetic works with exclusive edges.
int rightEdge(const QRect& r) { return r.x() + r.width(); }
int bottomEdge(const QRect& r) { return r.y() + r.height(); }
QRect fromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

QString shownHintText(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    QString shown = bar < 0 ? hint : hint.left(bar);
    // Pairs go first: if lone carriage returns were replaced before them, "\r\n" would become two
    // line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString longHintText(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Later bars stay in the text, so "a|b|c" gives "b|c". Line breaks are left as they are,
    // unlike in shownHintText().
    return bar < 0 ? QString() : hint.mid(bar + 1);
}

QPoint hintPositionForPointer(QPoint pointer, int pointerHeight) {
    return pointer + QPoint(0, pointerHeight);
}

// With the default pointer height of 20, the shift down and this lift leave the hint 12 pixels
// below the pointer.
QPoint liftedHintPosition(QPoint position) { return position - QPoint(0, kHintLift); }

QRect measuredHintRect(QPoint position, QSize textSize) {
    return QRect(position, QSize(textSize.width() + 6, textSize.height() + 2));
}

// Only the right and bottom edges grow, so the activation's top left stays the origin of all
// window coordinates. A 100 × 20 activation becomes a 110 × 39 balloon shape in a 110 × 43 window.
HintShape hintShape(THintStyle style, const QRect& activation) {
    int left = activation.x();
    int top = activation.y();
    int right = rightEdge(activation) + 10;
    int bottom = bottomEdge(activation) + 10;

    HintShape shape;
    switch (style) {
        case hsFukidashi: {
            // Room for the tail: the body starts at y = 9 and keeps its full height.
            bottom += 9;
            const int w = right - left;
            const int h = bottom - top;
            shape.kind = HintShapeKind::Polygon;
            shape.polygon = QPolygon({QPoint(14, 0), QPoint(8, 9), QPoint(0, 9), QPoint(0, h),
                                      QPoint(w, h), QPoint(w, 9), QPoint(14, 9)});
            // A pen paints the pixels at its coordinates, so the far edges are w - 1 and h - 1,
            // where the polygon above uses the exclusive w and h.
            shape.outline =
                QPolygon({QPoint(14, 0), QPoint(9, 9), QPoint(0, 9), QPoint(0, h - 1),
                          QPoint(w - 1, h - 1), QPoint(w - 1, 9), QPoint(13, 9), QPoint(13, 0)});
            break;
        }
        case hsRoundRect: {
            const int w = right - left;
            const int h = bottom - top;
            shape.kind = HintShapeKind::RoundRect;
            shape.from = QPoint(0, 0);
            // One more than the size, because roundRectRegion() stops one pixel short; the mask
            // then covers exactly w × h.
            shape.to = QPoint(w + 1, h + 1);
            break;
        }
        case hsLineString: {
            right += 21;
            bottom += 12;
            const int w = right - left;
            const int h = bottom - top;
            shape.kind = HintShapeKind::Rectangle;
            shape.from = QPoint(1, 1);
            shape.to = QPoint(w - 1, h - 1);
            break;
        }
        case hsOwnerDraw:
            break;
    }
    shape.shapeRect = fromEdges(left, top, right, bottom);
    // The window is 4 rows taller than its shape; those rows stay outside the mask.
    shape.windowRect = fromEdges(left, top, right, bottom + 4);
    return shape;
}

// Works out one inset per pixel row and merges neighbouring rows of equal inset into a single
// rectangle.
QRegion roundRectRegion(QPoint from, QPoint to, int ellipseWidth, int ellipseHeight) {
    const int x0 = from.x();
    const int y0 = from.y();
    const int x1 = to.x() - 1;
    const int y1 = to.y() - 1;
    if (x1 <= x0 || y1 <= y0) return {};
    // Radii shrink to half the area's size, so opposite corners cannot overlap.
    const double rx = std::min(ellipseWidth, x1 - x0) / 2.0;
    const double ry = std::min(ellipseHeight, y1 - y0) / 2.0;

    QRegion region;
    int runTop = y0;
    // -1 means no run is open yet, so the first flush adds nothing.
    int runInset = -1;
    auto flush = [&](int untilRow) {
        if (runInset >= 0 && untilRow > runTop)
            region += fromEdges(x0 + runInset, runTop, x1 - runInset, untilRow);
    };
    for (int y = y0; y < y1; ++y) {
        const double centre = y + 0.5;
        double dy = 0;
        if (centre < y0 + ry)
            dy = y0 + ry - centre;
        else if (centre > y1 - ry)
            dy = centre - (y1 - ry);
        int inset = 0;
        // Rows are sampled at their centres. With an 8 × 8 ellipse the top row has dy = 3.5 and t
        // = 0.875, which gives an inset of 2; the next rows get 1, 0 and 0.
        if (dy > 0 && ry > 0) {
            const double t = std::min(1.0, dy / ry);
            inset = static_cast<int>(std::lround(rx * (1.0 - std::sqrt(1.0 - t * t))));
        }
        if (inset != runInset) {
            flush(y);
            runTop = y;
            runInset = inset;
        }
    }
    // The loop flushes only when the inset changes, so the last run is closed here.
    flush(y1);
    return region;
}

namespace {

// The pixels a one-pixel pen paints along `outline`, as the hint's painting draws it.
QRegion outlinePixels(const QPolygon& outline) {
    const QRect bounds = outline.boundingRect();
    if (bounds.isEmpty()) return {};
    // The image starts at (0, 0) rather than at the bounds' corner, so its pixels match window
    // coordinates without a shift.
    QImage drawn(bounds.right() + 1, bounds.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolygon(outline);
    // Painting must end before the image is read for the mask.
    painter.end();
    return QRegion(QBitmap::fromImage(drawn.createAlphaMask()));
}

}  // namespace

QRegion hintShapeRegion(const HintShape& shape) {
    switch (shape.kind) {
        case HintShapeKind::Polygon:
            // A polygon region takes only the pixels whose centres lie inside, which drops the
            // tail's tip and steps of its slanted edge that the outline paints: the outline's
            // pixels belong to the shape as well.
            return QRegion(shape.polygon, Qt::WindingFill) | outlinePixels(shape.outline);
        case HintShapeKind::RoundRect:
            return roundRectRegion(shape.from, shape.to, 8, 8);
        case HintShapeKind::Rectangle:
            return QRegion(fromEdges(shape.from.x(), shape.from.y(), shape.to.x(), shape.to.y()));
        case HintShapeKind::None:
            break;
    }
    return {};
}

HintTextPlacement hintTextPlacement(THintStyle style) {
    switch (style) {
        case hsFukidashi:
            return {QPoint(8, 14), {QPoint(9, 15)}};
        case hsRoundRect:
            return {QPoint(6, 6), {QPoint(7, 7)}};
        case hsLineString:
            // A trail of copies running down and to the right, away from the text.
            return {QPoint(24, 16),
                    {QPoint(24, 15), QPoint(29, 22), QPoint(33, 26), QPoint(40, 31)}};
        // Leaves the text at (0, 0) with no shadows.
        case hsOwnerDraw:
            break;
    }
    return {};
}

QPolygon lineStringLeader(QSize size) {
    return QPolygon(
        {QPoint(1, 1), QPoint(17, size.height() - 2), QPoint(size.width(), size.height() - 2)});
}

QRect desktopFor(QPoint point, const std::vector<QRect>& screens) {
    QRect nearest;
    long long nearestDistance = 0;
    for (const QRect& screen : screens) {
        if (screen.contains(point)) return screen;
        // Zero while the point lies within the screen's span on that axis. A point 11 rows below
        // the last row of a screen, within its columns, has a squared distance of 121.
        const long long dx = std::max({screen.x() - point.x(), 0, point.x() - screen.right()});
        const long long dy = std::max({screen.y() - point.y(), 0, point.y() - screen.bottom()});
        const long long distance = dx * dx + dy * dy;
        // The strict comparison lets the earlier screen win a tie.
        if (nearest.isNull() || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QRect keepOnDesktop(const QRect& window, const QRect& desktop) {
    QRect placed = window;
    if (rightEdge(placed) > rightEdge(desktop))
        placed.moveLeft(rightEdge(desktop) - placed.width());
    if (bottomEdge(placed) > bottomEdge(desktop))
        placed.moveTop(bottomEdge(desktop) - placed.height());
    // Left and top are corrected last so that they win for an oversized window. At x = 100, a
    // window 1000 wide on a desktop from 0 to 800 first moves to -200, then to 0.
    if (placed.x() < desktop.x()) placed.moveLeft(desktop.x());
    if (placed.y() < desktop.y()) placed.moveTop(desktop.y());
    return placed;
}

}  // namespace pigmix
