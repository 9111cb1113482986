/*
 * Drives the colour form in a full window set and checks the result against the main window: the
 * sample panel, read back from its palette, must follow a change of either colour at once, and the
 * form must open right under the main window's frame.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/colform/colform.h"
#include "ui/controls/ScrollBarEx.h"
#include "ui/main_gui/main_gui.h"

namespace {

using ColorFormInWindowSet = WindowSetFixture;

pigmix::ColorValue shown(QWidget* panel, QPalette::ColorRole role) {
    const QColor c = panel->palette().color(role);
    return pigmix::makeColor(c.red(), c.green(), c.blue());
}

TEST_F(ColorFormInWindowSet, EveryChangeOfThePairReachesTheSamplePanel) {
    QLabel* panel = child<QLabel>(mainForm(), "coloredPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown(panel, QPalette::Window), 16777215u);
    EXPECT_EQ(shown(panel, QPalette::WindowText), 0u);

    // From white, green alone goes to 100, which gives (255, 100, 255).
    child<TScrollBarEx>(colorForm(), "BGColorGScrollBarEx")->setPosition(100);
    EXPECT_EQ(shown(panel, QPalette::Window), pigmix::makeColor(255, 100, 255));
    child<QPushButton>(colorForm(), "swapColorButton")->click();
    EXPECT_EQ(shown(panel, QPalette::Window), 0u);
    EXPECT_EQ(shown(panel, QPalette::WindowText), pigmix::makeColor(255, 100, 255));
    child<QPushButton>(colorForm(), "copyHSVColorBG2FontButton")->click();
    EXPECT_EQ(shown(panel, QPalette::WindowText), 0u);
}

TEST_F(ColorFormInWindowSet, ShowingItPlacesItAgainstTheMainWindowsBottomEdge) {
    ASSERT_FALSE(colorForm()->isVisible());
    // Moved away first, so the final position can come only from showing it.
    colorForm()->move(5, 5);
    colorForm()->show();
    QApplication::processEvents();
    const QRect main = mainForm()->frameGeometry();
    // QRect::bottom() is the last row inside, so one more is the first row below the frame.
    EXPECT_EQ(colorForm()->frameGeometry().topLeft(), QPoint(main.left(), main.bottom() + 1));
}

}  // namespace
