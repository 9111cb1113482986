// The temporary list: its view, register, batch generation, amend, selection, erase, clear.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <optional>

#include "core/random.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/list_view_support.h"
#include "ui/forms.h"
#include "ui/main_gui/main_gui.h"
#include "ui/main_gui/temp_list_model.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"

using pigmix::forms;
using pigmix::guarded;

using pigmix::PaintingSuspended;

void TMainGUIForm::setupTempListView() {
    QTreeView* view = colorsListView;
    pigmix::setupColorListView(view, {50, 54});
    view->viewport()->setCursor(Qt::PointingHandCursor);
    view->viewport()->installEventFilter(this);
}

void TMainGUIForm::connectTempListView() {
    connect(colorsListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        colorsListViewChange();
        guarded([this] { colorsListViewSelectItem(); });
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(tempList_, signal, this, [this] { colorsListViewChange(); });
    connect(tempList_, &QAbstractItemModel::modelReset, this, [this] { colorsListViewChange(); });
    connect(tempList_, &QAbstractItemModel::dataChanged, this, [this] { colorsListViewChange(); });
    // A new list state is saved afresh by the next close.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(tempList_, signal, this, [this] { autoSavedAtClose_ = false; });
    connect(tempList_, &QAbstractItemModel::modelReset, this,
            [this] { autoSavedAtClose_ = false; });
    connect(tempList_, &QAbstractItemModel::dataChanged, this,
            [this] { autoSavedAtClose_ = false; });
    colorsListViewChange();
}

bool TMainGUIForm::eventFilter(QObject* watched, QEvent* event) {
    // A double click anywhere in the list counts, also below the last row.
    if (watched == colorsListView->viewport() && event->type() == QEvent::MouseButtonDblClick)
        guarded([this] { colorsListViewDblClick(); });
    return QMainWindow::eventFilter(watched, event);
}

int TMainGUIForm::selectedTempIndex() const {
    const QModelIndexList rows = colorsListView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TMainGUIForm::selectTempItem(int row) {
    QItemSelectionModel* selection = colorsListView->selectionModel();
    if (row < 0 || row >= tempList_->count()) {
        selection->clearSelection();
        return;
    }
    selection->setCurrentIndex(tempList_->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TMainGUIForm::fixationItemIndex() const { return fixationButtons->checkedId(); }

void TMainGUIForm::setFixationItemIndex(int index) {
    if (QAbstractButton* item = fixationButtons->button(index)) item->setChecked(true);
}

void TMainGUIForm::registToTempButtonClick() {
    tempList_->append(panelPair());
    if (!tempListModified_) markTempListModified();
}

void TMainGUIForm::specifiedNumGenerateButtonClick() {
    TcolorForm* color = forms().colorForm;
    pigmix::RandomSource* random = forms().random;
    if (!color || !random) return;
    const int count = setGenerateNumSpinEditEx->value();
    std::vector<pigmix::ColorPair> pairs;
    if (count > 1) pairs.reserve(static_cast<std::size_t>(count - 1));
    // The first N - 1 pairs are drawn without touching the panel; the limits are read at each
    // draw, background before text colour.
    for (int i = 1; i < count; ++i) {
        const int fixed = fixationItemIndex();
        std::string background = hexColorText(
            fixed == 0 ? color->getBGColor() : pigmix::randomColor(*random, color->bgLimits()));
        std::string text = hexColorText(
            fixed == 1 ? color->getFontColor() : pigmix::randomColor(*random, color->fontLimits()));
        pairs.push_back({std::move(background), std::move(text)});
    }
    PaintingSuspended suspended(colorsListView);
    tempList_->append(std::move(pairs));
    // The N-th pair is the one the matching generate button puts on the panel.
    switch (fixationItemIndex()) {
        case 0:
            generateColorButtonClick();
            break;
        case 1:
            generateBGColorButtonClick();
            break;
        default:
            generateBothButtonClick();
            break;
    }
    registToTempButtonClick();
}

void TMainGUIForm::amendmentToTempButtonClick() {
    const int row = selectedTempIndex();
    if (row < 0) return;
    pigmix::ColorPair pair = panelPair();
    const bool changed = !(tempList_->entry(row) == pair);
    tempList_->replace(row, std::move(pair));
    selectTempItem(row);
    // An amended entry is unsaved work like an added one.
    if (changed) markTempListModified();
}

void TMainGUIForm::colorsListViewChange() {
    const bool selected = selectedTempIndex() >= 0;
    amendmentToTempButton->setEnabled(selected);
    // The pop-up's items follow every change, not only its opening: their shortcuts (Del,
    // Shift+Ins) act while the menu is closed, and a disabled item would ignore them.
    ErasePopupItem->setEnabled(selected);
    AddFavPopupItem->setEnabled(selected);
    clearPopupItem->setEnabled(tempList_->count() > 0);
}

void TMainGUIForm::colorsListViewSelectItem() {
    const int row = selectedTempIndex();
    if (row < 0) return;
    const pigmix::ColorPair entry = tempList_->entry(row);
    TcolorForm* color = forms().colorForm;
    if (color) {
        // A bad text stops here with the conversion error; a bad text colour comes after the
        // background has been applied.
        color->setBGColor(pigmix::hexToColor(entry.background));
        color->setFontColor(pigmix::hexToColor(entry.textColor));
    }
    if (TconfigForm* config = forms().configForm)
        setPanelString(pigmix::fromFileText(config->settings().panelString));
    outputButtonClick();
    refreshHSVPageIfShown();
}

void TMainGUIForm::colorsListViewDblClick() {
    const int row = selectedTempIndex();
    if (tempList_->count() > 0 && row >= 0) addTempItemToFav(tempList_->entry(row));
}

void TMainGUIForm::listViewPopupMenuPopup() {
    colorsListViewChange();
    countPopupItem->setText(
        QStringLiteral("%1 / %2 ").arg(selectedTempIndex() + 1).arg(tempList_->count()));
}

void TMainGUIForm::eraseSelectedTempItem() {
    int row = selectedTempIndex();
    if (row < 0) return;
    tempList_->erase(row);
    markTempListModified();
    if (tempList_->count() == 0) return;
    if (row >= tempList_->count()) row = tempList_->count() - 1;
    selectTempItem(row);
}

void TMainGUIForm::clearTempList() {
    const pigmix::Answer answer = forms().prompts->message(
        this, QStringLiteral("pigmix"),
        QStringLiteral("アイテムを全部消しますが、よろしいですか？"),
        pigmix::MessageKind::Information, pigmix::MessageButtons::OkCancel);
    if (answer != pigmix::Answer::Ok) return;
    const bool hadEntries = tempList_->count() > 0;
    {
        PaintingSuspended suspended(colorsListView);
        tempList_->clear();
    }
    if (hadEntries) markTempListModified();
}
