#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "ui/session/session_types.h"

class QUndoGroup;
class QUndoStack;

namespace pigmix {

class ListEdit;
class Session;

// The undo histories, kept by the Session. The main one holds, in the order they happened,
// every change of the current pair, the temporary-list edits and the favourites edits of the
// main window's commands (お気に登録 and the like run inside a step); the favourites window's
// edits are the favourites' own history. A QUndoGroup makes one of them the active one (the
// favourites' while their window is active), which undo() and redo() move through. Both refer
// to the same rows, so only the history that recorded a favourites edit last keeps any: a
// favourites edit in one drops those of the other (the main steps keep their other changes).
//
// A step is recorded between beginStep() and endStep() (nested calls join the outermost):
// whatever the pair was at its start and is at its end, with the temporary-list edits done in
// between. Steps of one control (a merge id >= 0) that change only the pair merge while each
// follows the last within kMergeMilliseconds on the session's clock.
//
// File operations are not steps. Opening a list drops the entries the earlier edits refer to:
// those edits are dropped from the history (their steps keep their pair changes); appending one
// keeps the earlier edits, which refer to rows before the appended ones, and drops the edits
// that had been undone. Reading the favourites afresh empties their history.
class PairHistory : public QObject {
    Q_OBJECT
  public:
    static constexpr int kStepLimit = 1000;
    static constexpr qint64 kMergeMilliseconds = 1000;
    static constexpr int kNoMerge = kNoMergeId;

    explicit PairHistory(Session& session);
    ~PairHistory() override;

    QUndoGroup& group() const { return *group_; }
    QUndoStack& mainStack() const { return *main_; }
    QUndoStack& favouritesStack() const { return *favourites_; }
    // Which history the keys move through.
    void activateMain();
    void activateFavourites();

    bool canUndo() const;
    bool canRedo() const;
    // One step of the active history back or forward; steps whose edits were dropped are
    // passed over.
    void undo();
    void redo();

    // ---- Recording (the Session's edits) ----------------------------------------------------

    void beginStep(int mergeId = kNoMerge);
    void endStep();
    // An edit already applied. A temporary-list edit joins the step open, or is one of its own;
    // so does a favourites edit made inside a step, else it is one step of their history.
    void record(std::unique_ptr<ListEdit> edit);

    // A list was opened in place of the temporary list.
    void dropTempListEdits();
    // Entries were appended to the temporary list from a file.
    void dropUndoneTempListEdits();
    // The favourites were read afresh: no history keeps edits of them.
    void dropFavouriteEdits();

  signals:
    // The active history moved: the pair may be another.
    void restored();

  private:
    PairState currentState() const;
    void move(bool back);
    // The favourites' edits (else the temporary list's) from the main step `from` on, and from
    // the step open when from is 0.
    void dropEdits(int from, bool favourites);

    Session& session_;
    QUndoGroup* group_;
    QUndoStack* main_;
    QUndoStack* favourites_;
    bool restoring_ = false;

    // The step open.
    int depth_ = 0;
    int mergeId_ = kNoMerge;
    PairState before_;
    std::vector<std::unique_ptr<ListEdit>> edits_;
};

}  // namespace pigmix
