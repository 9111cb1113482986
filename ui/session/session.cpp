#include "ui/session/session.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/timestamp.h"
#include "export/ini_store.h"
#include "text/file_io.h"
#include "ui/services/clock.h"
#include "ui/services/file_names.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/journal_link.h"
#include "ui/session/journal_recovery.h"
#include "ui/session/list_commands.h"
#include "ui/session/pair_history.h"
#include "ui/session/pair_step.h"
#include "ui/session/temp_list_files.h"
#include "ui/session/temp_list_model.h"
#include "ui/session/vision_choice.h"

namespace pigmix {

namespace {

const char kCutFavFileQuestion[] = PIGMIX_TEXT(
    "%1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。\r\n"
    "今のお気に入り (%2 件) で上書きすると、NUL 文字から後ろは失われます。\r\n\r\n"
    "上書きしますか？");
const char kExitSaveWayOut[] = PIGMIX_TEXT(
    "\r\nお気に入りを保存できないので、終了をやめました。\r\nフォルダに空きを作るか書き込めるよう"
    "にしてからもう一度終了するか、設定の「お気に入りは終了時に勝手に保存」を外してください。");
// A settings file cut short by a NUL: read up to it, rewritten only with the user's consent.
const char kCutSettingsQuestion[] = PIGMIX_TEXT(
    "設定ファイル %1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。\r\n"
    "書き直すと、NUL 文字から後ろは失われます。\r\n\r\n書き直しますか？");

}  // namespace

Session::Session(Prompts& prompts, Clock& clock, RandomSource& random, ProgramFolder folder,
                 QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      clock_(clock),
      random_(random),
      folder_(std::move(folder)),
      panelText_(uiText(kDefaultPanelText)),
      tempList_(new TempListModel(this)),
      favourites_(new FavListModel(this)),
      settings_(defaultAppSettings()),
      vision_(new VisionChoice(this)),
      history_(new PairHistory(*this)) {
    tempFiles_ = new TempListFiles(*this);
    setErrorReportPrompts(&prompts_);
    connect(history_, &PairHistory::restored, this, &Session::pairRestored);
    const bool ratios = settings_.additions.contrast.showContrast;
    tempList_->setRatioColumnShown(ratios);
    favourites_->setRatioColumnShown(ratios);
    connect(this, &Session::pairChanged, this, &Session::simulatedPairChanged);
    connect(vision_, &VisionChoice::changed, this, &Session::simulatedPairChanged);
    // The choice is a committed setting as soon as it is made: saved with the others at exit.
    connect(vision_, &VisionChoice::changed, this,
            [this] { settings_.additions.vision = vision_->toSettings(); });
}

Session::~Session() {
    // Not finished: what is unsaved stays in the journal, as after a crash.
    delete journal_;
    if (errorReportPrompts() == &prompts_) setErrorReportPrompts(nullptr);
}

// ---- Services -----------------------------------------------------------------------------

QDateTime Session::now() const { return clock_.now(); }

void Session::seedRandom() {
    // Only the time of day goes in, down to the millisecond and in UTC; the date has no part in
    // the seed.
    const QTime t = now().toUTC().time();
    random_.setSeed(seedFromUtcTimeOfDay(t.hour(), t.minute(), t.second(), t.msec()));
}

std::string Session::timeStampNow() const { return timeStampText(toLocalDateTime(now())); }

// ---- The pair and the panel ---------------------------------------------------------------

void Session::setBackground(ColorValue value) {
    PairStep step(*this);
    background_ = value & 0xFFFFFFu;
    pairSet_ = true;
    emit backgroundChanged(background_);
}

void Session::setTextColor(ColorValue value) {
    PairStep step(*this);
    textColor_ = value & 0xFFFFFFu;
    pairSet_ = true;
    emit textColorChanged(textColor_);
}

void Session::beginPairChange(int mergeId) {
    ++pairChangeDepth_;
    history_->beginStep(mergeId);
}

void Session::endPairChange() {
    history_->endStep();
    if (--pairChangeDepth_ > 0 || !pairSet_) return;
    pairSet_ = false;
    emit pairChanged();
}

void Session::setGenerateLimits(const GenerateLimits& limits) {
    if (limits == generateLimits_) return;
    generateLimits_ = limits;
    emit generateLimitsChanged();
}

bool Session::isSimulating() const { return vision_->isOn(); }

ColorValue Session::simulatedBackground() const { return vision_->simulate(background_); }

ColorValue Session::simulatedTextColor() const { return vision_->simulate(textColor_); }

std::string Session::hexColorText(ColorValue value) { return '#' + colorToHex(value); }

ColorPair Session::pairTexts() const {
    return {hexColorText(background_), hexColorText(textColor_)};
}

// Opens no step, so a change of the text alone is not recorded. Within a step, as in showEntry(),
// the text belongs to the state that undo brings back.
void Session::setPanelText(const QString& text) {
    panelText_ = text;
    emit panelTextChanged(panelText_);
}

void Session::setPanelString(const QString& text) {
    // Unlike setPanelText(), this also changes the string kept in the settings, which
    // saveSettings() writes out.
    settings_.panelString = toFileText(text);
    setPanelText(text);
    emit panelStringChanged(text);
}

void Session::showEntry(const ColorPair& colors, const QString& panelText) {
    // One step spans both colours and the text, so a single undo returns to what the panel showed
    // before. The colour texts must be convertible, as an exception from hexToColor leaves through
    // here before entryShown is sent.
    PairStep step(*this);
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
    // Every edit marks the list: only a change of the flag is news (and a journal record).
    if (tempListModified_) return;
    tempListModified_ = true;
    emit tempListStateChanged();
}

void Session::markTempListSaved() {
    if (!tempListModified_) return;
    tempListModified_ = false;
    emit tempListStateChanged();
}

void Session::registerPair() {
    const int row = tempList_->count();
    edit(tempInsertEdit(row, pairTexts()));
    markTempListModified();
}

void Session::addBatch(std::vector<ColorPair> entries) {
    // An empty batch must leave no trace: neither a step that undoes nothing nor a modified mark.
    if (entries.empty()) return;
    // The whole batch is a single edit, so one undo takes all its entries out again.
    edit(tempBlockInsertEdit(tempList_->count(), std::move(entries)));
    markTempListModified();
}

void Session::amendTempEntry(int row) {
    if (row < 0 || row >= tempList_->count()) return;
    ColorPair pair = pairTexts();
    // An equal pair goes straight to the model and not through edit(), so it adds no undo step and
    // does not mark the list modified.
    if (tempList_->entry(row) == pair) {
        // Refreshed all the same, as the list always was.
        tempList_->replace(row, std::move(pair));
        return;
    }
    edit(tempReplaceEdit(row, std::move(pair)));
    markTempListModified();
}

void Session::eraseTempEntry(int row) {
    if (row < 0 || row >= tempList_->count()) return;
    edit(tempEraseEdit(row));
    markTempListModified();
}

void Session::clearTempList() {
    // Clearing an empty list still calls the model, but there is nothing to undo or save, so no
    // step and no mark follow.
    if (tempList_->count() == 0) {
        tempList_->clear();
        return;
    }
    edit(tempClearEdit());
    markTempListModified();
}

void Session::reorderTempList(std::vector<std::uint32_t> order,
                              std::optional<PairList::Arrangement> made) {
    if (order.size() != static_cast<std::size_t>(tempList_->count()) || isIdentityOrder(order))
        return;
    if (made && made->size() != order.size()) made.reset();
    edit(tempOrderEdit(std::move(order), std::move(made)));
    markTempListModified();
}

void Session::edit(std::unique_ptr<ListEdit> change) {
    // Applied first, because the history takes edits that are already in effect. If apply()
    // throws, nothing is recorded. After record() the edit belongs to the history.
    change->apply(*this);
    history_->record(std::move(change));
}

// ---- Favourites ---------------------------------------------------------------------------

std::filesystem::path Session::favFile() const { return toPath(folder_.favFilePath()); }

// False means that no file exists; `items` and the cut mark are then unchanged. A file cut at a
// NUL counts as loaded, with a warning, and the mark makes writeFavFileAtExit() ask before
// overwriting it. Read errors pass to the caller as exceptions.
bool Session::loadFavFile(FavList& items, QWidget* parent) {
    const std::filesystem::path path = favFile();
    if (isMissingFile(path)) return false;
    favFileCut_ = pigmix::readFavFile(path, items);
    if (favFileCut_)
        prompts_.message(parent, QStringLiteral("pigmix"),
                         uiMessage(QString::fromStdString(cutAtNulMessage(path))),
                         MessageKind::Warning, MessageButtons::Ok);
    return true;
}

void Session::readFavFileAtStart(QWidget* parent) {
    try {
        readFavFile(parent);
    } catch (...) {
        // Remembered for the exit, so that a file nobody could read is not silently replaced. The
        // error itself still goes to the caller.
        favFileUnread_ = true;
        throw;
    }
}

void Session::readFavFile(QWidget* parent) {
    // Filled before the model is touched, so a failing read leaves the favourites as they were.
    FavList items;
    if (!loadFavFile(items, parent)) return;
    // Read into an empty list, the file stands for the list; otherwise its items are additions.
    const bool whole = favourites_->count() == 0;
    {
        // Entries that come from the file are not unsaved work, so the journal is kept quiet while
        // they enter an empty list. When they join existing entries it gets no such order. The
        // block ends the quiet before favouritesAreFile() is called.
        JournalLink::Quiet quiet(whole ? journal_ : nullptr);
        favourites_->append(std::move(items));
    }
    favFileUnread_ = false;
    if (whole && journal_) journal_->favouritesAreFile();
    markFavListSaved();
}

void Session::writeFavFile() {
    ProgramFolder::prepareToWrite(favFile());
    pigmix::writeFavFile(favFile(), favourites_->items(), folder_.ownFileAccess());
    favFileUnread_ = false;
    favFileCut_ = false;
    if (journal_) journal_->favouritesAreFile();
    markFavListSaved();
}

void Session::writeFavFileAtExit(QWidget* parent) {
    // A file gone since then holds nothing to keep.
    if (favFileUnread_ && !isMissingFile(favFile())) {
        // The file still holds what could not be read; only the user may replace it.
        if (favourites_->count() == 0) return;
        const Answer answer = prompts_.message(
            parent, QStringLiteral("pigmix"),
            uiText("起動時に読み込めなかった %1 を、今のお気に入り (%2 件) で上書きしますか？")
                .arg(folder_.favFilePath())
                .arg(favourites_->count()),
            MessageKind::Warning, MessageButtons::YesNo);
        // Declining returns normally with the file unchanged; only a failed write is reported by
        // an exception.
        if (answer != Answer::Yes) return;
    }
    if (favFileCut_ && !isMissingFile(favFile())) {
        const Answer answer = prompts_.message(
            parent, QStringLiteral("pigmix"),
            uiText(kCutFavFileQuestion).arg(folder_.favFilePath()).arg(favourites_->count()),
            MessageKind::Warning, MessageButtons::YesNo);
        if (answer != Answer::Yes) return;
    }
    try {
        writeFavFile();
    } catch (const FileError& error) {
        // The program stays open so the favourites are not lost; say how to get out.
        throw FileError(error.what() + uiText(kExitSaveWayOut).toStdString());
    }
}

void Session::reloadFavFile(QWidget* parent) {
    FavList items;
    // Read into a separate list before the clear below, so a file that cannot be read throws while
    // the current favourites are still intact.
    const bool read = loadFavFile(items, parent);
    {
        // No file at all empties the list: that is a change like any other.
        JournalLink::Quiet quiet(read ? journal_ : nullptr);
        favourites_->clear();
        favourites_->append(std::move(items));
    }
    // The recorded edits refer to rows of the replaced list, so they are dropped whether or not a
    // file was found.
    history_->dropFavouriteEdits();
    if (!read) return;
    favFileUnread_ = false;
    if (journal_) journal_->favouritesAreFile();
    markFavListSaved();
}

void Session::addFavourite(ColorPair colors) {
    // A command of the main window: undone there, with the pair.
    const PairStep step(*this);
    edit(favInsertEdit(favourites_->count(), {std::move(colors), timeStampNow()}));
    markFavListModified();
    emit favouriteAdded(favourites_->count() - 1);
}

bool Session::amendFavourite(int row) {
    if (row < 0 || row >= favourites_->count()) return false;
    FavItem item = favourites_->item(row);
    ColorPair colors = pairTexts();
    if (item.colors == colors) return false;
    item.colors = std::move(colors);
    const PairStep step(*this);
    edit(favReplaceEdit(row, std::move(item)));
    markFavListModified();
    return true;
}

void Session::renameFavourite(int row, std::string name) {
    if (row < 0 || row >= favourites_->count()) return;
    FavItem item = favourites_->item(row);
    item.name = std::move(name);
    edit(favReplaceEdit(row, std::move(item)));
    markFavListModified();
}

void Session::eraseFavourite(int row) {
    if (row < 0 || row >= favourites_->count()) return;
    edit(favEraseEdit(row));
    markFavListModified();
}

void Session::moveFavourite(int row, int target) {
    const int count = favourites_->count();
    // Both positions must exist and differ. Anything else returns before edit(), so a move to the
    // same place leaves no step and no modified mark.
    if (row < 0 || target < 0 || row >= count || target >= count || row == target) return;
    edit(favSwapEdit(row, target));
    markFavListModified();
}

void Session::reorderFavourites(std::vector<std::uint32_t> order,
                                std::optional<FavList::Arrangement> made) {
    if (order.size() != static_cast<std::size_t>(favourites_->count()) || isIdentityOrder(order))
        return;
    if (made && made->size() != order.size()) made.reset();
    edit(favOrderEdit(std::move(order), std::move(made)));
    markFavListModified();
}

void Session::markFavListModified() {
    favModified_ = true;
    emit favouritesStateChanged();
}

void Session::markFavListSaved() {
    favModified_ = false;
    emit favouritesStateChanged();
}

// ---- Journal of unsaved work --------------------------------------------------------------

void Session::startJournal(QWidget* parent) {
    // Without a journal path, or with a journal already running, there is nothing to start.
    if (journalFile_.empty() || journal_) return;
    std::optional<JournalLink::GivenBack> restored;
    // Work left in an earlier journal is offered before the new link takes over the same file. If
    // this returns false, the session goes on without a journal; otherwise `restored` tells the
    // link what was given back.
    if (!offerJournalBack(*this, journalFile_, parent, restored)) return;
    journal_ = new JournalLink(*this, journalFile_, restored);
}

void Session::finishJournal() {
    if (!journal_) return;
    // finish() is what separates an orderly end from the destructor, which deletes the link
    // without it. The pointer is cleared because saving the favourites tests it, and
    // startJournal() may then start again.
    journal_->finish();
    delete journal_;
    journal_ = nullptr;
}

// ---- Settings -----------------------------------------------------------------------------

AppSettings Session::normalised(AppSettings values) {
    // The dialog's radio group knows "none" and its three items; anything else is its nearest.
    values.autoSaveTempDataRadioGroup = std::clamp(values.autoSaveTempDataRadioGroup, -1, 2);
    values.additions.contrast.minRatio =
        normalisedMinContrastRatio(values.additions.contrast.minRatio);
    return values;
}

bool Session::mayRewriteCutSettingsFile(QWidget* parent) const {
    return prompts_.message(parent, QStringLiteral("pigmix"),
                            uiText(kCutSettingsQuestion).arg(folder_.settingsPath()),
                            MessageKind::Warning, MessageButtons::YesNo) == Answer::Yes;
}

void Session::loadSettings(QWidget* parent) {
    AppSettings values = defaultAppSettings();
    bool cutAtNul = false;
    const auto take = [this](AppSettings read) {
        takeSettings(std::move(read));
        vision_->setFromSettings(settings_.additions.vision);
    };
    try {
        cutAtNul = readSettingsFile(settingsFile(), values);
    } catch (...) {
        take(std::move(values));
        throw;
    }
    take(std::move(values));
    // The file has just been read: what the list finds in it is readable too. The rewrite is
    // of the same content, read once for both.
    const IniStore store = IniStore::open(settingsFile());
    recentFiles_.readFrom(store);
    if (cutAtNul && !mayRewriteCutSettingsFile(parent)) return;
    // An installed copy makes no settings file (nor its folder) until there is something in it.
    if (!folder_.portable() && isMissingFile(settingsFile())) return;
    ProgramFolder::prepareToWrite(settingsFile());
    store.save(settingsFile(), folder_.ownFileAccess());
}

void Session::finishAtClose(QWidget* parent) {
    guarded([&] { saveSettings(parent); });
    // Nothing left is to be offered back at the next start.
    finishJournal();
}

void Session::saveSettings(QWidget* parent) const {
    // The file is read once and written once, the settings and the recent files together.
    bool cutAtNul = false;
    IniStore store = IniStore::open(settingsFile(), cutAtNul);
    // Still cut short (the rewrite at start-up was declined): asked again.
    if (cutAtNul && !mayRewriteCutSettingsFile(parent)) return;
    ProgramFolder::prepareToWrite(settingsFile());
    writeSettings(store, settings_);
    // The section only once the list has been used (or the file has entries to drop).
    recentFiles_.writeTo(store);
    store.save(settingsFile(), folder_.ownFileAccess());
}

// ---- Recently used list files -------------------------------------------------------------

void Session::noteRecentFile(const QString& path) {
    // Made absolute so that the entry still finds its file when the program next runs from another
    // working directory.
    recentFiles_.add(QFileInfo(path).absoluteFilePath());
    // The desktop's list is the user's own, beside their other files: an installed copy's
    // business only.
    if (!folder_.portable()) RecentFiles::registerWithDesktop(QFileInfo(path).absoluteFilePath());
}

void Session::forgetRecentFile(const QString& path) { recentFiles_.remove(path); }

void Session::commitSettings(const AppSettings& values) {
    AppSettings taken = values;
    // The simulation is chosen in the menus, not in the settings dialog: the choice stands.
    taken.additions.vision = vision_->toSettings();
    takeSettings(std::move(taken));
}

void Session::applySettings(const AppSettings& values) {
    commitSettings(values);
    // Sent once the new values are in place. commitSettings() alone does not send it, so callers
    // choose whether listeners are told.
    emit settingsApplied();
}

void Session::setContrastSettings(const AddedSettings::Contrast& values) {
    // Starts from a copy of the current settings, so the other groups keep their values, and goes
    // through takeSettings() for the same normalising and signals.
    AppSettings changed = settings_;
    changed.additions.contrast = values;
    takeSettings(std::move(changed));
}

void Session::takeSettings(AppSettings values) {
    // Has to be a copy: settings_ is overwritten next, and a reference would compare the new
    // values with themselves.
    const AddedSettings::Contrast before = settings_.additions.contrast;
    settings_ = normalised(std::move(values));
    const AddedSettings::Contrast& now = settings_.additions.contrast;
    // Compared after normalising, so a minimum ratio that is adjusted back to the old value causes
    // no column update and no signal.
    if (now == before) return;
    tempList_->setRatioColumnShown(now.showContrast);
    favourites_->setRatioColumnShown(now.showContrast);
    emit contrastSettingsChanged();
}

}  // namespace pigmix
