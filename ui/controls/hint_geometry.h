#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <vector>

// Sizes, shapes and placement of the balloon hint window, kept apart from the widgets so every
// pixel of them can be checked exactly.

namespace pigmix {

enum THintStyle {
    hsFukidashi = 0,   // speech balloon with a tail pointing up at the pointer
    hsRoundRect = 1,   // rounded rectangle
    hsLineString = 2,  // text on a leader line, no box
    hsOwnerDraw = 3,   // painted by the component's OnPaint
};

// The part of a hint text before the first "|", with every carriage return (alone or followed by
// a line feed) turned into a line break.
QString shownHintText(const QString& hint);
// The part after the first "|", empty when there is none.
QString longHintText(const QString& hint);

// Hints sit this far below the pointer's hot spot before the lift (the arrow image's height).
inline constexpr int kPointerImageHeight = 20;
// Every hint is raised by this much, whatever its style.
inline constexpr int kHintLift = 8;

// Where a hint goes for a pointer at `pointer`: moved down by the pointer image.
QPoint hintPositionForPointer(QPoint pointer, int pointerHeight = kPointerImageHeight);
// The show-hint step's lift.
QPoint liftedHintPosition(QPoint position);

// The rectangle measured for a text of `textSize`: 6 wider and 2 taller, top left at `position`.
QRect measuredHintRect(QPoint position, QSize textSize);

enum class HintShapeKind { None, Polygon, RoundRect, Rectangle };

struct HintShape {
    // The rectangle the shape was computed for (activation rectangle enlarged by the style).
    QRect shapeRect;
    // The window's bounds before it is kept on the desktop: shapeRect plus 4 rows at the bottom.
    QRect windowRect;
    HintShapeKind kind = HintShapeKind::None;
    // Window coordinates. Polygon: the balloon body with its tail.
    QPolygon polygon;
    // Window coordinates. RoundRect and Rectangle: the corners as (left, top) and (right, bottom),
    // right and bottom exclusive.
    QPoint from, to;
    // Window coordinates. The balloon's closed outline (balloon style only).
    QPolygon outline;
};

// Enlarges the activation rectangle for the style and computes its shape.
HintShape hintShape(THintStyle style, const QRect& activation);

// The window mask for a shape; empty for HintShapeKind::None.
QRegion hintShapeRegion(const HintShape& shape);

// A rounded rectangle region from (left, top) to (right, bottom) with corner ellipses of the given
// size. Like the platform's rounded regions it stops one pixel short of its right and bottom
// corner, so it covers exactly the pixels its drawn outline does.
QRegion roundRectRegion(QPoint from, QPoint to, int ellipseWidth, int ellipseHeight);

// Where the text and its shadow copies go, as offsets of the window's client rectangle.
struct HintTextPlacement {
    QPoint text;
    std::vector<QPoint> shadows;  // drawn only when the shadow is switched on
};
HintTextPlacement hintTextPlacement(THintStyle style);

// The leader line of the line-string style for a shape of `size`: a slant from the top left
// corner down to an underline below the text.
QPolygon lineStringLeader(QSize size);

// The screen a hint at `point` is kept on: the one that holds the point, else the nearest one, so
// a hint just below the bottom of a screen stays on that screen. Empty when there are no screens.
QRect desktopFor(QPoint point, const std::vector<QRect>& screens);

// Moves a window rectangle back onto the desktop: to the left past the right edge, up past the
// bottom edge, but never left of the left edge or above the top edge.
QRect keepOnDesktop(const QRect& window, const QRect& desktop);

}  // namespace pigmix
