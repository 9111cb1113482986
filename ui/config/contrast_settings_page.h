#pragma once

#include <QWidget>

#include "export/added_settings.h"

class QCheckBox;
class QDoubleSpinBox;

namespace pigmix {

// The settings dialog's page of the contrast settings: the contrast bar and the lists' ratio
// column, the minimum ratio of the draws, and the contrast lines of the sample page.
class ContrastSettingsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ContrastSettingsPage(QWidget* parent = nullptr);

    AddedSettings::Contrast values() const;
    void setValues(const AddedSettings::Contrast& values);

  private:
    // What the page does not show (the contrast bar sets it) goes back as it came.
    AddedSettings::Contrast given_;
    QCheckBox* showContrastCheckBox_ = nullptr;
    QCheckBox* minRatioOnCheckBox_ = nullptr;
    QDoubleSpinBox* minRatioSpinBox_ = nullptr;
    QCheckBox* exportContrastCheckBox_ = nullptr;
};

}  // namespace pigmix
