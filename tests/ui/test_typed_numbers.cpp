// Numbers typed into the real windows' spin edits, key by key, as a user types them.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/window_set_fixture.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/session/temp_list_model.h"

namespace {

class TypedNumbers : public WindowSetFixture {
  protected:
    // Clicks into the spin edit, selects its text and types over it.
    static void typeInto(TSpinEditEx* spin, const char* digits) {
        QApplication::setActiveWindow(spin->window());
        QTest::mouseClick(spin->lineEdit(), Qt::LeftButton);
        spin->lineEdit()->selectAll();
        QTest::keyClicks(spin->lineEdit(), QString::fromLatin1(digits));
    }

    TSpinEditEx* limitSpin(const char* name) const { return child<TSpinEditEx>(colorForm(), name); }
};

TEST_F(TypedNumbers, UpperLimitTakes150AboveALowerLimitOf100) {
    colorForm()->show();
    TSpinEditEx* lower = limitSpin("limitMinValBGColorRSpinEditEx");
    TSpinEditEx* upper = limitSpin("limitMaxValBGColorRSpinEditEx");
    typeInto(lower, "100");
    QTest::keyClick(lower->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(lower->text().toStdString(), "100");

    // Ended by Tab, by Enter, and by clicking another control.
    struct Case {
        const char* typed;
        int finish;  // 0 Tab, 1 Enter, 2 a click into the lower limit
        const char* shown;
    } cases[] = {{"150", 0, "150"}, {"200", 1, "200"}, {"150", 2, "150"}, {"50", 0, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(upper, c.typed);
        // Every digit on the way stays as typed, "1" below the lower limit included.
        EXPECT_EQ(upper->text().toStdString(), c.typed);
        switch (c.finish) {
            case 0:
                QTest::keyClick(upper->lineEdit(), Qt::Key_Tab);
                break;
            case 1:
                QTest::keyClick(upper->lineEdit(), Qt::Key_Return);
                break;
            default:
                QTest::mouseClick(lower->lineEdit(), Qt::LeftButton);
                break;
        }
        EXPECT_EQ(upper->text().toStdString(), c.shown);
        EXPECT_EQ(session().generateLimits().background.minRed, 100);
        EXPECT_EQ(session().generateLimits().background.maxRed, upper->value());
        // The lower limit's own bound follows, so it still cannot pass the upper one.
        lower->setValue(upper->value() + 1);
        EXPECT_EQ(lower->value(), upper->value());
        lower->setValue(100);
    }

    // The draws keep to the range typed.
    typeInto(upper, "150");
    QTest::keyClick(upper->lineEdit(), Qt::Key_Tab);
    for (int i = 0; i < 40; ++i) {
        child<QPushButton>(mainForm(), "generateBGColorButton")->click();
        const int red = pigmix::redOf(session().background());
        EXPECT_GE(red, 100);
        EXPECT_LE(red, 150);
    }
}

TEST_F(TypedNumbers, BatchCountTakesWhatIsTypedWithinFiveToFiveHundred) {
    TSpinEditEx* count = child<TSpinEditEx>(mainForm(), "setGenerateNumSpinEditEx");
    auto* generate = child<QPushButton>(mainForm(), "specifiedNumGenerateButton");
    struct Case {
        const char* typed;
        bool enterFirst;  // Enter ends the edit before the button is pressed
        int added;
    } cases[] = {{"200", false, 200}, {"200", true, 200}, {"17", false, 17},
                 {"3", false, 5},     {"900", true, 500}, {"", false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        session().tempList().clear();
        typeInto(count, c.typed);
        if (!*c.typed) QTest::keyClick(count->lineEdit(), Qt::Key_Delete);
        if (c.enterFirst) QTest::keyClick(count->lineEdit(), Qt::Key_Return);
        QTest::mouseClick(generate, Qt::LeftButton);
        EXPECT_EQ(session().tempList().count(), c.added);
    }
}

}  // namespace
