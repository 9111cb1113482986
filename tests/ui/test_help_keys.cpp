// Every key the program binds is on the help page, and no two commands answer one key where both
// can act.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTextDocument>
#include <vector>

#include "tests/ui/window_set_fixture.h"
#include "ui/main_gui/help_window.h"

namespace {

using HelpKeys = WindowSetFixture;

struct Binding {
    QKeySequence key;
    QAction* action;
    // Where the key acts: the whole program (null), a window, or a widget and its children.
    QWidget* scope;
    bool wholeWindow;
};

// The widget an action's key is bound to: the first widget it is added to that is not a menu,
// or for a menu item the window of the menu bar or widget that holds the menu.
QWidget* boundWidget(QAction* action) {
    for (QObject* object : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget) continue;
        while (auto* menu = qobject_cast<QMenu*>(widget)) widget = menu->parentWidget();
        if (widget) return widget;
    }
    return nullptr;
}

std::vector<Binding> bindings(TMainGUIForm* root) {
    // The windows built on first use hold keys of their own.
    root->ensureColorForm();
    root->ensureConfigForm();
    root->ensureAboutForm();
    std::vector<Binding> out;
    for (QAction* action : root->findChildren<QAction*>()) {
        QWidget* widget = boundWidget(action);
        if (action->shortcuts().isEmpty() || !widget) continue;
        const Qt::ShortcutContext context = action->shortcutContext();
        QWidget* scope = context == Qt::ApplicationShortcut ? nullptr
                         : context == Qt::WindowShortcut    ? widget->window()
                                                            : widget;
        for (const QKeySequence& key : action->shortcuts())
            out.push_back({key, action, scope, context == Qt::WindowShortcut});
    }
    return out;
}

bool overlap(const Binding& a, const Binding& b) {
    if (!a.scope || !b.scope) return true;
    if (a.scope->window() != b.scope->window()) return false;
    return a.wholeWindow || b.wholeWindow || a.scope == b.scope || a.scope->isAncestorOf(b.scope) ||
           b.scope->isAncestorOf(a.scope);
}

TEST_F(HelpKeys, EveryKeyIsOnTheHelpPage) {
    QTextDocument page;
    page.setHtml(pigmix::HelpWindow::helpText());
    const QString text = page.toPlainText();
    const std::vector<Binding> all = bindings(mainForm());
    ASSERT_GT(all.size(), 15u) << "the walk misses the program's keys";
    for (const Binding& binding : all) {
        const QString key = binding.key.toString(QKeySequence::PortableText);
        EXPECT_TRUE(text.contains(key))
            << key.toStdString() << " (" << binding.action->objectName().toStdString()
            << ") is not on the help page";
    }
}

TEST_F(HelpKeys, NoTwoCommandsAnswerOneKeyInOnePlace) {
    const std::vector<Binding> all = bindings(mainForm());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[i].key != all[j].key || all[i].action == all[j].action) continue;
            EXPECT_FALSE(overlap(all[i], all[j]))
                << all[i].key.toString().toStdString() << ": "
                << all[i].action->objectName().toStdString() << " and "
                << all[j].action->objectName().toStdString();
        }
}

}  // namespace
