// The temporary list: register, batch generation, amend, selection, erase, clear, pop-up.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <set>

#include "core/random.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "text/cp932.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/color_list_view.h"
#include "ui/controls/list_view_support.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::ColorPair;

// List entries hold colours as "#rrggbb", while a ColorValue keeps red in its low byte. So
// 0x0000FF becomes "#ff0000" and 0x102030 becomes "#302010"; literals in the tests read backwards
// beside the expected texts.
std::string hex(pigmix::ColorValue v) { return "#" + pigmix::colorToHex(v); }

// Works the temporary list through the windows: colours go in by the detail window, buttons and
// actions are found by object name and operated, and the outcome is read back from the list's
// model, the panel and the title.
class TempList : public WindowSetFixture {
  protected:
    TMainGUIForm* main() const { return mainForm(); }
    // A fresh copy on each call, so a vector taken before a click does not follow later changes.
    std::vector<ColorPair> entries() const { return main()->tempList()->entries().toVector(); }

    // Entries as a user makes them: the pair on the panel, registered.
    void registerPairs(const std::vector<ColorPair>& pairs) {
        // Registering takes what the panel shows, so both colours are set before the click. The
        // batch test relies on this loop drawing nothing from the random source.
        for (const ColorPair& p : pairs) {
            colorForm()->setBGColor(pigmix::hexToColor(p.background));
            colorForm()->setFontColor(pigmix::hexToColor(p.textColor));
            child<QPushButton>(main(), "registToTempButton")->click();
        }
    }
    // Pairs that can be told apart by index: red background and blue text, both i * 20. Entry 1 is
    // {"#140000", "#000014"}. Up to n = 13 the component fits a byte (12 * 20 = 240); a larger n
    // would leave the range.
    static std::vector<ColorPair> samplePairs(int n) {
        std::vector<ColorPair> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                {hex(pigmix::makeColor(i * 20, 0, 0)), hex(pigmix::makeColor(0, 0, i * 20))});
        return out;
    }
    ColorPair panelPair() const {
        return {hex(main()->panelBGColor()), hex(main()->panelFontColor())};
    }
};

// Registers the start-up colours as they are. The second click repeats the same pair with an entry
// selected: a duplicate is appended, not merged, and the title keeps a single '*'.
TEST_F(TempList, RegisterAppendsThePanelPairAndMarksTheTitleOnce) {
    child<QPushButton>(main(), "registToTempButton")->click();
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0], (ColorPair{"#ffffff", "#000000"}));
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - [noname]*"));
    EXPECT_EQ(main()->tempList()->data(main()->tempList()->index(0, 1)).toString(),
              QStringLiteral("#000000"));

    main()->selectTempItem(0);
    child<QPushButton>(main(), "registToTempButton")->click();
    EXPECT_EQ(entries().size(), 2u);
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - [noname]*"));
    EXPECT_EQ(main()->selectedTempIndex(), 0);  // registering leaves the selection alone
}

TEST_F(TempList, TitleShowsTheFileNamePartAndTheFlag) {
    struct Case {
        QString path;
        bool modified;
        const char* title;
    };
    const Case cases[] = {{"", false, "pigmix - [noname]"},
                          {"", true, "pigmix - [noname]*"},
                          {"/home/user/lists/pairs.csv", false, "pigmix - pairs.csv"},
                          {"/home/user/lists/pairs.csv", true, "pigmix - pairs.csv*"}};
    for (const Case& c : cases) {
        session().setTempFilePath(c.path);
        // The title is read after this call, so the test does not require setTempFilePath to
        // refresh it by itself.
        c.modified ? main()->markTempListModified() : main()->markTempListSaved();
        EXPECT_EQ(main()->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(main()->isTempListModified(), c.modified);
    }
}

// One batch run. count has to lie from 5 to 500, the range of the spin edit, or fewer or more
// pairs would be generated than the test expects.
struct Batch {
    int count;
    int fixation;  // 0 background, 1 text colour, 2 neither
};

// The case's name, for test names and failure messages: "500_background".
void PrintTo(const Batch& b, std::ostream* os) {
    // Indexed by fixation, so the order must match the radio group's item indexes, and a value
    // outside 0 to 2 would read past the array. googletest accepts letters, digits and underscores
    // in test names, hence "text_colour".
    static const char* const fixed[] = {"background", "text_colour", "neither"};
    *os << b.count << '_' << fixed[b.fixation];
}

class TempListBatch : public TempList, public ::testing::WithParamInterface<Batch> {};

TEST_P(TempListBatch, AppendsExactlyNPairsTheLastBeingThePanel) {
    const Batch b = GetParam();
    registerPairs(samplePairs(2));
    main()->markTempListSaved();
    colorForm()->setBGColor(0x102030);
    colorForm()->setFontColor(0x405060);
    child<TSpinEditEx>(main(), "setGenerateNumSpinEditEx")->setValue(b.count);
    main()->setFixationItemIndex(b.fixation);

    // The same draws from a copy of the source: N - 1 passes, then the generate button.
    pigmix::RandomSource r(random.seed());
    const auto bgLimits = session().generateLimits().background;
    const auto fontLimits = session().generateLimits().text;
    std::vector<ColorPair> expected;
    for (int i = 0; i < b.count; ++i) {
        std::string bg = hex(0x102030), text = hex(0x405060);
        if (b.fixation != 0) bg = hex(pigmix::randomColor(r, bgLimits));
        if (b.fixation != 1) text = hex(pigmix::randomColor(r, fontLimits));
        expected.push_back({bg, text});
    }

    int inserts = 0;
    QObject::connect(main()->tempList(), &QAbstractItemModel::rowsInserted, main(),
                     [&inserts] { ++inserts; });
    child<QPushButton>(main(), "specifiedNumGenerateButton")->click();

    ASSERT_EQ(entries().size(), 2u + b.count);
    EXPECT_EQ(entries()[0], samplePairs(2)[0]);
    const std::vector<ColorPair> all = entries();
    const std::vector<ColorPair> added(all.begin() + 2, all.end());
    EXPECT_EQ(added, expected);
    EXPECT_EQ(added.back(), panelPair());
    EXPECT_EQ(added.back().background, hex(colorForm()->getBGColor()));
    EXPECT_EQ(added.back().textColor, hex(colorForm()->getFontColor()));
    EXPECT_TRUE(main()->isTempListModified());
    EXPECT_EQ(main()->selectedTempIndex(), -1);
    // One insert for the batch and one for the final register, however large N is.
    EXPECT_LE(inserts, 2);
}

// Covers both ends of the size range and the three fixation choices. The last argument turns
// PrintTo's output into the test name, so two equal cases would clash.
INSTANTIATE_TEST_SUITE_P(Sizes, TempListBatch,
                         ::testing::Values(Batch{5, 2}, Batch{500, 0}, Batch{7, 1}, Batch{500, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(TempList, BatchSizeStaysWithinFiveToFiveHundred) {
    for (auto [typed, count] : {std::pair{"3", 5}, std::pair{"900", 500}}) {
        main()->tempList()->clear();
        // setText puts in raw text, as typing does, where setValue would take a number. "3" has to
        // be raised to 5 and "900" lowered to 500 by the time the pairs are generated.
        child<TSpinEditEx>(main(), "setGenerateNumSpinEditEx")->setText(QString::fromLatin1(typed));
        child<QPushButton>(main(), "specifiedNumGenerateButton")->click();
        EXPECT_EQ(main()->tempList()->count(), count) << typed;
    }
}

TEST_F(TempList, BatchWithTextColourFixedKeepsAHandSetTextColour) {
    colorForm()->setFontColor(0xABCDEF);
    main()->setFixationItemIndex(1);
    child<TSpinEditEx>(main(), "setGenerateNumSpinEditEx")->setValue(20);
    child<QPushButton>(main(), "specifiedNumGenerateButton")->click();
    std::set<std::string> backgrounds;
    for (const ColorPair& p : entries()) {
        EXPECT_EQ(p.textColor, hex(0xABCDEF));
        backgrounds.insert(p.background);
    }
    // Two different backgrounds among the 20 are enough to show that the free colour is drawn anew
    // within the batch and not once for the whole of it.
    EXPECT_GT(backgrounds.size(), 1u);
}

TEST_F(TempList, SelectingAnEntryPutsItOnThePanelAndTheDetailWindow) {
    registerPairs(samplePairs(3));
    applySettings([](pigmix::AppSettings& values) {
        // The settings hold this text in its file form, hence toFileText; panelString() below is
        // compared as a QString.
        values.panelString = pigmix::toFileText(QStringLiteral("設定の文字列"));
    });
    // Another text on the panel and a cleared memo, so that the checks below can pass only through
    // what the selection does.
    main()->setPanelString(QStringLiteral("お気に入りの名前"));
    child<QPlainTextEdit>(main(), "aPieceHTMLMemo")->clear();

    main()->selectTempItem(1);
    EXPECT_EQ(hex(colorForm()->getBGColor()), samplePairs(3)[1].background);
    EXPECT_EQ(hex(colorForm()->getFontColor()), samplePairs(3)[1].textColor);
    EXPECT_EQ(panelPair(), samplePairs(3)[1]);
    EXPECT_EQ(main()->panelString(), QStringLiteral("設定の文字列"));
    // substr(1) drops the '#', so the memo is searched for "140000" and the test does not depend
    // on how the HTML writes the mark.
    EXPECT_TRUE(child<QPlainTextEdit>(main(), "aPieceHTMLMemo")
                    ->toPlainText()
                    .contains(QString::fromStdString(samplePairs(3)[1].background.substr(1))));
    EXPECT_TRUE(child<QPushButton>(main(), "amendmentToTempButton")->isEnabled());

    main()->selectTempItem(-1);
    EXPECT_FALSE(child<QPushButton>(main(), "amendmentToTempButton")->isEnabled());
    EXPECT_EQ(panelPair(), samplePairs(3)[1]);  // deselecting changes nothing
}

TEST_F(TempList, SelectingAnEntryThatIsNotAColourReportsTheConversionError) {
    struct Case {
        ColorPair entry;
        bool backgroundApplied;
    };
    // The background is converted and applied before the text colour, and the first failure ends
    // the work. "abc" therefore leaves both colours alone although "#00ff00" is valid, while
    // "#ff0000" is already applied when "#zz0000" fails. One message appears in either case.
    const Case cases[] = {{{"abc", "#00ff00"}, false}, {{"#ff0000", "#zz0000"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.background + "," + c.entry.textColor);
        main()->tempList()->clear();
        colorForm()->setBGColor(0x111111);
        colorForm()->setFontColor(0x222222);
        main()->tempList()->append(c.entry);
        prompts.clear();
        main()->selectTempItem(0);
        const QStringList messages = prompts.messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().endsWith(QStringLiteral("is not a valid integer value.")))
            << messages.front().toStdString();
        EXPECT_EQ(prompts.records.front().caption, QStringLiteral("pigmix"));
        // 0xFF is "#ff0000" as a ColorValue, red being the low byte.
        EXPECT_EQ(colorForm()->getBGColor(), c.backgroundApplied ? 0xFFu : 0x111111u);
        EXPECT_EQ(colorForm()->getFontColor(), 0x222222u);
    }
}

TEST_F(TempList, AmendReplacesTheSelectedEntryAndMarksTheListModified) {
    registerPairs(samplePairs(3));
    session().setTempFilePath(QStringLiteral("/tmp/opened.csv"));
    main()->markTempListSaved();
    main()->selectTempItem(1);
    // Changed after the selection, since selecting puts the entry's own colours on the panel.
    // Amending then writes the panel's pair over entry 1.
    colorForm()->setBGColor(0x0000FF);
    colorForm()->setFontColor(0x00FF00);

    child<QPushButton>(main(), "amendmentToTempButton")->click();
    EXPECT_EQ(entries()[1], (ColorPair{"#ff0000", "#00ff00"}));
    EXPECT_EQ(entries()[0], samplePairs(3)[0]);
    EXPECT_EQ(main()->selectedTempIndex(), 1);
    // An amended list is unsaved work: the title says so.
    EXPECT_TRUE(main()->isTempListModified());
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - opened.csv*"));
}

TEST_F(TempList, AmendWithNothingSelectedDoesNothing) {
    registerPairs(samplePairs(2));
    main()->markTempListSaved();
    auto* amend = child<QPushButton>(main(), "amendmentToTempButton");
    EXPECT_FALSE(amend->isEnabled());
    amend->click();
    EXPECT_EQ(entries(), samplePairs(2));
    EXPECT_FALSE(main()->isTempListModified());
}

TEST_F(TempList, EraseSelectsTheEntryThatTookThePlace) {
    struct Case {
        int count, erase;
        int selectedAfter;  // -1 none
    };
    // The selection stays at the same index, where the next entry has moved up. Erasing the last
    // of three has no such entry, so it falls back from 2 to 1; erasing a lone entry leaves
    // nothing selected.
    const Case cases[] = {{3, 2, 1}, {3, 0, 0}, {3, 1, 1}, {1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " erase " + std::to_string(c.erase));
        main()->tempList()->clear();
        registerPairs(samplePairs(c.count));
        main()->markTempListSaved();
        main()->selectTempItem(c.erase);
        const ColorPair panelBefore = panelPair();

        child<QAction>(main(), "ErasePopupItem")->trigger();
        std::vector<ColorPair> expected = samplePairs(c.count);
        expected.erase(expected.begin() + c.erase);
        EXPECT_EQ(entries(), expected);
        EXPECT_EQ(main()->selectedTempIndex(), c.selectedAfter);
        // The newly selected entry goes to the panel as with a selection by hand. When the list
        // becomes empty, the panel keeps the colours of the erased entry.
        EXPECT_EQ(panelPair(), c.selectedAfter < 0 ? panelBefore : expected[c.selectedAfter]);
        EXPECT_EQ(child<QPushButton>(main(), "amendmentToTempButton")->isEnabled(),
                  c.selectedAfter >= 0);
        EXPECT_TRUE(main()->isTempListModified());
    }
}

TEST_F(TempList, EraseFromTheEditMenuAndWithNothingSelected) {
    registerPairs(samplePairs(2));
    main()->markTempListSaved();
    // Nothing is selected yet, so the menu item must neither erase an entry nor mark the list as
    // modified.
    child<QAction>(main(), "eraseTmpSelectedItemMainMenuItem")->trigger();
    EXPECT_EQ(entries().size(), 2u);
    EXPECT_FALSE(main()->isTempListModified());
    main()->selectTempItem(0);
    child<QAction>(main(), "eraseTmpSelectedItemMainMenuItem")->trigger();
    EXPECT_EQ(entries().size(), 1u);
    EXPECT_TRUE(main()->isTempListModified());
}

TEST_F(TempList, ClearAsksFirstAndMarksTheListModified) {
    for (QAction* item : {child<QAction>(main(), "clearPopupItem"),
                          child<QAction>(main(), "clearTmpListMainMenuItem")}) {
        SCOPED_TRACE(item->objectName().toStdString());
        main()->tempList()->clear();
        registerPairs(samplePairs(3));
        main()->markTempListSaved();
        prompts.clear();

        // Answers are queued before the trigger, because the question is asked while the action
        // runs. Cancel has to leave entries and flag alone; Ok, queued next, empties the list.
        prompts.answers.push_back(pigmix::Answer::Cancel);
        item->trigger();
        EXPECT_EQ(entries().size(), 3u);
        EXPECT_FALSE(main()->isTempListModified());
        ASSERT_EQ(prompts.records.size(), 1u);
        EXPECT_EQ(prompts.records[0].text,
                  QStringLiteral("アイテムを全部消しますが、よろしいですか？"));
        EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Information);
        EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::OkCancel);

        prompts.answers.push_back(pigmix::Answer::Ok);
        item->trigger();
        EXPECT_TRUE(entries().empty());
        EXPECT_EQ(main()->selectedTempIndex(), -1);
        EXPECT_TRUE(main()->isTempListModified());
        EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - [noname]*"));
    }
}

TEST_F(TempList, PopUpCountsAndEnablesAsItOpens) {
    struct Case {
        int count, selected;
        const char* counter;
        bool erase, clear;
    };
    // The counter shows the selected index plus one, then the count, with a trailing space: index
    // 2 of 10 gives "3 / 10 ", and no selection (-1) gives 0. Erasing and adding need a selection,
    // clearing just needs an entry.
    const Case cases[] = {
        {0, -1, "0 / 0 ", false, false},
        {4, -1, "0 / 4 ", false, true},
        {10, 2, "3 / 10 ", true, true},
    };
    for (const Case& c : cases) {
        main()->tempList()->clear();
        registerPairs(samplePairs(c.count));
        main()->selectTempItem(c.selected);
        // Emitting the signal runs the menu's preparation without opening a pop-up on the screen.
        emit child<QMenu>(main(), "listViewPopupMenu")->aboutToShow();
        EXPECT_EQ(child<QAction>(main(), "countPopupItem")->text(), QString::fromUtf8(c.counter));
        EXPECT_EQ(child<QAction>(main(), "ErasePopupItem")->isEnabled(), c.erase);
        EXPECT_EQ(child<QAction>(main(), "AddFavPopupItem")->isEnabled(), c.erase);
        EXPECT_EQ(child<QAction>(main(), "clearPopupItem")->isEnabled(), c.clear);
    }
}

TEST_F(TempList, PopUpShortcutsFollowTheSelectionNotThePopUpsLastOpening) {
    // Leaves the erase and add actions as an empty list sets them. The keys below must work all
    // the same once an entry is selected, though the pop-up is not opened again.
    emit child<QMenu>(main(), "listViewPopupMenu")
        ->aboutToShow();  // empty list: nothing to erase or add
    registerPairs(samplePairs(3));
    pigmix::ColorListView* view = child<pigmix::ColorListView>(main(), "colorsListView");
    // Key shortcuts depend on the active window and the focus, so both are set before the keys are
    // sent.
    QApplication::setActiveWindow(main());
    view->setFocus();
    main()->selectTempItem(0);

    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(entries().size(), 2u);
    // Works without selecting again: after the erase, the entry that moved up to row 0 is selected
    // and can be added to the favourites.
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(favForm()->favItemCount(), 1);

    main()->selectTempItem(-1);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(entries().size(), 2u);
}

TEST_F(TempList, ViewIsASingleRowSelectionGridWithFixedRowHeights) {
    pigmix::ColorListView* view = child<pigmix::ColorListView>(main(), "colorsListView");
    // With uniform heights the view need not measure each row, which matters with long lists.
    EXPECT_TRUE(view->uniformRowHeights());
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("背景色"));
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("文字色"));
    EXPECT_EQ(view->columnWidth(1), 54);
}

TEST_F(TempList, UnderscoresShowAboveTheGridLine) {
    pigmix::ColorListView* view = child<pigmix::ColorListView>(main(), "colorsListView");
    // The row as painted, without its bottom pixel row, where the grid line goes.
    auto aboveGridLine = [&](const std::string& text) {
        main()->tempList()->clear();
        main()->tempList()->append(ColorPair{text, text});
        // Lets the pending layout and painting finish, so that visualRect gives the new row's
        // place.
        QApplication::processEvents();
        const QRect cell = view->visualRect(view->model()->index(0, 0));
        return view->viewport()->grab(cell.adjusted(0, 0, 0, -1)).toImage();
    };
    EXPECT_NE(aboveGridLine("____"), aboveGridLine(""));
}

}  // namespace

// Checks the shortening by itself, without windows. The cases fit a bound of 1024 bytes: 600
// two-byte characters make 1200 bytes, and the first 1024 of them are 512 characters. A text that
// just reaches the bound gets no ellipsis (U+2026).
TEST(ListCellText, AnEnormousTextShowsABoundedStartOfWholeCharacters) {
    const std::string a = pigmix::encodeCp932("あ");  // two bytes
    std::string manyA;
    for (int i = 0; i < 600; ++i) manyA += a;
    const QString a512 = QString(512, QChar(0x3042));
    struct Case {
        const char* what;
        std::string bytes;
        QString shown;
    };
    // In the shifted case the 'x' is byte 1 and the 512th character takes bytes 1024 and 1025. The
    // bound cuts it in half, so 1025 bytes are shown rather than a broken character.
    const Case cases[] = {
        {"short, unchanged", "#ffffff", QStringLiteral("#ffffff")},
        {"exactly the bound", std::string(pigmix::kListCellBytes, 'x'),
         QString(static_cast<int>(pigmix::kListCellBytes), QLatin1Char('x'))},
        {"50 MB", std::string(50'000'000, 'x'),
         QString(static_cast<int>(pigmix::kListCellBytes), QLatin1Char('x')) + QChar(0x2026)},
        {"double-byte", manyA, a512 + QChar(0x2026)},
        // The bound falls inside a character: it is kept whole.
        {"double-byte, shifted by one", "x" + manyA, QLatin1Char('x') + a512 + QChar(0x2026)},
    };
    for (const Case& c : cases) EXPECT_EQ(pigmix::listCellText(c.bytes), c.shown) << c.what;
}

TEST_F(TempList, AnEnormousFieldIsShownByItsStartAndKeptWhole) {
    const std::string huge(20'000'000, '#');
    // Appended to the model directly, since registering would give the seven characters of a panel
    // colour.
    main()->tempList()->append(ColorPair{huge, "#000000"});
    const QModelIndex cell =
        child<pigmix::ColorListView>(main(), "colorsListView")->model()->index(0, 0);
    const QString shown = cell.data().toString();
    // '#' is one byte and one QChar, so the shown length is the bound plus one for the ellipsis.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(pigmix::kListCellBytes) + 1);
    child<pigmix::ColorListView>(main(), "colorsListView")->grab();  // paints the cell
    EXPECT_EQ(entries()[0].background.size(), huge.size());  // the entry itself is untouched
}
