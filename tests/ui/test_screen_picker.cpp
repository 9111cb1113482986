/*
 * Drives the screen picker with made-up screenshots and checks which colour it reports, how it
 * closes and what it says when there is nothing to grab. A grabber function supplies one pixmap
 * per screen, start() covers the screens with overlay widgets, and the tests send mouse and key
 * events to an overlay. Results come back as the picked, cancelled and unavailable signals,
 * recorded by spies that must be attached before start(), because a failed grab is announced
 * during that call. Expected colours are computed with the same pattern function that paints the
 * screenshots.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "core/color.h"
#include "ui/controls/screen_picker.h"

using pigmix::ScreenPicker;

namespace {

// Goes through the application's top-level widgets, so it finds overlays without access to the
// picker. Hidden ones waiting for deletion are not counted.
QList<QWidget*> visibleOverlays() {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("screenPickerOverlay") && w->isVisible())
            found.append(w);
    return found;
}

// Objects given to deleteLater() wait for an event loop that these tests do not return to, so
// their deletion events are sent by hand.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A different colour for every pixel near `centre` on a grey screen, so any pixel taken one
// off shows.
QColor patternAt(QPoint p, QPoint centre) {
    // Red encodes the column and green the row, so no two offsets share a colour. For offsets from
    // -8 to 8, red and green run from 48 to 208 and blue stays between 52 and 132, so nothing
    // leaves the 0 to 255 range. Offset (3, -2) gives 158, 108, 67, or #9e6c43.
    const QPoint d = p - centre;
    return QColor(128 + 10 * d.x(), 128 + 10 * d.y(), 60 + d.x() * d.x() + d.y());
}

// Both size and centre are in device pixels; the ratio is attached only at the end and does not
// rescale the image. The centre must lie at least 8 pixels inside the edges for the whole 17 × 17
// pattern to fit.
QPixmap patternedScreen(QSize size, QPoint centre, qreal ratio = 1) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx)
            image.setPixelColor(centre + QPoint(dx, dy),
                                patternAt(centre + QPoint(dx, dy), centre));
    QPixmap shot = QPixmap::fromImage(image);
    shot.setDevicePixelRatio(ratio);
    return shot;
}

QString hexOf(QColor c) { return c.name(QColor::HexRgb); }
pigmix::ColorValue valueOf(QColor c) { return pigmix::makeColor(c.red(), c.green(), c.blue()); }

class ScreenPickerTest : public ::testing::Test {
  protected:
    // Replaces the real screen grab before any test starts the picker. At ratio 1 a logical
    // position and a device pixel are the same, and the counter shows how often the screens were
    // read.
    void SetUp() override {
        picker.setGrabber([this](QScreen* screen) {
            ++grabs;
            return patternedScreen(screen->geometry().size(), kCentre);
        });
    }
    // A test may end while a pick is still open, as the right-button one does. Cancelling first
    // and then running the pending deletions keeps its overlays out of the next test's count.
    void TearDown() override {
        picker.cancel();
        flushDeletes();
    }

    // ASSERT macros can't be used in a function that returns a value, so this reports a wrong
    // count with EXPECT and may return null; callers assert on the result before using it.
    QWidget* startedOverlay() {
        picker.start();
        const QList<QWidget*> overlays = visibleOverlays();
        EXPECT_EQ(overlays.size(), QGuiApplication::screens().size());
        return overlays.isEmpty() ? nullptr : overlays.first();
    }

    static constexpr QPoint kCentre{100, 50};
    ScreenPicker picker;
    // The spies are built from picker, so they have to be declared after it.
    QSignalSpy pickedSpy{&picker, &ScreenPicker::picked};
    QSignalSpy cancelledSpy{&picker, &ScreenPicker::cancelled};
    QSignalSpy unavailableSpy{&picker, &ScreenPicker::unavailable};
    int grabs = 0;
};

TEST_F(ScreenPickerTest, ClickTakesThePixelUnderThePointerAndCloses) {
    QWidget* overlay = startedOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(picker.isActive());
    EXPECT_EQ(overlay->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(overlay->geometry(), QGuiApplication::screens().first()->geometry());

    const QPoint target = kCentre + QPoint(3, -2);
    // The move is what fills the hex label; the click below names its own position.
    QTest::mouseMove(overlay, target);
    auto* hex = overlay->findChild<QLabel*>(QStringLiteral("screenPickerHex"));
    ASSERT_NE(hex, nullptr);
    EXPECT_TRUE(hex->isVisible());
    EXPECT_EQ(hex->text(), hexOf(patternAt(target, kCentre)));

    QTest::mouseClick(overlay, Qt::LeftButton, {}, target);
    ASSERT_EQ(pickedSpy.count(), 1);
    EXPECT_EQ(pickedSpy.at(0).at(0).value<pigmix::ColorValue>(),
              valueOf(patternAt(target, kCentre)));
    EXPECT_EQ(cancelledSpy.count(), 0);
    EXPECT_FALSE(picker.isActive());
    // Checked without flushDeletes(), so the overlays must already be hidden when the click
    // returns, not merely queued for deletion.
    EXPECT_TRUE(visibleOverlays().isEmpty());
}

TEST_F(ScreenPickerTest, EscCancelsWithoutAColour) {
    QWidget* overlay = startedOverlay();
    ASSERT_NE(overlay, nullptr);
    QTest::mouseMove(overlay, kCentre);
    QTest::keyClick(overlay, Qt::Key_Escape);
    EXPECT_EQ(cancelledSpy.count(), 1);
    EXPECT_EQ(pickedSpy.count(), 0);
    EXPECT_FALSE(picker.isActive());
    EXPECT_TRUE(visibleOverlays().isEmpty());

    // Other buttons neither pick nor cancel; a fresh start grabs the screens again.
    overlay = startedOverlay();
    ASSERT_NE(overlay, nullptr);
    // Each start takes one grab per screen, so two starts make twice the number of screens.
    // Reusing the first screenshot would show outdated colours.
    EXPECT_EQ(grabs, 2 * QGuiApplication::screens().size());
    QTest::mouseClick(overlay, Qt::RightButton, {}, kCentre);
    EXPECT_TRUE(picker.isActive());
    EXPECT_EQ(pickedSpy.count(), 0);
}

// The loupe shows the 11 × 11 pixels around the pointer, each as an 8 × 8 square.
TEST_F(ScreenPickerTest, LoupeMagnifiesTheNeighbourhoodEightTimes) {
    QWidget* overlay = startedOverlay();
    ASSERT_NE(overlay, nullptr);
    QTest::mouseMove(overlay, kCentre);
    // Renders the overlay with its child widgets, so the loupe is in the image. RGB32 makes the
    // pixels opaque, which lets them be compared directly with QColor::rgb().
    const QImage shown = overlay->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The top-left neighbour's colour appears once on the grey screen and once, magnified,
    // in the loupe.
    const QPoint topLeft = kCentre - QPoint(5, 5);
    // Offset (-5, -5) gives 78, 78, 80, a colour that occurs once in the pattern and is not the
    // grey around it.
    const QRgb corner = patternAt(topLeft, kCentre).rgb();
    // Grows to the bounding box of the matching pixels, leaving out the original one on the
    // screenshot. A stray match elsewhere would stretch it beyond 8 × 8 and fail the size check.
    QRect block;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == corner && QPoint(x, y) != topLeft) block |= QRect(x, y, 1, 1);
    ASSERT_EQ(block.size(), QSize(8, 8));

    for (int dy = 0; dy < 11; ++dy) {
        for (int dx = 0; dx < 11; ++dx) {
            // Adding 4 samples the middle of each magnified square, away from its edges. Cell (10,
            // 10) is read at offset (84, 84) and must show the pixel 5 right of and 5 below the
            // pointer.
            const QPoint cell = block.topLeft() + QPoint(8 * dx + 4, 8 * dy + 4);
            EXPECT_EQ(hexOf(shown.pixelColor(cell)),
                      hexOf(patternAt(topLeft + QPoint(dx, dy), kCentre)))
                << "cell " << dx << "," << dy;
        }
    }
}

// A grab in device pixels (here two per logical pixel) is sampled where the pointer is.
TEST_F(ScreenPickerTest, SamplesDevicePixelsOfAScaledGrab) {
    // Logical (100, 50) is device pixel (200, 100) at ratio 2. Reading the image at the unscaled
    // position would hit plain grey, far outside the pattern.
    const QPoint devicePixel = kCentre * 2;
    picker.setGrabber([&](QScreen* screen) {
        return patternedScreen(screen->geometry().size() * 2, devicePixel, 2);
    });
    QWidget* overlay = startedOverlay();
    ASSERT_NE(overlay, nullptr);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, kCentre);
    ASSERT_EQ(pickedSpy.count(), 1);
    EXPECT_EQ(pickedSpy.at(0).at(0).value<pigmix::ColorValue>(),
              valueOf(patternAt(devicePixel, devicePixel)));
}

TEST_F(ScreenPickerTest, ArrowKeysNudgeThePointerAndReturnPicks) {
    QWidget* overlay = startedOverlay();
    ASSERT_NE(overlay, nullptr);
    // Sets the system cursor as well as sending a move event, so the nudges start from the centre
    // whichever of the two they are counted from.
    QCursor::setPos(overlay->mapToGlobal(kCentre));
    QTest::mouseMove(overlay, kCentre);
    QTest::keyClick(overlay, Qt::Key_Right);
    QTest::keyClick(overlay, Qt::Key_Right);
    QTest::keyClick(overlay, Qt::Key_Up);
    // Two steps right and one up reach (102, 49), whose colour is 148, 118, 63, or #94763f. Return
    // must pick that pixel, not the one where the mouse was last put.
    const QPoint moved = kCentre + QPoint(2, -1);
    EXPECT_EQ(overlay->findChild<QLabel*>(QStringLiteral("screenPickerHex"))->text(),
              hexOf(patternAt(moved, kCentre)));
    QTest::keyClick(overlay, Qt::Key_Return);
    ASSERT_EQ(pickedSpy.count(), 1);
    EXPECT_EQ(pickedSpy.at(0).at(0).value<pigmix::ColorValue>(),
              valueOf(patternAt(moved, kCentre)));
}

TEST_F(ScreenPickerTest, StartingAgainWhilePickingKeepsOneOverlayPerScreen) {
    ASSERT_NE(startedOverlay(), nullptr);
    // A second start during a pick is ignored: the grab count stays at one per screen, so the new
    // screenshot cannot contain the picker's own overlays.
    picker.start();
    flushDeletes();
    EXPECT_EQ(visibleOverlays().size(), QGuiApplication::screens().size());
    EXPECT_EQ(grabs, QGuiApplication::screens().size());
}

TEST_F(ScreenPickerTest, AFailedGrabSaysSoInsteadOfShowingAnOverlay) {
    // A null pixmap is how a grabber reports failure.
    picker.setGrabber([](QScreen*) { return QPixmap(); });
    picker.start();
    // No event loop has run since start(), so the signal must come from within that call.
    ASSERT_EQ(unavailableSpy.count(), 1);
    EXPECT_EQ(unavailableSpy.at(0).at(0).toString(), ScreenPicker::unavailableMessage());
    EXPECT_FALSE(picker.isActive());
    EXPECT_TRUE(visibleOverlays().isEmpty());
}

TEST(ScreenPicker, OffscreenPlatformHasNoScreenToReadAndSaysSo) {
    // The test sets no grabber and depends on the offscreen platform having no screen contents; on
    // another platform it stops here.
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    ScreenPicker picker;
    QSignalSpy unavailable(&picker, &ScreenPicker::unavailable);
    QSignalSpy picked(&picker, &ScreenPicker::picked);
    picker.start();
    ASSERT_EQ(unavailable.count(), 1);
    const QString message = unavailable.at(0).at(0).toString();
    EXPECT_EQ(message, ScreenPicker::unavailableMessage());
    EXPECT_TRUE(message.contains(QStringLiteral("画面から色を拾えません")));
    EXPECT_EQ(picked.count(), 0);
    EXPECT_TRUE(visibleOverlays().isEmpty());
}

// The inner scope destroys the picker in the middle of a pick. Its overlays are top-level windows,
// so they would stay on the screen if the picker did not remove them itself.
TEST(ScreenPicker, DestroyedWhilePickingTakesItsOverlaysAway) {
    {
        ScreenPicker picker;
        picker.setGrabber([](QScreen* s) {
            return patternedScreen(s->geometry().size(), {50, 50});
        });
        picker.start();
        EXPECT_FALSE(visibleOverlays().isEmpty());
    }
    // Allows the overlays to be removed through deleteLater() as well as directly.
    flushDeletes();
    EXPECT_TRUE(visibleOverlays().isEmpty());
}

}  // namespace
