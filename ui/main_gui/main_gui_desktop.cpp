// The desktop's ways in: list files dropped on the temporary list, entries dragged out of it,
// "最近使ったファイル", and the main window brought forward by a second start.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "ui/controls/color_list_view.h"
#include "ui/controls/list_drag_drop.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/services/recent_files.h"
#include "ui/services/ui_text.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

using pigmix::guarded;

void TMainGUIForm::setupDesktopHooks() {
    pigmix::enableEntryDragAndFileDrop(colorsListView);
    // Appended once the drop is over: its reports must not hold up the file manager's drag.
    connect(
        &session_.tempList(), &pigmix::TempListModel::filesDropped, this,
        [this](const QStringList& files) { appendFiles(files); }, Qt::QueuedConnection);

    // Below "追加で開く(&A)", before the save items.
    recentFilesMainMenu = new QMenu(pigmix::uiText("最近使ったファイル(&R)"), FileMainMenu);
    recentFilesMainMenu->setObjectName(QStringLiteral("recentFilesMainMenu"));
    recentFilesMainMenu->menuAction()->setObjectName(QStringLiteral("recentFilesMainMenu"));
    const QList<QAction*> items = FileMainMenu->actions();
    const qsizetype append = items.indexOf(appendFileMainMenuItem);
    QAction* before = append >= 0 && append + 1 < items.size() ? items[append + 1] : nullptr;
    FileMainMenu->insertMenu(before, recentFilesMainMenu);
    connect(FileMainMenu, &QMenu::aboutToShow, this, [this] { refreshRecentFilesMenu(); });
    refreshRecentFilesMenu();
}

void TMainGUIForm::refreshRecentFilesMenu() {
    recentFilesMainMenu->clear();
    const QStringList& files = session_.recentFiles().entries();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // "&1" … "&9", then "1&0"; an "&" of the path is shown as itself.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString shown = files[i];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = recentFilesMainMenu->addAction(number + QLatin1Char(' ') + shown);
        item->setData(files[i]);
        const QString path = files[i];
        connect(item, &QAction::triggered, this,
                [this, path] { guarded([&] { openRecentFile(path); }); });
    }
    recentFilesMainMenu->menuAction()->setEnabled(!files.isEmpty());
}

void TMainGUIForm::comeForward() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
