// CSS and HTML exports of both lists, and the browser items that open the page.
#include <QFileInfo>
#include <QTreeView>
#include <filesystem>
#include <string>
#include <vector>

#include "export/app_settings.h"
#include "export/css_writer.h"
#include "export/date_text.h"
#include "export/list_export.h"
#include "ui/config/config.h"
#include "ui/controls/list_view_support.h"
#include "ui/fav/fav.h"
#include "ui/fav/fav_list_model.h"
#include "ui/forms.h"
#include "ui/main_gui/main_gui.h"
#include "ui/main_gui/temp_list_model.h"
#include "ui/services/browser_launch.h"
#include "ui/services/clock.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"

using pigmix::forms;
using pigmix::toPath;

namespace {

enum class ExportedList { Temporary, Favourites };

pigmix::AppSettings currentSettings() {
    if (TconfigForm* config = forms().configForm) return config->settings();
    return pigmix::defaultAppSettings();
}

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// One date text per command: the moment it runs, in the user's time locale.
pigmix::ExportContext exportContext(const pigmix::AppSettings& settings) {
    const pigmix::Forms& f = forms();
    return {toPath(QFileInfo(f.programFolder).absoluteFilePath()), settings.baseSelectorName,
            pigmix::dateTimeText(pigmix::toLocalDateTime(pigmix::clockNow(f.clock))),
            toPath(f.settingsPath)};
}

// The favourites as the favourites window's list shows them, in display order.
const std::vector<pigmix::FavItem>& favouriteItems() {
    static const std::vector<pigmix::FavItem> none;
    const TfavForm* fav = forms().favForm;
    const pigmix::FavListModel* model = fav ? fav->favList() : nullptr;
    return model ? model->items() : none;
}

// Shown once the files are on disk; a failure never gets this far.
void reportDone(QWidget* parent, const QString& text) {
    if (pigmix::Prompts* prompts = forms().prompts)
        prompts->message(parent, QStringLiteral("pigmix"), text, pigmix::MessageKind::Plain,
                         pigmix::MessageButtons::Ok);
}

const QString kMadeCSS = QStringLiteral("CSS ファイルを作りました。");
const QString kMadeCSSAndHTML = QStringLiteral("CSS ファイルと HTML ファイルを作りました。");
const QString kMadeHTML = QStringLiteral("HTML ファイルを作りました。");

// The style sheet and the page of one list in the program folder; returns the page's path.
// The sheet's list follows its name ("fav.css" is always the favourites); the page has one
// block per entry of `list`.
std::filesystem::path writeSheetAndPage(const TMainGUIForm& main, ExportedList list,
                                        const std::string& cssName, const std::string& htmlName) {
    const pigmix::AppSettings settings = currentSettings();
    const pigmix::ExportContext context = exportContext(settings);
    const std::vector<pigmix::FavItem>& favourites = favouriteItems();
    const std::vector<pigmix::ColorPair>& entries = main.tempList()->entries();
    const std::size_t blockCount =
        list == ExportedList::Temporary ? entries.size() : favourites.size();
    return pigmix::generateCSSAndHTML(context, entries, favourites, cssName, htmlName, blockCount);
}

void openListInBrowser(const TMainGUIForm& main, ExportedList list, const std::string& cssName,
                       const std::string& htmlName, const QString& browserPath) {
    const std::filesystem::path page = writeSheetAndPage(main, list, cssName, htmlName);
    // Whether the browser starts is not reported, as with a shell that was asked to open it.
    pigmix::startBrowser(browserPath, QFileInfo(fromPath(page)).absoluteFilePath());
}

void openTempListInBrowser(const TMainGUIForm& main, int browser) {
    const pigmix::AppSettings settings = currentSettings();
    openListInBrowser(main, ExportedList::Temporary, settings.dafaultCSSName,
                      settings.defaultHTMLName,
                      pigmix::fromFileText(settings.browsers.at(browser).BrowserPath));
}

void openFavListInBrowser(const TMainGUIForm& main, int browser) {
    const pigmix::AppSettings settings = currentSettings();
    openListInBrowser(main, ExportedList::Favourites, std::string(pigmix::kFavouritesCSSName),
                      std::string(pigmix::kFavouritesHTMLName),
                      pigmix::fromFileText(settings.browsers.at(browser).BrowserPath));
}

}  // namespace

void TMainGUIForm::generateTempCSSHTMLMainMenuItemClick() {
    const pigmix::AppSettings settings = currentSettings();
    pigmix::generateCSSAndHTML(exportContext(settings), tempList_->entries(), favouriteItems(),
                               settings.dafaultCSSName, settings.defaultHTMLName);
    reportDone(this, kMadeCSSAndHTML);
}

void TMainGUIForm::generateTempCSSMainMenuItemClick() {
    const pigmix::AppSettings settings = currentSettings();
    pigmix::generateTempCSS(exportContext(settings), settings.dafaultCSSName, tempList_->entries(),
                            favouriteItems());
    reportDone(this, kMadeCSS);
}

void TMainGUIForm::generateTempHTMLMainMenuItemClick() {
    OpenDialog.filter = QStringLiteral("CSS ファイル( *.css )|*.css|全部( *.* )|*.*");
    OpenDialog.title = QStringLiteral("ベースとなる CSS ファイルを選んでくれると……");
    const std::optional<QString> picked = forms().prompts->openFile(this, OpenDialog);
    if (!picked) return;
    const QString chosen = pigmix::withDefaultSuffix(*picked, OpenDialog.defaultSuffix, true);
    const QFileInfo info(chosen);
    OpenDialog.folder = info.absolutePath();
    OpenDialog.fileName = info.fileName();

    // The page prints the path as chosen; one CP932 cannot hold is refused with the
    // character named rather than written as something else.
    const std::string cssName = pigmix::toFileText(chosen);
    pigmix::generateHTMLForStyleSheet(exportContext(currentSettings()), toPath(chosen), cssName);
    reportDone(this, kMadeHTML);
}

void TMainGUIForm::generateFavCSSHTMLMainMenuItemClick() {
    pigmix::generateCSSAndHTML(exportContext(currentSettings()), favouriteItems());
    reportDone(this, kMadeCSSAndHTML);
}

void TMainGUIForm::generateFavCSSMainMenuItemClick() {
    pigmix::generateFavCSS(exportContext(currentSettings()), favouriteItems());
    reportDone(this, kMadeCSS);
}

void TMainGUIForm::generateFavHTMLMainMenuItemClick() {
    pigmix::generateFavHTML(exportContext(currentSettings()), favouriteItems());
    reportDone(this, kMadeHTML);
}

void TMainGUIForm::openWithBrowser(QTreeView* listView, const QString& cssName,
                                   const QString& htmlName, const QString& browserPath) {
    const TfavForm* fav = forms().favForm;
    const ExportedList list =
        fav && listView == fav->colorsListView ? ExportedList::Favourites : ExportedList::Temporary;
    openListInBrowser(*this, list, pigmix::toFileText(cssName), pigmix::toFileText(htmlName),
                      browserPath);
}

void TMainGUIForm::tempOpenBrowser1Click() { openTempListInBrowser(*this, 0); }
void TMainGUIForm::tempOpenBrowser2Click() { openTempListInBrowser(*this, 1); }
void TMainGUIForm::tempOpenBrowser3Click() { openTempListInBrowser(*this, 2); }
void TMainGUIForm::tempOpenBrowser4Click() { openTempListInBrowser(*this, 3); }
void TMainGUIForm::tempOpenBrowser5Click() { openTempListInBrowser(*this, 4); }
void TMainGUIForm::favOpenBrowser1Click() { openFavListInBrowser(*this, 0); }
void TMainGUIForm::favOpenBrowser2Click() { openFavListInBrowser(*this, 1); }
void TMainGUIForm::favOpenBrowser3Click() { openFavListInBrowser(*this, 2); }
void TMainGUIForm::favOpenBrowser4Click() { openFavListInBrowser(*this, 3); }
void TMainGUIForm::favOpenBrowser5Click() { openFavListInBrowser(*this, 4); }
