// CSS and HTML exports of both lists, and the browser items that open the page.
#include <QAbstractItemView>
#include <QFileInfo>
#include <filesystem>
#include <string>
#include <vector>

#include "export/app_settings.h"
#include "export/css_writer.h"
#include "export/date_text.h"
#include "export/list_export.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/browser_launch.h"
#include "ui/services/clock.h"
#include "ui/services/file_names.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

using pigmix::Session;
using pigmix::fromPath;
using pigmix::toPath;
using pigmix::uiText;

namespace {

enum class ExportedList { Temporary, Favourites };

// One date text per command: the moment it runs, in the user's time locale.
pigmix::ExportContext exportContext(const Session& session) {
    pigmix::ExportContext context{session.folder().exportFolder(),
                                  session.settings().baseSelectorName,
                                  pigmix::dateTimeText(pigmix::toLocalDateTime(session.now())),
                                  session.folder().settingsFile(),
                                  session.settings().additions.contrast.exportContrast};
    // An installed copy reads the side files from the user's or the shared folder, and makes
    // its own folder before the first export into it.
    context.embPath = session.folder().embFile();
    context.baseCssPath = session.folder().baseCssFile();
    context.ownFileNames = session.folder().ownFileNames();
    pigmix::ProgramFolder::prepareToWrite(context.programFolder / "fav.css");
    return context;
}

// The favourites in display order.
const pigmix::FavList& favouriteItems(const Session& session) {
    return session.favourites().items();
}

// Shown once the files are on disk; a failure never gets this far.
void reportDone(const Session& session, QWidget* parent, const QString& text) {
    session.prompts().message(parent, QStringLiteral("pigmix"), text, pigmix::MessageKind::Plain,
                              pigmix::MessageButtons::Ok);
}

const char kMadeCSS[] = PIGMIX_TEXT("CSS ファイルを作りました。");
const char kMadeCSSAndHTML[] = PIGMIX_TEXT("CSS ファイルと HTML ファイルを作りました。");
const char kMadeHTML[] = PIGMIX_TEXT("HTML ファイルを作りました。");

// The style sheet and the page of one list in the program folder; returns the page's path.
// The sheet's list follows its name ("fav.css" is always the favourites); the page has one
// block per entry of `list`.
std::filesystem::path writeSheetAndPage(const Session& session, ExportedList list,
                                        const std::string& cssName, const std::string& htmlName) {
    const pigmix::ExportContext context = exportContext(session);
    const pigmix::FavList& favourites = favouriteItems(session);
    const pigmix::PairList& entries = session.tempList().entries();
    const std::size_t blockCount =
        list == ExportedList::Temporary ? entries.size() : favourites.size();
    return pigmix::generateCSSAndHTML(context, entries, favourites, cssName, htmlName, blockCount);
}

void openListInBrowser(const Session& session, ExportedList list, const std::string& cssName,
                       const std::string& htmlName, const QString& browserPath) {
    const std::filesystem::path page = writeSheetAndPage(session, list, cssName, htmlName);
    // Whether the browser starts is not reported, as with a shell that was asked to open it.
    pigmix::startBrowser(browserPath, QFileInfo(fromPath(page)).absoluteFilePath());
}

void openTempListInBrowser(const Session& session, int browser) {
    const pigmix::AppSettings& settings = session.settings();
    openListInBrowser(session, ExportedList::Temporary, settings.dafaultCSSName,
                      settings.defaultHTMLName,
                      pigmix::fromFileText(settings.browsers.at(browser).BrowserPath));
}

void openFavListInBrowser(const Session& session, int browser) {
    const pigmix::AppSettings& settings = session.settings();
    openListInBrowser(session, ExportedList::Favourites, std::string(pigmix::kFavouritesCSSName),
                      std::string(pigmix::kFavouritesHTMLName),
                      pigmix::fromFileText(settings.browsers.at(browser).BrowserPath));
}

}  // namespace

void TMainGUIForm::generateTempCSSHTMLMainMenuItemClick() {
    const pigmix::AppSettings& settings = session_.settings();
    pigmix::generateCSSAndHTML(exportContext(session_), session_.tempList().entries(),
                               favouriteItems(session_), settings.dafaultCSSName,
                               settings.defaultHTMLName);
    reportDone(session_, this, uiText(kMadeCSSAndHTML));
}

void TMainGUIForm::generateTempCSSMainMenuItemClick() {
    pigmix::generateTempCSS(exportContext(session_), session_.settings().dafaultCSSName,
                            session_.tempList().entries(), favouriteItems(session_));
    reportDone(session_, this, uiText(kMadeCSS));
}

void TMainGUIForm::generateTempHTMLMainMenuItemClick() {
    OpenDialog.filter = uiText("CSS ファイル( *.css )|*.css|全部( *.* )|*.*");
    OpenDialog.title = uiText("ベースとなる CSS ファイルを選んでくれると……");
    const std::optional<QString> picked = session_.prompts().openFile(this, OpenDialog);
    if (!picked) return;
    const QString chosen = pigmix::withDefaultSuffix(*picked, OpenDialog.defaultSuffix, true);
    const QFileInfo info(chosen);
    OpenDialog.folder = info.absolutePath();
    OpenDialog.fileName = info.fileName();

    // The page prints the path as chosen; one CP932 cannot hold is refused with the
    // character named rather than written as something else.
    const std::string cssName = pigmix::toFileText(chosen);
    pigmix::generateHTMLForStyleSheet(exportContext(session_), toPath(chosen), cssName);
    reportDone(session_, this, uiText(kMadeHTML));
}

void TMainGUIForm::generateFavCSSHTMLMainMenuItemClick() {
    pigmix::generateCSSAndHTML(exportContext(session_), favouriteItems(session_));
    reportDone(session_, this, uiText(kMadeCSSAndHTML));
}

void TMainGUIForm::generateFavCSSMainMenuItemClick() {
    pigmix::generateFavCSS(exportContext(session_), favouriteItems(session_));
    reportDone(session_, this, uiText(kMadeCSS));
}

void TMainGUIForm::generateFavHTMLMainMenuItemClick() {
    pigmix::generateFavHTML(exportContext(session_), favouriteItems(session_));
    reportDone(session_, this, uiText(kMadeHTML));
}

void TMainGUIForm::tempOpenBrowser1Click() { openTempListInBrowser(session_, 0); }
void TMainGUIForm::tempOpenBrowser2Click() { openTempListInBrowser(session_, 1); }
void TMainGUIForm::tempOpenBrowser3Click() { openTempListInBrowser(session_, 2); }
void TMainGUIForm::tempOpenBrowser4Click() { openTempListInBrowser(session_, 3); }
void TMainGUIForm::tempOpenBrowser5Click() { openTempListInBrowser(session_, 4); }
void TMainGUIForm::favOpenBrowser1Click() { openFavListInBrowser(session_, 0); }
void TMainGUIForm::favOpenBrowser2Click() { openFavListInBrowser(session_, 1); }
void TMainGUIForm::favOpenBrowser3Click() { openFavListInBrowser(session_, 2); }
void TMainGUIForm::favOpenBrowser4Click() { openFavListInBrowser(session_, 3); }
void TMainGUIForm::favOpenBrowser5Click() { openFavListInBrowser(session_, 4); }
