/*
 * Moves the main window and checks that dialogs opened afterwards are centred on it. Both tests
 * take the windows from the shared fixture, move the main window, let the event loop deliver the
 * move, then open a dialog and compare frame centres. The settings and about dialogs are shown
 * directly, while help is reached through its menu action and closed by a key press.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextBrowser>

#include "ui/about/about.h"
#include "ui/config/config.h"
#include "ui/main_gui/help_window.h"
#include "ui/main_gui/main_gui.h"
#include "window_set_fixture.h"

namespace {

using DialogPlacement = WindowSetFixture;

// Wherever the main window has been moved, a dialog opens over its middle.
TEST_F(DialogPlacement, DialogsOpenOverTheMiddleOfTheMainWindow) {
    TMainGUIForm* main = mainForm();
    main->move(310, 170);
    QApplication::processEvents();
    const QPoint middle = main->frameGeometry().center();

    for (QDialog* dialog :
         {static_cast<QDialog*>(configForm()), static_cast<QDialog*>(aboutForm())}) {
        dialog->show();
        QApplication::processEvents();
        // Manhattan length adds the x and y differences, so an offset of (1, 1) passes and (2, 1)
        // fails.
        EXPECT_LE((dialog->frameGeometry().center() - middle).manhattanLength(), 2)
            << dialog->objectName().toStdString();
        dialog->hide();
    }
}

// The help window too, each time it opens, and Esc closes it.
TEST_F(DialogPlacement, HelpOpensOverTheMainWindowEachTimeAndEscClosesIt) {
    TMainGUIForm* main = mainForm();
    for (const QPoint at : {QPoint(310, 170), QPoint(120, 260)}) {
        main->move(at);
        QApplication::processEvents();
        child<QAction>(main, "helpMainMenuItem")->trigger();
        QApplication::processEvents();
        auto* help = main->findChild<pigmix::HelpWindow*>(QStringLiteral("helpWindow"));
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isVisible());
        EXPECT_LE(
            (help->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 2)
            << at.x();
        QApplication::setActiveWindow(help);
        // The key goes to the text browser inside the help window, so Esc has to work while a
        // child has the focus.
        QTest::keyClick(child<QTextBrowser>(help, "helpBrowser"), Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());
    }
}

}  // namespace
