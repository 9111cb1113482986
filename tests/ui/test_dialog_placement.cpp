#include <gtest/gtest.h>

#include <QApplication>

#include "ui/about/about.h"
#include "ui/config/config.h"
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
        EXPECT_LE((dialog->frameGeometry().center() - middle).manhattanLength(), 2)
            << dialog->objectName().toStdString();
        dialog->hide();
    }
}

}  // namespace
