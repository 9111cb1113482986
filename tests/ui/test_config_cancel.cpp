// The settings dialog's Cancel restores every one of its values as they stood at the opening.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "ui/config/config.h"
#include "window_set_fixture.h"

namespace {

using ConfigCancel = WindowSetFixture;

// The controls of the described pages (the added settings have pages of their own).
template <class T>
QList<T*> describedControls(const TconfigForm& dialog) {
    // The order is that of findChildren, so two calls on an unchanged dialog list the same
    // controls in the same sequence. The comparisons by index further down depend on this.
    QList<T*> out;
    for (T* control : dialog.findChildren<T*>()) {
        // A control is left out when it sits at any depth below one of the named pages. A page
        // name without a widget is skipped and filters nothing.
        bool added = false;
        for (const char* page : {"contrastTabSheet"})
            if (const QWidget* p = dialog.findChild<QWidget*>(QLatin1String(page)))
                added = added || p->isAncestorOf(control);
        if (!added) out << control;
    }
    return out;
}

// Every value a user can change in the dialog: check boxes, edits and the exit choice.
QStringList dialogValues(const TconfigForm& dialog) {
    // Each entry reads "name=value", so a failed comparison shows which control differs.
    QStringList values;
    for (const QCheckBox* box : describedControls<QCheckBox>(dialog))
        values << box->objectName() + QStringLiteral("=") + (box->isChecked() ? "1" : "0");
    for (const QLineEdit* edit : describedControls<QLineEdit>(dialog))
        values << edit->objectName() + QStringLiteral("=") + edit->text();
    values << QStringLiteral("exit=%1").arg(dialog.autoSaveTempDataItemIndex());
    return values;
}

// The 21 values are 6 check boxes, 14 edits and 1 exit choice.
TEST_F(ConfigCancel, CancelRestoresAllTwentyOneValues) {
    TconfigForm& dialog = *configForm();
    dialog.show();
    QApplication::processEvents();
    const QStringList opening = dialogValues(dialog);

    const QList<QCheckBox*> boxes = describedControls<QCheckBox>(dialog);
    const QList<QLineEdit*> edits = describedControls<QLineEdit>(dialog);
    ASSERT_EQ(boxes.size(), 6);
    ASSERT_EQ(edits.size(), 14);
    // Toggling each box guarantees a change whatever it held at the opening.
    for (QCheckBox* box : boxes) box->setChecked(!box->isChecked());
    int n = 0;
    for (QLineEdit* edit : edits) edit->setText(QStringLiteral("edited%1").arg(++n));
    // Checks a button other than the current one: index 0 moves to button 1, any other index to
    // button 0.
    child<QButtonGroup>(&dialog, "autoSaveTempDataButtons")
        ->button(dialog.autoSaveTempDataItemIndex() == 0 ? 1 : 0)
        ->setChecked(true);
    const QStringList edited = dialogValues(dialog);
    // Proves that each edit took hold. A control that ignored its edit would otherwise look
    // restored after Cancel.
    int changed = 0;
    for (qsizetype i = 0; i < opening.size(); ++i) changed += opening[i] != edited[i];
    ASSERT_EQ(changed, 21);

    child<QPushButton>(&dialog, "CancelButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    // Reads the widgets of the hidden dialog, not the settings behind them.
    EXPECT_EQ(dialogValues(dialog), opening);
}

// Compares with a default-constructed Contrast, so the test relies on the fixture opening with the
// default contrast settings. Both the dialog's own copy and the session's must still equal it
// after Cancel.
TEST_F(ConfigCancel, CancelRestoresTheContrastSettings) {
    TconfigForm& dialog = *configForm();
    dialog.show();
    QApplication::processEvents();
    child<QCheckBox>(&dialog, "showContrastCheckBox")->setChecked(false);
    child<QCheckBox>(&dialog, "minRatioOnCheckBox")->setChecked(true);
    child<QDoubleSpinBox>(&dialog, "minRatioValueSpinBox")->setValue(12.5);
    child<QCheckBox>(&dialog, "exportContrastCheckBox")->setChecked(true);
    child<QPushButton>(&dialog, "CancelButton")->click();
    EXPECT_EQ(dialog.settings().additions.contrast, pigmix::AddedSettings::Contrast{});
    EXPECT_EQ(session().settings().additions.contrast, pigmix::AddedSettings::Contrast{});
}

}  // namespace
