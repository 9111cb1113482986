#pragma once

#include <QWidget>

#include "export/added_settings.h"

class QComboBox;
class QLabel;

namespace pigmix {

// The settings dialog's "言語 / Language" choice: 日本語 or English, read at the next start
// (the windows take their texts when they are built), which its note says.
class LanguageChoice : public QWidget {
    Q_OBJECT
  public:
    explicit LanguageChoice(QWidget* parent = nullptr);

    InterfaceLanguage language() const;
    void setLanguage(InterfaceLanguage language);

  private:
    QLabel* languageLabel = nullptr;
    QComboBox* languageComboBox = nullptr;
    QLabel* languageNoteLabel = nullptr;
};

}  // namespace pigmix
