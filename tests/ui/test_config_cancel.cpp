// The settings dialog's Cancel restores every one of its values as they stood at the opening.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "ui/config/config.h"
#include "window_set_fixture.h"

namespace {

using ConfigCancel = WindowSetFixture;

// Every value a user can change in the dialog: check boxes, edits and the exit choice.
QStringList dialogValues(const TconfigForm& dialog) {
    QStringList values;
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
        values << box->objectName() + QStringLiteral("=") + (box->isChecked() ? "1" : "0");
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        values << edit->objectName() + QStringLiteral("=") + edit->text();
    values << QStringLiteral("exit=%1").arg(dialog.autoSaveTempDataItemIndex());
    return values;
}

TEST_F(ConfigCancel, CancelRestoresAllTwentyOneValues) {
    TconfigForm& dialog = *configForm();
    dialog.show();
    QApplication::processEvents();
    const QStringList opening = dialogValues(dialog);

    const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(boxes.size(), 6);
    ASSERT_EQ(edits.size(), 14);
    for (QCheckBox* box : boxes) box->setChecked(!box->isChecked());
    int n = 0;
    for (QLineEdit* edit : edits) edit->setText(QStringLiteral("edited%1").arg(++n));
    child<QButtonGroup>(&dialog, "autoSaveTempDataButtons")
        ->button(dialog.autoSaveTempDataItemIndex() == 0 ? 1 : 0)
        ->setChecked(true);
    const QStringList edited = dialogValues(dialog);
    int changed = 0;
    for (qsizetype i = 0; i < opening.size(); ++i) changed += opening[i] != edited[i];
    ASSERT_EQ(changed, 21);

    child<QPushButton>(&dialog, "CancelButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialogValues(dialog), opening);
}

}  // namespace
