#include "ui/fav.h"

#include <QTreeView>

#include "ui/config.h"
#include "ui/forms.h"
#include "ui/guard.h"
#include "ui/main_gui.h"

TfavForm::TfavForm(QWidget* parent)
    // Fixed single border and no system menu: the main window shows and hides this window.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("favForm"));
    setWindowTitle(QStringLiteral("お気に入り"));
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(255, 285);

    colorsListView = new QTreeView(this);
    colorsListView->setObjectName(QStringLiteral("colorsListView"));
    colorsListView->setGeometry(0, 29, 255, 285 - 29);

    FormCreate();
}

TfavForm::~TfavForm() = default;

void TfavForm::FormCreate() {
    // fav.csv first, then the settings (the moment the program reads its settings file); an
    // unreadable fav.csv is reported and the settings are still read.
    pigmix::guarded([this] { readFavFile(); });
    TconfigForm* config = pigmix::forms().configForm;
    if (!config) return;
    pigmix::guarded([config] { config->loadSettings(); });
    if (config->settings().showFavFormAppliRun) show();
}

void TfavForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfavForm::FormShow() {
    if (TMainGUIForm* main = pigmix::forms().mainGUIForm) move(main->favFormDockPosition());
}

int TfavForm::favItemCount() const {
    const QAbstractItemModel* model = colorsListView->model();
    return model ? model->rowCount() : 0;
}

void TfavForm::readFavFile() {}
void TfavForm::writeFavFile() {}
void TfavForm::markFavListModified() {}
void TfavForm::markFavListSaved() {}
