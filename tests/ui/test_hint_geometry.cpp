/*
 * Checks the calculations behind hint windows, from splitting the hint string to placing the
 * window on a screen. A measured rectangle goes through hintShape, which enlarges it by style, and
 * the result goes to hintShapeRegion, which gives the visible pixels. Most tests are tables of
 * cases sharing kActivation as input, with expected values written relative to the text size. The
 * last test paints the balloon's outline and compares the pixels with the region, so outline and
 * region must change together.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/controls/hint_geometry.h"

using namespace pigmix;

namespace {

TEST(HintText, ShowsThePartBeforeTheFirstBarWithCarriageReturnsAsLineBreaks) {
    struct Case {
        const char* hint;
        const char* shown;
        const char* longPart;
    };
    // Only the first bar splits: "a|b|c" shows "a" and leaves "b|c" as the long part. Without a
    // bar the whole text is shown and the long part is empty. A "\r\n" pair becomes one line
    // break, not two.
    const Case cases[] = {
        {"お気に入りフォームを表示したり消したり出来ます|",
         "お気に入りフォームを表示したり消したり出来ます", ""},
        {"short|long", "short", "long"},
        {"whole text", "whole text", ""},
        {"a|b|c", "a", "b|c"},
        {"|only long", "", "only long"},
        {"", "", ""},
        {"one\rtwo|", "one\ntwo", ""},
        {"one\r\ntwo\rthree", "one\ntwo\nthree", ""},
        {"A&B|", "A&B", ""},
    };
    for (const Case& c : cases) {
        const QString hint = QString::fromUtf8(c.hint);
        EXPECT_EQ(shownHintText(hint), QString::fromUtf8(c.shown)) << c.hint;
        EXPECT_EQ(longHintText(hint), QString::fromUtf8(c.longPart)) << c.hint;
    }
}

TEST(HintPosition, SitsBelowThePointerImageThenLiftsByEight) {
    const QPoint pointer(300, 400);
    // The image height is added to y, 400 + 20 = 420, and the lift then takes off 8, giving 412; x
    // stays the same.
    EXPECT_EQ(hintPositionForPointer(pointer, 20), QPoint(300, 420));
    EXPECT_EQ(liftedHintPosition(hintPositionForPointer(pointer, 20)), QPoint(300, 412));
    EXPECT_EQ(measuredHintRect(QPoint(5, 7), QSize(50, 16)), QRect(5, 7, 56, 18));
}

// A text measured at Tw x Th: the platform hands over Tw + 6 by Th + 2.
constexpr int Tw = 90;
constexpr int Th = 16;
const QRect kActivation(120, 340, Tw + 6, Th + 2);

TEST(HintShapeSizes, EachStyleEnlargesTheRectangleByItsOwnAmount) {
    struct Case {
        THintStyle style;
        QSize window;
        QSize shape;
        HintShapeKind kind;
        QPoint from, to;
    };
    // The activation rectangle is 96 by 18. The balloon's window becomes 106 by 41 but its shape
    // 106 by 37, as the shape is 4 rows shorter than the window in all styles. The from and to
    // corners are relative to the window, not the screen. The rounded rectangle's far corner (107,
    // 29) lies one past its 106 by 28 shape because its region loses a pixel there.
    const Case cases[] = {
        {hsFukidashi, {Tw + 16, Th + 25}, {Tw + 16, Th + 21}, HintShapeKind::Polygon, {}, {}},
        {hsRoundRect,
         {Tw + 16, Th + 16},
         {Tw + 16, Th + 12},
         HintShapeKind::RoundRect,
         {0, 0},
         {Tw + 17, Th + 13}},
        {hsLineString,
         {Tw + 37, Th + 28},
         {Tw + 37, Th + 24},
         HintShapeKind::Rectangle,
         {1, 1},
         {Tw + 36, Th + 23}},
        {hsOwnerDraw, {Tw + 16, Th + 16}, {Tw + 16, Th + 12}, HintShapeKind::None, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const HintShape shape = hintShape(c.style, kActivation);
        EXPECT_EQ(shape.windowRect, QRect(kActivation.topLeft(), c.window));
        EXPECT_EQ(shape.shapeRect, QRect(kActivation.topLeft(), c.shape));
        EXPECT_EQ(shape.kind, c.kind);
        EXPECT_EQ(shape.from, c.from);
        EXPECT_EQ(shape.to, c.to);
        // The owner-drawn style has no shape of its own, so its region must be empty.
        EXPECT_EQ(hintShapeRegion(shape).isEmpty(), c.kind == HintShapeKind::None);
    }
}

TEST(HintShapeSizes, BalloonPolygonAndOutlineFollowTheTail) {
    const HintShape shape = hintShape(hsFukidashi, kActivation);
    const int w = Tw + 16;
    const int h = Th + 21;
    // Here w is 106 and h is 37. The region leaves out its right and bottom edges while a pen
    // paints on its own coordinates, so the outline below ends at w - 1 and h - 1, and the tail's
    // right side moves from 14 to 13.
    EXPECT_EQ(shape.polygon, QPolygon({{14, 0}, {8, 9}, {0, 9}, {0, h}, {w, h}, {w, 9}, {14, 9}}));
    EXPECT_EQ(
        shape.outline,
        QPolygon(
            {{14, 0}, {9, 9}, {0, 9}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 9}, {13, 9}, {13, 0}}));
    // Only these styles carry an outline.
    EXPECT_TRUE(hintShape(hsRoundRect, kActivation).outline.isEmpty());
}

TEST(HintShapeRegion, CoversTheBodyAndTailButNotTheHiddenRowsOrCorners) {
    const int w = Tw + 16;
    struct Case {
        THintStyle style;
        QPoint pixel;
        bool inside;
    };
    const int hBalloon = Th + 21;
    const int hRound = Th + 12;
    const int hLine = Th + 24;
    const int wLine = Tw + 37;
    // Far edges are exclusive. The line string's corners (1, 1) and (126, 39) cover columns 1 to
    // 125 and rows 1 to 38. On row 2 the tail's slanted side is near x = 14 - 6 * 2 / 9, about
    // 12.7, so pixel 13 is inside, while 14 is on the excluded right side.
    const Case cases[] = {
        // Balloon: body from row 9 down, tail between x 8 and 14 above it.
        {hsFukidashi, {0, 9}, true},
        {hsFukidashi, {w - 1, hBalloon - 1}, true},
        {hsFukidashi, {w / 2, hBalloon}, false},  // the 4 extra window rows stay outside
        {hsFukidashi, {0, 8}, false},
        {hsFukidashi, {13, 2}, true},  // the tail near its tip
        {hsFukidashi, {14, 2}, false},
        {hsFukidashi, {5, 5}, false},  // left of the tail, above the body
        {hsFukidashi, {30, 3}, false},
        // Rounded rectangle: full edges, cut corners, one pixel short of its nominal corner.
        {hsRoundRect, {0, hRound / 2}, true},
        {hsRoundRect, {w - 1, hRound / 2}, true},
        {hsRoundRect, {w, hRound / 2}, false},
        {hsRoundRect, {w / 2, 0}, true},
        {hsRoundRect, {w / 2, hRound - 1}, true},
        {hsRoundRect, {w / 2, hRound}, false},
        {hsRoundRect, {0, 0}, false},
        {hsRoundRect, {w - 1, hRound - 1}, false},
        {hsRoundRect, {4, 4}, true},
        // Line string: the rectangle (1, 1) to (W - 1, H - 1).
        {hsLineString, {1, 1}, true},
        {hsLineString, {0, 5}, false},
        {hsLineString, {5, 0}, false},
        {hsLineString, {wLine - 2, hLine - 2}, true},
        {hsLineString, {wLine - 1, 5}, false},
        {hsLineString, {5, hLine - 1}, false},
    };
    for (const Case& c : cases) {
        const QRegion region = hintShapeRegion(hintShape(c.style, kActivation));
        EXPECT_EQ(region.contains(c.pixel), c.inside)
            << "style " << c.style << " pixel " << c.pixel.x() << "," << c.pixel.y();
    }
}

TEST(HintShapeRegion, RoundedCornersAreSymmetric) {
    // Corners (0, 0) and (41, 21) cover 40 by 20 pixels, so column x mirrors to 39 - x and row y
    // to 19 - y.
    const QRegion region = roundRectRegion({0, 0}, {41, 21}, 8, 8);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 40, 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool here = region.contains(QPoint(x, y));
            ASSERT_EQ(here, region.contains(QPoint(39 - x, y))) << x << "," << y;
            ASSERT_EQ(here, region.contains(QPoint(x, 19 - y))) << x << "," << y;
        }
    }
    // With one pixel lost each way, a 1 by 1 rectangle has nothing left.
    EXPECT_TRUE(roundRectRegion({0, 0}, {1, 1}, 8, 8).isEmpty());
}

TEST(HintTextPlacement, TextAndShadowOffsetsPerStyle) {
    struct Case {
        THintStyle style;
        QPoint text;
        std::vector<QPoint> shadows;
    };
    // Shadow positions are measured from the same origin as the text, not from the text itself:
    // the balloon's (9, 15) is one pixel right of and below (8, 14). The vectors are compared in
    // order, so reordering the line string's four shadows fails the test.
    const Case cases[] = {
        {hsFukidashi, {8, 14}, {{9, 15}}},
        {hsRoundRect, {6, 6}, {{7, 7}}},
        {hsLineString, {24, 16}, {{24, 15}, {29, 22}, {33, 26}, {40, 31}}},
        {hsOwnerDraw, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        const HintTextPlacement placement = hintTextPlacement(c.style);
        EXPECT_EQ(placement.text, c.text) << c.style;
        EXPECT_EQ(placement.shadows, c.shadows) << c.style;
    }
}

TEST(HintTextPlacement, LeaderRunsFromTheTopLeftCornerToTheUnderline) {
    // The size is the line string's shape for the sample text, 90 + 37 by 16 + 24. The underline
    // is at height - 2 = 38, the last row inside that style's region.
    EXPECT_EQ(lineStringLeader(QSize(127, 40)), QPolygon({{1, 1}, {17, 38}, {127, 38}}));
}

TEST(HintPlacement, KeepsTheWindowOnTheDesktop) {
    struct Case {
        const char* what;
        QRect desktop;
        QRect window;
        QPoint placed;
    };
    const QRect screen(0, 0, 800, 600);
    // A window past the far edge moves back just enough: 800 - 120 = 680, and on the second screen
    // 800 + 1024 - 120 = 1704. When the window is larger than the desktop the left or top edge
    // wins, so x = 300 with width 900 gives 0 rather than -100.
    const Case cases[] = {
        {"inside", screen, {100, 100, 120, 40}, {100, 100}},
        {"touching the corner", screen, {680, 560, 120, 40}, {680, 560}},
        {"past the right edge", screen, {750, 100, 120, 40}, {680, 100}},
        {"past the bottom edge", screen, {100, 590, 120, 40}, {100, 560}},
        {"past both", screen, {790, 599, 120, 40}, {680, 560}},
        {"left of the left edge", screen, {-30, 100, 120, 40}, {0, 100}},
        {"wider than the desktop", screen, {300, 100, 900, 40}, {0, 100}},
        {"taller than the desktop", screen, {100, 300, 120, 700}, {100, 0}},
        {"second screen", {800, 0, 1024, 768}, {1790, 750, 120, 40}, {1704, 728}},
    };
    for (const Case& c : cases) {
        const QRect placed = keepOnDesktop(c.window, c.desktop);
        EXPECT_EQ(placed.topLeft(), c.placed) << c.what;
        EXPECT_EQ(placed.size(), c.window.size()) << c.what;
    }
}

TEST(HintPlacement, KeepsTheHintOnTheScreenItIsNearest) {
    // A primary screen with a second one to its right, shorter and lower.
    const QRect primary(0, 0, 1920, 1080);
    const QRect second(1920, 200, 1280, 720);
    const std::vector<QRect> screens = {primary, second};
    struct Case {
        const char* what;
        QPoint point;
        QRect desktop;
    };
    // A point outside both screens goes to the nearer one. (1925, 50) is a few pixels right of the
    // primary but 150 above the second, so the primary is chosen even though its x lies in the
    // second's columns.
    const Case cases[] = {
        {"on the primary", {100, 100}, primary},
        {"on the second", {2500, 500}, second},
        {"below the second screen's bottom", {2500, 930}, second},
        {"right of the second screen", {3300, 500}, second},
        {"below the primary", {100, 1090}, primary},
        {"above the second, nearer the primary", {1925, 50}, primary},
    };
    for (const Case& c : cases) EXPECT_EQ(desktopFor(c.point, screens), c.desktop) << c.what;
    // With no screens the result is an empty rectangle.
    EXPECT_TRUE(desktopFor({5, 5}, {}).isEmpty());
}

// Every pixel the balloon's outline paints lies inside the window's shape: the tail's tip shows
// and the slanted edge has no gap.
TEST(HintShapeRegion, TheBalloonsOutlineLiesWhollyInsideItsShape) {
    for (const QSize text : {QSize(Tw, Th), QSize(1, 1), QSize(311, 47)}) {
        const HintShape shape = hintShape(hsFukidashi, QRect(QPoint(100, 100), text));
        const QRegion region = hintShapeRegion(shape);
        QImage drawn(shape.windowRect.size(), QImage::Format_ARGB32);
        // A new QImage holds uninitialized pixels. Clearing it to transparent lets any nonzero
        // alpha below count as painted by the pen; the painter has no brush, so the inside stays
        // clear.
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolygon(shape.outline);
        painter.end();
        int painted = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qAlpha(drawn.pixel(x, y)) != 0) {
                    ++painted;
                    EXPECT_TRUE(region.contains(QPoint(x, y)))
                        << text.width() << "x" << text.height() << ": " << x << "," << y;
                }
        // Without this check a blank image would pass the loop.
        EXPECT_GT(painted, 0);
        // The tip may fall in either column when the polygon is turned into pixels, so one of the
        // two is enough.
        EXPECT_TRUE(region.contains(QPoint(13, 0)) || region.contains(QPoint(14, 0)));
        // Nothing beyond the outline is added: the hidden rows and the corner left of the tail.
        EXPECT_FALSE(region.contains(QPoint(5, 5)));
        EXPECT_FALSE(region.contains(QPoint(2, shape.shapeRect.height())));
    }
}

}  // namespace
