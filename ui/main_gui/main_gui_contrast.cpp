// The contrast bar at the foot of the main window and the make-it-pass command.
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "ui/main_gui/contrast_bar.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_draws.h"
#include "ui/session/session.h"

using pigmix::uiText;

// Builds the contrast bar inside a status bar, then shows or hides it with its menu command as the
// settings say. A change of the contrast settings runs showContrastSettings again, which refits
// the fixed window size before docking the colour window. The bar's request and the menu item both
// end in makeContrastPassClick. The sample panel, the 編集 menu and the central widget must exist
// before buildContrast runs.
void TMainGUIForm::buildContrast() {
    contrastBar = new pigmix::ContrastBar(session_, this);
    contrastBar->setSampleFont(coloredPanel->font());
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("contrastStatusBar"));
    status->setSizeGripEnabled(false);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(contrastBar, 1);
    setStatusBar(status);

    // Put into the 編集 menu while the bar shows (showContrastSettings).
    contrastMenuSeparator = new QAction(this);
    contrastMenuSeparator->setSeparator(true);
    makeContrastPassMainMenuItem = new QAction(uiText("コントラストを合格させる(&K)"), this);
    makeContrastPassMainMenuItem->setObjectName(QStringLiteral("makeContrastPassMainMenuItem"));
    makeContrastPassMainMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));

    auto makePass = [this] { pigmix::guarded([this] { makeContrastPassClick(); }); };
    connect(contrastBar, &pigmix::ContrastBar::makePassRequested, this, makePass);
    connect(makeContrastPassMainMenuItem, &QAction::triggered, this, makePass);
    connect(&session_, &pigmix::Session::contrastSettingsChanged, this,
            [this] { showContrastSettings(); });
    // The signal only tells of later changes, so the starting state is applied here.
    showContrastSettings();
}

void TMainGUIForm::showContrastSettings() {
    // Off, the window is the one without the bar: no bar, no menu item, the designed size.
    const bool shown = session_.settings().additions.contrast.showContrast;
    statusBar()->setVisible(shown);
    const bool inMenu = EditMainMenu->actions().contains(makeContrastPassMainMenuItem);
    if (shown && !inMenu) {
        EditMainMenu->addAction(contrastMenuSeparator);
        EditMainMenu->addAction(makeContrastPassMainMenuItem);
    } else if (!shown && inMenu) {
        EditMainMenu->removeAction(contrastMenuSeparator);
        EditMainMenu->removeAction(makeContrastPassMainMenuItem);
    }
    // The list's contrast commands, 合格のみ表示 and 並べ替え, likewise.
    const bool inPopup = listViewPopupMenu->actions().contains(passingOnlyPopupItem);
    if (shown && !inPopup) {
        listViewPopupMenu->addAction(contrastPopupSeparator);
        listViewPopupMenu->addAction(passingOnlyPopupItem);
        listViewPopupMenu->addMenu(tempSortMenu);
    } else if (!shown && inPopup) {
        showPassingOnly(false);
        listViewPopupMenu->removeAction(contrastPopupSeparator);
        listViewPopupMenu->removeAction(passingOnlyPopupItem);
        listViewPopupMenu->removeAction(tempSortMenu->menuAction());
    }
    fitFrame();
    // The colour window docks against the bottom edge, which moved.
    dockWorkingWindows();
}

void TMainGUIForm::fitFrame() {
    QStatusBar* status = statusBar();
    // isHidden, unlike isVisible, does not depend on the main window being on screen, so the
    // height is right during construction. With a centre of 300, a menu of 22 and a bar of 24, the
    // window is 346 high, or 322 without the bar.
    const int barHeight = status && !status->isHidden() ? status->sizeHint().height() : 0;
    setFixedSize(centralWidget()->width(),
                 centralWidget()->height() + menuBar()->sizeHint().height() + barHeight);
}

void TMainGUIForm::makeContrastPassClick() {
    pigmix::PairDraws(session_).makePass(pigmix::heldHalfOfItem(fixationItemIndex()), this);
}
