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

bool Session::loadFavFile(std::vector<FavItem>& items) const {
    const std::filesystem::path path = favFile();
    if (isMissingFile(path)) return false;
    pigmix::readFavFile(path, items);
    return true;
}

void Session::readFavFileAtStart() {
    try {
        readFavFile();
    } catch (...) {
        favFileUnread_ = true;
        throw;
    }
}

void Session::readFavFile() {
    std::vector<FavItem> items;
    if (!loadFavFile(items)) return;
    favourites_->append(std::move(items));
    favFileUnread_ = false;
    markFavListSaved();
}

void Session::writeFavFile() {
    pigmix::writeFavFile(favFile(), favourites_->items());
    favFileUnread_ = false;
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
    writeFavFile();
}

void Session::reloadFavFile() {
    std::vector<FavItem> items;
    const bool read = loadFavFile(items);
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

std::filesystem::path Session::settingsFile() const {
    return std::filesystem::path(QFile::encodeName(folder_.settingsPath()).toStdString());
}

AppSettings Session::normalised(AppSettings values) {
    // The dialog's radio group knows "none" and its three items; anything else is its nearest.
    values.autoSaveTempDataRadioGroup = std::clamp(values.autoSaveTempDataRadioGroup, -1, 2);
    return values;
}

void Session::loadSettings() {
    AppSettings values = defaultAppSettings();
    try {
        loadSettingsFile(settingsFile(), values);
    } catch (...) {
        settings_ = normalised(std::move(values));
        throw;
    }
    settings_ = normalised(std::move(values));
}

void Session::saveSettings() const { saveSettingsFile(settingsFile(), settings_); }

void Session::commitSettings(const AppSettings& values) { settings_ = normalised(values); }

void Session::applySettings(const AppSettings& values) {
    commitSettings(values);
    emit settingsApplied();
}

}  // namespace pigmix
