#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "export/app_settings.h"
#include "ui/services/prompts.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pigmix {
class LanguageChoice;
class ContrastSettingsPage;
class Session;
}

// The settings dialog. Its controls hold the settings being edited; however it closes, it
// commits them to the session, and its OK applies them (the main window then refreshes the
// browser menus and the favourites tool bar). It is given the settings once, at start-up, and
// keeps its controls between openings.
class TconfigForm : public QDialog {
    Q_OBJECT
  public:
    TconfigForm(pigmix::Session& session, QWidget* parent = nullptr);
    ~TconfigForm() override;

    // The controls' states as file values, and back.
    pigmix::AppSettings settings() const;
    void setSettings(const pigmix::AppSettings& values);

    // Selected item of autoSaveTempDataRadioGroup: 0 ask, 1 save time-stamped, 2 drop, -1 none.
    int autoSaveTempDataItemIndex() const;
    // Values outside -1 … 2 are clamped.
    void setAutoSaveTempDataItemIndex(int index);

    // Shows the message and focuses the name edit (bringing its page forward) when exactly one
    // of the two texts is empty.
    bool checkBrowserEntry(QLineEdit* nameEdit, QLineEdit* pathEdit);
    // Lets the user pick a program file for `edit`; a cancel changes nothing.
    void selectBrowserPath(QLineEdit* edit);

    void OKButtonClick();
    void CancelButtonClick();
    void setBrowserPath1BitBtnClick() { selectBrowserPath(browserPathEdits[0]); }
    void setBrowserPath2BitBtnClick() { selectBrowserPath(browserPathEdits[1]); }
    void setBrowserPath3BitBtnClick() { selectBrowserPath(browserPathEdits[2]); }
    void setBrowserPath4BitBtnClick() { selectBrowserPath(browserPathEdits[3]); }
    void setBrowserPath5BitBtnClick() { selectBrowserPath(browserPathEdits[4]); }

    // Runs however the dialog closes (OK, Cancel, Esc, the close box).
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    pigmix::Session& session_;

    QTabWidget* configPageControl = nullptr;
    QWidget* wholeTabSheet = nullptr;
    QWidget* browserTabSheet = nullptr;
    pigmix::ContrastSettingsPage* contrastTabSheet = nullptr;

    QCheckBox* showFavFormFromInitCheckBox = nullptr;
    QCheckBox* showColFormFromInitCheckBox = nullptr;
    QCheckBox* autoSaveOnExitCheckBox = nullptr;
    QCheckBox* showFavFormAddItemCheckBox = nullptr;
    QCheckBox* showFavToolbarAddItemCheckBox = nullptr;
    QCheckBox* showFavToolbarWidhFlatAddItemCheckBox = nullptr;
    QGroupBox* autoSaveTempDataRadioGroup = nullptr;
    QButtonGroup* autoSaveTempDataButtons = nullptr;  // ids 0 … 2

    QLabel* baseSelectorNameLabel = nullptr;
    QLineEdit* baseSelectorNameEdit = nullptr;
    QLabel* generatingCSSNameLabel = nullptr;
    QLineEdit* generatingCSSNameEdit = nullptr;
    QLabel* generatingHTMLNameLabel = nullptr;
    QLineEdit* generatingHTMLNameEdit = nullptr;
    QLabel* panelsStringLabel = nullptr;
    QLineEdit* panelsStringEdit = nullptr;
    pigmix::LanguageChoice* languageChoice = nullptr;

    QFrame* browserPanel = nullptr;
    // Rows 1 … 5 at indexes 0 … 4: showBrowserName1Edit …, browserPath1Edit …,
    // setBrowserPath1BitBtn ….
    std::array<QLineEdit*, 5> showBrowserNameEdits{};
    std::array<QLineEdit*, 5> browserPathEdits{};
    std::array<QPushButton*, 5> setBrowserPathBitBtns{};

    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The program-file dialog of the browser rows.
    pigmix::FileDialogRequest OpenDialog1;

    // Every control state of both pages plus the showing page, as shown.
    struct ControlStates {
        std::array<bool, 6> checks{};
        int radioItem = -1;
        std::array<QString, 14> texts;
        pigmix::InterfaceLanguage language = pigmix::InterfaceLanguage::Japanese;
        int page = 0;
        pigmix::AddedSettings::Contrast contrast;
    };

    void buildWholePage();
    void buildBrowserPage();
    void setTabOrders();
    QLineEdit* makeEdit(QWidget* parent, const char* name, int x, int y, int width);

    void FormShow();
    // The panel text chosen on the panel becomes this edit's text.
    void showPanelString(const QString& text);
    ControlStates captureStates() const;
    void applyStates(const ControlStates& states);
    std::array<QCheckBox*, 6> checkBoxes() const;
    std::array<QLineEdit*, 14> textEdits() const;

    std::optional<ControlStates> snapshot_;
    // Bytes each edit was last given from the file with the text they were shown as, so an
    // untouched value is written back byte for byte even if it does not decode cleanly.
    std::map<const QLineEdit*, std::pair<QString, std::string>> fileTexts_;
    // The settings added beyond the described ones, kept whole until they get controls here.
    pigmix::AddedSettings additions_;
};
