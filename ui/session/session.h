#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/color.h"
#include "export/app_settings.h"
#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "ui/services/recent_files.h"
#include "ui/session/program_folder.h"
#include "ui/session/session_types.h"

class QWidget;

namespace pigmix {

class Clock;
class FavList;
class FavListModel;
class JournalLink;
class ListEdit;
class PairHistory;
class Prompts;
class PairStep;
class RandomSource;
class TempListFiles;
class TempListModel;
class VisionChoice;

// The program's state, owned in one place and announced by signals; the windows only show it
// and edit it through here. Nothing in it knows a window.
//
//   the pair          background() / textColor(), set by the colour window, the lists and the
//                     generate buttons; every set is announced, also of the same value, and
//                     each command that sets it once more by pairChanged when it ends
//   generate limits   generateLimits(), the colour window's limit controls, which every draw
//                     (PairDraws) keeps to
//   the panel text    what the sample panel shows (a list entry's name, the settings' text)
//   temporary list    tempList() with its modified flag and the file it was last opened from
//                     or saved to; edits are the model's own signals; its files are read and
//                     written by tempFiles()
//   favourites        favourites() with its modified flag and "fav.csv could not be read at
//                     start-up"; reading and writing fav.csv happen here
//   settings          the committed values, bytes as in the file; the settings dialog commits
//                     them when it closes and applies them with its OK button
//   services          prompts, clock, random source, program folder
//   history           every change of the pair and the list edits below, undone and redone
//                     (PairHistory); a command that changes more than once is one PairStep
class Session : public QObject {
    Q_OBJECT
  public:
    // The services outlive the session. While it lives, the error report goes to `prompts`.
    Session(Prompts& prompts, Clock& clock, RandomSource& random, ProgramFolder folder,
            QObject* parent = nullptr);
    ~Session() override;

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- Services -----------------------------------------------------------------------------

    Prompts& prompts() const { return prompts_; }
    Clock& clock() const { return clock_; }
    RandomSource& random() const { return random_; }
    const ProgramFolder& folder() const { return folder_; }
    QDateTime now() const;
    // The only seeding of the program: the UTC time of day in milliseconds.
    void seedRandom();
    // The name of a new favourite or of a file saved at exit: the moment, as a time-stamp.
    std::string timeStampNow() const;

    // ---- The pair and the panel ---------------------------------------------------------------

    ColorValue background() const { return background_; }
    ColorValue textColor() const { return textColor_; }
    void setBackground(ColorValue value);
    void setTextColor(ColorValue value);
    // "#" and the six hex digits of each: how the lists hold the pair.
    ColorPair pairTexts() const;
    static std::string hexColorText(ColorValue value);

    QString panelText() const { return panelText_; }
    void setPanelText(const QString& text);
    // A text the user gave the panel: it shows, and it becomes the settings' panelString.
    // `text` must have a CP932 form (callers refuse it first, with the character named).
    void setPanelString(const QString& text);

    // Puts a list entry on the panel: its background, its text colour, then `panelText`.
    // A colour text that is no colour throws ConversionError; a bad text colour throws after
    // the background has been applied, and the panel text stays.
    void showEntry(const ColorPair& colors, const QString& panelText);

    // ---- Generate limits ----------------------------------------------------------------------

    // What the generate commands draw within: the colour window's limit controls as they stand
    // (both ticked, every range 0-255 at start). Not kept in the settings.
    const GenerateLimits& generateLimits() const { return generateLimits_; }
    // Announced by generateLimitsChanged when they differ.
    void setGenerateLimits(const GenerateLimits& limits);

    // ---- Colour-vision simulation -------------------------------------------------------------

    // The simulation the panel shows. Only what is shown changes: the pair, the lists, the
    // colour window and the exports keep the real colours.
    VisionChoice& vision() const { return *vision_; }
    bool isSimulating() const;
    // The pair as the simulation shows it; the pair itself while none is on.
    ColorValue simulatedBackground() const;
    ColorValue simulatedTextColor() const;

    // ---- History ------------------------------------------------------------------------------

    PairHistory& history() const { return *history_; }

    // ---- Temporary list -----------------------------------------------------------------------

    TempListModel& tempList() const { return *tempList_; }
    // Open, append, save, overwrite and the automatic save at close.
    TempListFiles& tempFiles() const { return *tempFiles_; }
    bool isTempListModified() const { return tempListModified_; }
    // Full path of the file last opened or saved; empty when there is none.
    const QString& tempFilePath() const { return tempFilePath_; }
    void setTempFilePath(const QString& path);
    // Announced by tempListStateChanged when the flag changes.
    void markTempListModified();
    void markTempListSaved();

    // The edits of the temporary list, each a step of the history (or part of the step open).
    // They mark the list modified.
    // The panel's pair as the last entry.
    void registerPair();
    // The entries at the end, in one insert.
    void addBatch(std::vector<ColorPair> entries);
    // The panel's pair in place of the entry; nothing is recorded or marked when it is the same.
    void amendTempEntry(int row);
    void eraseTempEntry(int row);
    void clearTempList();
    // The list put in `order` (lists/list_order.h: entry i becomes the one at order[i]); nothing
    // is recorded or marked when the order leaves every entry in place or is not one for it.
    // `made` is the list already arranged in that order (PairList::arranged), if it was made
    // beforehand, on other threads.
    void reorderTempList(std::vector<std::uint32_t> order,
                         std::optional<PairList::Arrangement> made = std::nullopt);

    // ---- Favourites ---------------------------------------------------------------------------

    FavListModel& favourites() const { return *favourites_; }
    bool isFavListModified() const { return favModified_; }
    // fav.csv existed at start-up but could not be read, and has not been read or written since.
    bool isFavFileUnread() const { return favFileUnread_; }

    // The start-up reading: as readFavFile(); a file that cannot be read is remembered as
    // unread before the error goes on. Questions and reports go over `parent`.
    void readFavFileAtStart(QWidget* parent);
    // Appends the file's favourites (nothing when there is no file), then marks the list saved.
    // A file a NUL cut short is reported, and remembered until it is written.
    void readFavFile(QWidget* parent);
    // Writes every favourite to fav.csv, then marks the list saved.
    void writeFavFile();
    // The close sequence's save. While fav.csv is unread, or cut short by a NUL when it was
    // read, it is not overwritten without the user's word (asked over `parent`); an unread one
    // is never replaced by an empty list. A failed write says how to get out.
    void writeFavFileAtExit(QWidget* parent);
    // Empties the list and reads fav.csv again. The file is read first: one that cannot be read
    // leaves the list as it was; no file at all empties the list and leaves its state.
    void reloadFavFile(QWidget* parent);
    // The edits of the favourites, each a step of their own history; they mark the list
    // modified. A new favourite named by the moment, as the last row, announced by
    // favouriteAdded.
    void addFavourite(ColorPair colors);
    // The panel's pair as the favourite's colours; false, with nothing changed, when they are
    // the same.
    bool amendFavourite(int row);
    // `name` as bytes of fav.csv.
    void renameFavourite(int row, std::string name);
    void eraseFavourite(int row);
    void moveFavourite(int row, int target);
    // As reorderTempList.
    void reorderFavourites(std::vector<std::uint32_t> order,
                           std::optional<FavList::Arrangement> made = std::nullopt);
    void markFavListModified();
    void markFavListSaved();

    // ---- Settings -----------------------------------------------------------------------------

    const AppSettings& settings() const { return settings_; }
    // Reads the settings file and rewrites it. The values read are committed even when the
    // rewrite fails; the failure then goes on to the caller. A file a NUL cut short is rewritten
    // only when the user agrees (asked over `parent`).
    void loadSettings(QWidget* parent = nullptr);
    // Writes the committed settings into the settings file; one still cut short by a NUL only
    // with the user's consent.
    void saveSettings(QWidget* parent = nullptr) const;
    // Takes the values without telling anyone (the settings dialog closing by its close box).
    void commitSettings(const AppSettings& values);
    // Takes the values and announces them (the settings dialog's OK).
    void applySettings(const AppSettings& values);
    // Announces the committed settings as they stand: the start, once the windows exist.
    void announceSettings() { emit settingsApplied(); }
    // The contrast settings as the contrast bar sets them (the minimum ratio of the draws).
    // Every change of the contrast settings, from here, the dialog or the file, is announced by
    // contrastSettingsChanged.
    void setContrastSettings(const AddedSettings::Contrast& values);

    // ---- Journal of unsaved work ---------------------------------------------------------------

    // Unsaved list changes are to be journaled into `file` (main(): only while the program holds
    // its single-instance token, so that a journal found there was left by an instance that did
    // not close). Without it nothing is journaled.
    void setJournalFile(std::filesystem::path file) { journalFile_ = std::move(file); }
    // The start-up's last step: offers back what a journal left by an earlier instance holds
    // (questions over `parent`), then journals from here on.
    void startJournal(QWidget* parent);
    // Null while nothing is journaled.
    JournalLink* journal() const { return journal_; }
    // The program ends normally: the journal goes.
    void finishJournal();
    // The close's last step, once the favourites are safe: the settings written (a failure is
    // reported over `parent`, and the close goes on), then finishJournal.
    void finishAtClose(QWidget* parent);

    // ---- Recently used list files ("最近使ったファイル") ----------------------------------------

    // Read with the settings (loadSettings), written with them (saveSettings).
    const RecentFiles& recentFiles() const { return recentFiles_; }
    // A list file opened, appended or saved: first in the list; an installed copy also tells
    // the desktop.
    void noteRecentFile(const QString& path);
    // An entry that could not be opened.
    void forgetRecentFile(const QString& path);

  signals:
    void backgroundChanged(pigmix::ColorValue value);
    void textColorChanged(pigmix::ColorValue value);
    // The pair was set: once for a command (a PairStep) however often it set it, when it ends,
    // so that what is derived from the whole pair (its contrast) is worked out once.
    void pairChanged();
    // A generate command ran (PairDraws): the pair may be another, drawn.
    void pairDrawn();
    void generateLimitsChanged();
    // A list entry is on the panel (colours and panel text).
    void entryShown();
    void panelTextChanged(const QString& text);
    // The settings' panelString was set from the panel.
    void panelStringChanged(const QString& text);
    // The temporary list's modified flag or file path was set.
    void tempListStateChanged();
    // The favourites' modified flag was set.
    void favouritesStateChanged();
    void favouriteAdded(int row);
    void settingsApplied();
    void contrastSettingsChanged();
    // The simulated pair may have changed: a change of the pair or of the simulation.
    void simulatedPairChanged();

    // A step was undone or redone: the pair (signalled already) may be another one.
    void pairRestored();

  private:
    friend class PairStep;
    // A command that changes the pair (PairStep): one step of the history, one pairChanged.
    void beginPairChange(int mergeId);
    void endPairChange();

    // Applies the edit and records it.
    void edit(std::unique_ptr<ListEdit> change);
    // Commits `values`, normalised; a change of the contrast settings is announced and shows or
    // hides the lists' ratio column with them.
    void takeSettings(AppSettings values);
    std::filesystem::path favFile() const;
    std::filesystem::path settingsFile() const { return folder_.settingsFile(); }
    // The file's favourites; false, with nothing read, when there is no file. Reports a file
    // that a NUL cut short and remembers it.
    bool loadFavFile(FavList& items, QWidget* parent);
    bool mayRewriteCutSettingsFile(QWidget* parent) const;
    static AppSettings normalised(AppSettings values);

    Prompts& prompts_;
    Clock& clock_;
    RandomSource& random_;
    ProgramFolder folder_;

    ColorValue background_ = 0xFFFFFF;
    ColorValue textColor_ = 0;
    QString panelText_;
    // PairSteps open, and whether the pair was set inside them.
    int pairChangeDepth_ = 0;
    bool pairSet_ = false;
    GenerateLimits generateLimits_;

    TempListModel* tempList_ = nullptr;
    TempListFiles* tempFiles_ = nullptr;
    bool tempListModified_ = false;
    QString tempFilePath_;

    FavListModel* favourites_ = nullptr;
    bool favModified_ = false;
    bool favFileUnread_ = false;
    // fav.csv was cut short by a NUL when last read, and has not been written since.
    bool favFileCut_ = false;

    AppSettings settings_;
    RecentFiles recentFiles_;

    VisionChoice* vision_ = nullptr;

    std::filesystem::path journalFile_;
    JournalLink* journal_ = nullptr;
    PairHistory* history_ = nullptr;
};

}  // namespace pigmix
