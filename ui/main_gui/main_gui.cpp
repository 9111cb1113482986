#include "ui/main_gui/main_gui.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUndoGroup>
#include <QWindow>

#include "ui/about/about.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/controls/NewHint.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/color_list_view.h"
#include "ui/controls/list_order_menu.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/handoff_menu.h"
#include "ui/main_gui/vision_badge.h"
#include "ui/main_gui/vision_menu.h"
#include "ui/services/design_fonts.h"
#include "ui/services/dialog_placement.h"
#include "ui/services/guard.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/list_sorting.h"
#include "ui/session/pair_history.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"
#include "ui/session/vision_choice.h"
#include "ui/stylesheet/stylesheet_window.h"

using pigmix::guarded;
using pigmix::uiText;

namespace {

constexpr int kClientWidth = 392;
// The list and the main panel share this area without a gap: 129 + 263 = 392 pixels across, both
// at the full height.
constexpr int kClientHeight = 266;

// Places a button of the common size at a fixed point of its parent. The columns used below start
// at 8, 96 and 184; with a width of 75 they end at 83, 171 and 259, inside the 263 pixels of the
// panel. A longer caption does not widen the button.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                        const char* hint = nullptr) {
    auto* button = new QPushButton(uiText(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 75, 17);
    if (hint) button->setToolTip(uiText(hint));
    return button;
}

// The menu owns the new action. It does nothing when chosen until connectCommands or
// connectHistory connects it.
QAction* addItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(uiText(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

// Creates the submenu but does not insert it: being a child of parentMenu is not enough for it to
// appear, so the caller still has to pass it to addMenu. The menu and its action share one object
// name.
QMenu* addSubMenu(QWidget* parentMenu, const char* name, const char* caption) {
    auto* menu = new QMenu(uiText(caption), parentMenu);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// The working windows follow the main window's stacking. The flag goes to the native window as
// it is: changing the widget's flags would re-create it, and the window manager then frames the
// new one at the old frame's position less its title bar, out of the dock.
void setStaysOnTop(QWidget* window, bool on) {
    // Nothing to restack when the window has not been created.
    if (!window) return;
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window->overrideWindowFlags(flags);
    // Before its first show a widget may have no native window. The flags stored on the widget are
    // then enough, since the native window is created from them.
    if (QWindow* native = window->windowHandle()) native->setFlags(flags);
}

// A window the window manager minimised still counts as visible: the first press brings it back,
// docked, instead of hiding it; a plain show would leave it minimised.
void toggleWorkingWindow(QWidget* window, const QPoint& dock) {
    if (window->isVisible() && !window->isMinimized()) {
        window->hide();
        return;
    }
    // Moved before it is shown, so it appears at the dock instead of jumping there from its old
    // place.
    window->move(dock);
    // Clears the minimised bit alone; the other state bits stay as they were.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

}  // namespace

TMainGUIForm::TMainGUIForm(pigmix::Session& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("MainGUIForm"));
    setWindowTitle(QStringLiteral("pigmix"));
    setFont(pigmix::proportionalDrawingFont());
    FontDialogFont = pigmix::proportionalDesignFont();

    AppHint = pigmix::createProgramHint(this);
    buildControls();
    buildMenus();
    buildPopupMenus();
    connectCommands();
    buildWindows();
    connectSession();
    setupDesktopHooks();
    connectHistory();
    buildDarkScheme();
    buildContrast();

    // Border not resizable: the client area is exactly the designed 392 x 266 below the menus
    // (and above the contrast bar when it shows).
    fitFrame();
}

TMainGUIForm::~TMainGUIForm() = default;

void TMainGUIForm::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    colorsListView = new pigmix::ColorListView(client);
    colorsListView->setObjectName(QStringLiteral("colorsListView"));
    colorsListView->setGeometry(0, 0, 129, kClientHeight);
    colorsListView->setModel(&session_.tempList());

    mainPanel = new QWidget(client);
    mainPanel->setObjectName(QStringLiteral("mainPanel"));
    mainPanel->setGeometry(129, 0, 263, kClientHeight);

    coloredPanel = new QLabel(session_.panelText(), mainPanel);
    coloredPanel->setObjectName(QStringLiteral("coloredPanel"));
    coloredPanel->setGeometry(1, 1, 261, 65);
    coloredPanel->setAlignment(Qt::AlignCenter);
    coloredPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    coloredPanel->setAutoFillBackground(true);
    coloredPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    coloredPanel->setToolTip(
        uiText("サンプルのつもりのパネル\r\r右クリックでフォントや文字列が変えられたりします。|"));
    coloredPanel->setFont(pigmix::proportionalDrawingFont());
    showPanelBGColor(session_.background());
    showPanelFontColor(session_.textColor());
    visionBadge = new pigmix::VisionBadge(session_.vision(), coloredPanel);

    generateBothButton =
        makeButton(mainPanel, "generateBothButton", PIGMIX_TEXT("両方変更"), 8, 72,
                   PIGMIX_TEXT("クリックすると文字色や背景色が適当に変わります。|"));
    generateBGColorButton =
        makeButton(mainPanel, "generateBGColorButton", PIGMIX_TEXT("背景色変更"), 8, 96,
                   PIGMIX_TEXT("クリックすると背景色が適当に変わります。|"));
    generateColorButton = makeButton(mainPanel, "generateColorButton", PIGMIX_TEXT("文字色変更"), 8,
                                     120, PIGMIX_TEXT("クリックすると文字色が適当に変わります。|"));

    setGenerateNumSpinEditEx = new TSpinEditEx(mainPanel);
    setGenerateNumSpinEditEx->setObjectName(QStringLiteral("setGenerateNumSpinEditEx"));
    setGenerateNumSpinEditEx->setGeometry(8, 144, 41, 21);
    setGenerateNumSpinEditEx->setMinValue(5);
    setGenerateNumSpinEditEx->setMaxValue(500);
    setGenerateNumSpinEditEx->setValue(5);
    setGenerateNumSpinEditEx->setToolTip(uiText("適当に生成する個数を指定。\r5 ～ 500 まで。|"));

    koLabel = new QLabel(uiText("個"), mainPanel);
    koLabel->setObjectName(QStringLiteral("koLabel"));
    koLabel->move(56, 148);
    koLabel->adjustSize();

    specifiedNumGenerateButton =
        makeButton(mainPanel, "specifiedNumGenerateButton", PIGMIX_TEXT("適当に生成"), 8, 176,
                   PIGMIX_TEXT("上で指定された個数だけ、適当にねつ造します。\r\r"
                               "右の「固定する？」で、背景色や文字色のいずれかが固定できます。|"));

    registToTempButton =
        makeButton(mainPanel, "registToTempButton", PIGMIX_TEXT("一時登録"), 96, 72,
                   PIGMIX_TEXT("クリックすると、「一時領域」に登録されます。|"));
    amendmentToTempButton =
        makeButton(mainPanel, "amendmentToTempButton", PIGMIX_TEXT("一時を修正"), 96, 96,
                   PIGMIX_TEXT("一時領域のデータを修正します。"));
    amendmentToTempButton->setEnabled(false);

    fixationRadioGroup = new QGroupBox(uiText("固定する？"), mainPanel);
    fixationRadioGroup->setObjectName(QStringLiteral("fixationRadioGroup"));
    fixationRadioGroup->setGeometry(96, 128, 73, 73);
    fixationRadioGroup->setToolTip(uiText("適当に生成する時、背景色か文字色を固定できます。|"));
    fixationButtons = new QButtonGroup(fixationRadioGroup);
    fixationButtons->setObjectName(QStringLiteral("fixationButtons"));
    fixationButtons->setExclusive(true);
    // The items are 62 pixels wide: the short forms of the colour names.
    const char* fixationCaptions[] = {PIGMIX_TEXT("背景色", "short"),
                                      PIGMIX_TEXT("文字色", "short"), PIGMIX_TEXT("しない")};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(uiText(fixationCaptions[i], i < 2 ? "short" : nullptr),
                                      fixationRadioGroup);
        item->setObjectName(QStringLiteral("fixationRadioGroupItem%1").arg(i));
        item->setGeometry(8, 16 + i * 18, 62, 17);
        fixationButtons->addButton(item, i);
    }
    setFixationItemIndex(2);

    registToFavButton =
        makeButton(mainPanel, "registToFavButton", PIGMIX_TEXT("お気に登録"), 184, 72);
    amendmentToFavButton =
        makeButton(mainPanel, "amendmentToFavButton", PIGMIX_TEXT("お気にを修正"), 184, 96);
    outputButton = makeButton(mainPanel, "outputButton", PIGMIX_TEXT("HTML片出力"), 184, 128,
                              PIGMIX_TEXT("パネルのデータを元にHTML片を出力します"));
    showHideFavFormButton =
        makeButton(mainPanel, "showHideFavFormButton", PIGMIX_TEXT("お気に >>"), 184, 152,
                   PIGMIX_TEXT("お気に入りフォームを表示したり消したり出来ます|"));
    showHideColFormButton =
        makeButton(mainPanel, "showHideColFormButton", PIGMIX_TEXT("色詳細 ↓"), 184, 176,
                   PIGMIX_TEXT("色の詳細フォームを表示したり、消したりします。|"));

    aPieceHTMLMemo = new QPlainTextEdit(mainPanel);
    aPieceHTMLMemo->setObjectName(QStringLiteral("aPieceHTMLMemo"));
    aPieceHTMLMemo->setGeometry(1, 203, 261, 62);
    aPieceHTMLMemo->setToolTip(uiText("HTML片が出力されます……。\rあまり役に立ちませぬ。|"));

    setupTempListView();
}

void TMainGUIForm::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    FileMainMenu = addSubMenu(bar, "FileMainMenu", PIGMIX_TEXT("ファイル(&F)"));
    bar->addMenu(FileMainMenu);
    OpenMainMenuItem = addItem(FileMainMenu, "OpenMainMenuItem", PIGMIX_TEXT("開く(&O)"));
    appendFileMainMenuItem =
        addItem(FileMainMenu, "appendFileMainMenuItem", PIGMIX_TEXT("追加で開く(&A)"));
    FileMainMenu->addSeparator();
    SaveMainMenuItem = addItem(FileMainMenu, "SaveMainMenuItem", PIGMIX_TEXT("保存(&S)"));
    overwriteMainMenuItem =
        addItem(FileMainMenu, "overwriteMainMenuItem", PIGMIX_TEXT("上書き保存(&U)"));
    FileMainMenu->addSeparator();
    favSaveMainMenuItem =
        addItem(FileMainMenu, "favSaveMainMenuItem", PIGMIX_TEXT("お気に入りを保存(&F)"));
    FileMainMenu->addSeparator();
    // The stylesheet check's window is made on first use and kept, with its fixes, until the
    // next sheet is opened.
    QAction* checkStylesheet = addItem(FileMainMenu, "checkStylesheetMainMenuItem",
                                       PIGMIX_TEXT("スタイルシートを調べる(&Y)…"));
    connect(checkStylesheet, &QAction::triggered, this, [this] {
        guarded([this] {
            auto* window = findChild<pigmix::StylesheetWindow*>(QString(), Qt::FindDirectChildrenOnly);
            if (!window) window = new pigmix::StylesheetWindow(session_, this);
            window->chooseAndOpen();
        });
    });
    FileMainMenu->addSeparator();
    ExitMainMenuItem = addItem(FileMainMenu, "ExitMainMenuItem", PIGMIX_TEXT("終了(&X)"));
    // The keys every desktop program has; 保存 is the one that asks for a name. Like every key
    // of this menu bar they act from the two working windows too, tool windows of this one.
    OpenMainMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    overwriteMainMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveMainMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ExitMainMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    EditMainMenu = addSubMenu(bar, "EditMainMenu", PIGMIX_TEXT("編集(&E)"));
    bar->addMenu(EditMainMenu);
    // The history's keys act from every window; which history they move through follows the
    // active window.
    undoMainMenuItem = EditMainMenu->addAction(pigmix::uiText("元に戻す(&U)"));
    undoMainMenuItem->setObjectName(QStringLiteral("undoMainMenuItem"));
    undoMainMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoMainMenuItem = EditMainMenu->addAction(pigmix::uiText("やり直し(&R)"));
    redoMainMenuItem->setObjectName(QStringLiteral("redoMainMenuItem"));
    redoMainMenuItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {undoMainMenuItem, redoMainMenuItem}) {
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setEnabled(false);
    }
    EditMainMenu->addSeparator();
    eraseTmpSelectedItemMainMenuItem = addItem(EditMainMenu, "eraseTmpSelectedItemMainMenuItem",
                                               PIGMIX_TEXT("一時領域の選択アイテムを削除(&E)"));
    clearTmpListMainMenuItem = addItem(EditMainMenu, "clearTmpListMainMenuItem",
                                       PIGMIX_TEXT("一時領域リストをクリア(&D)"));
    EditMainMenu->addSeparator();
    copyText2ClipboardMainMenuItem = addItem(EditMainMenu, "copyText2ClipboardMainMenuItem",
                                             PIGMIX_TEXT("エディットの内容をコピー(&C)"));
    EditMainMenu->addSeparator();
    setFoucsMainForm =
        addItem(EditMainMenu, "setFoucsMainForm", PIGMIX_TEXT("フォーカスをメインフォームへ(&T)"));
    showFavFormMainMenuItem = addItem(EditMainMenu, "showFavFormMainMenuItem",
                                      PIGMIX_TEXT("お気に入りフォームを表示(&F)"));
    showColFormMainMenuItem =
        addItem(EditMainMenu, "showColFormMainMenuItem", PIGMIX_TEXT("色詳細フォームの表示(&O)"));
    showFavFormMainMenuItem->setCheckable(true);
    showColFormMainMenuItem->setCheckable(true);
    // These act from every window of the program, but not while a modal dialog is open: the
    // application-wide context is still blocked by a modal window, and the handlers check again.
    const std::pair<QAction*, Qt::Key> keys[] = {{setFoucsMainForm, Qt::Key_F10},
                                                 {showFavFormMainMenuItem, Qt::Key_F11},
                                                 {showColFormMainMenuItem, Qt::Key_F12}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    // The colour-vision simulation; the same menu is on the panel's pop-up.
    EditMainMenu->addSeparator();
    visionMenu = new pigmix::VisionMenu(session_.vision(), this);
    EditMainMenu->addMenu(visionMenu);

    otherMainMenu = addSubMenu(bar, "otherMainMenu", PIGMIX_TEXT("その他(&O)"));
    bar->addMenu(otherMainMenu);
    tempMainMenuItem = addSubMenu(otherMainMenu, "tempMainMenuItem", PIGMIX_TEXT("一時領域(&T)"));
    otherMainMenu->addMenu(tempMainMenuItem);
    generateTempCSSHTMLMainMenuItem = addItem(tempMainMenuItem, "generateTempCSSHTMLMainMenuItem",
                                              PIGMIX_TEXT("CSS, HTML を同時生成(&B)"));
    tempMainMenuItem->addSeparator();
    generateTempCSSMainMenuItem =
        addItem(tempMainMenuItem, "generateTempCSSMainMenuItem", PIGMIX_TEXT("CSS を生成(&C)"));
    generateTempHTMLMainMenuItem =
        addItem(tempMainMenuItem, "generateTempHTMLMainMenuItem", PIGMIX_TEXT("HTML を生成(&H)"));
    tempMainMenuItem->addSeparator();
    openTempBrowser =
        addSubMenu(tempMainMenuItem, "openTempBrowser", PIGMIX_TEXT("ブラウザで開く(&O)"));
    tempMainMenuItem->addMenu(openTempBrowser);

    favMainMenuItem = addSubMenu(otherMainMenu, "favMainMenuItem", PIGMIX_TEXT("お気に入り(&F)"));
    otherMainMenu->addMenu(favMainMenuItem);
    generateFavCSSHTMLMainMenuItem = addItem(favMainMenuItem, "generateFavCSSHTMLMainMenuItem",
                                             PIGMIX_TEXT("CSS, HTML を同時生成(&B)"));
    favMainMenuItem->addSeparator();
    generateFavCSSMainMenuItem =
        addItem(favMainMenuItem, "generateFavCSSMainMenuItem", PIGMIX_TEXT("CSS を生成(&C)"));
    generateFavHTMLMainMenuItem =
        addItem(favMainMenuItem, "generateFavHTMLMainMenuItem", PIGMIX_TEXT("HTML を生成(&H)"));
    favMainMenuItem->addSeparator();
    openFav = addSubMenu(favMainMenuItem, "openFav", PIGMIX_TEXT("ブラウザで開く(&O)"));
    favMainMenuItem->addMenu(openFav);
    // Either list in the forms other tools read.
    otherMainMenu->addMenu(new pigmix::HandoffMenu(session_, this));

    for (int i = 0; i < 5; ++i) {
        const QString caption = uiText("登録%1(&%1)").arg(i + 1);
        tempOpenBrowser[i] = openTempBrowser->addAction(caption);
        tempOpenBrowser[i]->setObjectName(QStringLiteral("tempOpenBrowser%1").arg(i + 1));
        favOpenBrowser[i] = openFav->addAction(caption);
        favOpenBrowser[i]->setObjectName(QStringLiteral("favOpenBrowser%1").arg(i + 1));
    }

    otherMainMenu->addSeparator();
    stayOnTopMainMenuItem =
        addItem(otherMainMenu, "stayOnTopMainMenuItem", PIGMIX_TEXT("常に全面表示(&P)"));
    stayOnTopMainMenuItem->setCheckable(true);
    otherMainMenu->addSeparator();
    configMainMenuItem = addItem(otherMainMenu, "configMainMenuItem", PIGMIX_TEXT("設定(&S)"));

    HelpMainMenu = addSubMenu(bar, "HelpMainMenu", PIGMIX_TEXT("ヘルプ(&H)"));
    bar->addMenu(HelpMainMenu);
    helpMainMenuItem = addItem(HelpMainMenu, "helpMainMenuItem", PIGMIX_TEXT("ヘルプ(&H)"));
    // From every window, like F10 to F12.
    helpMainMenuItem->setShortcut(QKeySequence(Qt::Key_F1));
    helpMainMenuItem->setShortcutContext(Qt::ApplicationShortcut);
    HelpMainMenu->addSeparator();
    aboutMainMenuItem =
        addItem(HelpMainMenu, "aboutMainMenuItem", PIGMIX_TEXT("バージョン情報(&V)"));
}

void TMainGUIForm::buildPopupMenus() {
    listViewPopupMenu = new QMenu(this);
    listViewPopupMenu->setObjectName(QStringLiteral("listViewPopupMenu"));
    countPopupItem = listViewPopupMenu->addAction(QStringLiteral("0 / 0 "));
    countPopupItem->setObjectName(QStringLiteral("countPopupItem"));
    listViewPopupMenu->addSeparator();
    AddFavPopupItem =
        addItem(listViewPopupMenu, "AddFavPopupItem", PIGMIX_TEXT("お気に入りに追加(&F)"));
    AddFavPopupItem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    listViewPopupMenu->addSeparator();
    ErasePopupItem =
        addItem(listViewPopupMenu, "ErasePopupItem", PIGMIX_TEXT("選択アイテムを削除(&E)"));
    ErasePopupItem->setShortcut(QKeySequence(Qt::Key_Delete));
    clearPopupItem =
        addItem(listViewPopupMenu, "clearPopupItem", PIGMIX_TEXT("リストをクリア(&D)"));
    // Put into the pop-up while the contrast bar shows (showContrastSettings).
    contrastPopupSeparator = new QAction(this);
    contrastPopupSeparator->setSeparator(true);
    passingOnlyPopupItem = new QAction(uiText("合格のみ表示(&P)"), this);
    passingOnlyPopupItem->setObjectName(QStringLiteral("passingOnlyPopupItem"));
    passingOnlyPopupItem->setCheckable(true);
    tempSortMenu =
        pigmix::makeListOrderMenu(listViewPopupMenu, QStringLiteral("temp"), [this](auto order) {
            pigmix::guarded([&] {
                pigmix::sortList(session_, pigmix::SortedList::TempList, order, this);
            });
        });
    // The pop-up's shortcuts act while the list has the keyboard focus.
    for (QAction* action : {AddFavPopupItem, ErasePopupItem}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        colorsListView->addAction(action);
    }

    panelPopupMenu = new QMenu(this);
    panelPopupMenu->setObjectName(QStringLiteral("panelPopupMenu"));
    changeStringPopupItem =
        addItem(panelPopupMenu, "changeStringPopupItem", PIGMIX_TEXT("文字列を変える(&C)"));
    changeFontPopupItem =
        addItem(panelPopupMenu, "changeFontPopupItem", PIGMIX_TEXT("フォントを変える(&F)"));
    panelPopupMenu->addSeparator();
    panelPopupMenu->addMenu(visionMenu);
}

void TMainGUIForm::connectCommands() {
    // Every command runs inside the guard, so a failure becomes the error report and the
    // program goes on.
    auto on = [this](auto* sender, auto signal, void (TMainGUIForm::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    const std::pair<QPushButton*, void (TMainGUIForm::*)()> buttons[] = {
        {generateBothButton, &TMainGUIForm::generateBothButtonClick},
        {generateBGColorButton, &TMainGUIForm::generateBGColorButtonClick},
        {generateColorButton, &TMainGUIForm::generateColorButtonClick},
        {specifiedNumGenerateButton, &TMainGUIForm::specifiedNumGenerateButtonClick},
        {registToTempButton, &TMainGUIForm::registToTempButtonClick},
        {amendmentToTempButton, &TMainGUIForm::amendmentToTempButtonClick},
        {registToFavButton, &TMainGUIForm::registToFavButtonClick},
        {amendmentToFavButton, &TMainGUIForm::amendmentToFavButtonClick},
        {outputButton, &TMainGUIForm::outputButtonClick},
        {showHideFavFormButton, &TMainGUIForm::showHideFavFormButtonClick},
        {showHideColFormButton, &TMainGUIForm::showHideColFormButtonClick},
    };
    for (const auto& [button, handler] : buttons) on(button, &QPushButton::clicked, handler);

    const std::pair<QAction*, void (TMainGUIForm::*)()> items[] = {
        {OpenMainMenuItem, &TMainGUIForm::OpenMainMenuItemClick},
        {appendFileMainMenuItem, &TMainGUIForm::appendFileMainMenuItemClick},
        {SaveMainMenuItem, &TMainGUIForm::SaveMainMenuItemClick},
        {overwriteMainMenuItem, &TMainGUIForm::overwriteMainMenuItemClick},
        {favSaveMainMenuItem, &TMainGUIForm::favSaveMainMenuItemClick},
        {ExitMainMenuItem, &TMainGUIForm::ExitMainMenuItemClick},
        {eraseTmpSelectedItemMainMenuItem, &TMainGUIForm::eraseTmpSelectedItemMainMenuItemClick},
        {clearTmpListMainMenuItem, &TMainGUIForm::clearTmpListMainMenuItemClick},
        {copyText2ClipboardMainMenuItem, &TMainGUIForm::copyText2ClipboardMainMenuItemClick},
        {setFoucsMainForm, &TMainGUIForm::setFoucsMainFormClick},
        {showFavFormMainMenuItem, &TMainGUIForm::showFavFormMainMenuItemClick},
        {showColFormMainMenuItem, &TMainGUIForm::showColFormMainMenuItemClick},
        {generateTempCSSHTMLMainMenuItem, &TMainGUIForm::generateTempCSSHTMLMainMenuItemClick},
        {generateTempCSSMainMenuItem, &TMainGUIForm::generateTempCSSMainMenuItemClick},
        {generateTempHTMLMainMenuItem, &TMainGUIForm::generateTempHTMLMainMenuItemClick},
        {generateFavCSSHTMLMainMenuItem, &TMainGUIForm::generateFavCSSHTMLMainMenuItemClick},
        {generateFavCSSMainMenuItem, &TMainGUIForm::generateFavCSSMainMenuItemClick},
        {generateFavHTMLMainMenuItem, &TMainGUIForm::generateFavHTMLMainMenuItemClick},
        {tempOpenBrowser[0], &TMainGUIForm::tempOpenBrowser1Click},
        {tempOpenBrowser[1], &TMainGUIForm::tempOpenBrowser2Click},
        {tempOpenBrowser[2], &TMainGUIForm::tempOpenBrowser3Click},
        {tempOpenBrowser[3], &TMainGUIForm::tempOpenBrowser4Click},
        {tempOpenBrowser[4], &TMainGUIForm::tempOpenBrowser5Click},
        {favOpenBrowser[0], &TMainGUIForm::favOpenBrowser1Click},
        {favOpenBrowser[1], &TMainGUIForm::favOpenBrowser2Click},
        {favOpenBrowser[2], &TMainGUIForm::favOpenBrowser3Click},
        {favOpenBrowser[3], &TMainGUIForm::favOpenBrowser4Click},
        {favOpenBrowser[4], &TMainGUIForm::favOpenBrowser5Click},
        {stayOnTopMainMenuItem, &TMainGUIForm::stayOnTopMainMenuItemClick},
        {configMainMenuItem, &TMainGUIForm::configMainMenuItemClick},
        {helpMainMenuItem, &TMainGUIForm::helpMainMenuItemClick},
        {aboutMainMenuItem, &TMainGUIForm::aboutMainMenuItemClick},
        {AddFavPopupItem, &TMainGUIForm::AddFavPopupItemClick},
        {ErasePopupItem, &TMainGUIForm::ErasePopupItemClick},
        {clearPopupItem, &TMainGUIForm::clearPopupItemClick},
        {passingOnlyPopupItem, &TMainGUIForm::passingOnlyPopupItemClick},
        {changeStringPopupItem, &TMainGUIForm::changeStringPopupItemClick},
        {changeFontPopupItem, &TMainGUIForm::changeFontPopupItemClick},
    };
    for (const auto& [item, handler] : items) on(item, &QAction::triggered, handler);

    on(FileMainMenu, &QMenu::aboutToShow, &TMainGUIForm::FileMainMenuClick);
    on(EditMainMenu, &QMenu::aboutToShow, &TMainGUIForm::EditMainMenuClick);
    on(otherMainMenu, &QMenu::aboutToShow, &TMainGUIForm::otherMainMenuClick);
    on(listViewPopupMenu, &QMenu::aboutToShow, &TMainGUIForm::listViewPopupMenuPopup);

    connect(colorsListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        listViewPopupMenu->popup(colorsListView->viewport()->mapToGlobal(at));
    });
    connect(coloredPanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { panelPopupMenu->popup(coloredPanel->mapToGlobal(at)); });
    connectTempListView();
}

// ---- The other windows and the session ----------------------------------------------------

void TMainGUIForm::buildWindows() {
    // The dialogs and the two working windows belong to the main window, so they stay above it
    // and leave the desktop together with it.
    // The settings and about dialogs come when first opened, the colour window when first shown
    // (ensureConfigForm, ensureAboutForm, ensureColorForm).
    favForm = new TfavForm(session_, this);
    // The working windows dock whenever they are shown, by whichever command.
    favForm->installEventFilter(this);
}

void TMainGUIForm::connectSession() {
    connect(&session_, &pigmix::Session::backgroundChanged, this, &TMainGUIForm::showPanelBGColor);
    connect(&session_, &pigmix::Session::textColorChanged, this, &TMainGUIForm::showPanelFontColor);
    connect(&session_.vision(), &pigmix::VisionChoice::changed, this, [this] {
        showPanelBGColor(session_.background());
        showPanelFontColor(session_.textColor());
    });
    connect(&session_, &pigmix::Session::panelTextChanged, coloredPanel, &QLabel::setText);
    connect(&session_, &pigmix::Session::entryShown, this, [this] { outputButtonClick(); });
    connect(&session_, &pigmix::Session::tempListStateChanged, this, [this] { refreshTitle(); });
    connect(&session_, &pigmix::Session::settingsApplied, this, [this] { refreshBrowserMenus(); });
    // Disabled items ignore their keys: the File menu's states follow the lists, so that a key
    // acts only where the opened menu would let its item act.
    auto refreshFileItems = [this] { FileMainMenuClick(); };
    connect(&session_, &pigmix::Session::tempListStateChanged, this, refreshFileItems);
    for (QAbstractItemModel* list : {static_cast<QAbstractItemModel*>(&session_.tempList()),
                                     static_cast<QAbstractItemModel*>(&session_.favourites())}) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(list, signal, this, refreshFileItems);
        connect(list, &QAbstractItemModel::modelReset, this, refreshFileItems);
    }
    FileMainMenuClick();
    connect(&session_, &pigmix::Session::favouriteAdded, this, [this] {
        if (!session_.settings().showFavFormAddItem) return;
        favForm->show();
        favForm->raise();
    });
}

void TMainGUIForm::connectHistory() {
    // The lambdas below keep this reference to the session's history, another reason why the
    // session has to outlive the window.
    pigmix::PairHistory& history = session_.history();
    connect(undoMainMenuItem, &QAction::triggered, this,
            [&history] { guarded([&] { history.undo(); }); });
    connect(redoMainMenuItem, &QAction::triggered, this,
            [&history] { guarded([&] { history.redo(); }); });
    // Disabled actions ignore their keys, so they follow the history at every change.
    connect(&history.group(), &QUndoGroup::canUndoChanged, undoMainMenuItem, &QAction::setEnabled);
    connect(&history.group(), &QUndoGroup::canRedoChanged, redoMainMenuItem, &QAction::setEnabled);
    // The two signals above report changes and say nothing about the present state, so the
    // starting state is fetched once.
    undoMainMenuItem->setEnabled(history.canUndo());
    redoMainMenuItem->setEnabled(history.canRedo());
}

void TMainGUIForm::applyStartSettings() {
    const pigmix::AppSettings& settings = session_.settings();
    if (configForm) configForm->setSettings(settings);
    session_.setPanelText(pigmix::shownPanelText(pigmix::fromFileText(settings.panelString)));
    // The browser menus and the favourites tool bar, as after the dialog's OK.
    session_.announceSettings();
    if (settings.showFavFormAppliRun) favForm->show();
    if (settings.showColFormAppliRun) ensureColorForm()->show();
}


// ---- Frame and window set -----------------------------------------------------------------

void TMainGUIForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again when a hidden window is shown once more. Running FormShow a second
    // time would clear the list's file path and its modified mark in the middle of the work.
    if (shownOnce_) return;
    // Set before the call: if FormShow fails, the error is reported once and not repeated at the
    // next show.
    shownOnce_ = true;
    guarded([this] { FormShow(); });
}

void TMainGUIForm::FormShow() {
    session_.seedRandom();
    // Both file dialogs start in the session's folder.
    OpenDialog.folder = session_.folder().folder();
    SaveDialog.folder = session_.folder().folder();
    // The list begins without a file, which refreshTitle shows as "[noname]", and counts as saved.
    // A list loaded before the first show would lose its path and its modified mark here.
    session_.setTempFilePath(QString());
    markTempListSaved();
}

// At a large scale a docked window may reach past the screen's edge: it then moves in to fit.
QPoint TMainGUIForm::favFormDockPosition() const {
    const QRect frame = frameGeometry();
    return pigmix::keptOnScreen(favForm, {frame.x() + frame.width(), frame.y()}, this);
}

QPoint TMainGUIForm::colorFormDockPosition() const {
    const QRect frame = frameGeometry();
    return pigmix::keptOnScreen(colorForm, {frame.x(), frame.y() + frame.height()}, this);
}

void TMainGUIForm::dockWorkingWindows() {
    favForm->move(favFormDockPosition());
    if (colorForm) colorForm->move(colorFormDockPosition());
}

void TMainGUIForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Both windows snap back to the frame whenever it moves, even if the user had dragged one of
    // them away. The pointers are used unchecked, so buildWindows must have run before a move
    // event is handled.
    dockWorkingWindows();
}

void TMainGUIForm::toggleFavForm() {
    // The function key and the button both end here, so this one check covers both while a modal
    // dialog is open.
    if (QApplication::activeModalWidget()) return;
    toggleWorkingWindow(favForm, favFormDockPosition());
}

void TMainGUIForm::toggleColorForm() {
    if (QApplication::activeModalWidget()) return;
    toggleWorkingWindow(ensureColorForm(), colorFormDockPosition());
}

void TMainGUIForm::setFoucsMainFormClick() {
    if (QApplication::activeModalWidget()) return;
    // raise changes the stacking order and activateWindow asks for the keyboard; neither does the
    // work of the other.
    raise();
    activateWindow();
    // The keyboard focus goes back to the control that last had it, not to the bare frame,
    // where no key would do anything.
    QWidget* control = focusWidget() ? focusWidget() : colorsListView;
    control->setFocus(Qt::ShortcutFocusReason);
}

void TMainGUIForm::stayOnTopMainMenuItemClick() {
    // The new state comes from the window's own flag, not from the menu mark, which Qt has already
    // flipped by the time this runs. The mark is then set to match.
    const bool on = !windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    stayOnTopMainMenuItem->setChecked(on);
    setStaysOnTop(this, on);
    setStaysOnTop(favForm, on);
    setStaysOnTop(colorForm, on);
}

// Going through close sends a close event, so leaving by the menu asks and saves just as the title
// bar's button does.
void TMainGUIForm::ExitMainMenuItemClick() { close(); }

void TMainGUIForm::configMainMenuItemClick() {
    // Its OK applies the settings through the session (applySettingsLook).
    ensureConfigForm()->exec();
}

void TMainGUIForm::aboutMainMenuItemClick() { ensureAboutForm()->exec(); }

TconfigForm* TMainGUIForm::ensureConfigForm() {
    if (!configForm) {
        configForm = new TconfigForm(session_, this);
        // The committed settings, which the dialog built at start-up would hold by now.
        configForm->setSettings(session_.settings());
    }
    return configForm;
}

TcolorForm* TMainGUIForm::ensureColorForm() {
    if (!colorForm) {
        // It takes the session's pair and limits (the limits are the controls' own defaults
        // until it exists), and the program's other windows' ways.
        colorForm = new TcolorForm(session_, this);
        colorForm->installEventFilter(this);
        setStaysOnTop(colorForm, windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        colorForm->move(colorFormDockPosition());
    }
    return colorForm;
}

TaboutForm* TMainGUIForm::ensureAboutForm() {
    if (!aboutForm) aboutForm = new TaboutForm(this);
    return aboutForm;
}

void TMainGUIForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // This event comes both when the window gains activation and when it loses it. Only the gain
    // may select the main window's history, or undo would be pulled back here just as another
    // window takes over.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        session_.history().activateMain();
}

// Closes in two stages. FormCloseQuery may veto through canClose, and an exception counts as a
// veto too, whatever canClose held when it was thrown. Only then does FormClose save, and it can
// still refuse. Ignoring the event keeps the window open.
void TMainGUIForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    // A failing close query (an automatic save that cannot be written) keeps the program open.
    if (!guarded([&] { FormCloseQuery(canClose); })) canClose = false;
    if (!canClose) {
        event->ignore();
        return;
    }
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool TMainGUIForm::FormClose() {
    // Favourites that could not be written would be lost with the program: it runs on, and the
    // settings wait too, so the next close goes through every step again.
    if (session_.settings().autoSaveFavItemOnExit &&
        !guarded([&] { session_.writeFavFileAtExit(this); }))
        return false;
    session_.finishAtClose(this);
    favForm->hide();
    if (colorForm) colorForm->hide();
    QCoreApplication::quit();
    return true;
}

// ---- Menus --------------------------------------------------------------------------------

void TMainGUIForm::FileMainMenuClick() {
    // Saving needs at least one entry, while overwriting depends on unsaved changes and not on the
    // number of entries.
    SaveMainMenuItem->setEnabled(session_.tempList().count() > 0);
    overwriteMainMenuItem->setEnabled(session_.isTempListModified());
    favSaveMainMenuItem->setEnabled(session_.favourites().count() > 0);
}

void TMainGUIForm::EditMainMenuClick() {
    eraseTmpSelectedItemMainMenuItem->setEnabled(selectedTempIndex() >= 0);
    clearTmpListMainMenuItem->setEnabled(session_.tempList().count() > 0);
    copyText2ClipboardMainMenuItem->setEnabled(!aPieceHTMLMemo->document()->isEmpty());
    showFavFormMainMenuItem->setChecked(favForm->isVisible());
    showColFormMainMenuItem->setChecked(colorForm && colorForm->isVisible());
}

void TMainGUIForm::otherMainMenuClick() {
    // A submenu is greyed out in its parent through its menuAction.
    tempMainMenuItem->menuAction()->setEnabled(session_.tempList().count() > 0);
    favMainMenuItem->menuAction()->setEnabled(session_.favourites().count() > 0);
    stayOnTopMainMenuItem->setChecked(windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Shows a configured browser by its name. An empty name disables the item and restores its
// numbered caption from the object name: "tempOpenBrowser3" ends in 3 and becomes "登録3(&3)".
// Restoring matters when a name is removed later, as the old one would otherwise stay in the menu.
void TMainGUIForm::setBrowserMenuItem(QAction* item, const QString& displayName) {
    item->setEnabled(!displayName.isEmpty());
    if (!displayName.isEmpty()) {
        item->setText(displayName);
        return;
    }
    const QString name = item->objectName();
    const QString digit = name.isEmpty() ? QString() : name.right(1);
    item->setText(uiText("登録%1(&%1)").arg(digit));
}

// Reads the five names once, converted from the form used in the settings file, and gives the name
// at index i to the items at index i in both menus.
void TMainGUIForm::refreshBrowserMenus() {
    std::array<QString, 5> names;
    const pigmix::AppSettings& settings = session_.settings();
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = pigmix::fromFileText(settings.browsers[i].showBrowserName);
    for (std::size_t i = 0; i < names.size(); ++i) setBrowserMenuItem(tempOpenBrowser[i], names[i]);
    for (std::size_t i = 0; i < names.size(); ++i) setBrowserMenuItem(favOpenBrowser[i], names[i]);
}

// ---- Title --------------------------------------------------------------------------------

pigmix::TempListModel* TMainGUIForm::tempList() const { return &session_.tempList(); }

bool TMainGUIForm::isTempListModified() const { return session_.isTempListModified(); }

// The modified state lives in the session and no copy is kept here. The title follows through
// tempListStateChanged, so callers need not refresh it.
void TMainGUIForm::markTempListModified() { session_.markTempListModified(); }

void TMainGUIForm::markTempListSaved() { session_.markTempListSaved(); }

void TMainGUIForm::refreshTitle() {
    // The program file's name without its extension: the settings file carries the same name.
    const QString program = session_.folder().programName();
    const QString& path = session_.tempFilePath();
    // For "C:/work/list.csv" the last slash is at 7 and mid(8) gives "list.csv". With no slash the
    // index is -1, and mid(0) keeps the whole path.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString file = path.isEmpty() ? QStringLiteral("[noname]") : path.mid(slash + 1);
    // The three values go into one arg call, which fills the markers in a single pass. In chained
    // calls a file name containing "%3" would have that part replaced as well. A modified list
    // reads "pigmix - list.csv*" when the program is named pigmix.
    setWindowTitle(
        QStringLiteral("%1 - %2%3")
            .arg(program, file, session_.isTempListModified() ? QStringLiteral("*") : QString()));
}
