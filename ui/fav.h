#pragma once

#include <QWidget>

class QTreeView;

// The favourites window and its list (fav.csv).
class TfavForm : public QWidget {
    Q_OBJECT
  public:
    explicit TfavForm(QWidget* parent = nullptr);
    ~TfavForm() override;

    void readFavFile();
    void writeFavFile();
    void markFavListModified();
    void markFavListSaved();

    // Number of favourites: the rows of colorsListView.
    int favItemCount() const;

    QTreeView* colorsListView = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void FormShow();
};
