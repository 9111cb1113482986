#pragma once

#include <QMainWindow>
#include <QString>

#include "core/color.h"

class QAction;

// The main window: sample panel, generate buttons, temporary list, menus.
class TMainGUIForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainGUIForm(QWidget* parent = nullptr);
    ~TMainGUIForm() override;

    // Sample panel, repainted by the colour detail window's setBGColor / setFontColor.
    void setPanelBGColor(pigmix::ColorValue value);
    void setPanelFontColor(pigmix::ColorValue value);
    // The sample panel's caption (loadSettings sets it from panelString).
    void setPanelString(const QString& text);
    QString panelString() const;

    // Writes the sample panel's HTML snippet into the memo.
    void outputButtonClick();

    // Ten browser items from the settings dialog's five display names.
    void refreshBrowserMenus();

    void markTempListModified();
    void markTempListSaved();
};
