// The temporary list: its view, register, batch generation, amend, selection, erase, clear.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/random.h"
#include "ui/colform/colform.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/color_list_view.h"
#include "ui/controls/list_view_support.h"
#include "ui/controls/ratio_column_width.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_draws.h"
#include "ui/session/pair_history.h"
#include "ui/session/pair_step.h"
#include "ui/session/passing_list_model.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

using pigmix::guarded;

using pigmix::PaintingSuspended;
using pigmix::uiText;

void TMainGUIForm::setupTempListView() {
    pigmix::ColorListView* view = colorsListView;
    pigmix::setupColorListView(view, {50, 54});
    // The list widens by the ratio column, the panel beside it moves right.
    const int listWidth = view->width();
    const int clientWidth = centralWidget()->width();
    pigmix::keepRatioColumnWidth(view, 2, [this, listWidth, clientWidth](int added) {
        QWidget* client = centralWidget();
        client->setFixedSize(clientWidth + added, client->height());
        colorsListView->resize(listWidth + added, colorsListView->height());
        mainPanel->move(listWidth + added, mainPanel->y());
        if (!contrastBar) return;
        fitFrame();
        dockWorkingWindows();
    });
    view->viewport()->setCursor(Qt::PointingHandCursor);
    view->viewport()->installEventFilter(this);
}

void TMainGUIForm::connectTempSelection() {
    connect(colorsListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        colorsListViewChange();
        guarded([this] { colorsListViewSelectItem(); });
    });
}

void TMainGUIForm::connectTempListView() {
    connectTempSelection();
    pigmix::TempListModel* list = &session_.tempList();
    // The commands follow the row count; an edited entry leaves it and the selection as they
    // were.
    auto rowsChanged = [this] { colorsListViewChange(); };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(list, signal, this, rowsChanged);
    connect(list, &QAbstractItemModel::modelReset, this, rowsChanged);
    colorsListViewChange();
}

bool TMainGUIForm::eventFilter(QObject* watched, QEvent* event) {
    // A double click anywhere in the list counts, also below the last row.
    if (watched == colorsListView->viewport() && event->type() == QEvent::MouseButtonDblClick)
        guarded([this] { colorsListViewDblClick(); });
    // The favourites window docks at every showing; the colour window when it comes out of
    // hiding.
    // The keys undo the favourites' edits while their window is active, the pair's otherwise.
    if (event->type() == QEvent::WindowActivate) {
        if (watched == favForm) session_.history().activateFavourites();
        if (watched == colorForm) session_.history().activateMain();
    }
    if (event->type() == QEvent::Show) {
        if (watched == favForm) favForm->move(favFormDockPosition());
        if (watched == colorForm && !event->spontaneous()) colorForm->move(colorFormDockPosition());
    }
    return QMainWindow::eventFilter(watched, event);
}

int TMainGUIForm::selectedTempIndex() const {
    const QModelIndexList rows = colorsListView->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    const int row = rows.constFirst().row();
    return passingTempList_ ? passingTempList_->sourceRow(row) : row;
}

QModelIndex TMainGUIForm::tempViewIndex(int row) const {
    if (!passingTempList_) return session_.tempList().index(row, 0);
    const int shown = passingTempList_->rowCount();
    if (shown == 0) return {};
    return passingTempList_->index(std::min(passingTempList_->rowsBefore(row), shown - 1), 0);
}

void TMainGUIForm::selectTempItem(int row) {
    QItemSelectionModel* selection = colorsListView->selectionModel();
    const QModelIndex at =
        row < 0 || row >= session_.tempList().count() ? QModelIndex() : tempViewIndex(row);
    if (!at.isValid()) {
        selection->clearSelection();
        return;
    }
    selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMainGUIForm::passingOnlyPopupItemClick() {
    showPassingOnly(passingOnlyPopupItem->isChecked());
}

void TMainGUIForm::showPassingOnly(bool on) {
    const QSignalBlocker quiet(passingOnlyPopupItem);
    passingOnlyPopupItem->setChecked(on);
    if (on == isShowingPassingOnly()) return;
    const int selected = selectedTempIndex();
    // The rule of the contrast settings as they are now; taken again when they change.
    const auto passes = [this] {
        const pigmix::PairDraws draws(session_);
        return [this, rule = pigmix::PassingRule{draws.passRatio(), draws.everyReader()}](int row) {
            return rule.passesEntry(session_.tempList().entries(), static_cast<std::size_t>(row));
        };
    };
    if (on) {
        passingTempList_ = new pigmix::PassingListModel(session_.tempList(), passes(), this);
        connect(&session_, &pigmix::Session::contrastSettingsChanged, passingTempList_,
                [this, passes] {
                    const int row = selectedTempIndex();
                    passingTempList_->setPasses(passes());
                    const int shownAt = passingTempList_->rowOf(row);
                    const QSignalBlocker keepPanel(colorsListView->selectionModel());
                    if (shownAt >= 0)
                        colorsListView->selectionModel()->setCurrentIndex(
                            passingTempList_->index(shownAt, 0),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    colorsListViewChange();
                });
        pigmix::replaceListModel(colorsListView, passingTempList_);
    } else {
        pigmix::replaceListModel(colorsListView, &session_.tempList());
        delete passingTempList_;
        passingTempList_ = nullptr;
    }
    connectTempSelection();
    if (selected >= 0) {
        const QModelIndex at = tempViewIndex(selected);
        const QSignalBlocker keepPanel(colorsListView->selectionModel());
        if (at.isValid())
            colorsListView->selectionModel()->setCurrentIndex(
                at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    colorsListViewChange();
}

int TMainGUIForm::fixationItemIndex() const { return fixationButtons->checkedId(); }

void TMainGUIForm::setFixationItemIndex(int index) {
    if (QAbstractButton* item = fixationButtons->button(index)) item->setChecked(true);
}

void TMainGUIForm::registToTempButtonClick() { session_.registerPair(); }

void TMainGUIForm::specifiedNumGenerateButtonClick() {
    // A count still being typed counts as finished.
    setGenerateNumSpinEditEx->finishEdit();
    // Drawn pair by pair as the matching generate button draws, background before text colour;
    // with a minimum ratio every pair passes, or nothing changes. The view is drawn once.
    PaintingSuspended suspended(colorsListView);
    pigmix::PairDraws(session_).addBatch(setGenerateNumSpinEditEx->value(),
                                         pigmix::heldHalfOfItem(fixationItemIndex()), this);
}

void TMainGUIForm::amendmentToTempButtonClick() {
    const int row = selectedTempIndex();
    if (row < 0) return;
    // An amended entry is unsaved work like an added one.
    session_.amendTempEntry(row);
    selectTempItem(row);
}

void TMainGUIForm::colorsListViewChange() {
    const bool selected = selectedTempIndex() >= 0;
    amendmentToTempButton->setEnabled(selected);
    // The pop-up's items follow every change, not only its opening: their shortcuts (Del,
    // Shift+Ins) act while the menu is closed, and a disabled item would ignore them.
    ErasePopupItem->setEnabled(selected);
    AddFavPopupItem->setEnabled(selected);
    clearPopupItem->setEnabled(session_.tempList().count() > 0);
}

void TMainGUIForm::colorsListViewSelectItem() {
    const int row = selectedTempIndex();
    if (row < 0) return;
    // The panel shows the settings' text with a temporary entry; the snippet and the colour
    // window's HSV page follow entryShown.
    session_.showEntry(
        session_.tempList().entry(row),
        pigmix::shownPanelText(pigmix::fromFileText(session_.settings().panelString)));
}

void TMainGUIForm::colorsListViewDblClick() {
    const int row = selectedTempIndex();
    if (session_.tempList().count() > 0 && row >= 0)
        addTempItemToFav(session_.tempList().entry(row));
}

void TMainGUIForm::listViewPopupMenuPopup() {
    colorsListViewChange();
    countPopupItem->setText(
        QStringLiteral("%1 / %2 ").arg(selectedTempIndex() + 1).arg(session_.tempList().count()));
}

void TMainGUIForm::eraseSelectedTempItem() {
    int row = selectedTempIndex();
    if (row < 0) return;
    // The entry and the one that comes onto the panel in its place are one step.
    pigmix::PairStep step(session_);
    pigmix::TempListModel& list = session_.tempList();
    session_.eraseTempEntry(row);
    if (list.count() == 0) return;
    if (row >= list.count()) row = list.count() - 1;
    selectTempItem(row);
}

void TMainGUIForm::clearTempList() {
    const pigmix::Answer answer = session_.prompts().message(
        this, QStringLiteral("pigmix"), uiText("アイテムを全部消しますが、よろしいですか？"),
        pigmix::MessageKind::Information, pigmix::MessageButtons::OkCancel);
    if (answer != pigmix::Answer::Ok) return;
    PaintingSuspended suspended(colorsListView);
    session_.clearTempList();
}
