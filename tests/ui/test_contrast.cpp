// The contrast bar, the draws with a minimum ratio, make-it-pass and the lists' ratio column.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QUndoStack>
#include <cmath>
#include <set>
#include <utility>

#include "core/contrast.h"
#include "core/minimum_shown_ratio.h"
#include "core/vision.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/color_list_view.h"
#include "ui/main_gui/contrast_bar.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/pair_draws.h"
#include "ui/session/pair_history.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::ColorValue;
using pigmix::TextSize;

class Contrast : public WindowSetFixture {
  protected:
    pigmix::ContrastBar* bar() const {
        return child<pigmix::ContrastBar>(mainForm(), "contrastBar");
    }

    void setContrast(bool show, bool minOn = false, double minRatio = 4.5,
                     bool everyReader = false) {
        applySettings([&](pigmix::AppSettings& s) {
            s.additions.contrast.showContrast = show;
            s.additions.contrast.minRatioOn = minOn;
            s.additions.contrast.minRatio = minRatio;
            s.additions.contrast.everyReader = everyReader;
        });
    }

    // Limits of one side of the colour window, all three channels alike.
    void limit(bool background, int low, int high) {
        // The side is spliced into the object names: for the background and channel R this gives
        // limitMaxValBGColorRSpinEditEx.
        const QString side = background ? QStringLiteral("BGColor") : QStringLiteral("Color");
        auto* box = child<QCheckBox>(colorForm(), "limit" + side + "CheckBox");
        // A click toggles, so it is sent just when the box is off. A second call for the same side
        // then changes the range and leaves the limit on.
        if (!box->isChecked()) box->click();
        for (const char* c : {"R", "G", "B"}) {
            child<TSpinEditEx>(colorForm(), "limitMaxVal" + side + c + "SpinEditEx")
                ->setValue(high);
            child<TSpinEditEx>(colorForm(), "limitMinVal" + side + c + "SpinEditEx")->setValue(low);
        }
    }

    void press(const char* button) { child<QPushButton>(mainForm(), button)->click(); }

    double ratioNow() const {
        return pigmix::contrastRatio(session().background(), session().textColor());
    }

    static bool passes(ColorValue a, ColorValue b, double minRatio) {
        // Cuts the ratio to two decimals before comparing, so 4.499 counts as 4.49 and fails 4.5.
        // The 1e-9 keeps a ratio that should be exactly 7 from dropping to 6.99 through
        // floating-point error.
        return std::floor(pigmix::contrastRatio(a, b) * 100 + 1e-9) / 100 >= minRatio;
    }

    // Checked with the program's own simulation, each reader at full severity.
    static bool passesForEveryReader(ColorValue a, ColorValue b, double minRatio) {
        if (!passes(a, b, minRatio)) return false;
        for (auto kind : {pigmix::VisionDeficiency::Protan, pigmix::VisionDeficiency::Deutan,
                          pigmix::VisionDeficiency::Tritan, pigmix::VisionDeficiency::Achromat}) {
            if (!passes(pigmix::simulateVision(a, kind, 1), pigmix::simulateVision(b, kind, 1),
                        minRatio))
                return false;
        }
        return true;
    }

    static bool inside(ColorValue c, int low, int high) {
        // Both ends belong to the range, and one channel outside it is enough to fail.
        for (int v : {pigmix::redOf(c), pigmix::greenOf(c), pigmix::blueOf(c)})
            if (v < low || v > high) return false;
        return true;
    }
};

TEST_F(Contrast, BarShowsTheRatioAndTheBadgesOfKnownPairs) {
    struct Case {
        ColorValue background, text;
        const char* ratio;
        bool normalAA, normalAAA, largeAA, largeAAA;
    };
    // The pairs lie close to the thresholds: 4.5 and 7 for normal text, 3 and 4.5 for large. White
    // on 0x959595 has a ratio of about 2.996, which would round to 3.00; the expected text is 2.99
    // and large AA fails, so text and badge both follow the value cut to two decimals.
    const Case cases[] = {
        {0xFFFFFF, 0x767676, "4.54:1", true, false, true, true},
        {0xFFFFFF, 0x777777, "4.47:1", false, false, true, false},
        {0xFFFFFF, 0x000000, "21.00:1", true, true, true, true},
        {0x959595, 0xFFFFFF, "2.99:1", false, false, false, false},
        {0x595959, 0xFFFFFF, "7.00:1", true, true, true, true},
        {0x123456, 0x123456, "1.00:1", false, false, false, false},
    };
    for (const Case& c : cases) {
        session().setBackground(c.background);
        session().setTextColor(c.text);
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(bar()->ratioText(), QString::fromLatin1(c.ratio));
        EXPECT_EQ(child<QLabel>(mainForm(), "contrastRatioLabel")->text(),
                  QString::fromLatin1(c.ratio));
        const std::pair<TextSize, bool> badges[] = {{TextSize::Normal, false},
                                                    {TextSize::Normal, true},
                                                    {TextSize::Large, false},
                                                    {TextSize::Large, true}};
        // Runs parallel to badges above: normal AA, normal AAA, large AA, large AAA. Reordering
        // one array means reordering the other.
        const bool expected[] = {c.normalAA, c.normalAAA, c.largeAA, c.largeAAA};
        for (int i = 0; i < 4; ++i) {
            const auto [size, aaa] = badges[i];
            EXPECT_EQ(bar()->badgePasses(size, aaa), expected[i]) << i;
            // Readable without colour: the mark says it.
            const QString text = bar()->badgeText(size, aaa);
            EXPECT_EQ(text, QString(aaa ? "AAA " : "AA ") + (expected[i] ? "✓" : "✗")) << i;
        }
    }
    // Colour-coded as well: a pass and a fail badge are painted differently.
    session().setBackground(0xFFFFFF);
    // At 4.54:1 normal AA passes and normal AAA fails, which gives one badge of each kind to
    // compare.
    session().setTextColor(0x767676);
    EXPECT_NE(
        child<QLabel>(mainForm(), "contrastNormalAABadge")->palette().color(QPalette::Window),
        child<QLabel>(mainForm(), "contrastNormalAAABadge")->palette().color(QPalette::Window));
}

// Changes the pair by three routes: the colour window, a draw button and a selected list entry.
// The bar has to follow each without being told to refresh.
TEST_F(Contrast, BarFollowsEveryChangeOfThePair) {
    colorForm()->setFontColor(0x767676);
    EXPECT_EQ(bar()->ratioText(), QStringLiteral("4.54:1"));
    press("generateBothButton");
    // The drawn colours are random, so the expected text is computed from whatever pair the
    // session now holds.
    EXPECT_EQ(bar()->ratioText(), QString::fromStdString(pigmix::contrastRatioText(ratioNow())));
    // A list entry on the panel.
    session().tempList().append(pigmix::ColorPair{"#000000", "#ffffff"});
    mainForm()->selectTempItem(0);
    EXPECT_EQ(bar()->ratioText(), QStringLiteral("21.00:1"));
}

TEST_F(Contrast, TheSamplePanelsFontDecidesWhichSizeIsMarked) {
    struct Case {
        int points;
        bool bold;
        TextSize size;
    };
    // Large begins at 18 points, or at 14 when bold. The rows 17 and 18, and bold 13 and 14, stand
    // on either side of those two limits.
    const Case cases[] = {{12, false, TextSize::Normal}, {17, false, TextSize::Normal},
                          {18, false, TextSize::Large},  {13, true, TextSize::Normal},
                          {14, true, TextSize::Large},   {24, false, TextSize::Large}};
    // The designed 12-pixel font is 9 points: normal text.
    EXPECT_EQ(bar()->sampleTextSize(), TextSize::Normal);
    EXPECT_TRUE(child<QLabel>(mainForm(), "contrastNormalLabel")->text().startsWith("▶"));
    for (const Case& c : cases) {
        QFont chosen;
        chosen.setFamilies({QStringLiteral("IPAPGothic")});
        chosen.setPointSize(c.points);
        chosen.setBold(c.bold);
        // The font is queued before the action is triggered, because the font prompt takes its
        // answer from this queue.
        prompts.fonts.push_back(chosen);
        child<QAction>(mainForm(), "changeFontPopupItem")->trigger();
        SCOPED_TRACE(c.points);
        EXPECT_EQ(bar()->sampleTextSize(), c.size);
        const bool large = c.size == TextSize::Large;
        // Both labels are checked each time, so a mark left behind on the size chosen before would
        // be caught.
        EXPECT_EQ(child<QLabel>(mainForm(), "contrastLargeLabel")->text().startsWith("▶"), large);
        EXPECT_EQ(child<QLabel>(mainForm(), "contrastNormalLabel")->text().startsWith("▶"), !large);
    }
}

TEST_F(Contrast, HiddenBarGivesBackTheDescribedWindow) {
    TMainGUIForm* main = mainForm();
    const int menuHeight = main->menuBar()->sizeHint().height();
    const QSize withBar = main->size();
    setContrast(false);
    EXPECT_EQ(main->size(), QSize(392, 266 + menuHeight));
    EXPECT_EQ(main->minimumSize(), main->maximumSize());
    EXPECT_EQ(main->centralWidget()->geometry(), QRect(0, menuHeight, 392, 266));
    EXPECT_TRUE(main->statusBar()->isHidden());
    // The 編集 menu loses the contrast command, the lists have their described columns.
    QStringList shown;
    for (QAction* item : child<QMenu>(main, "EditMainMenu")->actions())
        if (item->isVisible()) shown << item->objectName();
    EXPECT_FALSE(shown.contains(QStringLiteral("makeContrastPassMainMenuItem")))
        << shown.join(',').toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("darkSchemeMainMenuItem"));
    EXPECT_EQ(session().tempList().columnCount(), 2);
    EXPECT_EQ(session().favourites().columnCount(), 3);
    // The colour window docks against the bottom of the smaller frame.
    const QRect frame = main->frameGeometry();
    EXPECT_EQ(main->colorFormDockPosition(), QPoint(frame.x(), frame.y() + frame.height()));

    setContrast(true);
    EXPECT_EQ(main->size(), withBar);
    EXPECT_GT(withBar.height(), 266 + menuHeight);
    // Wider by the ratio column, as high as described.
    const int ratioWidth =
        child<pigmix::ColorListView>(main, "colorsListView")->header()->sectionSize(2);
    EXPECT_EQ(main->centralWidget()->geometry(), QRect(0, menuHeight, 392 + ratioWidth, 266));
    EXPECT_EQ(session().tempList().columnCount(), 3);
    EXPECT_EQ(session().favourites().columnCount(), 4);
}

// The two ranges overlap between 100 and 200, so plain draws inside them could well miss 7:1. The
// minimum has to do the work here.
TEST_F(Contrast, ConstrainedDrawsAllPassInsideTheLimits) {
    limit(true, 100, 255);
    limit(false, 0, 200);
    setContrast(true, true, 7.0);
    for (int i = 0; i < 30; ++i) {
        press("generateBothButton");
        ASSERT_TRUE(passes(session().background(), session().textColor(), 7.0)) << i;
        ASSERT_TRUE(inside(session().background(), 100, 255));
        ASSERT_TRUE(inside(session().textColor(), 0, 200));
    }
    // One half drawn: the other stays, and the pair passes.
    for (const char* button : {"generateBGColorButton", "generateColorButton"}) {
        // These draws can't run out of colours: the loop starts from a passing pair inside the
        // limits, so the present colour of the drawn half is itself a valid result. That is why no
        // message is expected at the end.
        for (int i = 0; i < 20; ++i) {
            const ColorValue background = session().background(), text = session().textColor();
            press(button);
            // Wrapping the name in a string_view compares the characters; two const char pointers
            // would compare addresses.
            const bool drewBackground = std::string_view(button) == "generateBGColorButton";
            EXPECT_EQ(drewBackground ? session().textColor() : session().background(),
                      drewBackground ? text : background);
            ASSERT_TRUE(passes(session().background(), session().textColor(), 7.0)) << button;
        }
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// Index 0 holds the background, 1 holds the text colour and 2 holds neither. The starting pair has
// a ratio of about 5.17, so whichever half is held, a partner reaching 4.5 exists.
TEST_F(Contrast, ConstrainedBatchGivesOnlyPassingPairsAndKeepsTheHeldHalf) {
    setContrast(true, true, 4.5);
    child<TSpinEditEx>(mainForm(), "setGenerateNumSpinEditEx")->setValue(60);
    for (int fixed : {0, 1, 2}) {
        SCOPED_TRACE(fixed);
        // Each round starts from an empty list and the same pair, since the batch before left 60
        // entries and its last pair on the panel.
        session().tempList().clear();
        session().setBackground(0x336699);
        session().setTextColor(0xEEEEEE);
        mainForm()->setFixationItemIndex(fixed);
        press("specifiedNumGenerateButton");
        const pigmix::TempListModel& list = session().tempList();
        ASSERT_EQ(list.count(), 60);
        for (int row = 0; row < list.count(); ++row) {
            const ColorValue bg = pigmix::hexToColor(list.entry(row).background);
            const ColorValue text = pigmix::hexToColor(list.entry(row).textColor);
            ASSERT_TRUE(passes(bg, text, 4.5)) << row;
            if (fixed == 0) ASSERT_EQ(bg, 0x336699u);
            if (fixed == 1) ASSERT_EQ(text, 0xEEEEEEu);
        }
        // The last pair is the one on the panel.
        EXPECT_EQ(list.entry(59), session().pairTexts());
    }
}

// With each channel between 0 and 10 the best possible ratio is about 1.06:1, so 21 is out of
// reach for each of the four buttons.
TEST_F(Contrast, ADrawNothingCanPassSaysSoAndChangesNothing) {
    limit(true, 0, 10);
    limit(false, 0, 10);
    setContrast(true, true, 21.0);
    session().setBackground(0x050505);
    session().setTextColor(0x020202);
    // The seed is compared after each press: a refused draw must leave the random source where it
    // was, or later draws would differ.
    const std::uint32_t seed = random.seed();
    const char* buttons[] = {"generateBothButton", "generateBGColorButton", "generateColorButton",
                             "specifiedNumGenerateButton"};
    for (const char* button : buttons) {
        // Cleared for each button, so the count of one message belongs to this press alone.
        prompts.clear();
        press(button);
        SCOPED_TRACE(button);
        ASSERT_EQ(prompts.messages().size(), 1);
        const QString message = prompts.messages().front();
        EXPECT_TRUE(message.contains(QStringLiteral("21.0"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("R 0～10、G 0～10、B 0～10")))
            << message.toStdString();
        EXPECT_EQ(session().background(), 0x050505u);
        EXPECT_EQ(session().textColor(), 0x020202u);
        EXPECT_EQ(session().tempList().count(), 0);
        EXPECT_EQ(random.seed(), seed);
    }
    // The pair message names both limits; with the text limits lifted, the background draw
    // against a dark text colour still cannot reach 21 and names only its own limits.
    limit(false, 0, 255);
    // limit() has just made sure the box is checked, so this click turns the text limits off.
    child<QCheckBox>(colorForm(), "limitColorCheckBox")->click();
    prompts.clear();
    press("generateBGColorButton");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().contains(QStringLiteral("#020202")));
}

// At 21 only black and white pass: a batch of 500 cannot be 500 different pairs. The user is
// told how many there are and decides; No changes nothing, Yes makes the batch with repeats.
TEST_F(Contrast, ABatchLargerThanThePassingPairsSaysHowManyAndAsks) {
    setContrast(true, true, 21.0);
    child<TSpinEditEx>(mainForm(), "setGenerateNumSpinEditEx")->setValue(500);
    struct Case {
        int fixed;
        const char* distinct;  // as the question says it
        std::set<std::pair<ColorValue, ColorValue>> pairs;
    } cases[] = {
        {2, "2 通り", {{0xFFFFFF, 0x000000}, {0x000000, 0xFFFFFF}}},
        {0, "1 通り", {{0xFFFFFF, 0x000000}}},  // the white background held
        {1, "1 通り", {{0xFFFFFF, 0x000000}}},  // the black text colour held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        mainForm()->setFixationItemIndex(c.fixed);
        session().tempList().clear();
        session().setBackground(0xFFFFFF);
        session().setTextColor(0x000000);
        const std::uint32_t seed = random.seed();
        prompts.clear();
        prompts.answers.push_back(pigmix::Answer::No);
        press("specifiedNumGenerateButton");
        ASSERT_EQ(prompts.records.size(), 1u);
        EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNo);
        const QString question = prompts.records[0].text;
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.distinct))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("21.0"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("500"))) << question.toStdString();
        EXPECT_EQ(session().tempList().count(), 0);
        EXPECT_EQ(random.seed(), seed);

        prompts.answers.push_back(pigmix::Answer::Yes);
        press("specifiedNumGenerateButton");
        const pigmix::TempListModel& list = session().tempList();
        ASSERT_EQ(list.count(), 500);
        std::set<std::pair<ColorValue, ColorValue>> seen;
        for (int row = 0; row < list.count(); ++row)
            seen.insert({pigmix::hexToColor(list.entry(row).background),
                         pigmix::hexToColor(list.entry(row).textColor)});
        // With both free, both ways round come out (all but surely, in 500 draws).
        EXPECT_EQ(seen, c.pairs);
    }
    // Enough different pairs for the batch: nothing is asked.
    setContrast(true, true, 20.0);
    mainForm()->setFixationItemIndex(2);
    prompts.clear();
    press("specifiedNumGenerateButton");
    EXPECT_TRUE(prompts.records.empty());
    EXPECT_EQ(session().tempList().count(), 1000);
}

// With 見え方でも満たす the question counts what passes for every reader: against a green
// background held, 1 478 mid greys pass 4.0 as they are but only a few for every reader.
TEST_F(Contrast, ForEveryReaderTheBatchCountsThePairsThatPassForEveryReader) {
    limit(false, 100, 120);
    child<TSpinEditEx>(mainForm(), "setGenerateNumSpinEditEx")->setValue(500);
    mainForm()->setFixationItemIndex(0);  // the background held
    session().setBackground(0x00FF00);
    const pigmix::ChannelLimits& texts = session().generateLimits().text;
    std::uint64_t plain = 0, everyReader = 0;
    for (int b = texts.minBlue; b <= texts.maxBlue; ++b)
        for (int g = texts.minGreen; g <= texts.maxGreen; ++g)
            for (int r = texts.minRed; r <= texts.maxRed; ++r) {
                const ColorValue text = pigmix::makeColor(r, g, b);
                const auto shown = [](double ratio) {
                    return std::floor(ratio * 100 + 1e-9) / 100;
                };
                plain += shown(pigmix::contrastRatio(0x00FF00, text)) >= 4.0;
                everyReader += shown(pigmix::worstVisionRatio(0x00FF00, text)) >= 4.0;
            }
    ASSERT_GE(plain, 500u);
    ASSERT_GT(everyReader, 0u);
    ASSERT_LT(everyReader, 500u);

    setContrast(true, true, 4.0, false);
    prompts.clear();
    press("specifiedNumGenerateButton");
    EXPECT_TRUE(prompts.records.empty()) << "enough pass as they are";
    EXPECT_EQ(session().tempList().count(), 500);

    setContrast(true, true, 4.0, true);
    session().tempList().clear();
    prompts.clear();
    prompts.answers.push_back(pigmix::Answer::No);
    press("specifiedNumGenerateButton");
    ASSERT_EQ(prompts.records.size(), 1u);
    const QString question = prompts.records[0].text;
    EXPECT_TRUE(question.contains(QStringLiteral(" %1 通り").arg(everyReader)))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("どの見え方でも"))) << question.toStdString();
    EXPECT_EQ(session().tempList().count(), 0);
}

TEST_F(Contrast, OffDrawsConsumeTheSourceAsPlainRandomColorDraws) {
    limit(true, 20, 200);
    const std::uint32_t seed = random.seed();
    press("generateBothButton");
    pigmix::RandomSource model(seed);
    const ColorValue bg = pigmix::randomColor(model, session().generateLimits().background);
    const ColorValue text = pigmix::randomColor(model, session().generateLimits().text);
    EXPECT_EQ(session().background(), bg);
    EXPECT_EQ(session().textColor(), text);
    EXPECT_EQ(random.seed(), model.seed());
}

TEST_F(Contrast, MakeItPassIsTheNearestPassingColourOfTheFreeHalf) {
    limit(false, 0, 180);
    struct Case {
        int fixed;
        bool minOn;
        double minRatio;
        ColorValue background, text;
    };
    // Each pair fails its target at first; the free half is the text colour unless it is held.
    const Case cases[] = {{2, false, 0, 0xC08040, 0x8090A0},
                          {0, true, 7.0, 0xE0E0E0, 0x8090A0},
                          {1, true, 7.0, 0x605040, 0x303030},
                          {1, false, 0, 0x8090A0, 0xC08040}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        setContrast(true, c.minOn, c.minOn ? c.minRatio : 4.5);
        mainForm()->setFixationItemIndex(c.fixed);
        session().setBackground(c.background);
        session().setTextColor(c.text);
        const double target = c.minOn ? c.minRatio : 4.5;
        ASSERT_FALSE(passes(c.background, c.text, target));
        const bool background = c.fixed == 1;
        const auto expected =
            background ? pigmix::nearestColorWithContrast(c.background, c.text, target,
                                                          session().generateLimits().background)
                       : pigmix::nearestColorWithContrast(c.text, c.background, target,
                                                          session().generateLimits().text);
        ASSERT_TRUE(expected.has_value());
        press("makePassButton");
        EXPECT_EQ(background ? session().background() : session().textColor(), *expected);
        EXPECT_EQ(background ? session().textColor() : session().background(),
                  background ? c.text : c.background);
        EXPECT_TRUE(passes(session().background(), session().textColor(), target));
    }
    // The menu item does the same; the colour window shows the result.
    setContrast(true);
    mainForm()->setFixationItemIndex(2);
    session().setBackground(0xC08040);
    session().setTextColor(0xB0B0B0);
    child<QAction>(mainForm(), "makeContrastPassMainMenuItem")->trigger();
    EXPECT_EQ(session().textColor(), *pigmix::nearestColorWithContrast(
                                         0xB0B0B0, 0xC08040, 4.5, session().generateLimits().text));
    EXPECT_EQ(colorForm()->getFontColor(), session().textColor());
    EXPECT_TRUE(prompts.messages().isEmpty());

    // None inside the limits: a message, and nothing changes.
    limit(false, 100, 120);
    session().setBackground(0x707070);
    session().setTextColor(0x6A6A6A);
    press("makePassButton");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().contains(QStringLiteral("4.5")));
    EXPECT_TRUE(prompts.messages().front().contains(QStringLiteral("R 100～120")));
    EXPECT_EQ(session().textColor(), 0x6A6A6Au);
}

// A pair that already reaches the ratio is left alone and the user is told, whatever the limits:
// a colour outside them need not be replaced to pass.
TEST_F(Contrast, MakeItPassOnAPassingPairSaysSoAndChangesNothing) {
    struct Case {
        const char* name;
        bool minOn;
        double minRatio;
        bool limited;  // text-colour limits 100-120, which neither colour below lies in
        ColorValue background, text;
        const char* shown;
    } cases[] = {
        {"no limits", false, 4.5, false, 0xFFFFFF, 0x000000, "21.00:1"},
        {"limits leave the text colour out", false, 4.5, true, 0xFFFFFF, 0x000000, "21.00:1"},
        {"minimum ratio on, limits set", true, 7.0, true, 0x000000, 0xFFFFFF, "21.00:1"},
        {"just at the ratio as shown", false, 4.5, true, 0xFFFFFF, 0x767676, "4.54:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setContrast(true, c.minOn, c.minRatio);
        if (c.limited) limit(false, 100, 120);
        session().setBackground(c.background);
        session().setTextColor(c.text);
        prompts.records.clear();
        const bool couldUndo = session().history().canUndo();
        const int steps = session().history().mainStack().count();
        press("makePassButton");
        ASSERT_EQ(prompts.messages().size(), 1);
        const QString message = prompts.messages().front();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.shown))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::number(c.minRatio, 'f', 1))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("ありません"))) << message.toStdString();
        EXPECT_EQ(session().background(), c.background);
        EXPECT_EQ(session().textColor(), c.text);
        EXPECT_EQ(session().history().canUndo(), couldUndo);
        EXPECT_EQ(session().history().mainStack().count(), steps);
    }
}

// Checks both directions: what is set on the bar reaches the session and the dialog, and what is
// set in the dialog comes back to the bar.
TEST_F(Contrast, BarsMinimumRatioIsTheSettingAndTheDialogKeepsIt) {
    child<QCheckBox>(mainForm(), "minRatioCheckBox")->click();
    auto* spin = child<QDoubleSpinBox>(mainForm(), "minRatioSpinBox");
    spin->setValue(6.0);
    EXPECT_TRUE(session().settings().additions.contrast.minRatioOn);
    EXPECT_EQ(session().settings().additions.contrast.minRatio, 6.0);
    // The settings dialog opened and closed with OK keeps what the bar set.
    editSettings([](TconfigForm& dialog) {
        // Runs while the dialog is open, before its OK, so it sees the values the dialog was
        // loaded with.
        EXPECT_TRUE(child<QCheckBox>(&dialog, "minRatioOnCheckBox")->isChecked());
        EXPECT_EQ(child<QDoubleSpinBox>(&dialog, "minRatioValueSpinBox")->value(), 6.0);
    });
    EXPECT_TRUE(session().settings().additions.contrast.minRatioOn);
    EXPECT_EQ(session().settings().additions.contrast.minRatio, 6.0);
    // And the dialog sets the bar.
    editSettings([](TconfigForm& dialog) {
        child<QDoubleSpinBox>(&dialog, "minRatioValueSpinBox")->setValue(9.5);
        child<QCheckBox>(&dialog, "showContrastCheckBox")->setChecked(false);
    });
    // The same spin box is read again, without being looked up anew: the bar has to update its
    // existing control.
    EXPECT_EQ(spin->value(), 9.5);
    EXPECT_TRUE(mainForm()->statusBar()->isHidden());
    EXPECT_FALSE(session().settings().additions.contrast.showContrast);
}

TEST_F(Contrast, RatioColumnShowsTheShownRatioRightAligned) {
    pigmix::TempListModel& temp = session().tempList();
    temp.append(std::vector<pigmix::ColorPair>{{"#ffffff", "#767676"},
                                               {"#FFFFFF", "#000000"},
                                               {"#ffffff", "#777777"},
                                               {"xyz", "#000000"},
                                               {"#ffffff", ""}});
    session().favourites().append(pigmix::FavItem{{"#ffffff", "#767676"}, "one"});
    const char* expected[] = {"4.54", "21.00", "4.47", "", ""};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(temp.data(temp.index(row, 2)).toString(), QString::fromLatin1(expected[row]))
            << row;
    EXPECT_EQ(temp.headerData(2, Qt::Horizontal).toString(), QStringLiteral("比"));
    EXPECT_EQ(
        temp.data(temp.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
        Qt::AlignRight);
    pigmix::FavListModel& fav = session().favourites();
    EXPECT_EQ(fav.data(fav.index(0, 3)).toString(), QStringLiteral("4.54"));
    EXPECT_EQ(fav.headerData(3, Qt::Horizontal).toString(), QStringLiteral("比"));

    // Hidden with the bar's setting; the entries keep their order.
    setContrast(false);
    EXPECT_EQ(temp.columnCount(), 2);
    EXPECT_FALSE(temp.data(temp.index(0, 2)).isValid());
    EXPECT_EQ(temp.entry(1).background, "#FFFFFF");
    EXPECT_EQ(temp.entry(3).background, "xyz");
    setContrast(true);
    EXPECT_EQ(temp.data(temp.index(2, 2)).toString(), QStringLiteral("4.47"));
    // Shown again at its narrow width, in both views: the heading's and "21.00"'s.
    for (const auto& [view, column] :
         {std::pair{child<pigmix::ColorListView>(mainForm(), "colorsListView"), 2},
          std::pair{child<pigmix::ColorListView>(favForm(), "colorsListView"), 3}}) {
        EXPECT_GE(view->header()->sectionSize(column), 36);
        EXPECT_LE(view->header()->sectionSize(column), 44);
    }
}

TEST_F(Contrast, EveryReaderDrawsPassForEveryDeficiency) {
    setContrast(true, true, 4.5, true);
    for (int i = 0; i < 200; ++i) {
        press("generateBothButton");
        ASSERT_TRUE(passesForEveryReader(session().background(), session().textColor(), 4.5))
            << i << std::hex << " " << session().background() << " " << session().textColor();
    }
    for (const char* button : {"generateBGColorButton", "generateColorButton"}) {
        for (int i = 0; i < 30; ++i) {
            press(button);
            ASSERT_TRUE(passesForEveryReader(session().background(), session().textColor(), 4.5))
                << button;
        }
    }
    child<TSpinEditEx>(mainForm(), "setGenerateNumSpinEditEx")->setValue(50);
    for (int fixed : {0, 1, 2}) {
        session().tempList().clear();
        session().setBackground(0x336699);
        session().setTextColor(0xEEEEEE);
        mainForm()->setFixationItemIndex(fixed);
        press("specifiedNumGenerateButton");
        const pigmix::TempListModel& list = session().tempList();
        ASSERT_EQ(list.count(), 50);
        for (int row = 0; row < list.count(); ++row) {
            ASSERT_TRUE(passesForEveryReader(pigmix::hexToColor(list.entry(row).background),
                                             pigmix::hexToColor(list.entry(row).textColor), 4.5))
                << fixed << " " << row;
        }
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(Contrast, EveryReaderMakePassIsTheNearestColourEveryReaderPasses) {
    setContrast(true, false, 4.5, true);
    mainForm()->setFixationItemIndex(2);
    // Red text on black passes 4.5 as it is (5.25) but not for protan readers (3.28).
    const ColorValue red = pigmix::hexToColor("#ff0000");
    session().setBackground(0x000000);
    session().setTextColor(red);
    ASSERT_TRUE(passes(0x000000, red, 4.5));
    press("makePassButton");
    const auto expected =
        pigmix::nearestColorWithVisionContrast(red, 0x000000, 4.5, session().generateLimits().text);
    ASSERT_TRUE(expected);
    EXPECT_NE(*expected, red);
    EXPECT_EQ(session().textColor(), *expected);
    EXPECT_TRUE(passesForEveryReader(0x000000, session().textColor(), 4.5));
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Passing for every reader already, the pair stays and the message says so.
    press("makePassButton");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().contains(QStringLiteral("いちばん低い見え方でも")))
        << prompts.messages().front().toStdString();
    EXPECT_EQ(session().textColor(), *expected);

    // Pure reds on black never pass for protan readers: the message says so, nothing changes.
    limit(false, 0, 0);
    child<TSpinEditEx>(colorForm(), "limitMaxValColorRSpinEditEx")->setValue(255);
    session().setTextColor(red);
    prompts.clear();
    press("makePassButton");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().contains(QStringLiteral("どの見え方でも")))
        << prompts.messages().front().toStdString();
    EXPECT_EQ(session().textColor(), red);
}

TEST_F(Contrast, BarShowsTheWorstReaderWhileEveryReaderIsOn) {
    session().setBackground(0x000000);
    session().setTextColor(pigmix::hexToColor("#ff0000"));
    EXPECT_TRUE(bar()->worstViewText().isEmpty());
    auto* box = child<QCheckBox>(mainForm(), "everyReaderCheckBox");
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(session().settings().additions.contrast.everyReader);
    const struct {
        const char* background;
        const char* text;
        const char* shown;
    } cases[] = {
        {"#000000", "#ff0000", "最低 1型 P 3.28:1"},
        {"#ff0000", "#00ff00", "最低 2型 D 2.19:1"},
        {"#1e90ff", "#ffd700", "最低 3型 T 1.83:1"},
        {"#ffffff", "#767676", "最低 通常 4.54:1"},  // greys look alike to every reader
    };
    for (const auto& c : cases) {
        session().setBackground(pigmix::hexToColor(c.background));
        session().setTextColor(pigmix::hexToColor(c.text));
        EXPECT_EQ(bar()->worstViewText(), QString::fromUtf8(c.shown));
    }
    // The settings dialog keeps what the bar set; off again, the line goes.
    editSettings([](TconfigForm&) {});
    EXPECT_TRUE(session().settings().additions.contrast.everyReader);
    box->click();
    EXPECT_FALSE(session().settings().additions.contrast.everyReader);
    EXPECT_TRUE(bar()->worstViewText().isEmpty());
}

TEST_F(Contrast, NonTextBadgeIsTheThreeToOneLevelOnTheShownRatio) {
    const struct {
        ColorValue background, text;
        bool passes;
    } cases[] = {
        {0xFFFFFF, 0x959595, false},  // 2.99:1
        {0xFFFFFF, 0x949494, true},   // 3.03:1
        {0xFFFFFF, 0x767676, true},
        {0x123456, 0x123456, false},
    };
    for (const auto& c : cases) {
        session().setBackground(c.background);
        session().setTextColor(c.text);
        EXPECT_EQ(bar()->nonTextPasses(), c.passes) << bar()->ratioText().toStdString();
        EXPECT_EQ(bar()->nonTextBadgeText(),
                  c.passes ? QStringLiteral("AA ✓") : QStringLiteral("AA ✗"));
    }
}

}  // namespace
