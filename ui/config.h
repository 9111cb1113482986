#pragma once

#include <QDialog>

#include "export/app_settings.h"

// The settings dialog. Its controls are the settings while the program runs.
class TconfigForm : public QDialog {
    Q_OBJECT
public:
    explicit TconfigForm(QWidget* parent = nullptr);
    ~TconfigForm() override;

    // The controls' states as file values, and back.
    pigmix::AppSettings settings() const;
    void setSettings(const pigmix::AppSettings& values);

    // Reads the settings file into the controls, sets the panel text and the browser menus.
    void loadSettings();
    // Writes the controls into the settings file.
    void saveSettings();
};
