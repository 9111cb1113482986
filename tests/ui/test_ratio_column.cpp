// The ratio column of both lists at the default size and font, in either language: it shows
// whole without scrolling sideways, and the lists keep every row they showed without it.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <string>
#include <vector>

#include "tests/ui/window_set_fixture.h"
#include "ui/controls/color_list_view.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/temp_list_model.h"

namespace {

QApplication& app() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

class RatioColumnShown : public WindowSetFixture,
                         public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pigmix::installTranslators(app(), QString::fromLatin1(GetParam()),
                                               QStringLiteral(PIGMIX_TRANSLATIONS_DIR)));
        WindowSetFixture::SetUp();
        favForm()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        WindowSetFixture::TearDown();
        pigmix::installTranslators(app(), QStringLiteral("ja"),
                                   QStringLiteral(PIGMIX_TRANSLATIONS_DIR));
    }

    struct List {
        const char* window;
        pigmix::ColorListView* view;
        int ratioColumn;
    };
    std::vector<List> lists() const {
        return {{"main", child<pigmix::ColorListView>(mainForm(), "colorsListView"), 2},
                {"favourites", child<pigmix::ColorListView>(favForm(), "colorsListView"), 3}};
    }

    // Black on white, "21.00": the widest ratio text, more rows than either list shows.
    void fillBoth() {
        std::vector<pigmix::ColorPair> pairs(200, pigmix::ColorPair{"#000000", "#FFFFFF"});
        session().tempList().append(pairs);
        std::vector<pigmix::FavItem> items;
        for (const pigmix::ColorPair& pair : pairs) items.push_back({pair, "20040305_1407090045"});
        session().favourites().append(std::move(items));
        QApplication::processEvents();
    }

    void setShown(bool shown) {
        applySettings([&](pigmix::AppSettings& s) { s.additions.contrast.showContrast = shown; });
        QApplication::processEvents();
    }

    static void expectWholeInSight(const List& list) {
        SCOPED_TRACE(list.window);
        QHeaderView* header = list.view->header();
        ASSERT_EQ(header->count(), list.ratioColumn + 1);
        EXPECT_FALSE(list.view->horizontalScrollBar()->isVisible());
        EXPECT_LE(header->sectionViewportPosition(list.ratioColumn) +
                      header->sectionSize(list.ratioColumn),
                  list.view->viewport()->width());
        // The heading and the cells are not cut: what the header and the delegate ask for.
        EXPECT_LE(header->sectionSizeHint(list.ratioColumn), header->sectionSize(list.ratioColumn));
        if (list.view->model()->rowCount() == 0) return;
        QStyleOptionViewItem option;
        option.initFrom(list.view);
        option.font = list.view->font();
        option.features = QStyleOptionViewItem::HasDisplay;
        const QModelIndex cell = list.view->model()->index(0, list.ratioColumn);
        ASSERT_EQ(cell.data().toString(), QStringLiteral("21.00"));
        option.text = cell.data().toString();
        EXPECT_LE(list.view->itemDelegate()->sizeHint(option, cell).width(),
                  header->sectionSize(list.ratioColumn));
    }
};

TEST_P(RatioColumnShown, EmptyListsShowItWithoutAHorizontalScrollBar) {
    for (const List& list : lists()) expectWholeInSight(list);
}

TEST_P(RatioColumnShown, FullListsShowItBesideTheVerticalScrollBar) {
    fillBoth();
    for (const List& list : lists()) {
        EXPECT_TRUE(list.view->verticalScrollBar()->isVisible()) << list.window;
        expectWholeInSight(list);
    }
}

TEST_P(RatioColumnShown, TheListsShowAsManyRowsAsWithoutIt) {
    fillBoth();
    std::vector<int> heights;
    for (const List& list : lists()) heights.push_back(list.view->viewport()->height());
    setShown(false);
    ASSERT_EQ(session().tempList().columnCount(), 2);
    std::vector<int> without;
    for (const List& list : lists()) {
        without.push_back(list.view->viewport()->height());
        EXPECT_FALSE(list.view->horizontalScrollBar()->isVisible()) << list.window;
    }
    EXPECT_EQ(heights, without);
    // Without it, the windows have their designed widths again.
    EXPECT_EQ(mainForm()->centralWidget()->width(), 392);
    EXPECT_EQ(lists()[0].view->width(), 129);
    EXPECT_EQ(child<QWidget>(mainForm(), "mainPanel")->x(), 129);
    EXPECT_EQ(favForm()->width(), 255);

    setShown(true);
    for (const List& list : lists()) expectWholeInSight(list);
    // The favourites window still docks against the wider main window's right edge.
    const QRect frame = mainForm()->frameGeometry();
    EXPECT_EQ(favForm()->pos(), QPoint(frame.x() + frame.width(), frame.y()));
}

INSTANTIATE_TEST_SUITE_P(Languages, RatioColumnShown, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
