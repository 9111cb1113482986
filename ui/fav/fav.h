#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "lists/fav_file.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeView;

namespace pigmix {
class FavListModel;
}

// The favourites window and its list, kept in fav.csv in the program folder.
class TfavForm : public QWidget {
    Q_OBJECT
  public:
    explicit TfavForm(QWidget* parent = nullptr);
    ~TfavForm() override;

    // ---- The list and its file ----------------------------------------------------------------

    // The program folder, its separator, then "fav.csv"; never taken from the user.
    static QString favFilePath();

    pigmix::FavListModel* favList() const { return favList_; }
    // Number of favourites: the rows of colorsListView.
    int favItemCount() const;
    bool isFavListModified() const { return modified_; }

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
    // Row of the selected favourite, or -1.
    int selectedFavIndex() const;
    // Selects one row (or none for -1), which puts it on the sample panel.
    void selectFavItem(int row);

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
    QTreeView* colorsListView = nullptr;

    QMenu* favPopupMenu = nullptr;
    QAction* countItemFavPopupMenuItem = nullptr;
    QAction* renameFavPopupMenuItem = nullptr;
    QAction* deleteFavPopupItems = nullptr;
    QAction* saveFavPopupItem = nullptr;
    QAction* reloadFavMenuItem = nullptr;
    QAction* showToolbarMenuItem = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolBar();
    void buildListView();
    void buildPopupMenu();
    void connectCommands();
    void FormCreate();
    void FormShow();
    // Rename, delete and the two moves follow the selection and where it stands.
    void refreshSelectionCommands();
    void moveSelectedFav(int step);
    // The file's favourites; false, with nothing read, when there is no file. Reports a file that
    // a NUL cut short and remembers it in cutFavFile_.
    bool loadFavFile(std::vector<pigmix::FavItem>& items);
    void replaceFavItems(std::vector<pigmix::FavItem> items);

    pigmix::FavListModel* favList_ = nullptr;
    bool modified_ = false;
    // fav.csv existed at start-up but could not be read, and has not been read or written since.
    bool unreadFavFile_ = false;
    // fav.csv was cut short by a NUL when last read, and has not been written since.
    bool cutFavFile_ = false;
};
