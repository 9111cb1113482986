#include "ui/fav/fav.h"

#include <QAction>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/color.h"
#include "text/cp932.h"
#include "ui/controls/color_list_view.h"
#include "ui/controls/list_drag_drop.h"
#include "ui/controls/list_order_menu.h"
#include "ui/controls/list_view_support.h"
#include "ui/controls/ratio_column_width.h"
#include "ui/fav/fav_icons.h"
#include "ui/services/design_fonts.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/list_sorting.h"
#include "ui/session/pair_draws.h"
#include "ui/session/passing_list_model.h"
#include "ui/session/session.h"

using pigmix::guarded;
using pigmix::uiText;

namespace {

// The tool bar takes 29 of the 285 rows, which leaves 256 for the list.
constexpr int kClientWidth = 255;
constexpr int kClientHeight = 285;
constexpr int kToolBarHeight = 29;

const char kModifiedCaption[] = PIGMIX_TEXT("お気に入り - [変更あり]");
const char kSavedCaption[] = PIGMIX_TEXT("お気に入り");
const char kFileDropRefusal[] = PIGMIX_TEXT(
    "色んな事情が絡んでまして、\r\nお気に入りにファイルを落とすのは、ご勘弁願いたい。\r\n"
    "リストに追加するなら、メインウィンドウのリストに落としてくれると……");
const char kReloadQuestion[] = PIGMIX_TEXT(
    "「お気に入り」のファイルを読み込み直します。\r\n読み直すと、変更があったところはは破棄されます"
    "。"
    "\r\n\r\nそれでもいいですか？");
const char kDeleteQuestion[] = PIGMIX_TEXT("選択されたアイテムを抹消するけど、よい？");
const char kRenameCaption[] = PIGMIX_TEXT("名前を変える");
const char kRenamePrompt[] = PIGMIX_TEXT("なんか入れやがってください");
const char kEmptyNameSubstitute[] = PIGMIX_TEXT("なんか入れてよ……");
const char kControlCharacterInName[] = PIGMIX_TEXT("名前に改行やタブなどの制御文字は使えません");

// A name is one line of fav.csv: a pasted line break would split it, a NUL end the file.
bool holdsControlCharacter(const QString& text) {
    // This category covers U+0000 to U+001F and U+007F to U+009F, so "a<tab>b" is caught while
    // ordinary and full-width spaces pass.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The number goes into the object name alone: 1 gives "sep1ToolButton". The gap itself is an empty
// widget 8 pixels wide.
QWidget* makeToolBarGap(QToolBar* bar, int number) {
    auto* gap = new QWidget(bar);
    gap->setObjectName(QStringLiteral("sep%1ToolButton").arg(number));
    gap->setFixedWidth(8);
    bar->addWidget(gap);
    return gap;
}

QToolButton* makeToolButton(QToolBar* bar, const char* name, pigmix::FavImage image,
                            const char* hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(pigmix::favToolIcon(image));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Keeps the keyboard focus where it was, so clicking a button does not take it from the list.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(uiText(hint));
    bar->addWidget(button);
    return button;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(uiText(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

}  // namespace

TfavForm::TfavForm(pigmix::Session& session, QWidget* parent)
    // Fixed single border and no system menu: the main window shows and hides this window.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("favForm"));
    setWindowTitle(uiText(kSavedCaption));
    setFont(pigmix::proportionalDrawingFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    buildListView();
    layout->addWidget(favToolBar);
    layout->addWidget(colorsListView, 1);
    buildPopupMenu();
    connectCommands();
    connectSession();
    // Wider by the ratio column while it shows.
    pigmix::keepRatioColumnWidth(colorsListView, 3, [this](int added) {
        setFixedSize(kClientWidth + added, kClientHeight);
    });
    refreshFileCommands();
    setupDragAndDrop();
}

void TfavForm::setupDragAndDrop() {
    // Drag-only mode makes the list itself take no drops, so files dragged over it reach the
    // window, where the refusal filter handles them.
    pigmix::enableEntryDrag(colorsListView);
    // List files belong on the temporary list; here they are refused, saying where they go.
    new pigmix::FileDropRefusal(this, [this] {
        session_.prompts().message(this, QStringLiteral("pigmix"), pigmix::uiText(kFileDropRefusal),
                                   pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
    });
}

TfavForm::~TfavForm() = default;

void TfavForm::buildToolBar() {
    favToolBar = new QToolBar(this);
    favToolBar->setObjectName(QStringLiteral("favToolBar"));
    favToolBar->setFixedHeight(kToolBarHeight);
    favToolBar->setIconSize(QSize(16, 16));
    favToolBar->setMovable(false);
    favToolBar->setFloatable(false);
    // Makes the bar emit customContextMenuRequested, which connectCommands() turns into this
    // window's own menu.
    favToolBar->setContextMenuPolicy(Qt::CustomContextMenu);

    sepToolButtons[0] = makeToolBarGap(favToolBar, 1);
    saveToolButton = makeToolButton(favToolBar, "saveToolButton", pigmix::kFloppyDiskImage,
                                    PIGMIX_TEXT("変更を保存する|"));
    sepToolButtons[1] = makeToolBarGap(favToolBar, 2);
    reloadToolButton = makeToolButton(favToolBar, "reloadToolButton", pigmix::kCircularArrowImage,
                                      PIGMIX_TEXT("前に保存した状態まで戻す|"));
    sepToolButtons[2] = makeToolBarGap(favToolBar, 3);
    renameToolButton = makeToolButton(favToolBar, "renameToolButton", pigmix::kPencilImage,
                                      PIGMIX_TEXT("選択アイテムの名前を変更|"));
    sepToolButtons[3] = makeToolBarGap(favToolBar, 4);
    deleteToolButton = makeToolButton(favToolBar, "deleteToolButton", pigmix::kWasteBinImage,
                                      PIGMIX_TEXT("選択アイテムを削除|"));
    sepToolButtons[4] = makeToolBarGap(favToolBar, 5);
    upSelItemToolButton = makeToolButton(favToolBar, "upSelItemToolButton", pigmix::kArrowUpImage,
                                         PIGMIX_TEXT("選択アイテムを一つ上に移動"));
    downSelItemToolButton =
        makeToolButton(favToolBar, "downSelItemToolButton", pigmix::kArrowDownImage,
                       PIGMIX_TEXT("選択アイテムを一つ下に移動"));
    sepToolButtons[5] = makeToolBarGap(favToolBar, 6);
    closeFormToolButton = makeToolButton(favToolBar, "closeFormToolButton", pigmix::kCheckMarkImage,
                                         PIGMIX_TEXT("このフォームを閉じる"));
    // Nothing is selected and nothing changed yet.
    for (QToolButton* button : {saveToolButton, reloadToolButton, renameToolButton,
                                deleteToolButton, upSelItemToolButton, downSelItemToolButton})
        button->setEnabled(false);
}

void TfavForm::buildListView() {
    colorsListView = new pigmix::ColorListView(this);
    pigmix::ColorListView* view = colorsListView;
    view->setObjectName(QStringLiteral("colorsListView"));
    view->setModel(favList());
    pigmix::setupColorListView(view, {50, 54, 127});
    view->viewport()->installEventFilter(this);
}

void TfavForm::buildPopupMenu() {
    favPopupMenu = new QMenu(this);
    favPopupMenu->setObjectName(QStringLiteral("favPopupMenu"));
    countItemFavPopupMenuItem = favPopupMenu->addAction(QStringLiteral("0 / 0 "));
    countItemFavPopupMenuItem->setObjectName(QStringLiteral("countItemFavPopupMenuItem"));
    addSeparator(favPopupMenu, "sep001");
    renameFavPopupMenuItem =
        addItem(favPopupMenu, "renameFavPopupMenuItem", PIGMIX_TEXT("選択アイテムをリネーム(&R)"));
    deleteFavPopupItems =
        addItem(favPopupMenu, "deleteFavPopupItems", PIGMIX_TEXT("選択アイテムを削除(&D)"));
    addSeparator(favPopupMenu, "sep002");
    saveFavPopupItem =
        addItem(favPopupMenu, "saveFavPopupItem", PIGMIX_TEXT("お気に入りを上書き(&S)"));
    reloadFavMenuItem =
        addItem(favPopupMenu, "reloadFavMenuItem", PIGMIX_TEXT("お気に入りを元に戻す(&L)"));
    addSeparator(favPopupMenu, "N1");
    showToolbarMenuItem =
        addItem(favPopupMenu, "showToolbarMenuItem", PIGMIX_TEXT("ツールバーの表示(&T)"));
    showToolbarMenuItem->setCheckable(true);
    // At the end while the contrast bar shows (showContrastCommands).
    contrastSeparator = new QAction(this);
    contrastSeparator->setSeparator(true);
    passingOnlyFavPopupItem = new QAction(uiText("合格のみ表示(&P)"), this);
    passingOnlyFavPopupItem->setObjectName(QStringLiteral("passingOnlyFavPopupItem"));
    passingOnlyFavPopupItem->setCheckable(true);
    connect(passingOnlyFavPopupItem, &QAction::triggered, this,
            [this](bool on) { guarded([&] { showPassingOnly(on); }); });
    sortMenu = pigmix::makeListOrderMenu(favPopupMenu, QStringLiteral("fav"), [this](auto order) {
        guarded([&] { pigmix::sortList(session_, pigmix::SortedList::Favourites, order, this); });
    });
    showContrastCommands();

    renameFavPopupMenuItem->setEnabled(false);
    deleteFavPopupItems->setEnabled(false);
    reloadFavMenuItem->setEnabled(false);
    // Del deletes while this window has the focus.
    deleteFavPopupItems->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteFavPopupItems->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(deleteFavPopupItems);
    // A right click anywhere in the window opens the menu, the list and the tool bar included.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TfavForm::connectCommands() {
    auto run = [this](void (TfavForm::*handler)()) {
        return [this, handler] { guarded([&] { (this->*handler)(); }); };
    };
    const std::pair<QToolButton*, void (TfavForm::*)()> buttons[] = {
        {saveToolButton, &TfavForm::saveToolButtonClick},
        {reloadToolButton, &TfavForm::reloadToolButtonClick},
        {renameToolButton, &TfavForm::renameToolButtonClick},
        {deleteToolButton, &TfavForm::deleteToolButtonClick},
        {upSelItemToolButton, &TfavForm::upSelItemToolButtonClick},
        {downSelItemToolButton, &TfavForm::downSelItemToolButtonClick},
        {closeFormToolButton, &TfavForm::closeFormToolButtonClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, run(handler));

    const std::pair<QAction*, void (TfavForm::*)()> items[] = {
        {renameFavPopupMenuItem, &TfavForm::renameFavPopupMenuItemClick},
        {deleteFavPopupItems, &TfavForm::deleteFavPopupItemsClick},
        {saveFavPopupItem, &TfavForm::saveFavPopupItemClick},
        {reloadFavMenuItem, &TfavForm::reloadFavMenuItemClick},
        {showToolbarMenuItem, &TfavForm::showToolbarMenuItemClick},
    };
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, run(handler));
    connect(favPopupMenu, &QMenu::aboutToShow, this, run(&TfavForm::favPopupMenuPopup));

    for (QWidget* area : std::initializer_list<QWidget*>{this, colorsListView, favToolBar}) {
        connect(area, &QWidget::customContextMenuRequested, this, [this, area](const QPoint& at) {
            const QWidget* origin = area == colorsListView ? colorsListView->viewport() : area;
            favPopupMenu->popup(origin->mapToGlobal(at));
        });
    }

    connectSelection();
    // Rows coming and going move the first and last places under the selection.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(favList(), signal, this, [this] { refreshSelectionCommands(); });
    connect(favList(), &QAbstractItemModel::modelReset, this,
            [this] { refreshSelectionCommands(); });
}

void TfavForm::connectSelection() {
    connect(colorsListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { guarded([this] { colorsListViewSelectItem(); }); });
}

void TfavForm::showContrastCommands() {
    const bool shown = session_.settings().additions.contrast.showContrast;
    const bool inMenu = favPopupMenu->actions().contains(sortMenu->menuAction());
    if (shown && !inMenu) {
        favPopupMenu->addAction(contrastSeparator);
        favPopupMenu->addAction(passingOnlyFavPopupItem);
        favPopupMenu->addMenu(sortMenu);
    } else if (!shown && inMenu) {
        showPassingOnly(false);
        favPopupMenu->removeAction(contrastSeparator);
        favPopupMenu->removeAction(passingOnlyFavPopupItem);
        favPopupMenu->removeAction(sortMenu->menuAction());
    }
}

void TfavForm::showPassingOnly(bool on) {
    const QSignalBlocker quiet(passingOnlyFavPopupItem);
    passingOnlyFavPopupItem->setChecked(on);
    if (on == isShowingPassingOnly()) return;
    const int selected = selectedFavIndex();
    // The rule of the contrast settings as they are now; taken again when they change.
    const auto passes = [this] {
        const pigmix::PairDraws draws(session_);
        return [this, rule = pigmix::PassingRule{draws.passRatio(), draws.everyReader()}](int row) {
            return rule.passesEntry(favList()->items(), static_cast<std::size_t>(row));
        };
    };
    if (on) {
        passingFavList_ = new pigmix::PassingListModel(*favList(), passes(), this);
        connect(&session_, &pigmix::Session::contrastSettingsChanged, passingFavList_,
                [this, passes] {
                    const int row = selectedFavIndex();
                    passingFavList_->setPasses(passes());
                    // The favourite selected stays so while it passes, the panel as it is.
                    const QSignalBlocker keepPanel(colorsListView->selectionModel());
                    const QModelIndex at = shownIndex(row);
                    if (at.isValid())
                        colorsListView->selectionModel()->setCurrentIndex(
                            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    refreshSelectionCommands();
                });
        // The moves follow the rows shown, which change after the list's.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(passingFavList_, signal, this, [this] { refreshSelectionCommands(); });
        connect(passingFavList_, &QAbstractItemModel::modelReset, this,
                [this] { refreshSelectionCommands(); });
        pigmix::replaceListModel(colorsListView, passingFavList_);
    } else {
        pigmix::replaceListModel(colorsListView, favList());
        delete passingFavList_;
        passingFavList_ = nullptr;
    }
    connectSelection();
    const QModelIndex at = shownIndex(selected);
    if (at.isValid()) {
        const QSignalBlocker keepPanel(colorsListView->selectionModel());
        colorsListView->selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        colorsListView->scrollTo(at);
    }
    refreshSelectionCommands();
}

void TfavForm::connectSession() {
    connect(&session_, &pigmix::Session::contrastSettingsChanged, this,
            [this] { showContrastCommands(); });
    connect(&session_, &pigmix::Session::favouritesStateChanged, this,
            [this] { refreshFileCommands(); });
    // The settings dialog's OK and the start.
    connect(&session_, &pigmix::Session::settingsApplied, this, [this] { applyToolBarLook(); });
    // A favourite added from the main window comes into view.
    connect(&session_, &pigmix::Session::favouriteAdded, this, [this](int row) {
        const QModelIndex at = shownIndex(row);
        if (at.isValid()) colorsListView->scrollTo(at);
    });
}

void TfavForm::applyToolBarLook() {
    const bool visible = session_.settings().showFavToolbar;
    const bool flat = session_.settings().showFavToolbarWithFlat;
    favToolBar->setVisible(visible);
    for (QToolButton* button : favToolBar->findChildren<QToolButton*>()) button->setAutoRaise(flat);
}

bool TfavForm::eventFilter(QObject* watched, QEvent* event) {
    QWidget* viewport = colorsListView->viewport();
    if (watched == viewport) {
        // A double click anywhere in the list counts, also below the last row.
        if (event->type() == QEvent::MouseButtonDblClick)
            guarded([this] { colorsListViewDblClick(); });
        // The hand pointer over a row only, like the underline of the row under the mouse.
        if (event->type() == QEvent::MouseMove) {
            // Relies on the mouse tracking set by setupColorListView(); without it, moves would
            // arrive just while a button is held.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (colorsListView->indexAt(at).isValid()) {
                viewport->setCursor(Qt::PointingHandCursor);
            } else {
                viewport->unsetCursor();
            }
        }
    }
    // The event is passed on in every case, so the list still selects and scrolls as usual.
    return QWidget::eventFilter(watched, event);
}

// ---- The list and its file ----------------------------------------------------------------

pigmix::FavListModel* TfavForm::favList() const { return &session_.favourites(); }

int TfavForm::favItemCount() const { return favList()->count(); }

bool TfavForm::isFavListModified() const { return session_.isFavListModified(); }

void TfavForm::readFavFile() { session_.readFavFile(this); }

void TfavForm::writeFavFile() { session_.writeFavFile(); }

void TfavForm::writeFavFileAtExit() { session_.writeFavFileAtExit(parentWidget()); }

void TfavForm::reloadFavFile() {
    const pigmix::Answer answer =
        session_.prompts().message(this, QStringLiteral("pigmix"), uiText(kReloadQuestion),
                                   pigmix::MessageKind::Warning, pigmix::MessageButtons::YesNo);
    // Any answer but Yes keeps the list and its unsaved changes.
    if (answer != pigmix::Answer::Yes) return;
    // Declared after the question so that the list can still repaint behind the message. Painting
    // resumes when the method ends, also if the reload throws.
    pigmix::PaintingSuspended suspended(colorsListView);
    session_.reloadFavFile(this);
}

void TfavForm::markFavListModified() { session_.markFavListModified(); }

void TfavForm::markFavListSaved() { session_.markFavListSaved(); }

// Keeps three signs of unsaved changes in step: the save and reload buttons, the reload menu item
// and the caption.
void TfavForm::refreshFileCommands() {
    const bool modified = session_.isFavListModified();
    for (QToolButton* button : {saveToolButton, reloadToolButton}) button->setEnabled(modified);
    reloadFavMenuItem->setEnabled(modified);
    setWindowTitle(uiText(modified ? kModifiedCaption : kSavedCaption));
}

void TfavForm::appendFavItem(pigmix::FavItem item) {
    favList()->append(std::move(item));
    const QModelIndex at = shownIndex(favList()->count() - 1);
    if (at.isValid()) colorsListView->scrollTo(at);
}

// ---- Selection ----------------------------------------------------------------------------

int TfavForm::selectedViewRow() const {
    const QModelIndexList rows = colorsListView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

int TfavForm::selectedFavIndex() const {
    const int row = selectedViewRow();
    return passingFavList_ && row >= 0 ? passingFavList_->sourceRow(row) : row;
}

QModelIndex TfavForm::shownIndex(int row) const {
    if (row < 0 || row >= favList()->count()) return {};
    if (!passingFavList_) return favList()->index(row, 0);
    const int shown = passingFavList_->rowOf(row);
    return shown < 0 ? QModelIndex() : passingFavList_->index(shown, 0);
}

void TfavForm::selectFavItem(int row) {
    QItemSelectionModel* selection = colorsListView->selectionModel();
    QModelIndex index;
    if (row >= 0 && row < favList()->count()) {
        if (!passingFavList_) {
            index = favList()->index(row, 0);
        } else if (const int shown = passingFavList_->rowCount(); shown > 0) {
            index =
                passingFavList_->index(std::min(passingFavList_->rowsBefore(row), shown - 1), 0);
        }
    }
    if (!index.isValid()) {
        selection->clearSelection();
        return;
    }
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    colorsListView->scrollTo(index);
}

void TfavForm::refreshSelectionCommands() {
    // The moves go to the neighbours shown.
    const int row = selectedViewRow();
    const bool selected = row >= 0;
    renameToolButton->setEnabled(selected);
    deleteToolButton->setEnabled(selected);
    upSelItemToolButton->setEnabled(selected && row > 0);
    downSelItemToolButton->setEnabled(selected && row < colorsListView->model()->rowCount() - 1);
    // The pop-up items too, so that Del follows the selection between two openings.
    renameFavPopupMenuItem->setEnabled(selected);
    deleteFavPopupItems->setEnabled(selected);
}

void TfavForm::colorsListViewSelectItem() {
    refreshSelectionCommands();
    const int row = selectedFavIndex();
    // With nothing selected, the session is not called, so the panel keeps what it last showed.
    if (row < 0) return;
    // A favourite shows its name on the panel.
    const pigmix::FavItem& fav = favList()->item(row);
    session_.showEntry(fav.colors, pigmix::fromFileText(fav.name));
}

void TfavForm::colorsListViewDblClick() {
    // A double click below the last row gets here too, and then the selected entry, if there is
    // one, is renamed.
    if (selectedFavIndex() >= 0) renameSelectedFav();
}

// ---- Commands -----------------------------------------------------------------------------

void TfavForm::favPopupMenuPopup() {
    const int row = selectedFavIndex();
    // Asks for the bar's own setting; isVisible() would also be false whenever the window is
    // hidden.
    showToolbarMenuItem->setChecked(favToolBar->isVisibleTo(this));
    deleteFavPopupItems->setEnabled(row >= 0);
    renameFavPopupMenuItem->setEnabled(row >= 0);
    // Rows count from 1 for the user. The third of twelve reads "3 / 12 ", and with no selection
    // -1 + 1 gives "0 / 12 ".
    countItemFavPopupMenuItem->setText(
        QStringLiteral("%1 / %2 ").arg(row + 1).arg(favList()->count()));
}

void TfavForm::renameSelectedFav() {
    const int row = selectedFavIndex();
    if (row < 0) return;
    // Works on a copy, so a refused name leaves the entry as it was.
    pigmix::FavItem fav = favList()->item(row);
    const QString current = pigmix::fromFileText(fav.name);
    const std::optional<QString> typed =
        session_.prompts().inputQuery(this, uiText(kRenameCaption), uiText(kRenamePrompt), current);
    // Cancelling or confirming the same name ends here, so the session gets no rename that changes
    // nothing.
    if (!typed || *typed == current) return;
    // An empty name is replaced by a fixed text, after the comparison above has seen what was
    // really typed.
    const QString name = typed->isEmpty() ? uiText(kEmptyNameSubstitute) : *typed;
    // Tested apart from the encoding because tabs and line breaks exist in CP932, so the
    // conversion alone would not refuse them.
    if (holdsControlCharacter(name)) {
        pigmix::showErrorReport(uiText(kControlCharacterInName));
        return;
    }
    // fav.csv holds CP932: a character it cannot hold is refused, never replaced.
    try {
        fav.name = pigmix::toFileText(name);
    } catch (const pigmix::EncodingError& e) {
        pigmix::showErrorReport(
            pigmix::unencodableMessage(QString::fromStdString(e.offendingCharacter())));
        return;
    }
    // Only now does the list change. The name is moved out, so fav must not be read after this
    // call.
    session_.renameFavourite(row, std::move(fav.name));
}

void TfavForm::deleteSelectedFav() {
    int row = selectedFavIndex();
    if (row < 0) return;
    const pigmix::Answer answer = session_.prompts().message(
        this, QStringLiteral("pigmix"), uiText(kDeleteQuestion), pigmix::MessageKind::Confirmation,
        pigmix::MessageButtons::YesNo);
    if (answer != pigmix::Answer::Yes) return;
    pigmix::FavListModel* list = favList();
    session_.eraseFavourite(row);
    if (list->count() == 0) return;
    // The same row number now holds the entry that followed. Deleting the last of five, row 4,
    // leaves four entries, so the selection falls back to row 3; deleting row 1 keeps row 1.
    if (row >= list->count()) row = list->count() - 1;
    selectFavItem(row);
}

void TfavForm::moveSelectedFav(int step) {
    // Changes places with the favourite shown above or below it.
    const int shown = selectedViewRow();
    const int targetShown = shown + step;
    if (shown < 0 || targetShown < 0 || targetShown >= colorsListView->model()->rowCount()) return;
    const int row = selectedFavIndex();
    const int target = passingFavList_ ? passingFavList_->sourceRow(targetShown) : targetShown;
    session_.moveFavourite(row, target);
    selectFavItem(target);
}

void TfavForm::upSelItemToolButtonClick() { moveSelectedFav(-1); }

void TfavForm::downSelItemToolButtonClick() { moveSelectedFav(1); }

void TfavForm::closeFormToolButtonClick() { hide(); }

void TfavForm::showToolbarMenuItemClick() {
    // isVisibleTo() reads the bar's own state, so the toggle is right even if the window is hidden
    // at the time.
    favToolBar->setVisible(!favToolBar->isVisibleTo(this));
}
