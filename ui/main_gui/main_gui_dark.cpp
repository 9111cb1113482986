// 暗い配色: the dark-scheme counterpart of the pair, from the 編集 menu and the panel's pop-up.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/services/ui_text.h"
#include "ui/session/dark_scheme.h"

void TMainGUIForm::buildDarkScheme() {
    darkSchemeMainMenuItem = new QAction(pigmix::uiText("暗い配色(&N)"), this);
    darkSchemeMainMenuItem->setObjectName(QStringLiteral("darkSchemeMainMenuItem"));
    darkSchemeMainMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    darkSchemeMainMenuItem->setToolTip(
        pigmix::uiText("明るさを逆にした組にします。コントラスト比は、生成の比か、今の組が満たす "
                       "7、4.5、3 を保ちます"));
    EditMainMenu->addSeparator();
    EditMainMenu->addAction(darkSchemeMainMenuItem);
    panelPopupMenu->addSeparator();
    panelPopupMenu->addAction(darkSchemeMainMenuItem);
    connect(darkSchemeMainMenuItem, &QAction::triggered, this,
            [this] { pigmix::guarded([this] { darkSchemeClick(); }); });
}

void TMainGUIForm::darkSchemeClick() { pigmix::DarkScheme(session_).apply(this); }
