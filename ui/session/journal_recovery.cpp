#include "ui/session/journal_recovery.h"

#include <system_error>
#include <utility>

#include "lists/journal.h"
#include "text/file_io.h"
#include "ui/services/file_names.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/journal_link.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {

namespace {

QString shown(const std::filesystem::path& path) { return fromPath(path); }

void tell(Session& session, QWidget* parent, const QString& text, MessageKind kind) {
    session.prompts().message(parent, QStringLiteral("pigmix"), text, kind, MessageButtons::Ok);
}

// Renames the journal out of the way; false, reported, when it cannot be.
bool keepAside(Session& session, const std::filesystem::path& file, QWidget* parent,
               std::filesystem::path& kept) {
    // `kept` is set only on success, so callers use it only after true. An exception other than
    // FileError is not handled here and reaches the caller.
    try {
        kept = keepJournalAside(file, session.timeStampNow());
        return true;
    } catch (const FileError& e) {
        tell(session, parent,
             uiText("前回の作業の記録 %1 を別の名前で残せないため、今回は作業を記録しません。"
                    "\r\n%2")
                 .arg(shown(file), uiMessage(QString::fromUtf8(e.what()))),
             MessageKind::Warning);
        return false;
    }
}

// Moves the entries out of `state`, so afterwards only its flags and path are still good to read.
// The temporary list is replaced whatever the flags say, the favourites only when they were
// changed.
void giveBack(Session& session, JournalState& state) {
    TempListModel& temp = session.tempList();
    temp.clear();
    temp.append(std::move(state.tempEntries));
    session.setTempFilePath(shown(state.tempFilePath));
    // Either flag is enough: entries can be as in the file while the list still counts as
    // modified.
    if (state.tempChanged || state.tempModified) session.markTempListModified();
    // Unchanged favourites are what fav.csv gave at this start.
    if (state.favChanged) {
        FavListModel& fav = session.favourites();
        fav.clear();
        fav.append(std::move(state.favItems));
    }
    // With favModified alone the items read from fav.csv stay and only the mark is set.
    if (state.favChanged || state.favModified) session.markFavListModified();
}

}  // namespace

bool offerJournalBack(Session& session, const std::filesystem::path& file, QWidget* parent,
                      std::optional<JournalLink::GivenBack>& restored) {
    restored.reset();
    JournalReplay replay = replayJournal(file);
    std::filesystem::path kept;
    switch (replay.status) {
        case JournalStatus::Missing:
            return true;
        case JournalStatus::Unreadable:
            if (!keepAside(session, file, parent, kept)) return false;
            tell(
                session, parent,
                uiText("前回の作業の記録 %1 は読めませんでした (%2)。\r\n%3 として残してあります。")
                    .arg(shown(file), QString::fromStdString(replay.problem), shown(kept)),
                MessageKind::Warning);
            return true;
        case JournalStatus::Read:
            break;
    }
    // No unsaved work in the readable part does not mean there was none: with 2 records dropped,
    // say, those may have held it, so the file is renamed instead of deleted.
    if (!replay.state.hasUnsaved()) {
        if (replay.dropped == 0) {
            // Everything in it had been saved: nothing to offer.
            std::error_code ignored;
            // The error_code form does not throw on a file system error; a journal that could not
            // be deleted does not stop the start-up.
            std::filesystem::remove(file, ignored);
            return true;
        }
        if (!keepAside(session, file, parent, kept)) return false;
        tell(session, parent,
             uiText("前回の作業の記録 %1 は壊れていて、元に戻せる作業がありませんでした。\r\n"
                    "%2 として残してあります。")
                 .arg(shown(file), shown(kept)),
             MessageKind::Warning);
        return true;
    }
    const Answer answer = session.prompts().message(
        parent, QStringLiteral("pigmix"),
        uiText("前回、保存しないまま終了した作業があります。元に戻しますか？"),
        MessageKind::Confirmation, MessageButtons::YesNo);
    if (answer != Answer::Yes) return keepAside(session, file, parent, kept);

    // Takes the changed flags only; a list that was merely modified is marked in the session but
    // not reported in `restored`.
    const JournalLink::GivenBack given{replay.state.tempChanged, replay.state.favChanged};
    giveBack(session, replay.state);
    restored = given;
    if (replay.dropped > 0)
        tell(session, parent,
             uiText(
                 "前回の作業の記録は終わりの %1 件が壊れていたため、その手前までを元に戻しました。")
                 .arg(replay.dropped),
             MessageKind::Warning);
    for (const std::filesystem::path& source : replay.changedSources)
        tell(session, parent,
             uiText("%1 は前回の作業の後に変わっていたため、今の内容で元に戻しました。")
                 .arg(shown(source)),
             MessageKind::Warning);
    return true;
}

}  // namespace pigmix
