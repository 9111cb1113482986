#include "ui/session/session.h"

#include <QFile>
#include <QTime>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/timestamp.h"
#include "text/file_io.h"
#include "ui/services/clock.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {

namespace {

const char kCutFavFileQuestion[] =
    "%1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。\r\n"
    "今のお気に入り (%2 件) で上書きすると、NUL 文字から後ろは失われます。\r\n\r\n"
    "上書きしますか？";
const char kExitSaveWayOut[] =
    "\r\nお気に入りを保存できないので、終了をやめました。\r\nフォルダに空きを作るか書き込めるよう"
    "にしてからもう一度終了するか、設定の「お気に入りは終了時に勝手に保存」を外してください。";
// A settings file cut short by a NUL: read up to it, rewritten only with the user's consent.
const char kCutSettingsQuestion[] =
    "設定ファイル %1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。\r\n"
    "書き直すと、NUL 文字から後ろは失われます。\r\n\r\n書き直しますか？";

}  // namespace

Session::Session(Prompts& prompts, Clock& clock, RandomSource& random, ProgramFolder folder,
                 QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      clock_(clock),
      random_(random),
      folder_(std::move(folder)),
      panelText_(QStringLiteral("適当な文字列です。")),
      tempList_(new TempListModel(this)),
      favourites_(new FavListModel(this)),
      settings_(defaultAppSettings()) {
    setErrorReportPrompts(&prompts_);
}

Session::~Session() {
    if (errorReportPrompts() == &prompts_) setErrorReportPrompts(nullptr);
}

// ---- Services -----------------------------------------------------------------------------

QDateTime Session::now() const { return clock_.now(); }

void Session::seedRandom() {
    const QTime t = now().toUTC().time();
    random_.setSeed(seedFromUtcTimeOfDay(t.hour(), t.minute(), t.second(), t.msec()));
}

std::string Session::timeStampNow() const { return timeStampText(toLocalDateTime(now())); }

// ---- The pair and the panel ---------------------------------------------------------------

void Session::setBackground(ColorValue value) {
    background_ = value & 0xFFFFFFu;
    emit backgroundChanged(background_);
}

void Session::setTextColor(ColorValue value) {
    textColor_ = value & 0xFFFFFFu;
    emit textColorChanged(textColor_);
}

std::string Session::hexColorText(ColorValue value) { return '#' + colorToHex(value); }

ColorPair Session::pairTexts() const {
    return {hexColorText(background_), hexColorText(textColor_)};
}

void Session::setPanelText(const QString& text) {
    panelText_ = text;
    emit panelTextChanged(panelText_);
}

void Session::setPanelString(const QString& text) {
    settings_.panelString = toFileText(text);
    setPanelText(text);
    emit panelStringChanged(text);
}

void Session::showEntry(const ColorPair& colors, const QString& panelText) {
    setBackground(hexToColor(colors.background));
    setTextColor(hexToColor(colors.textColor));
    setPanelText(panelText);
    emit entryShown();
}

// ---- Temporary list -----------------------------------------------------------------------

void Session::setTempFilePath(const QString& path) {
    tempFilePath_ = path;
    emit tempListStateChanged();
}

void Session::markTempListModified() {
    tempListModified_ = true;
    emit tempListStateChanged();
}

void Session::markTempListSaved() {
    tempListModified_ = false;
    emit tempListStateChanged();
}

// ---- Favourites ---------------------------------------------------------------------------

std::filesystem::path Session::favFile() const {
    return std::filesystem::path(folder_.favFilePath().toStdString());
}

bool Session::loadFavFile(FavList& items, QWidget* parent) {
    const std::filesystem::path path = favFile();
    if (isMissingFile(path)) return false;
    favFileCut_ = pigmix::readFavFile(path, items);
    if (favFileCut_)
        prompts_.message(parent, QStringLiteral("pigmix"),
                         QString::fromStdString(cutAtNulMessage(path)), MessageKind::Warning,
                         MessageButtons::Ok);
    return true;
}

void Session::readFavFileAtStart(QWidget* parent) {
    try {
        readFavFile(parent);
    } catch (...) {
        favFileUnread_ = true;
        throw;
    }
}

void Session::readFavFile(QWidget* parent) {
    FavList items;
    if (!loadFavFile(items, parent)) return;
    favourites_->append(std::move(items));
    favFileUnread_ = false;
    markFavListSaved();
}

void Session::writeFavFile() {
    pigmix::writeFavFile(favFile(), favourites_->items());
    favFileUnread_ = false;
    favFileCut_ = false;
    markFavListSaved();
}

void Session::writeFavFileAtExit(QWidget* parent) {
    // A file gone since then holds nothing to keep.
    if (favFileUnread_ && !isMissingFile(favFile())) {
        // The file still holds what could not be read; only the user may replace it.
        if (favourites_->count() == 0) return;
        const Answer answer = prompts_.message(
            parent, QStringLiteral("pigmix"),
            QStringLiteral(
                "起動時に読み込めなかった %1 を、今のお気に入り (%2 件) で上書きしますか？")
                .arg(folder_.favFilePath())
                .arg(favourites_->count()),
            MessageKind::Warning, MessageButtons::YesNo);
        if (answer != Answer::Yes) return;
    }
    if (favFileCut_ && !isMissingFile(favFile())) {
        const Answer answer = prompts_.message(parent, QStringLiteral("pigmix"),
                                               QString::fromUtf8(kCutFavFileQuestion)
                                                   .arg(folder_.favFilePath())
                                                   .arg(favourites_->count()),
                                               MessageKind::Warning, MessageButtons::YesNo);
        if (answer != Answer::Yes) return;
    }
    try {
        writeFavFile();
    } catch (const FileError& error) {
        // The program stays open so the favourites are not lost; say how to get out.
        throw FileError(error.what() + std::string(kExitSaveWayOut));
    }
}

void Session::reloadFavFile(QWidget* parent) {
    FavList items;
    const bool read = loadFavFile(items, parent);
    favourites_->clear();
    favourites_->append(std::move(items));
    if (!read) return;
    favFileUnread_ = false;
    markFavListSaved();
}

void Session::addFavourite(ColorPair colors) {
    favourites_->append({std::move(colors), timeStampNow()});
    markFavListModified();
    emit favouriteAdded(favourites_->count() - 1);
}

void Session::markFavListModified() {
    favModified_ = true;
    emit favouritesStateChanged();
}

void Session::markFavListSaved() {
    favModified_ = false;
    emit favouritesStateChanged();
}

// ---- Settings -----------------------------------------------------------------------------

AppSettings Session::normalised(AppSettings values) {
    // The dialog's radio group knows "none" and its three items; anything else is its nearest.
    values.autoSaveTempDataRadioGroup = std::clamp(values.autoSaveTempDataRadioGroup, -1, 2);
    return values;
}

bool Session::mayRewriteCutSettingsFile(QWidget* parent) const {
    return prompts_.message(parent, QStringLiteral("pigmix"),
                            QString::fromUtf8(kCutSettingsQuestion).arg(folder_.settingsPath()),
                            MessageKind::Warning, MessageButtons::YesNo) == Answer::Yes;
}

void Session::loadSettings(QWidget* parent) {
    AppSettings values = defaultAppSettings();
    bool cutAtNul = false;
    try {
        cutAtNul = readSettingsFile(settingsFile(), values);
    } catch (...) {
        settings_ = normalised(std::move(values));
        throw;
    }
    settings_ = normalised(std::move(values));
    if (cutAtNul && !mayRewriteCutSettingsFile(parent)) return;
    normaliseSettingsFile(settingsFile());
}

void Session::saveSettings(QWidget* parent) const {
    // Still cut short (the rewrite at start-up was declined): asked again.
    if (isSettingsFileCutAtNul(settingsFile()) && !mayRewriteCutSettingsFile(parent)) return;
    saveSettingsFile(settingsFile(), settings_);
}

void Session::commitSettings(const AppSettings& values) { settings_ = normalised(values); }

void Session::applySettings(const AppSettings& values) {
    commitSettings(values);
    emit settingsApplied();
}

}  // namespace pigmix
