#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

#include "core/color.h"
#include "ui/services/prompts.h"

class QAbstractItemView;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TAppHint;
class TSpinEditEx;
class TaboutForm;
class TcolorForm;
class TconfigForm;
class TfavForm;

namespace pigmix {
class ColorListView;
class ContrastBar;
class PassingListModel;
class Session;
class TempListModel;
class VisionBadge;
class VisionMenu;
}  // namespace pigmix

// The main window: sample panel, generate buttons, temporary list, menus. It alone holds the
// other four windows: it shows, hides and docks the two working windows, opens the two
// dialogs and applies the settings dialog's result.
class TMainGUIForm : public QMainWindow {
    Q_OBJECT
  public:
    TMainGUIForm(pigmix::Session& session, QWidget* parent = nullptr);
    ~TMainGUIForm() override;

    // ---- Start-up (WindowSet::start) ----------------------------------------------------------

    // The start settings, once the settings file has been read: the settings dialog's controls,
    // panel text, browser menus, the favourites tool bar, and the working windows shown at
    // start-up.
    void applyStartSettings();

    // The settings and about dialogs and the colour window, built when first wanted: none of
    // them shows at start-up unless the settings say so.
    TconfigForm* ensureConfigForm();
    TaboutForm* ensureAboutForm();
    TcolorForm* ensureColorForm();

    // ---- Sample panel -------------------------------------------------------------------------

    // The pair the panel shows: what registering and the snippet take.
    pigmix::ColorValue panelBGColor() const;
    pigmix::ColorValue panelFontColor() const;
    // The sample panel's caption.
    void setPanelString(const QString& text);
    QString panelString() const;

    // ---- Temporary list -----------------------------------------------------------------------

    pigmix::TempListModel* tempList() const;
    bool isTempListModified() const;
    void markTempListModified();
    void markTempListSaved();

    // Row of the selected entry, or -1.
    int selectedTempIndex() const;
    // Selects one entry (or none for -1), which puts it on the panel.
    void selectTempItem(int row);
    // 合格のみ表示 is on.
    bool isShowingPassingOnly() const { return passingTempList_ != nullptr; }
    // Fixation choice of the batch: 0 background, 1 text colour, 2 neither.
    int fixationItemIndex() const;
    void setFixationItemIndex(int index);

    // ---- Frame, windows, closing --------------------------------------------------------------

    // Where the favourites window (against the right edge) and the colour detail window
    // (against the bottom edge) belong, from the main window's outer frame.
    QPoint favFormDockPosition() const;
    QPoint colorFormDockPosition() const;
    // Moves both working windows there, shown or not.
    void dockWorkingWindows();

    // First step of closing; clears canClose to refuse.
    void FormCloseQuery(bool& canClose);
    // After the close query: fav.csv (when saved at exit), then the settings, then the end.
    // Returns false, with nothing ended and the settings not written, when fav.csv could not be
    // written.
    bool FormClose();

    // ---- Files from the desktop (main_gui_files.cpp) ------------------------------------------

    // The list files of the command line and of a second start: opened as "開く(&O)" opens
    // while the list is empty (so the caption names the file), appended as "追加で開く(&A)"
    // appends after that; fav.csv is refused and each file that cannot be read is reported,
    // one after the other.
    void openFiles(const QStringList& files);
    // A second start asked for the main window: shown, raised and activated.
    void comeForward();
    // The open and save dialogs of the list files (the open one is shared with the HTML
    // export); they start in the folder of the list's file, else where they were used last
    // (the program folder at first), with the last file chosen.
    const pigmix::FileDialogRequest& openDialog() const { return OpenDialog; }
    const pigmix::FileDialogRequest& saveDialog() const { return SaveDialog; }

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // ---- Command handlers: sample panel --------------------------------------------------------

    void generateBothButtonClick();
    void generateBGColorButtonClick();
    void generateColorButtonClick();
    void changeStringPopupItemClick();
    void changeFontPopupItemClick();
    // Writes the sample panel's HTML snippet into the memo.
    void outputButtonClick();
    void copyText2ClipboardMainMenuItemClick();
    // Replaces the free half (the text colour, or the background while the text colour is held)
    // with the nearest colour inside its limits that reaches the minimum ratio (4.5 when none
    // is set); the colour window follows (main_gui_contrast.cpp).
    void makeContrastPassClick();
    // 暗い配色: the pair becomes its dark counterpart (main_gui_dark.cpp).
    void darkSchemeClick();

    // ---- Command handlers: temporary list -----------------------------------------------------

    void registToTempButtonClick();
    void specifiedNumGenerateButtonClick();
    void amendmentToTempButtonClick();
    void colorsListViewChange();
    void colorsListViewSelectItem();
    void colorsListViewDblClick();
    void listViewPopupMenuPopup();
    void ErasePopupItemClick() { eraseSelectedTempItem(); }
    void eraseTmpSelectedItemMainMenuItemClick() { eraseSelectedTempItem(); }
    void clearPopupItemClick() { clearTempList(); }
    void clearTmpListMainMenuItemClick() { clearTempList(); }
    void eraseSelectedTempItem();
    void clearTempList();
    // 合格のみ表示: the list view shows only the entries that pass; rows above stay the list's.
    void passingOnlyPopupItemClick();

    // ---- Command handlers: frame, windows, menus ----------------------------------------------

    void FormShow();
    void showHideFavFormButtonClick() { toggleFavForm(); }
    void showFavFormMainMenuItemClick() { toggleFavForm(); }
    void showHideColFormButtonClick() { toggleColorForm(); }
    void showColFormMainMenuItemClick() { toggleColorForm(); }
    void setFoucsMainFormClick();
    void stayOnTopMainMenuItemClick();
    void ExitMainMenuItemClick();
    void configMainMenuItemClick();
    void aboutMainMenuItemClick();
    void FileMainMenuClick();
    void EditMainMenuClick();
    void otherMainMenuClick();
    // "ヘルプ(&H)": the help window (help_window.cpp).
    void helpMainMenuItemClick();

    // Ten browser items from the committed settings' five display names.
    void refreshBrowserMenus();
    // Enabled exactly with a name; an empty name gives back "登録N(&N)", N ending the item's name.
    static void setBrowserMenuItem(QAction* item, const QString& displayName);

    // ---- Command handlers: list files (main_gui_files.cpp) ------------------------------------

    void OpenMainMenuItemClick();
    void appendFileMainMenuItemClick();
    void SaveMainMenuItemClick();
    void overwriteMainMenuItemClick();
    // Files dropped on the temporary list: each appended, with the same refusals as openFiles.
    void appendFiles(const QStringList& files);
    // An entry of "最近使ったファイル": a file that is gone is reported and leaves the menu;
    // any other is opened as "開く(&O)" opens (the unsaved list asked about first).
    void openRecentFile(const QString& path);

    // ---- Command handlers: favourites (main_gui_fav.cpp) --------------------------------------

    void registToFavButtonClick();
    void AddFavPopupItemClick();
    void amendmentToFavButtonClick();
    void addTempItemToFav(const pigmix::ColorPair& entry);
    // "お気に入りを保存(&F)": writes fav.csv at once.
    void favSaveMainMenuItemClick();

    // ---- Command handlers: exports and browsers (main_gui_export.cpp) -------------------------

    void generateTempCSSHTMLMainMenuItemClick();
    void generateTempCSSMainMenuItemClick();
    void generateTempHTMLMainMenuItemClick();
    void generateFavCSSHTMLMainMenuItemClick();
    void generateFavCSSMainMenuItemClick();
    void generateFavHTMLMainMenuItemClick();
    void tempOpenBrowser1Click();
    void tempOpenBrowser2Click();
    void tempOpenBrowser3Click();
    void tempOpenBrowser4Click();
    void tempOpenBrowser5Click();
    void favOpenBrowser1Click();
    void favOpenBrowser2Click();
    void favOpenBrowser3Click();
    void favOpenBrowser4Click();
    void favOpenBrowser5Click();

    // ---- Building and helpers -----------------------------------------------------------------

    void buildControls();
    // The unsaved list's question before a file replaces it; false when the user keeps it.
    bool mayDiscardTempList();
    // "開く(&O)" and "追加で開く(&A)" once the file is chosen.
    void openListFile(const QString& path);
    void appendListFile(const QString& path);
    // A file handed over by the desktop: taken when it holds colours, or when the user says so.
    bool mayTakeHandedFile(const QString& path);
    // Drag and drop on the temporary list and "最近使ったファイル" (main_gui_desktop.cpp).
    void setupDesktopHooks();
    // "最近使ったファイル": its items, rebuilt each time the menu opens.
    void refreshRecentFilesMenu();
    void buildMenus();
    void buildPopupMenus();
    void buildWindows();
    void connectCommands();
    void connectSession();
    void connectHistory();
    void setupTempListView();
    void connectTempListView();
    // The list view's selection signals, again after its model changed.
    void connectTempSelection();
    void showPassingOnly(bool on);
    // The view's index of a list row; a row not shown gives the next one shown (or the last).
    QModelIndex tempViewIndex(int row) const;
    void toggleFavForm();
    void toggleColorForm();
    void refreshTitle();
    // Paint the panel with the colour as the vision simulation shows it.
    void showPanelBGColor(pigmix::ColorValue value);
    void showPanelFontColor(pigmix::ColorValue value);
    // The contrast bar and its menu item, and the frame's size with or without the bar.
    void buildContrast();
    // 暗い配色 in the 編集 menu and on the panel's pop-up.
    void buildDarkScheme();
    void showContrastSettings();
    void fitFrame();

    pigmix::Session& session_;
    bool shownOnce_ = false;

    // ---- The other windows --------------------------------------------------------------------

    TconfigForm* configForm = nullptr;
    TfavForm* favForm = nullptr;
    TcolorForm* colorForm = nullptr;
    TaboutForm* aboutForm = nullptr;

    // ---- Controls -----------------------------------------------------------------------------

    // The program's one balloon-hint component: its look applies to the hints of every window.
    TAppHint* AppHint = nullptr;

    pigmix::ColorListView* colorsListView = nullptr;
    QWidget* mainPanel = nullptr;
    QLabel* coloredPanel = nullptr;
    QPushButton* generateBothButton = nullptr;
    QPushButton* generateBGColorButton = nullptr;
    QPushButton* generateColorButton = nullptr;
    TSpinEditEx* setGenerateNumSpinEditEx = nullptr;
    QLabel* koLabel = nullptr;
    QPushButton* specifiedNumGenerateButton = nullptr;
    QPushButton* registToTempButton = nullptr;
    QPushButton* amendmentToTempButton = nullptr;
    QGroupBox* fixationRadioGroup = nullptr;
    QButtonGroup* fixationButtons = nullptr;  // ids 0 … 2
    QPushButton* registToFavButton = nullptr;
    QPushButton* amendmentToFavButton = nullptr;
    QPushButton* outputButton = nullptr;
    QPushButton* showHideFavFormButton = nullptr;
    QPushButton* showHideColFormButton = nullptr;
    QPlainTextEdit* aPieceHTMLMemo = nullptr;
    pigmix::ContrastBar* contrastBar = nullptr;

    QMenu* FileMainMenu = nullptr;
    QAction* OpenMainMenuItem = nullptr;
    QAction* appendFileMainMenuItem = nullptr;
    QMenu* recentFilesMainMenu = nullptr;
    QAction* SaveMainMenuItem = nullptr;
    QAction* overwriteMainMenuItem = nullptr;
    QAction* favSaveMainMenuItem = nullptr;
    QAction* ExitMainMenuItem = nullptr;
    QMenu* EditMainMenu = nullptr;
    QAction* undoMainMenuItem = nullptr;
    QAction* redoMainMenuItem = nullptr;
    QAction* eraseTmpSelectedItemMainMenuItem = nullptr;
    QAction* clearTmpListMainMenuItem = nullptr;
    QAction* copyText2ClipboardMainMenuItem = nullptr;
    QAction* setFoucsMainForm = nullptr;
    QAction* showFavFormMainMenuItem = nullptr;
    QAction* showColFormMainMenuItem = nullptr;
    QAction* contrastMenuSeparator = nullptr;
    QAction* makeContrastPassMainMenuItem = nullptr;
    QAction* darkSchemeMainMenuItem = nullptr;
    QMenu* otherMainMenu = nullptr;
    QMenu* tempMainMenuItem = nullptr;
    QAction* generateTempCSSHTMLMainMenuItem = nullptr;
    QAction* generateTempCSSMainMenuItem = nullptr;
    QAction* generateTempHTMLMainMenuItem = nullptr;
    QMenu* openTempBrowser = nullptr;
    std::array<QAction*, 5> tempOpenBrowser{};  // tempOpenBrowser1 … tempOpenBrowser5
    QMenu* favMainMenuItem = nullptr;
    QAction* generateFavCSSHTMLMainMenuItem = nullptr;
    QAction* generateFavCSSMainMenuItem = nullptr;
    QAction* generateFavHTMLMainMenuItem = nullptr;
    QMenu* openFav = nullptr;
    std::array<QAction*, 5> favOpenBrowser{};  // favOpenBrowser1 … favOpenBrowser5
    QAction* stayOnTopMainMenuItem = nullptr;
    QAction* configMainMenuItem = nullptr;
    QMenu* HelpMainMenu = nullptr;
    QAction* helpMainMenuItem = nullptr;
    QAction* aboutMainMenuItem = nullptr;

    QMenu* listViewPopupMenu = nullptr;
    QAction* countPopupItem = nullptr;
    QAction* AddFavPopupItem = nullptr;
    QAction* ErasePopupItem = nullptr;
    QAction* clearPopupItem = nullptr;
    QAction* contrastPopupSeparator = nullptr;
    QAction* passingOnlyPopupItem = nullptr;
    QMenu* tempSortMenu = nullptr;
    pigmix::PassingListModel* passingTempList_ = nullptr;

    QMenu* panelPopupMenu = nullptr;
    QAction* changeStringPopupItem = nullptr;
    QAction* changeFontPopupItem = nullptr;
    // "見え方": in the 編集 menu and on the panel's pop-up; the badge marks the panel meanwhile.
    pigmix::VisionMenu* visionMenu = nullptr;
    pigmix::VisionBadge* visionBadge = nullptr;

    pigmix::FileDialogRequest OpenDialog;
    pigmix::FileDialogRequest SaveDialog;
    // The font dialog starts from its own last choice, not from the panel's font.
    QFont FontDialogFont;
};
