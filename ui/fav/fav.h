#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>
#include <array>

#include "lists/fav_file.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace pigmix {
class ColorListView;
class FavListModel;
class PassingListModel;
class Session;
}  // namespace pigmix

// The favourites window: the session's favourites (kept in fav.csv in the program folder) with
// their commands. Selecting a favourite puts it on the panel.
class TfavForm : public QWidget {
    Q_OBJECT
  public:
    TfavForm(pigmix::Session& session, QWidget* parent = nullptr);
    ~TfavForm() override;

    // ---- The list and its file (kept by the session) ------------------------------------------

    pigmix::FavListModel* favList() const;
    // Number of favourites: the rows of colorsListView.
    int favItemCount() const;
    bool isFavListModified() const;

    // Appends the file's favourites (nothing when there is no file), then marks the list saved.
    void readFavFile();
    // Writes every favourite to fav.csv, then marks the list saved.
    void writeFavFile();
    // The close sequence's save. While a fav.csv that could not be read at start-up, or that a
    // NUL cut short when it was read, has not been read or written since, it is not overwritten
    // without the user's word. A failed write says how to get out.
    void writeFavFileAtExit();
    // Asks, then empties the list and reads fav.csv again.
    void reloadFavFile();
    void markFavListModified();
    void markFavListSaved();

    // Appends a favourite as the last row.
    void appendFavItem(pigmix::FavItem item);
    // Row of the selected favourite in the list, or -1.
    int selectedFavIndex() const;
    // Selects one row of the list (or none for -1), which puts it on the sample panel; in
    // 合格のみ表示, the first one shown from that row on (the last one shown past them).
    void selectFavItem(int row);
    // 合格のみ表示: the view shows only the favourites that pass the contrast bar's minimum; the
    // list, its file and its numbering stay, and the commands act on the favourites shown.
    void showPassingOnly(bool on);
    bool isShowingPassingOnly() const { return passingFavList_ != nullptr; }

    // ---- Commands -----------------------------------------------------------------------------

    void saveToolButtonClick() { writeFavFile(); }
    void saveFavPopupItemClick() { writeFavFile(); }
    void reloadToolButtonClick() { reloadFavFile(); }
    void reloadFavMenuItemClick() { reloadFavFile(); }
    void renameToolButtonClick() { renameSelectedFav(); }
    void renameFavPopupMenuItemClick() { renameSelectedFav(); }
    void deleteToolButtonClick() { deleteSelectedFav(); }
    void deleteFavPopupItemsClick() { deleteSelectedFav(); }
    void upSelItemToolButtonClick();
    void downSelItemToolButtonClick();
    void closeFormToolButtonClick();
    void showToolbarMenuItemClick();
    void favPopupMenuPopup();
    void colorsListViewSelectItem();
    void colorsListViewDblClick();
    void renameSelectedFav();
    void deleteSelectedFav();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Favourites dragged out as colours; files dropped here refused (list_drag_drop.h).
    void setupDragAndDrop();
    void buildToolBar();
    void buildListView();
    void buildPopupMenu();
    void connectCommands();
    void connectSelection();
    void connectSession();
    // The view's index of list row `row`: invalid when it is not shown.
    QModelIndex shownIndex(int row) const;
    // The view's row of the selection, or -1.
    int selectedViewRow() const;
    // The caption and the save and reload commands follow the list's modified flag.
    void refreshFileCommands();
    // Rename, delete and the two moves follow the selection and where it stands.
    void refreshSelectionCommands();
    void moveSelectedFav(int step);
    // The committed settings' tool bar: shown or hidden, its buttons flat (raised only under
    // the pointer) or always raised.
    void applyToolBarLook();
    // 合格のみ表示 and 並べ替え in the pop-up menu while the contrast bar shows.
    void showContrastCommands();

    pigmix::Session& session_;

    // ---- Controls -----------------------------------------------------------------------------

    QToolBar* favToolBar = nullptr;
    // sep1ToolButton … sep6ToolButton: the 8-pixel gaps between the button groups.
    std::array<QWidget*, 6> sepToolButtons{};
    QToolButton* saveToolButton = nullptr;
    QToolButton* reloadToolButton = nullptr;
    QToolButton* renameToolButton = nullptr;
    QToolButton* deleteToolButton = nullptr;
    QToolButton* upSelItemToolButton = nullptr;
    QToolButton* downSelItemToolButton = nullptr;
    QToolButton* closeFormToolButton = nullptr;
    pigmix::ColorListView* colorsListView = nullptr;

    QMenu* favPopupMenu = nullptr;
    QAction* countItemFavPopupMenuItem = nullptr;
    QAction* renameFavPopupMenuItem = nullptr;
    QAction* deleteFavPopupItems = nullptr;
    QAction* saveFavPopupItem = nullptr;
    QAction* reloadFavMenuItem = nullptr;
    QAction* showToolbarMenuItem = nullptr;
    QAction* contrastSeparator = nullptr;
    QAction* passingOnlyFavPopupItem = nullptr;
    QMenu* sortMenu = nullptr;
    pigmix::PassingListModel* passingFavList_ = nullptr;
};
