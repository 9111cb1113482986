#pragma once

#include <QWidget>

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
};
