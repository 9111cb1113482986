#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>

#include "tests/ui/ui_test_support.h"
#include "ui/controls/NewHint.h"

using pigmix::ApplicationHints;

namespace {

// Searches by type and visibility instead of keeping a pointer, so it still works after the window
// has been replaced. Returns null when a hint window exists but is hidden.
THintEx* visibleHint() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* hint = qobject_cast<THintEx*>(w); hint && hint->isVisible()) return hint;
    return nullptr;
}

// The offscreen platform cannot shape or raise windows and says so on every hint.
QtMessageHandler previousHandler = nullptr;
// Drops messages by their opening words and forwards the others to the handler that was installed
// before. With no earlier handler, the others are dropped too.
void quietPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler) previousHandler(type, context, text);
}

// Delivers pending deleteLater() requests at once, for all objects. Without it a replaced window
// would live on until an event loop ran, and a QPointer to it would not yet read null.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Bounding box of the pixels of exactly `color`.
QRect pixelsOf(const QImage& image, QColor color) {
    // A null rectangle adds nothing to a union, so the first match sets the box and no match
    // leaves it null. Callers rely on isNull() to mean that the colour does not occur.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color) box |= QRect(x, y, 1, 1);
    return box;
}

// Counts a pixel as soon as its alpha is above zero, so half-transparent ones count in full.
int countOpaque(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

// Paints through paintHint() into an image of the window's size, so pixel coordinates are window
// coordinates and nothing depends on what the screen shows.
QImage render(THintEx* window) {
    QImage image(window->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it makes alpha 0 mean that the hint painted
    // nothing there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    window->paintHint(painter, window->rect());
    painter.end();
    return image;
}

// Where the text alone lands, drawn at (0, 0) the way the hint draws it.
QRect glyphBox(const QFont& font, const QString& text, QSize size) {
    // Gives the reference for text placement: the tests shift this box by a style's text offset
    // and compare it with the green pixels of the rendered hint. The font must be unsmoothed,
    // because blended edge pixels are not exactly green and would fall outside the box.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::green);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     text);
    painter.end();
    return pixelsOf(image, Qt::green);
}

// Gives each test a fresh owner widget with a program hint on it, and helpers to colour and
// activate the hint window.
class HintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The static makes the installation happen once per process. A second installation would
        // get quietPlatformLimits back as the previous handler, and it would then call itself
        // without end.
        static const bool quiet = [] {
            previousHandler = qInstallMessageHandler(quietPlatformLimits);
            return true;
        }();
        (void)quiet;
        owner = std::make_unique<QWidget>();
        // The hint becomes a child of the owner and takes its colours from the owner's palette, so
        // the owner has to exist first.
        hint = pigmix::createProgramHint(owner.get());
    }
    void TearDown() override {
        // The showing hint is cancelled while its component still exists. Destroying the owner
        // then deletes the component, and the flush comes last so that deletions queued by either
        // step do not run into the next test.
        ApplicationHints::instance().cancelHint();
        owner.reset();
        flushDeletes();
    }

    // Distinct colours and unsmoothed text, so every painted pixel says what drew it.
    void usePaintColours() {
        // White is the fill, green the text, red the outline or leader, blue the shadow and yellow
        // the erased background.
        hint->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        hint->setFontColor(Qt::green);
        hint->setPen(QPen(Qt::red));
        hint->setShadowColor(Qt::blue);
        // The font is changed on a copy and handed back, because the component has to be told
        // through setFont() before it makes a window with the new font.
        QFont font = hint->Font();
        font.setStyleStrategy(QFont::NoAntialias);
        hint->setFont(font);
        // The background colour belongs to the shared object, not to the component. activate()
        // copies it to the window.
        ApplicationHints::instance().setHintColor(Qt::yellow);
    }

    // Measures the text for a width of up to 800, moves the result to the wanted place and shows
    // the window there. The window may end up larger than the measured rectangle, since a style
    // adds room around the text, and may be moved to stay on the desktop.
    THintEx* activate(const QString& text, QPoint at = QPoint(100, 100)) {
        // Fetched on each call, because a style or font change since the last one has replaced the
        // window. The returned pointer is good only until the next such change.
        THintEx* window = ApplicationHints::instance().hintWindow();
        QRect rect = window->calcHintRect(800, text);
        rect.moveTopLeft(at);
        window->setHintColor(ApplicationHints::instance().hintColor());
        // The desktop is a fixed 800 by 600 area, so positions near the edge come out the same on
        // whatever screen the test runs.
        window->activateHint(rect, text, QRect(0, 0, 800, 600));
        return window;
    }

    std::unique_ptr<QWidget> owner;
    // Not owned here: it is deleted with the owner. A test that deletes it early sets this to
    // null.
    TAppHint* hint = nullptr;
};

TEST_F(HintTest, ProgramHintCarriesTheMainWindowSettings) {
    const QPalette palette = owner->palette();
    EXPECT_EQ(pigmix::activeAppHint(), hint);
    EXPECT_EQ(hint->objectName(), QStringLiteral("AppHint"));
    EXPECT_EQ(hint->parent(), owner.get());
    EXPECT_EQ(hint->BGColor(), palette.color(QPalette::Base));
    EXPECT_EQ(hint->Brush().color(), palette.color(QPalette::Base));
    EXPECT_EQ(hint->Brush().style(), Qt::SolidPattern);
    expectDrawnAsDesigned(
        hint->Font(), QStringList({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")}));
    EXPECT_EQ(hint->Font().pixelSize(), 16);
    EXPECT_FALSE(hint->Font().bold() || hint->Font().italic() || hint->Font().underline());
    EXPECT_EQ(hint->FontColor(), palette.color(QPalette::Text));
    EXPECT_EQ(hint->Pen().color(), palette.color(QPalette::WindowText));
    EXPECT_EQ(hint->Pen().width(), 1);
    EXPECT_EQ(hint->HintStyle(), pigmix::hsFukidashi);
    EXPECT_EQ(hint->HintPause(), 500);
    EXPECT_EQ(hint->HintHidePause(), 2500);
    EXPECT_EQ(hint->HintShortPause(), 0);
    EXPECT_FALSE(hint->ShadowVisible());
    EXPECT_EQ(hint->ShadowColor(), QColor(0, 0, 255));
    // The window is made with the component's font, so hints are measured in it.
    ASSERT_NE(ApplicationHints::instance().hintWindow(), nullptr);
    EXPECT_EQ(ApplicationHints::instance().hintWindow()->font().pixelSize(), 16);
}

TEST_F(HintTest, NewInstanceDefaults) {
    // Built by the constructor alone, so these are the class's own defaults. They differ from what
    // createProgramHint() sets: the shadow, for one, is on here and off there.
    TAppHint fresh(nullptr);
    EXPECT_EQ(fresh.BGColor(), QColor(Qt::black));
    EXPECT_EQ(fresh.Brush().color(), QColor(0, 0, 0x80));
    EXPECT_EQ(fresh.FontColor(), QColor(0, 0xFF, 0));
    EXPECT_EQ(fresh.Pen().color(), QColor(Qt::black));
    EXPECT_EQ(fresh.ShadowColor(), QColor(0, 0, 0xFF));
    EXPECT_TRUE(fresh.ShadowVisible());
    EXPECT_EQ(fresh.HintStyle(), pigmix::hsFukidashi);
    // Pauses are the application's, not the instance's.
    EXPECT_EQ(fresh.HintPause(), 500);
    EXPECT_EQ(fresh.HintShortPause(), 0);
}

TEST_F(HintTest, PausesReadAndWriteTheApplicationSetting) {
    // Checks both directions: 321 is written to the shared object and read through the component,
    // 4000 is written through the component and read from the shared object.
    ApplicationHints::instance().setHintPause(321);
    EXPECT_EQ(hint->HintPause(), 321);
    hint->setHintHidePause(4000);
    EXPECT_EQ(ApplicationHints::instance().hintHidePause(), 4000);
    // The pauses outlive this test's component, so they are put back to 500 and 2500.
    hint->setHintPause(500);
    hint->setHintHidePause(2500);
}

TEST_F(HintTest, OnlyAChangeOfStyleOrFontRecreatesTheWindow) {
    // A QPointer turns null when the window is destroyed. A plain pointer could not tell a kept
    // window from a new one that happened to get the same address.
    QPointer<THintEx> before = ApplicationHints::instance().hintWindow();
    const int height16 = before->calcHintRect(800, QStringLiteral("X")).height();
    // Setting the style or font to its present value must not count as a change, and neither the
    // background colour nor the shadow needs a new window.
    hint->setHintStyle(pigmix::hsFukidashi);
    hint->setFont(hint->Font());
    hint->setBGColor(Qt::gray);
    hint->setShadowVisible(true);
    // Flushed before the check, so that a window merely waiting for deletion is not mistaken for
    // one that was kept.
    flushDeletes();
    EXPECT_EQ(ApplicationHints::instance().hintWindow(), before.data());
    ASSERT_FALSE(before.isNull());

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up, because each one starts from the component as the previous one left it.
    // After the loop the style is the rounded rectangle and the font is both 30 pixels high and
    // bold, which the checks below rely on. The last entry shows that the font's colour counts as
    // part of the font.
    const Change changes[] = {
        {"style", [&] { hint->setHintStyle(pigmix::hsRoundRect); }},
        {"font size",
         [&] {
             QFont f = hint->Font();
             f.setPixelSize(30);
             hint->setFont(f);
         }},
        {"bold",
         [&] {
             QFont f = hint->Font();
             f.setBold(true);
             hint->setFont(f);
         }},
        {"font colour", [&] { hint->setFontColor(Qt::darkRed); }},
    };
    for (const Change& change : changes) {
        // Taken anew for each change, since the previous one destroyed the window that was current
        // before it.
        QPointer<THintEx> old = ApplicationHints::instance().hintWindow();
        change.apply();
        flushDeletes();
        EXPECT_TRUE(old.isNull()) << change.what;
        ASSERT_NE(ApplicationHints::instance().hintWindow(), nullptr) << change.what;
    }
    // The new window measures with the new font.
    THintEx* window = ApplicationHints::instance().hintWindow();
    EXPECT_EQ(window->font().pixelSize(), 30);
    EXPECT_TRUE(window->font().bold());
    // The font grew from 16 to 30 pixels, a difference of 14. Asking for more than 10 leaves room
    // for differences in line spacing between fonts.
    EXPECT_GT(window->calcHintRect(800, QStringLiteral("X")).height(), height16 + 10);
}

TEST_F(HintTest, TheNewestComponentIsActiveUntilItGoes) {
    auto second = std::make_unique<TAppHint>(nullptr);
    // A new component takes over as soon as it is constructed, even though the fixture's own one
    // is still alive.
    EXPECT_EQ(pigmix::activeAppHint(), second.get());
    EXPECT_EQ(ApplicationHints::instance().eventTarget(), second.get());
    second.reset();
    // The active place is left empty. It does not go back to the older component, which still
    // exists.
    EXPECT_EQ(pigmix::activeAppHint(), nullptr);
    EXPECT_EQ(ApplicationHints::instance().eventTarget(), nullptr);

    // Losing a component that is not the active one leaves the active one alone.
    auto third = std::make_unique<TAppHint>(nullptr);
    // Deleting a child removes it from its parent, so the owner will not delete it a second time
    // in TearDown().
    delete hint;
    hint = nullptr;
    EXPECT_EQ(pigmix::activeAppHint(), third.get());
    EXPECT_EQ(ApplicationHints::instance().eventTarget(), third.get());
    third.reset();
}

TEST_F(HintTest, BalloonPaintsFillTextAndOutlineWithoutShadow) {
    usePaintColours();
    const QString text = QStringLiteral("Hint 吹き出し");
    THintEx* window = activate(text);
    const QImage image = render(window);
    const int w = window->width();
    // The window is 4 rows taller than the shape drawn in it, so the bottom edge of the outline is
    // at h - 1 and not in the window's last row.
    const int h = window->height() - 4;  // the shape's height

    // The balloon's text starts 8 pixels from the left and 14 from the top, below the tail.
    EXPECT_EQ(pixelsOf(image, Qt::green),
              glyphBox(hint->Font(), text, window->size()).translated(8, 14));
    EXPECT_TRUE(pixelsOf(image, Qt::blue).isNull());
    struct Pixel {
        QPoint at;
        QColor color;
    };
    // The red points lie on the left, right, bottom and top edges of the body and on the tail. The
    // white ones lie inside. Row 9 is the top edge, red at x = 30 but white at x = 11, where the
    // edge is interrupted for the tail.
    const Pixel pixels[] = {
        {{0, 20}, Qt::red},       {{w - 1, 20}, Qt::red}, {{w / 2, h - 1}, Qt::red},
        {{30, 9}, Qt::red},       {{13, 4}, Qt::red},     {{2, h - 3}, Qt::white},
        {{w - 3, 11}, Qt::white}, {{11, 9}, Qt::white},  // the tail opens into the body
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixelColor(p.at), p.color) << p.at.x() << "," << p.at.y();
    // Works back from the window to the text rectangle it was activated with. The balloon adds 10
    // to the width and 19 to the height, so text of 120 by 16 gives w = 130 and h = 35, and
    // subtracting returns 120 by 16.
    EXPECT_EQ(window->outlinePoints(),
              pigmix::hintShape(pigmix::hsFukidashi, QRect(100, 100, w - 10, h - 19)).outline);
}

TEST_F(HintTest, ShadowLiesOnePixelRightAndBelowTheText) {
    usePaintColours();
    hint->setShadowVisible(true);
    const QImage image = render(activate(QStringLiteral("Shadow")));
    const QRect text = pixelsOf(image, Qt::green);
    const QRect shadow = pixelsOf(image, Qt::blue);
    ASSERT_FALSE(shadow.isNull());
    // Only the right and bottom edges are compared. Where text and shadow overlap one colour hides
    // the other, so the left and top edges of the shadow need not be visible. Text ending at
    // column 50 must have a shadow ending at column 51.
    EXPECT_EQ(shadow.right(), text.right() + 1);
    EXPECT_EQ(shadow.bottom(), text.bottom() + 1);
}

TEST_F(HintTest, RoundRectAndLineStringPaintTheirOwnParts) {
    usePaintColours();
    const QString text = QStringLiteral("Round");

    hint->setHintStyle(pigmix::hsRoundRect);
    // Activated after the style is set, because setting it replaces the window.
    THintEx* window = activate(text);
    QImage image = render(window);
    const QSize shape = window->shapeRect().size();
    EXPECT_EQ(shape, QSize(window->width(), window->height() - 4));
    EXPECT_EQ(pixelsOf(image, Qt::green),
              glyphBox(hint->Font(), text, window->size()).translated(6, 6));
    EXPECT_EQ(image.pixelColor(0, shape.height() / 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(shape.width() - 1, shape.height() / 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(shape.width() / 2, shape.height() - 1), QColor(Qt::red));
    // Column 3 lies between the outline at column 0 and the text, which starts at column 6, so
    // only the fill can show there.
    EXPECT_EQ(image.pixelColor(3, shape.height() / 2), QColor(Qt::white));

    // Nothing but the text and the leader is painted; the rest stays what was behind.
    hint->setHintStyle(pigmix::hsLineString);
    window = activate(text);
    image = render(window);
    const QSize line = window->shapeRect().size();
    EXPECT_EQ(pixelsOf(image, Qt::green),
              glyphBox(hint->Font(), text, window->size()).translated(24, 16));
    // Three points along the leader: its start at the top left, a point near the bottom at column
    // 17, left of the text, and its end at the right.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(17, line.height() - 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(line.width() - 1, line.height() - 2), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(line.width() - 3, 3)), 0);
    int greenOrRed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel has one colour, so it adds at most 1.
            greenOrRed += c == QColor(Qt::green) || c == QColor(Qt::red);
        }
    // Equality means that each painted pixel is exactly red or green. A single pixel of fill or
    // background would make the left side larger.
    EXPECT_EQ(countOpaque(image), greenOrRed);
}

TEST_F(HintTest, OwnerDrawLeavesTheWindowToOnPaint) {
    usePaintColours();
    hint->setHintStyle(pigmix::hsOwnerDraw);
    THintEx* window = activate(QStringLiteral("owner"));
    // Without a shape there is no mask either, so the window keeps its full rectangle.
    EXPECT_FALSE(window->hasWindowShape());
    EXPECT_TRUE(window->mask().isEmpty());
    QImage image = render(window);
    // Only the erased background: no text, no outline.
    EXPECT_EQ(pixelsOf(image, Qt::yellow), image.rect());

    QString seenText;
    QSize seenSize;
    // Captures local variables by reference, so it has to be removed before the test ends: the
    // component lives on until TearDown().
    hint->OnPaint = [&](const QString& text, QPainter& canvas, int width, int height) {
        seenText = text;
        seenSize = QSize(width, height);
        // Covers only columns and rows 0 to 2. Point (1, 1) then proves that the handler painted
        // over the background, and (5, 5) that the background was erased first.
        canvas.fillRect(0, 0, 3, 3, Qt::magenta);
    };
    image = render(window);
    EXPECT_EQ(seenText, QStringLiteral("owner"));
    EXPECT_EQ(seenSize, window->size());
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::yellow));
    hint->OnPaint = nullptr;
}

TEST_F(HintTest, ActivationReplacesTheShapeAndKeepsItOnTheDesktop) {
    const QString text = QStringLiteral("edge");
    THintEx* window = activate(text, QPoint(100, 100));
    const QRegion balloon = window->windowShape();
    const QSize size = window->size();
    EXPECT_EQ(window->mask(), balloon);

    window = activate(text, QPoint(790, 595));
    // From (790, 595) the window would run over both edges, so it is moved back until it touches
    // them. A window 60 wide goes from x = 790 to x = 740. Its size does not change, and its shape
    // stays the same because that is relative to the window.
    EXPECT_EQ(window->geometry(), QRect(QPoint(800 - size.width(), 600 - size.height()), size));
    EXPECT_EQ(window->windowShape(), balloon);

    hint->setHintStyle(pigmix::hsLineString);
    window = activate(text, QPoint(100, 100));
    const QRegion line = window->windowShape();
    EXPECT_NE(line, balloon);
    // The region starts at row 1 and is height - 6 rows high, so its last row is height - 6. The
    // leader point at column 17 tested below lies in that row.
    EXPECT_EQ(line.boundingRect(), QRect(1, 1, window->width() - 2, window->height() - 6));
    // Only what is painted shows: the leader, not the empty corner above the text's end.
    const QRegion shown = window->mask();
    EXPECT_TRUE(line.contains(shown.boundingRect()));
    EXPECT_TRUE(shown.contains(QPoint(1, 1)));
    EXPECT_TRUE(shown.contains(QPoint(17, window->height() - 6)));
    EXPECT_FALSE(shown.contains(QPoint(window->width() - 3, 3)));
    // For this style the mask leaves out part of the shape, unlike the balloon, where the two are
    // equal.
    EXPECT_FALSE(line.subtracted(shown).isEmpty());
}

TEST_F(HintTest, ShowHintStepLiftsAndLetsOnShowHintChangeTheHint) {
    QWidget top;
    top.setGeometry(50, 50, 300, 200);
    auto* button = new QPushButton(QStringLiteral("b"), &top);
    button->setGeometry(10, 10, 100, 30);
    // The text before the bar is the short part, which the window shows. The text after it is the
    // long part.
    button->setToolTip(QStringLiteral("短い説明|長い説明"));
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));

    QPoint seenPos;
    QString seenText;
    hint->OnShowHint = [&](QString& text, bool&, pigmix::HintInfo& info) {
        seenPos = info.hintPos;
        seenText = text;
        text = QStringLiteral("changed");
    };
    const QPoint pointer = button->mapToGlobal(QPoint(20, 15));
    // Shows the hint without the pause, so the results can be checked without waiting.
    ApplicationHints::instance().showHintNow(button, pointer);
    EXPECT_EQ(seenText, QStringLiteral("短い説明"));
    // The hint is placed straight below the pointer position, 8 pixels less than the height of the
    // pointer image.
    EXPECT_EQ(seenPos, pointer + QPoint(0, pigmix::kPointerImageHeight - 8));
    THintEx* window = visibleHint();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(), QStringLiteral("changed"));
    EXPECT_EQ(window->pos(), seenPos);

    hint->OnShowHint = [](QString&, bool& canShow, pigmix::HintInfo&) { canShow = false; };
    // Hides the hint left from the first call. Otherwise the search below would find that one,
    // whatever the handler had refused.
    ApplicationHints::instance().cancelHint();
    ApplicationHints::instance().showHintNow(button, pointer);
    EXPECT_EQ(visibleHint(), nullptr);
    hint->OnShowHint = nullptr;
}

// Adds a window with two buttons that touch, the first ending where the second begins at x = 110,
// for tests that run through the real timers.
class HintTimingTest : public HintTest {
  protected:
    void SetUp() override {
        HintTest::SetUp();
        top = std::make_unique<QWidget>();
        top->setGeometry(60, 80, 320, 120);
        first = new QPushButton(QStringLiteral("first"), top.get());
        first->setGeometry(10, 10, 100, 30);
        first->setToolTip(QStringLiteral("一つ目のボタン|"));
        second = new QPushButton(QStringLiteral("second"), top.get());
        second->setGeometry(110, 10, 100, 30);
        second->setToolTip(QStringLiteral("二つ目\rのボタン|"));
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
        // Parks the pointer outside both buttons, so the first move in a test really enters a
        // control.
        QTest::mouseMove(top->windowHandle(), QPoint(300, 100));
    }
    void TearDown() override {
        // The buttons go before the hint component does, the reverse of the order in which they
        // were made.
        top.reset();
        HintTest::TearDown();
    }
    // Sends the move to the window, in its coordinates, and leaves it to Qt to find the widget
    // below and produce its enter and leave events. The mapping also works for widgets nested in a
    // group.
    void moveTo(QWidget* widget, QPoint local) {
        QTest::mouseMove(top->windowHandle(), widget->mapTo(top.get(), local));
    }
    // Milliseconds until `condition` holds, -1 if it does not within `limit`. Timing is checked
    // by lower bounds with room for Qt's timer slack, which a busy machine cannot break.
    static qint64 msUntil(const std::function<bool()>& condition, int limit = 5000) {
        QElapsedTimer clock;
        clock.start();
        return QTest::qWaitFor(condition, limit) ? clock.elapsed() : -1;
    }
    static bool hintShows() { return visibleHint() != nullptr; }

    std::unique_ptr<QWidget> top;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
};

TEST_F(HintTimingTest, HintAppearsAfterThePauseAndGoesAfterTheHidePause) {
    moveTo(first, QPoint(30, 12));
    // The clock starts only after the move, so the time measured is slightly short of the real
    // pause. The bounds allow for this: 450 against a pause of 500, and 2350 against 2500 for
    // hiding.
    const qint64 shownAfter = msUntil(hintShows);
    ASSERT_GE(shownAfter, 0);
    EXPECT_GE(shownAfter, 450);
    THintEx* window = visibleHint();
    EXPECT_EQ(window->text(), QStringLiteral("一つ目のボタン"));
    const QRect measured = window->calcHintRect(top->screen()->geometry().width(), window->text());
    const QPoint pointer = first->mapToGlobal(QPoint(30, 12));
    // The balloon adds 10 to the width and 23 to the height of the measured text: 19 for the shape
    // and 4 for the rows below it.
    EXPECT_EQ(window->geometry(), QRect(pointer + QPoint(0, pigmix::kPointerImageHeight - 8),
                                        measured.size() + QSize(10, 23)));
    EXPECT_TRUE(window->hasWindowShape());

    const qint64 hiddenAfter = msUntil([window] { return !window->isVisible(); });
    ASSERT_GE(hiddenAfter, 0);
    EXPECT_GE(hiddenAfter, 2350);
    // Resting on the same control does not bring it back.
    moveTo(first, QPoint(31, 12));
    // Longer than the 500 ms pause, so a timer started by the small move would have run out by
    // now.
    QTest::qWait(700);
    EXPECT_EQ(visibleHint(), nullptr);
}

TEST_F(HintTimingTest, LeavingTheControlTakesTheHintAway) {
    moveTo(first, QPoint(30, 12));
    ASSERT_GE(msUntil(hintShows), 0);
    QTest::mouseMove(top->windowHandle(), QPoint(250, 90));
    // Checked with no wait in between: the hint has to go during the move itself.
    EXPECT_EQ(visibleHint(), nullptr);
    QTest::qWait(700);
    EXPECT_EQ(visibleHint(), nullptr);
}

TEST_F(HintTimingTest, ANeighbourShowsAtOnceWhileAHintIsShowing) {
    // Close to the right edge of the first button, so the next move, from x = 100 to x = 115,
    // crosses straight into the second.
    moveTo(first, QPoint(90, 12));
    ASSERT_GE(msUntil(hintShows), 0);
    moveTo(second, QPoint(5, 12));
    // The text is compared as well, because the first hint may still be visible when the wait
    // begins. The carriage return in the tool tip arrives as a line feed.
    const qint64 neighbourAfter = msUntil(
        [] { return hintShows() && visibleHint()->text() == QStringLiteral("二つ目\nのボタン"); });
    ASSERT_GE(neighbourAfter, 0);
    EXPECT_LT(neighbourAfter, 400);  // the short pause is 0, far below the 500 ms one

    // Out of both and back: the full pause again.
    QTest::mouseMove(top->windowHandle(), QPoint(300, 100));
    QTest::qWait(20);
    moveTo(first, QPoint(30, 12));
    // A timeout gives -1, which fails this check too.
    EXPECT_GE(msUntil(hintShows), 450);
}

TEST_F(HintTimingTest, QtToolTipsNeverShowAndAPressCancelsTheHint) {
    const QPoint local(30, 12);
    // Asks the button for its tool tip just as Qt does when the pointer rests. The button has one
    // set, so Qt would show it if the event got through.
    QHelpEvent help(QEvent::ToolTip, local, first->mapToGlobal(local));
    QApplication::sendEvent(first, &help);
    QApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());

    moveTo(first, local);
    ASSERT_GE(msUntil(hintShows), 0);
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, first->mapTo(top.get(), local));
    EXPECT_EQ(visibleHint(), nullptr);
    // Qt tracks pressed buttons for the whole application, so the press is undone before the next
    // test.
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, first->mapTo(top.get(), local));
}

TEST_F(HintTimingTest, AControlWithoutAHintShowsItsParentsAndASilentOneShowsNone) {
    // A short pause keeps the four cases quick. The wait of 120 ms in the silent case is six times
    // as long, enough for an unwanted hint to appear.
    hint->setHintPause(20);
    auto* group = new QGroupBox(top.get());
    group->setGeometry(10, 50, 300, 60);
    group->setToolTip(QStringLiteral("グループの説明|"));
    auto* label = new QLabel(QStringLiteral("label"), group);
    label->setGeometry(10, 20, 80, 20);
    auto* own = new QPushButton(QStringLiteral("own"), group);
    own->setGeometry(100, 20, 80, 30);
    own->setToolTip(QStringLiteral("自分の説明|"));
    auto* silent = new QPushButton(QStringLiteral("silent"), group);
    silent->setGeometry(200, 20, 80, 30);
    silent->setToolTip(QStringLiteral("見せない説明|"));
    // Silences the button completely: it does not fall back on the group's hint, as the label
    // without a tool tip does.
    silent->setProperty("showHint", false);
    // Children added to a window that is already visible stay hidden until shown. This also shows
    // the widgets inside the group.
    group->show();

    struct Case {
        const char* what;
        QWidget* under;
        const char* shown;  // nullptr: no hint at all
    };
    const Case cases[] = {
        {"label without a hint", label, "グループの説明"},
        {"button with its own", own, "自分の説明"},
        {"silent button", silent, nullptr},
        {"the group itself", group, "グループの説明"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a spot outside the group and the buttons, so no hint from the
        // previous case is left to be mistaken for the new one.
        QTest::mouseMove(top->windowHandle(), QPoint(300, 5));
        QTest::qWait(30);
        // For the group itself, (5, 5) is clear of its children, which begin at x = 10 and y = 20.
        moveTo(c.under, QPoint(5, 5));
        if (!c.shown) {
            QTest::qWait(120);
            EXPECT_EQ(visibleHint(), nullptr);
            continue;
        }
        ASSERT_GE(msUntil(hintShows), 0);
        EXPECT_EQ(visibleHint()->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(HintTimingTest, OnHintFollowsTheLongPartOfTheHintUnderThePointer) {
    first->setToolTip(QStringLiteral("短い|長い説明"));
    std::vector<QString> longParts;
    hint->OnHint = [&](QObject* sender) {
        EXPECT_EQ(sender, qApp);
        longParts.push_back(ApplicationHints::instance().currentHint());
    };
    moveTo(first, QPoint(30, 12));
    moveTo(first, QPoint(40, 12));  // the same long part: no new event
    // The second tool tip ends at its bar, so its long part is empty and the change from the first
    // is reported as an empty string.
    moveTo(second, QPoint(30, 12));
    QTest::mouseMove(top->windowHandle(), QPoint(300, 100));  // empty before and after
    QTest::qWait(20);
    EXPECT_EQ(longParts, std::vector<QString>({QStringLiteral("長い説明"), QString()}));
    // The handler refers to a local vector, and the component outlives it.
    hint->OnHint = nullptr;
}

}  // namespace
