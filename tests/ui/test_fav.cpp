// The favourites window: creation from fav.csv and the settings, its tool bar and pop-up, the
// selection, rename, delete, moves, save and reload, and fav.csv at exit.
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <ostream>
#include <set>

#include "tests/ui/test_fav_support.h"
#include "tests/ui/ui_test_support.h"
#include "text/cp932.h"
#include "ui/config/config.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/color_list_view.h"
#include "ui/fav/fav_icons.h"
#include "ui/services/guard.h"
#include "ui/services/textcodec.h"

namespace {

using pigmix::FavItem;

// Compared in full with the recorded prompt, CR LF pairs included, so a change to the wording in
// the window has to be made here as well. Adjacent literals are joined by the compiler, and the
// split has no effect on the text.
const QString kReloadQuestion = QStringLiteral(
    "「お気に入り」のファイルを読み込み直します。\r\n読み直すと、変更があったところはは破棄されます"
    "。"
    "\r\n\r\nそれでもいいですか？");
const QString kDeleteQuestion = QStringLiteral("選択されたアイテムを抹消するけど、よい？");
// The two captions are how the window shows whether the list differs from its last saved state;
// expectSavedState() picks between them.
const QString kModified = QStringLiteral("お気に入り - [変更あり]");
const QString kSaved = QStringLiteral("お気に入り");

// Reads the window's state through its widgets and the file on disk, so the tests compare what a
// user would see rather than the window's internals. The tests reach the buttons and actions by
// object name, so renaming one of those in the program breaks the lookups here.
class FavWindow : public FavFixture {
  protected:
    // Gives the bytes on disk, not the rows in memory. Compared with favLines(favourites()), it
    // tells whether file and list agree.
    std::string favFile() const { return readProgramFile(QStringLiteral("fav.csv")); }
    QString popupCounter() const {
        // Sending the signal by hand runs the slots that prepare the menu without opening it.
        // Without this the text read next could date from an earlier selection. Some tests call
        // this helper just for that refresh and drop its result.
        emit child<QMenu>(fav(), "favPopupMenu")->aboutToShow();
        return child<QAction>(fav(), "countItemFavPopupMenuItem")->text();
    }
    // Enabled states of rename, delete, up, down.
    std::array<bool, 4> selectionButtons() const {
        // An array compares with a single ==, so one EXPECT_EQ covers the four flags. The tables
        // below list their expected values in this same order.
        return {child<QToolButton>(fav(), "renameToolButton")->isEnabled(),
                child<QToolButton>(fav(), "deleteToolButton")->isEnabled(),
                child<QToolButton>(fav(), "upSelItemToolButton")->isEnabled(),
                child<QToolButton>(fav(), "downSelItemToolButton")->isEnabled()};
    }
    // Caption, flag and the save and reload commands have to change together, so they are checked
    // as one unit. The pop-up's save item is left out because it stays enabled even for an
    // unchanged list, as the pop-up test below expects.
    void expectSavedState(bool saved) const {
        EXPECT_EQ(favCaption(), saved ? kSaved : kModified);
        EXPECT_EQ(fav()->isFavListModified(), !saved);
        EXPECT_EQ(child<QToolButton>(fav(), "saveToolButton")->isEnabled(), !saved);
        EXPECT_EQ(child<QToolButton>(fav(), "reloadToolButton")->isEnabled(), !saved);
        EXPECT_EQ(child<QAction>(fav(), "reloadFavMenuItem")->isEnabled(), !saved);
    }
};

// Checks what the window holds directly after creation, before any user action: rows, headers,
// column widths, button states and an empty prompt log.
TEST_F(FavWindow, CreationReadsFavCsvIntoThreeColumnsAndStartsSaved) {
    EXPECT_EQ(favourites(), threeFavourites());
    const pigmix::FavListModel* model = fav()->favList();
    // The fourth column is the contrast ratio, shown by default.
    ASSERT_EQ(model->columnCount(), 4);
    // The position in this array is the column number, so its order is also the expected column
    // order.
    const char* headers[] = {"背景色", "文字色", "名前", "比"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(headers[c]));
    // Row 1, column 2 is the name of the second favourite. It looks like a time stamp but has to
    // come out as plain text, unchanged.
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), QStringLiteral("20040305_1407100000"));
    QHeaderView* header = child<pigmix::ColorListView>(fav(), "colorsListView")->header();
    // Widths are exact pixels for the first three columns; the width of the ratio column is left
    // unchecked.
    EXPECT_EQ(header->sectionSize(0), 50);
    EXPECT_EQ(header->sectionSize(1), 54);
    EXPECT_EQ(header->sectionSize(2), 127);
    EXPECT_TRUE(child<pigmix::ColorListView>(fav(), "colorsListView")->uniformRowHeights());

    expectSavedState(true);
    // Three rows are loaded but none is selected yet, and these four commands work on a selection,
    // so they start disabled.
    EXPECT_EQ(selectionButtons(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_TRUE(child<QToolButton>(fav(), "closeFormToolButton")->isEnabled());
    EXPECT_FALSE(fav()->isVisible());  // showFavFormAppliRun is off by default
    EXPECT_TRUE(prompts.records.empty());
}

// Checks the look of the bar in three passes: hint and images per button, then the order of the
// widgets, then the width of the gaps.
TEST_F(FavWindow, ToolBarHoldsTheButtonsInOrderWithTheirImagesAndHints) {
    QToolBar* bar = child<QToolBar>(fav(), "favToolBar");
    ASSERT_EQ(bar, child<QToolBar>(fav(), "favToolBar"));
    EXPECT_EQ(bar->height(), 29);
    struct Button {
        const char* name;
        // Names the coloured image. Its grey form is the next entry of favImageList(), which the
        // check below reaches with + 1.
        pigmix::FavImage image;
        const char* hint;
    };
    // The first four hints end in a vertical bar and the last three do not. The comparison is
    // exact, so the bar is part of the expected text.
    const Button buttons[] = {
        {"saveToolButton", pigmix::kFloppyDiskImage, "変更を保存する|"},
        {"reloadToolButton", pigmix::kCircularArrowImage, "前に保存した状態まで戻す|"},
        {"renameToolButton", pigmix::kPencilImage, "選択アイテムの名前を変更|"},
        {"deleteToolButton", pigmix::kWasteBinImage, "選択アイテムを削除|"},
        {"upSelItemToolButton", pigmix::kArrowUpImage, "選択アイテムを一つ上に移動"},
        {"downSelItemToolButton", pigmix::kArrowDownImage, "選択アイテムを一つ下に移動"},
        {"closeFormToolButton", pigmix::kCheckMarkImage, "このフォームを閉じる"},
    };
    for (const Button& b : buttons) {
        auto* button = child<QToolButton>(bar, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        // Either condition is enough to keep a caption from being drawn beside the image: no text
        // at all, or a style that shows the icon alone.
        EXPECT_TRUE(button->text().isEmpty() ||
                    button->toolButtonStyle() == Qt::ToolButtonIconOnly);
        // The coloured image while enabled, its grey form while disabled.
        const QImage normal = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
        const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        // QImage's == treats images of different formats as unequal, and a pixmap may come back in
        // another format than the list uses. Both sides are therefore converted to ARGB32 first.
        EXPECT_EQ(normal.convertToFormat(QImage::Format_ARGB32),
                  pigmix::favImageList()[b.image].convertToFormat(QImage::Format_ARGB32))
            << b.name;
        EXPECT_EQ(disabled.convertToFormat(QImage::Format_ARGB32),
                  pigmix::favImageList()[b.image + 1].convertToFormat(QImage::Format_ARGB32))
            << b.name;
    }
    // The order is taken from the bar's actions, which follow the layout from left to right. A
    // search for child widgets would not prove the order on screen. Actions without a widget are
    // skipped by the null test.
    QStringList order;
    for (QAction* action : bar->actions())
        if (QWidget* w = bar->widgetForAction(action)) order << w->objectName();
    EXPECT_EQ(order,
              (QStringList{"sep1ToolButton", "saveToolButton", "sep2ToolButton", "reloadToolButton",
                           "sep3ToolButton", "renameToolButton", "sep4ToolButton",
                           "deleteToolButton", "sep5ToolButton", "upSelItemToolButton",
                           "downSelItemToolButton", "sep6ToolButton", "closeFormToolButton"}));
    // The gaps are widgets of their own, named sep1ToolButton to sep6ToolButton, so %1 runs from 1
    // to 6.
    for (int n = 1; n <= 6; ++n) {
        QWidget* gap = child<QWidget>(fav(), QStringLiteral("sep%1ToolButton").arg(n));
        EXPECT_EQ(gap->width(), 8) << gap->objectName().toStdString();
    }
}

// Needs no window, so it uses TEST without a fixture. The list is seven pairs: an even index holds
// a coloured image and the odd index after it the grey form, for example 4 and 5.
TEST(FavImages, FourteenImagesColouredThenGreyAndAllDifferent) {
    const std::vector<QImage>& images = pigmix::favImageList();
    ASSERT_EQ(images.size(), 14u);
    // A set keeps one copy of equal pixel vectors, so its size at the end is the number of
    // different images. Two images that look the same would leave it at 13.
    std::set<std::vector<QRgb>> distinct;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage image = images[i].convertToFormat(QImage::Format_ARGB32);
        // The size has to be asserted, not just expected, because the loops below read pixels up
        // to (15, 15).
        ASSERT_EQ(image.size(), QSize(16, 16)) << i;
        int drawn = 0, coloured = 0;
        std::vector<QRgb> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb p = image.pixel(x, y);
                // Stored before the transparency test, so the comparison between images covers the
                // full square, undrawn pixels included.
                pixels.push_back(p);
                // A fully transparent pixel is not visible, so its colour must not count as drawn
                // or coloured.
                if (qAlpha(p) == 0) continue;
                ++drawn;
                // Grey means equal red, green and blue. 808080 is grey, while 808081 would already
                // count as coloured.
                if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) ++coloured;
            }
        EXPECT_GT(drawn, 20) << i;  // something is drawn, not a blank square
        if (i % 2 == 0) {
            EXPECT_GT(coloured, 0) << i;
        } else {
            EXPECT_EQ(coloured, 0) << i;
            // The grey form has the outline of the coloured image before it.
            const QImage before = images[i - 1].convertToFormat(QImage::Format_ARGB32);
            // Comparing the alpha values pixel by pixel ties the two shapes together, partly
            // transparent edges included. Index i - 1 is valid because this branch runs for odd i,
            // so i is at least 1.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), qAlpha(before.pixel(x, y))) << i;
        }
        distinct.insert(pixels);
    }
    EXPECT_EQ(distinct.size(), 14u);
}

// ---- Creation with settings ---------------------------------------------------------------

struct StartCase {
    // Also used as the test name suffix, where GoogleTest accepts letters, digits and underscores;
    // a space here would make the name invalid.
    const char* what;
    // Text of the settings file the windows start with. An empty text leaves the defaults in
    // force.
    const char* ini;
    // What the settings should lead to: the window on screen at start, the bar present, and its
    // buttons drawn flat.
    bool shown, toolBarVisible, flat;
};

// Test names carry the printed parameter: the case's name, not its bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }

// FavWindow already derives from testing::Test, so only the parameter interface is added. Deriving
// from TestWithParam would bring in a second Test base.
class FavWindowStart : public FavWindow, public ::testing::WithParamInterface<StartCase> {
  protected:
    // GetParam() is already valid while the fixture sets up, so each row can supply the settings
    // its windows are created with.
    std::string initialSettings() const override { return GetParam().ini; }
};

TEST_P(FavWindowStart, SettingsDecideShowingAndTheToolBarLook) {
    const StartCase& c = GetParam();
    // fav.csv was read before the settings and is there either way.
    EXPECT_EQ(favourites().size(), 3u);
    EXPECT_EQ(fav()->isVisible(), c.shown);
    if (c.shown) {
        const QRect frame = main()->frameGeometry();
        // The window opens flush against the right side of the main window, tops aligned. With a
        // frame at x = 100 and a width of 400 the expected x is 500, whereas QRect::right() would
        // give 499.
        EXPECT_EQ(fav()->pos(), QPoint(frame.x() + frame.width(), frame.y()));
    }
    // isVisible() would be false for any child of a hidden window. isVisibleTo() asks whether the
    // bar would show if the window did, which also works for the rows that start hidden.
    EXPECT_EQ(child<QToolBar>(fav(), "favToolBar")->isVisibleTo(fav()), c.toolBarVisible);
    for (QToolButton* button : child<QToolBar>(fav(), "favToolBar")->findChildren<QToolButton*>())
        EXPECT_EQ(button->autoRaise(), c.flat) << button->objectName().toStdString();
    // The tool bar hidden, the list takes the whole window.
    fav()->show();
    // The layout is carried out while events are processed, so the geometry read next is final
    // only after this call.
    QApplication::processEvents();
    // 29 is the height of the bar, so the list starts directly below it. With the bar hidden the
    // list moves up to 0 and no empty strip remains.
    EXPECT_EQ(child<pigmix::ColorListView>(fav(), "colorsListView")->geometry().top(),
              c.toolBarVisible ? 29 : 0);
}

// The rows cover the defaults, both switches turned on, and the bar turned off. The lambda takes
// the suffix from the row, so a failure is listed under a name such as shown_flat instead of a
// number.
INSTANTIATE_TEST_SUITE_P(
    Settings, FavWindowStart,
    ::testing::Values(
        StartCase{"defaults", "", false, true, false},
        StartCase{"shown_flat", "[ALL]\r\nshowFavFormAppliRun=1\r\nshowFavToolbarWithFlat=1\r\n",
                  true, true, true},
        StartCase{"no_tool_bar", "[ALL]\r\nshowFavToolbar=0\r\n", false, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Pop-up and selection -----------------------------------------------------------------

TEST_F(FavWindow, PopUpCountsAndEnablesByTheSelection) {
    // The counter reads position / total with the position counted from 1: index 2 of three gives
    // 3 / 3, and index -1, no selection, gives 0 / 3. The trailing space belongs to the text.
    struct Case {
        int select;
        const char* counter;
        bool itemsEnabled;
    };
    const Case cases[] = {{-1, "0 / 3 ", false}, {2, "3 / 3 ", true}, {0, "1 / 3 ", true}};
    for (const Case& c : cases) {
        fav()->selectFavItem(c.select);
        // popupCounter() also sends aboutToShow, so it stands before the checks of the items: they
        // then see the states of a menu about to open for this selection.
        EXPECT_EQ(popupCounter(), QString::fromUtf8(c.counter));
        EXPECT_EQ(child<QAction>(fav(), "renameFavPopupMenuItem")->isEnabled(), c.itemsEnabled)
            << c.select;
        EXPECT_EQ(child<QAction>(fav(), "deleteFavPopupItems")->isEnabled(), c.itemsEnabled)
            << c.select;
        // Saving stays possible from the pop-up for an unchanged list and without a selection,
        // unlike the save button on the bar.
        EXPECT_TRUE(child<QAction>(fav(), "saveFavPopupItem")->isEnabled());
    }
    // The counter item does nothing.
    child<QAction>(fav(), "countItemFavPopupMenuItem")->trigger();
    EXPECT_TRUE(prompts.records.empty());
    EXPECT_EQ(favourites(), threeFavourites());
}

TEST_F(FavWindow, ARightClickAnywhereInTheWindowOpensThePopUp) {
    fav()->show();
    QApplication::processEvents();
    // The element type is spelled out because the three pointers have different types, from which
    // no common list type could be deduced.
    for (QWidget* area : std::initializer_list<QWidget*>{
             fav(), child<pigmix::ColorListView>(fav(), "colorsListView"),
             child<QToolBar>(fav(), "favToolBar")}) {
        fav()->selectFavItem(1);
        // The signal is sent to each area in turn, so each needs its own connection to the pop-up.
        // One on the window alone would fail for the list and the bar.
        emit area->customContextMenuRequested(QPoint(5, 5));
        EXPECT_TRUE(child<QMenu>(fav(), "favPopupMenu")->isVisible())
            << area->objectName().toStdString();
        // Row 1 of three gives 2 / 3, which shows that the counter was updated on the way to
        // opening.
        EXPECT_EQ(child<QAction>(fav(), "countItemFavPopupMenuItem")->text(),
                  QStringLiteral("2 / 3 "));
        // Closed and deselected again, so the next area has to open the menu by itself rather than
        // find it already open.
        child<QMenu>(fav(), "favPopupMenu")->hide();
        fav()->selectFavItem(-1);
    }
}

TEST_F(FavWindow, TheHandPointerShowsOverARowOnly) {
    fav()->show();
    QApplication::processEvents();
    QWidget* viewport = child<pigmix::ColorListView>(fav(), "colorsListView")->viewport();
    // The centre of a cell in the last row, in coordinates of the viewport, which is also the
    // widget that receives the mouse event.
    const QPoint onRow = child<pigmix::ColorListView>(fav(), "colorsListView")
                             ->visualRect(fav()->favList()->index(2, 1))
                             .center();
    // Five pixels above the lower edge. The assertion that follows makes sure no row reaches down
    // there; otherwise expecting the arrow would prove nothing.
    const QPoint belowRows(10, viewport->height() - 5);
    ASSERT_FALSE(
        child<pigmix::ColorListView>(fav(), "colorsListView")->indexAt(belowRows).isValid());
    // Row, empty area, row again: the third step shows that the hand comes back after the arrow
    // and is not set just once.
    for (const auto& [at, shape] :
         {std::pair{onRow, Qt::PointingHandCursor}, std::pair{belowRows, Qt::ArrowCursor},
          std::pair{onRow, Qt::PointingHandCursor}}) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Sent straight to the viewport, so the result does not depend on where the real pointer
        // is.
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(viewport->cursor().shape(), shape) << at.y();
    }
}

TEST_F(FavWindow, ShowToolBarTogglesTheBarButNotTheSetting) {
    fav()->show();
    // The bar is visible at the start, so the first trigger hides it and the second brings it
    // back.
    for (bool visible : {false, true}) {
        child<QAction>(fav(), "showToolbarMenuItem")->trigger();
        EXPECT_EQ(child<QToolBar>(fav(), "favToolBar")->isVisible(), visible);
        // Called for its refresh of the menu, so that the check mark read next matches the bar.
        // The returned text is not needed.
        popupCounter();
        EXPECT_EQ(child<QAction>(fav(), "showToolbarMenuItem")->isChecked(), visible);
        // The toggle lasts for the open window only: the stored setting stays on even while the
        // bar is hidden.
        EXPECT_TRUE(configForm()->settings().showFavToolbar);
    }
}

TEST_F(FavWindow, SelectionPutsTheFavouriteOnThePanelAndSetsTheButtons) {
    struct Case {
        int row;
        std::array<bool, 4> buttons;  // rename, delete, up, down
    };
    // Row 0 cannot go up and row 2 cannot go down. The deselection stands last and directly after
    // row 1, because the check after the loop expects the panel still to show row 1's name.
    const Case cases[] = {{0, {true, true, false, true}},
                          {2, {true, true, true, false}},
                          {1, {true, true, true, true}},
                          {-1, {false, false, false, false}}};
    for (const Case& c : cases) {
        fav()->selectFavItem(c.row);
        EXPECT_EQ(selectionButtons(), c.buttons) << c.row;
        // There is no favourite at -1; cast to size_t it would index far beyond the list.
        if (c.row < 0) continue;
        const FavItem item = threeFavourites()[static_cast<std::size_t>(c.row)];
        // Selection has to reach four places: the panel's colour pair, the colour window, the
        // panel's text and the HTML piece. Each is checked separately because one could be updated
        // without the others.
        EXPECT_EQ(panelPair(), item.colors) << c.row;
        EXPECT_EQ(colorForm()->getBGColor(), pigmix::hexToColor(item.colors.background));
        EXPECT_EQ(child<QLabel>(main(), "coloredPanel")->text(), QString::fromStdString(item.name));
        EXPECT_TRUE(child<QPlainTextEdit>(main(), "aPieceHTMLMemo")
                        ->toPlainText()
                        .contains(QString::fromStdString(item.colors.textColor)));
    }
    // Deselecting leaves the panel as it was; nothing was asked or reported.
    EXPECT_EQ(child<QLabel>(main(), "coloredPanel")->text(), QStringLiteral("20040305_1407100000"));
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(FavWindow, SelectionFollowsTheHsvPageWhenItShows) {
    colorForm()->show();
    // Page 1 holds the HSV fields. It is brought to the front before the selection, since the test
    // is about a page that is showing.
    child<QTabWidget>(colorForm(), "colorPageControl")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* fontHue = child<TSpinEditEx>(colorForm(), "HSVfontColorHSpinEditEx");
    ASSERT_NE(fontHue, nullptr);
    // The starting value is asserted so that the 240 below can only come from the selection.
    ASSERT_EQ(fontHue->value(), 0);  // black text: no hue yet
    fav()->selectFavItem(1);         // red on blue
    // Hue in degrees: for a pure blue text, the blue part being the largest, it is 60 × (4 + 0) =
    // 240.
    EXPECT_EQ(fontHue->value(), 240);
}

class FavWindowBadColours : public FavWindow {
  protected:
    // One valid row to start from, one with a bad background and one with a bad text colour. The
    // two faults at different places reveal in which order the colours are applied.
    std::vector<FavItem> initialFavourites() const override {
        return {{{"#ffffff", "#000000"}, "ok"},
                {{"abc", "#00ff00"}, "bad back"},
                {{"#ff0000", "xyz"}, "bad text"}};
    }
};

TEST_F(FavWindowBadColours, ABadColourTextIsReportedAndStopsTheRest) {
    struct Case {
        int row;
        pigmix::ColorPair panel;
        const char* panelText;
    };
    // Traced from row 0, white and black: in row 1 the background abc fails first, so its valid
    // #00ff00 is not applied either. In row 2 #ff0000 is set, then xyz fails and the text colour
    // stays #000000.
    const Case cases[] = {
        {1, {"#ffffff", "#000000"}, "ok"},  // nothing applied
        {2, {"#ff0000", "#000000"}, "ok"},  // background applied, then the stop
    };
    for (const Case& c : cases) {
        // Puts the panel back to a known state, so what is left after the failure can be told
        // apart from the previous round. The prompts are cleared after it, so that just the bad
        // row is counted.
        fav()->selectFavItem(0);
        prompts.clear();
        fav()->selectFavItem(c.row);
        ASSERT_EQ(prompts.records.size(), 1u) << c.row;
        EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Error);
        EXPECT_TRUE(
            prompts.records[0].text.contains(QStringLiteral("is not a valid integer value")));
        EXPECT_EQ(panelPair(), c.panel) << c.row;
        // The name still reads ok after both failures, so the panel's text is set only once both
        // colours have been accepted.
        EXPECT_EQ(child<QLabel>(main(), "coloredPanel")->text(), QString::fromUtf8(c.panelText));
        // The buttons still follow the selection.
        EXPECT_TRUE(child<QToolButton>(fav(), "renameToolButton")->isEnabled());
    }
}

// ---- Rename -------------------------------------------------------------------------------

TEST_F(FavWindow, RenameAsksAndStoresTheNameAsCp932) {
    // One answer to the name dialog and what has to follow from it: the stored bytes, the changed
    // flag and a possible refusal.
    struct Case {
        const char* what;
        // No value means the dialog was cancelled. An empty string is different: it is OK pressed
        // with nothing typed, and gets a substitute name.
        std::optional<QString> typed;
        std::string stored;  // the name afterwards
        bool modified;
        QString refusal;  // the message that refuses the name; empty: none
    };
    const std::string original = threeFavourites()[1].name;
    // Built with the program's own withFullStop(), so the expected ending follows the program's
    // rule for closing a message.
    const QString controlRefusal =
        pigmix::withFullStop(QStringLiteral("名前に改行やタブなどの制御文字は使えません"));
    // Typing the same name again must not mark the list as changed. The sunrise sign has no CP932
    // code and is refused as a whole, so the old name stays rather than a partly converted one.
    const Case cases[] = {
        {"cancelled", std::nullopt, original, false, {}},
        {"same name", QString::fromStdString(original), original, false, {}},
        {"empty", QString(), pigmix::encodeCp932("なんか入れてよ……"), true, {}},
        {"japanese",
         QStringLiteral("夕焼け, \"空\""),
         pigmix::encodeCp932("夕焼け, \"空\""),
         true,
         {}},
        {"not in CP932", QStringLiteral("空🌅"), original, false,
         pigmix::withFullStop(pigmix::unencodableMessage(QStringLiteral("🌅")))},
        // A pasted line break would split the name's line in fav.csv.
        {"pasted CR LF", QStringLiteral("夕焼け\r\n空"), original, false, controlRefusal},
        {"pasted LF", QStringLiteral("夕焼け\n"), original, false, controlRefusal},
        {"lone CR", QStringLiteral("\r"), original, false, controlRefusal},
        {"tab", QStringLiteral("a\tb"), original, false, controlRefusal},
        {"NUL", QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), original, false,
         controlRefusal},
    };
    for (const Case& c : cases) {
        // The round before may have renamed row 1 and set the flag. Row, flag and selection are
        // put back in this order, so each case starts from the original name in a saved list.
        fav()->favList()->replace(1, threeFavourites()[1]);
        fav()->markFavListSaved();
        fav()->selectFavItem(1);
        prompts.clear();
        // The answer has to be queued before the click, because the dialog is answered from this
        // queue while the click is still being handled.
        prompts.texts.push_back(c.typed);
        child<QToolButton>(fav(), "renameToolButton")->click();

        ASSERT_FALSE(prompts.records.empty()) << c.what;
        const auto& query = prompts.records[0];
        EXPECT_EQ(query.what, QStringLiteral("input"));
        EXPECT_EQ(query.caption, QStringLiteral("名前を変える"));
        EXPECT_EQ(query.text, QStringLiteral("なんか入れやがってください"));
        // The dialog opens with the present name filled in; the recorded request carries that text
        // in fileName.
        EXPECT_EQ(query.request.fileName, QString::fromStdString(original));
        EXPECT_EQ(favourites()[1].name, c.stored) << c.what;
        EXPECT_EQ(favourites()[1].colors, threeFavourites()[1].colors);
        EXPECT_EQ(fav()->isFavListModified(), c.modified) << c.what;
        // A refused name produces a second record, the error after the question. The count is
        // asserted because records[1] is read below.
        ASSERT_EQ(prompts.records.size(), c.refusal.isEmpty() ? 1u : 2u) << c.what;
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(prompts.records[1].text, c.refusal) << c.what;
            EXPECT_EQ(prompts.records[1].kind, pigmix::MessageKind::Error) << c.what;
        }
    }
    // A name with commas and quotes survives the file.
    fav()->favList()->replace(1, {{"#ff0000", "#0000ff"}, " a, \"b\" "});
    fav()->writeFavFile();
    std::vector<FavItem> read;
    // Read back into a separate list with readFavFile(), so the comparison tests the file's
    // content and not rows still held by the window.
    pigmix::readFavFile(session().folder().filePath(QStringLiteral("fav.csv")), read);
    EXPECT_EQ(read, favourites());
}

TEST_F(FavWindow, RenameAndDoubleClickNeedASelection) {
    fav()->selectFavItem(-1);
    // Called directly because the button is disabled without a selection and a click would not
    // reach the handler.
    fav()->renameFavPopupMenuItemClick();
    fav()->colorsListViewDblClick();
    EXPECT_TRUE(prompts.records.empty());

    fav()->show();
    fav()->selectFavItem(0);
    // The rows have to be laid out before visualRect() gives a position that can be clicked.
    QApplication::processEvents();
    // An item view takes its mouse events through the viewport, so the double click goes there, to
    // the centre of the first row.
    QTest::mouseDClick(child<pigmix::ColorListView>(fav(), "colorsListView")->viewport(),
                       Qt::LeftButton, {},
                       child<pigmix::ColorListView>(fav(), "colorsListView")
                           ->visualRect(fav()->favList()->index(0, 0))
                           .center());
    ASSERT_FALSE(prompts.records.empty());
    EXPECT_EQ(prompts.records.back().what, QStringLiteral("input"));
}

// ---- Delete and moves ---------------------------------------------------------------------

TEST_F(FavWindow, DeleteAsksThenSelectsTheRowThatTookItsPlace) {
    struct Case {
        const char* what;
        int row;
        pigmix::Answer answer;
        // The rows that remain, in order. {0, 2} means the middle one is gone.
        std::vector<int> left;  // indexes into threeFavourites()
        int selectedAfter;
    };
    // The selection stays at the same index, where the next row has moved up: deleting 1 of 0, 1,
    // 2 selects the old row 2 at index 1. After deleting the last row that index no longer exists,
    // so the selection steps back to 1.
    const Case cases[] = {
        {"last of three", 2, pigmix::Answer::Yes, {0, 1}, 1},
        {"middle", 1, pigmix::Answer::Yes, {0, 2}, 1},
        {"first", 0, pigmix::Answer::Yes, {1, 2}, 0},
        {"answered No", 1, pigmix::Answer::No, {0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        // The list is rebuilt for each case, since the one before may have removed a row. Marking
        // it saved afterwards makes the caption check below depend on the deletion alone.
        fav()->favList()->clear();
        fav()->favList()->append(threeFavourites());
        fav()->markFavListSaved();
        fav()->selectFavItem(c.row);
        prompts.clear();
        prompts.answers.push_back(c.answer);
        child<QToolButton>(fav(), "deleteToolButton")->click();

        ASSERT_EQ(prompts.records.size(), 1u) << c.what;
        EXPECT_EQ(prompts.records[0].text, kDeleteQuestion);
        EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Confirmation);
        EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNo);
        std::vector<FavItem> expected;
        for (int i : c.left) expected.push_back(threeFavourites()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(favourites(), expected) << c.what;
        EXPECT_EQ(fav()->selectedFavIndex(), c.selectedAfter) << c.what;
        // The panel has to follow the new selection too. For the middle case expected[1] is the
        // original third favourite.
        EXPECT_EQ(panelPair(), expected[static_cast<std::size_t>(c.selectedAfter)].colors);
        EXPECT_EQ(favCaption(), c.answer == pigmix::Answer::Yes ? kModified : kSaved) << c.what;
    }
}

TEST_F(FavWindow, DeletingTheOnlyRowLeavesNothingSelectedAndTheListChanged) {
    fav()->favList()->clear();
    fav()->favList()->append(FavItem{{"#ffffff", "#000000"}, "only"});
    fav()->selectFavItem(0);
    // A single row is first and last at once, so it can be renamed and deleted but not moved in
    // either direction.
    EXPECT_EQ(selectionButtons(), (std::array<bool, 4>{true, true, false, false}));
    prompts.answers.push_back(pigmix::Answer::Yes);
    child<QAction>(fav(), "deleteFavPopupItems")->trigger();
    EXPECT_TRUE(favourites().empty());
    EXPECT_EQ(fav()->selectedFavIndex(), -1);
    EXPECT_EQ(selectionButtons(), (std::array<bool, 4>{false, false, false, false}));
    // An empty list still counts as a change from what is on disk, so save and reload stay
    // available.
    expectSavedState(false);
}

TEST_F(FavWindow, DelKeyDeletesWhileTheWindowHasTheFocus) {
    fav()->show();
    fav()->selectFavItem(0);
    prompts.answers.push_back(pigmix::Answer::Yes);
    // The key goes to the list inside the window, as it would with the focus there. One queued
    // answer is enough, because a single question is expected.
    pressKeyIn(child<pigmix::ColorListView>(fav(), "colorsListView"), Qt::Key_Delete);
    ASSERT_EQ(prompts.messages(), QStringList{kDeleteQuestion});
    EXPECT_EQ(favourites().size(), 2u);
}

// A move swaps the selected row with its neighbour. The table covers both directions, from the
// middle and from an end.
TEST_F(FavWindow, MovesExchangeNeighboursAndKeepTheMovedRowSelected) {
    struct Case {
        const char* what;
        int row;
        bool up;
        std::vector<int> order;
        int selectedAfter;
    };
    // The order lists original indexes by new position: moving row 1 up gives {1, 0, 2}, and the
    // moved row is then selected at 0.
    const Case cases[] = {
        {"second up", 1, true, {1, 0, 2}, 0},
        {"first down", 0, false, {1, 0, 2}, 1},
        {"second down", 1, false, {0, 2, 1}, 2},
        {"last up", 2, true, {0, 2, 1}, 1},
    };
    for (const Case& c : cases) {
        fav()->favList()->clear();
        fav()->favList()->append(threeFavourites());
        fav()->markFavListSaved();
        fav()->selectFavItem(c.row);
        (c.up ? child<QToolButton>(fav(), "upSelItemToolButton")
              : child<QToolButton>(fav(), "downSelItemToolButton"))
            ->click();
        std::vector<FavItem> expected;
        for (int i : c.order) expected.push_back(threeFavourites()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(favourites(), expected) << c.what;
        EXPECT_EQ(fav()->selectedFavIndex(), c.selectedAfter) << c.what;
        // Indexed by the row before the move: the panel has to go on showing the moved favourite,
        // not the one that now lies at its old place.
        EXPECT_EQ(panelPair(), threeFavourites()[static_cast<std::size_t>(c.row)].colors) << c.what;
        EXPECT_EQ(child<QToolButton>(fav(), "upSelItemToolButton")->isEnabled(),
                  c.selectedAfter > 0)
            << c.what;
        // With three rows the last index is 2, so moving down is possible from 0 and 1.
        EXPECT_EQ(child<QToolButton>(fav(), "downSelItemToolButton")->isEnabled(),
                  c.selectedAfter < 2)
            << c.what;
        EXPECT_EQ(favCaption(), kModified);
    }
    // Out of range a move does nothing, also when called directly.
    fav()->selectFavItem(0);
    // Marked saved so that a move at either end would show up as a changed caption. The handlers
    // are called directly because the buttons are disabled there.
    fav()->markFavListSaved();
    fav()->upSelItemToolButtonClick();
    fav()->selectFavItem(2);
    fav()->downSelItemToolButtonClick();
    EXPECT_EQ(favCaption(), kSaved);
}

TEST_F(FavWindow, CloseButtonOnlyHides) {
    fav()->show();
    child<QToolButton>(fav(), "closeFormToolButton")->click();
    EXPECT_FALSE(fav()->isVisible());
    EXPECT_EQ(favourites().size(), 3u);
    // Shown again from the main window, which works because closing had kept the window and its
    // rows.
    child<QPushButton>(main(), "showHideFavFormButton")->click();
    EXPECT_TRUE(fav()->isVisible());
}

// ---- Save and reload ----------------------------------------------------------------------

TEST_F(FavWindow, SaveCommandsWriteFavCsvAndShowTheSavedState) {
    struct Case {
        const char* what;
        // Takes both windows because the third command sits in the main window's menu, while the
        // other two belong to the favourites window.
        std::function<void(TfavForm*, TMainGUIForm*)> save;
    };
    const Case cases[] = {
        {"tool button",
         [](TfavForm* f, TMainGUIForm*) { child<QToolButton>(f, "saveToolButton")->click(); }},
        {"pop-up",
         [](TfavForm* f, TMainGUIForm*) { child<QAction>(f, "saveFavPopupItem")->trigger(); }},
        {"File menu",
         [](TfavForm*, TMainGUIForm* m) { child<QAction>(m, "favSaveMainMenuItem")->trigger(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter makes each added row different: the first is #100000 with a 0 in its name.
        // The name is UTF-8 here and converted on appending, since the list holds CP932.
        const FavItem added{{"#" + std::to_string(100000 + n), "#000000"},
                            "追加 " + std::to_string(n)};
        fav()->appendFavItem({added.colors, pigmix::encodeCp932(added.name)});
        // Sets the changed state explicitly, so that each command has to clear it again.
        fav()->markFavListModified();
        ++n;
        c.save(fav(), main());
        EXPECT_EQ(favFile(), favLines(favourites())) << c.what;
        // n has already been raised for this round, so the first save expects 3 + 1 rows. Saving
        // must not drop or reload any.
        EXPECT_EQ(favourites().size(), 3u + static_cast<std::size_t>(n));
        expectSavedState(true);
    }
}

TEST_F(FavWindow, ReloadAsksThenReadsTheFileAgain) {
    struct Case {
        const char* what;
        pigmix::Answer answer;
        bool removeFile;
        std::size_t rows;
        bool savedAfter;
    };
    // The list holds four rows before the question: the three from the file and one new. No keeps
    // the four, Yes returns to three. The case without a file has to stay last, since it deletes
    // fav.csv and nothing writes it back.
    const Case cases[] = {
        {"answered No", pigmix::Answer::No, false, 4, false},
        {"answered Yes", pigmix::Answer::Yes, false, 3, true},
        // No file: the list is emptied and the flag stays as it was.
        {"Yes without a file", pigmix::Answer::Yes, true, 0, false},
    };
    for (const Case& c : cases) {
        fav()->favList()->clear();
        fav()->favList()->append(threeFavourites());
        fav()->appendFavItem({{"#010203", "#040506"}, "new"});
        fav()->markFavListModified();
        if (c.removeFile) {
            ASSERT_TRUE(QFile::remove(programFilePath(QStringLiteral("fav.csv"))));
        }
        prompts.clear();
        prompts.answers.push_back(c.answer);
        child<QToolButton>(fav(), "reloadToolButton")->click();
        // Exactly one prompt, the question itself: a missing file is not reported as an error.
        ASSERT_EQ(prompts.records.size(), 1u) << c.what;
        EXPECT_EQ(prompts.records[0].text, kReloadQuestion);
        EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Warning);
        EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNo);
        EXPECT_EQ(favourites().size(), c.rows) << c.what;
        expectSavedState(c.savedAfter);
    }
}

TEST_F(FavWindow, ReloadOfAnUnreadableFileKeepsTheList) {
    fav()->appendFavItem({{"#010203", "#040506"}, "new"});
    fav()->markFavListModified();
    const QString path = programFilePath(QStringLiteral("fav.csv"));
    ASSERT_TRUE(QFile::remove(path));
    // A folder of the same name exists but cannot be read as a file. That sets this case apart
    // from a missing file, which empties the list.
    ASSERT_TRUE(QDir().mkdir(path));  // there, but no file to read
    prompts.answers.push_back(pigmix::Answer::Yes);
    child<QAction>(fav(), "reloadFavMenuItem")->trigger();
    // First the question, then the error. The four rows and the changed state survive, so a failed
    // reload loses nothing the user had added.
    ASSERT_EQ(prompts.records.size(), 2u);
    EXPECT_EQ(prompts.records[1].text, QStringLiteral("ファイル %1 は開けません.").arg(path));
    EXPECT_EQ(favourites().size(), 4u);
    expectSavedState(false);
}

// ---- fav.csv at exit ----------------------------------------------------------------------

class FavWindowExit : public FavWindow {
  protected:
    // Closes through the main window, so the whole exit path runs, its checks and its writing.
    // Events are then processed so that work queued by the close is done before the tests look at
    // the result.
    void closeProgram() {
        main()->close();
        QApplication::processEvents();
    }
};

TEST_F(FavWindowExit, ExitWritesFavCsvByTheSetting) {
    struct Case {
        bool autoSave;
        bool written;
    };
    // The file on disk is replaced by a single row named x before each round. Only an exit that
    // really writes can make it equal to the list again.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // Unchanged list, but a file that differs from what the list would write.
        writeProgramFile(QStringLiteral("fav.csv"), "\"#ffffff\",\"#000000\",\"x\"\n");
        applySettings(
            [&](pigmix::AppSettings& values) { values.autoSaveFavItemOnExit = c.autoSave; });
        bool canClose = true;
        // The two close handlers are called by hand in the order of a real close, and the windows
        // stay usable for the second round.
        main()->FormCloseQuery(canClose);
        ASSERT_TRUE(canClose);
        main()->FormClose();
        // Compares two truth values: the file matches the list exactly when the setting asked for
        // it to be written.
        EXPECT_EQ(favFile() == favLines(favourites()), c.written) << c.autoSave;
    }
}

TEST_F(FavWindowExit, AFavCsvThatCannotBeWrittenKeepsTheProgramRunning) {
    main()->show();
    child<QPushButton>(main(), "registToFavButton")->click();
    // A copy from before the attempt, needed twice: to show that the failed exit left the list
    // alone, and as the expected file after the second close.
    const std::vector<FavItem> unsaved = favourites();
    const QString path = programFilePath(QStringLiteral("fav.csv"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));  // no file can be written in its place
    // Removed beforehand, so that its absence after the failed close proves the settings were not
    // written either. The exit stops as a whole.
    QFile::remove(programFilePath(QStringLiteral("pigmix.ini")));
    prompts.clear();

    closeProgram();
    EXPECT_TRUE(main()->isVisible());
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Error);
    // The system's reason, then the way out.
    EXPECT_EQ(prompts.records[0].text,
              QStringLiteral("ファイル %1 を作成できません。フォルダです。\r\n"
                             "お気に入りを保存できないので、終了をやめました。\r\n"
                             "フォルダに空きを作るか書き込めるようにしてからもう一度終了するか、"
                             "設定の「お気に入りは終了時に勝手に保存」を外してください。")
                  .arg(path));
    EXPECT_EQ(favourites(), unsaved);
    // The list still counts as changed, so the save button remains available for another try.
    expectSavedState(false);
    EXPECT_FALSE(programFileExists(QStringLiteral("pigmix.ini")));

    // Once the place is free again, the next close writes both and ends.
    ASSERT_TRUE(QDir().rmdir(path));
    prompts.clear();
    closeProgram();
    EXPECT_FALSE(main()->isVisible());
    EXPECT_TRUE(prompts.records.empty());
    EXPECT_EQ(favFile(), favLines(unsaved));
    EXPECT_TRUE(programFileExists(QStringLiteral("pigmix.ini")));
}

// fav.csv is there but cannot be read: here a link that points at itself.
class FavWindowUnreadable : public FavWindowExit {
  protected:
    void prepareProgramFolder() override {
        const std::string path = programFilePath(QStringLiteral("fav.csv")).toStdString();
        // Opening the path follows the link back to itself until the system gives up with an
        // error. The entry therefore exists but cannot be read, whatever permissions the user
        // running the tests has.
        ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
    }
    bool stillTheLink() const {
        // is_symlink() examines the entry itself without following it, which matters for a link
        // that leads nowhere. It turns false once something has written an ordinary file in its
        // place.
        return std::filesystem::is_symlink(
            std::filesystem::path(programFilePath(QStringLiteral("fav.csv")).toStdString()));
    }
};

TEST_F(FavWindowUnreadable, IsReportedAtStartAndNotOverwrittenAtExitUnasked) {
    // Reported once at creation; the settings were still read and the buttons start disabled.
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Error);
    EXPECT_TRUE(prompts.records[0].text.endsWith(QStringLiteral("fav.csv は開けません.")));
    EXPECT_TRUE(favourites().empty());
    EXPECT_EQ(selectionButtons(), (std::array<bool, 4>{false, false, false, false}));
    // Disabled although the file's content is unknown: the list starts in the saved state, as
    // nothing has been added to it yet.
    EXPECT_FALSE(child<QToolButton>(fav(), "saveToolButton")->isEnabled());
    prompts.clear();

    // An empty list is never written over it at exit.
    closeProgram();
    // The link is still there and no question was asked, since there were no favourites to save.
    EXPECT_TRUE(stillTheLink());
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(FavWindowUnreadable, FavouritesAddedSinceAreWrittenAtExitOnlyWhenTheUserSaysSo) {
    // No comes first because it leaves the link in place, so the second round meets the same
    // situation. After Yes there would be nothing left to ask about.
    for (pigmix::Answer answer : {pigmix::Answer::No, pigmix::Answer::Yes}) {
        // The favourite added in the first round survives the refusal. Adding only to an empty
        // list keeps the count at one for both rounds, as the question's text expects.
        if (favourites().empty()) child<QPushButton>(main(), "registToFavButton")->click();
        prompts.clear();
        prompts.answers.push_back(answer);
        // Called directly instead of closing the main window, so the same windows serve for
        // several exits.
        fav()->writeFavFileAtExit();
        ASSERT_EQ(prompts.records.size(), 1u);
        EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Warning);
        EXPECT_TRUE(prompts.records[0].text.contains(QStringLiteral("(1 件)")));
        EXPECT_EQ(stillTheLink(), answer == pigmix::Answer::No);
        if (answer == pigmix::Answer::Yes) {
            EXPECT_EQ(favFile(), favLines(favourites()));
        }
    }
    // Written once, the file is the list's own again: later exits write without asking.
    prompts.clear();
    fav()->writeFavFileAtExit();
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(FavWindowUnreadable, AFileGoneSinceIsWrittenAtExitUnasked) {
    child<QPushButton>(main(), "registToFavButton")->click();
    // Removes the link itself, not a target. With nothing left at the path, writing cannot destroy
    // anything, so no consent is needed although the file was unreadable at the start.
    ASSERT_TRUE(QFile::remove(programFilePath(QStringLiteral("fav.csv"))));
    prompts.clear();
    closeProgram();
    EXPECT_TRUE(prompts.records.empty());
    EXPECT_EQ(favFile(), favLines(favourites()));
}

// fav.csv holds a NUL after its first two favourites: the third was never read.
class FavWindowCutAtNul : public FavWindowExit {
  protected:
    void prepareProgramFolder() override { writeProgramFile(QStringLiteral("fav.csv"), cutFile()); }
    std::string cutFile() const {
        const std::vector<FavItem> three = threeFavourites();
        // The NUL is added as a string of length one. Written as a literal "\0" it would count as
        // an empty C string and vanish from the file.
        return favLines({three[0], three[1]}) + std::string(1, '\0') + favLines({three[2]});
    }
    // The count is the number of favourites now in the list, not in the file; the caller passes it
    // because the text has to name it exactly.
    QString question(int count) const {
        return QStringLiteral(
                   "%1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。\r\n"
                   "今のお気に入り (%2 件) で上書きすると、NUL 文字から後ろは失われます。\r\n"
                   "\r\n上書きしますか？")
            .arg(programFilePath(QStringLiteral("fav.csv")))
            .arg(count);
    }
};

TEST_F(FavWindowCutAtNul, IsReportedAtStartAndRewrittenAtExitOnlyWithConsent) {
    const std::vector<FavItem> three = threeFavourites();
    ASSERT_EQ(prompts.messages(),
              QStringList{QStringLiteral("ファイル %1 は途中に NUL 文字があるため、その手前までしか"
                                         "読み込めませんでした。")
                              .arg(programFilePath(QStringLiteral("fav.csv")))});
    // A warning, where the unreadable link gave an error: here part of the file was read and can
    // be used.
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Warning);
    EXPECT_EQ(favourites(), (std::vector<FavItem>{three[0], three[1]}));
    // The short read does not count as a change to the list. The question at exit therefore
    // depends on how the file was read, not on the changed flag.
    expectSavedState(true);

    for (pigmix::Answer answer : {pigmix::Answer::No, pigmix::Answer::Yes}) {
        prompts.clear();
        prompts.answers.push_back(answer);
        fav()->writeFavFileAtExit();
        EXPECT_EQ(prompts.messages(), QStringList{question(2)});
        // No has to leave the file byte for byte as it was, the NUL and the third favourite
        // included. Yes writes the two rows that were read, and the third is gone for good.
        EXPECT_EQ(favFile(),
                  answer == pigmix::Answer::No ? cutFile() : favLines({three[0], three[1]}));
    }
    // Written once, it is whole: later exits write without asking.
    prompts.clear();
    fav()->writeFavFileAtExit();
    EXPECT_TRUE(prompts.records.empty());
}

// Declining differs from a failed write: the user has chosen to keep the file, so the exit goes on
// and the settings are still written.
TEST_F(FavWindowCutAtNul, DeclinedAtExitTheProgramStillEnds) {
    prompts.clear();
    prompts.answers.push_back(pigmix::Answer::No);
    closeProgram();
    EXPECT_FALSE(main()->isVisible());
    EXPECT_EQ(favFile(), cutFile());
    EXPECT_TRUE(programFileExists(QStringLiteral("pigmix.ini")));
}

TEST_F(FavWindowCutAtNul, AnExplicitSaveStillWrites) {
    prompts.clear();
    child<QPushButton>(main(), "registToFavButton")->click();
    // A click on save is itself the user's decision, so it overwrites without the question asked
    // at exit, and what followed the NUL is lost.
    child<QToolButton>(fav(), "saveToolButton")->click();
    EXPECT_TRUE(prompts.records.empty());
    EXPECT_EQ(favFile(), favLines(favourites()));
    expectSavedState(true);
}

TEST_F(FavWindowUnreadable, AnExplicitSaveStillWrites) {
    child<QPushButton>(main(), "registToFavButton")->click();
    child<QToolButton>(fav(), "saveToolButton")->click();
    // The path now holds an ordinary file, so the save replaced the link itself instead of trying
    // to write through it.
    EXPECT_FALSE(stillTheLink());
    EXPECT_EQ(favFile(), favLines(favourites()));
    expectSavedState(true);
}

}  // namespace
