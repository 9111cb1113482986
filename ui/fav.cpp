#include "ui/fav.h"

TfavForm::TfavForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("favForm"));
    setWindowTitle(QStringLiteral("お気に入り"));
}

TfavForm::~TfavForm() = default;

void TfavForm::readFavFile() {}
void TfavForm::writeFavFile() {}
void TfavForm::markFavListModified() {}
void TfavForm::markFavListSaved() {}
