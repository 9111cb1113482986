#include "ui/session/pair_history.h"

#include <QUndoGroup>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "ui/session/list_commands.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"

namespace pigmix {

namespace {

// One step: the list edits in the order they were done and the pair before and after them.
// It is pushed after it happened, so the stack's first redo does nothing.
class HistoryStep : public QUndoCommand {
  public:
    // `edits` must already have been applied, in this order; the step takes ownership of them.
    HistoryStep(Session& session, PairState before, PairState after,
                std::vector<std::unique_ptr<ListEdit>> edits, int mergeId, qint64 when)
        : session_(session),
          before_(std::move(before)),
          after_(std::move(after)),
          edits_(std::move(edits)),
          mergeId_(mergeId),
          when_(when) {}

    void undo() override {
        // Backwards, because each edit's row number is valid only for the list as it was just
        // after that edit.
        for (auto edit = edits_.rbegin(); edit != edits_.rend(); ++edit) (*edit)->revert(session_);
        markEditedLists();
        // A step that did not change the pair leaves it alone, even if the pair has changed since;
        // undoing an edit of the favourites relies on this.
        if (before_ != after_) restore(before_);
    }

    void redo() override {
        // QUndoStack::push calls redo at once; without this check the edits would be applied a
        // second time.
        if (pushed_) {
            pushed_ = false;
            return;
        }
        for (const auto& edit : edits_) edit->apply(session_);
        markEditedLists();
        if (before_ != after_) restore(after_);
    }

    // Steps with list edits do not merge, since mergeWith carries over only the state after the
    // step.
    int id() const override { return edits_.empty() ? mergeId_ : PairHistory::kNoMerge; }

    // The time limit runs from the latest merged change, not the first: changes at 0, 0.8 and 1.6
    // times the limit all become one step. A clock set back makes the later time smaller and
    // starts a new step. Going from A to B and then back to A leaves a step from A to A, which the
    // stack removes as obsolete.
    bool mergeWith(const QUndoCommand* command) override {
        const auto* next = static_cast<const HistoryStep*>(command);
        if (sealed_ || !next->edits_.empty() || next->when_ < when_ ||
            next->when_ - when_ >= PairHistory::kMergeMilliseconds)
            return false;
        after_ = next->after_;
        when_ = next->when_;
        // Dragged back to where it started: nothing to undo.
        if (after_ == before_) setObsolete(true);
        return true;
    }

    // Undone or redone since: a change now starts a step of its own.
    void seal() { sealed_ = true; }
    // Undoing or redoing it changes nothing.
    bool isEmpty() const { return edits_.empty() && before_ == after_; }

    void dropEdits(ListEdit::Target target) {
        std::erase_if(edits_, [target](const std::unique_ptr<ListEdit>& edit) {
            return edit->target() == target;
        });
    }

  private:
    void restore(const PairState& state) {
        // Both colours and the text are one change of the pair.
        PairStep step(session_);
        session_.setBackground(state.background);
        session_.setTextColor(state.textColor);
        if (session_.panelText() != state.panelText) session_.setPanelText(state.panelText);
    }

    // Undoing changes the list's content as much as doing did.
    void markEditedLists() {
        auto edits = [this](ListEdit::Target target) {
            return std::any_of(edits_.begin(), edits_.end(),
                               [target](const auto& edit) { return edit->target() == target; });
        };
        if (edits(ListEdit::Target::TempList)) session_.markTempListModified();
        if (edits(ListEdit::Target::Favourites)) session_.markFavListModified();
    }

    Session& session_;
    PairState before_;
    PairState after_;
    std::vector<std::unique_ptr<ListEdit>> edits_;
    int mergeId_;
    qint64 when_;
    bool pushed_ = true;
    bool sealed_ = false;
};

HistoryStep* stepAt(const QUndoStack& stack, int index) {
    // Every command on these stacks is a HistoryStep, owned (and changeable) by the stack.
    return static_cast<HistoryStep*>(const_cast<QUndoCommand*>(stack.command(index)));
}

}  // namespace

PairHistory::PairHistory(Session& session)
    : QObject(&session),
      session_(session),
      group_(new QUndoGroup(this)),
      main_(new QUndoStack(this)),
      favourites_(new QUndoStack(this)) {
    for (QUndoStack* stack : {main_, favourites_}) {
        // Qt accepts an undo limit only while the stack is empty, so it is set before anything is
        // pushed.
        stack->setUndoLimit(kStepLimit);
        group_->addStack(stack);
    }
    group_->setActiveStack(main_);
}

PairHistory::~PairHistory() = default;

void PairHistory::activateMain() { group_->setActiveStack(main_); }

void PairHistory::activateFavourites() { group_->setActiveStack(favourites_); }

bool PairHistory::canUndo() const { return group_->canUndo(); }

bool PairHistory::canRedo() const { return group_->canRedo(); }

void PairHistory::undo() { move(true); }

void PairHistory::redo() { move(false); }

void PairHistory::move(bool back) {
    QUndoStack* stack = group_->activeStack();
    // Refused while a step is open, since its starting state would no longer match what endStep
    // compares with.
    if (!stack || depth_ > 0 || restoring_) return;
    restoring_ = true;
    try {
        for (;;) {
            if (back ? !stack->canUndo() : !stack->canRedo()) break;
            // Taken before the call, which moves the index. With an index of 3, undo runs step 2
            // and leaves the index at 2; if step 2 was empty, the loop goes on with step 1.
            const int index = back ? stack->index() - 1 : stack->index();
            back ? stack->undo() : stack->redo();
            if (!stepAt(*stack, index)->isEmpty()) break;
        }
    } catch (...) {
        restoring_ = false;
        throw;
    }
    restoring_ = false;
    // The step now on top would otherwise absorb a change made soon after the undo or redo, and
    // that change could not be undone by itself.
    if (stack->index() > 0) stepAt(*stack, stack->index() - 1)->seal();
    emit restored();
}

PairState PairHistory::currentState() const {
    return {session_.background(), session_.textColor(), session_.panelText()};
}

// Calls may nest, each with its own endStep. Only the outermost one notes the state and sets the
// merge id; those of inner calls are ignored.
void PairHistory::beginStep(int mergeId) {
    if (restoring_) return;
    if (depth_++ > 0) return;
    mergeId_ = mergeId;
    before_ = currentState();
    edits_.clear();
}

void PairHistory::endStep() {
    // The order matters: the depth is lowered only when no restore is running, as beginStep does
    // not raise it then, and a surplus call at depth 0 does nothing.
    if (restoring_ || depth_ == 0 || --depth_ > 0) return;
    PairState after = currentState();
    if (edits_.empty() && after == before_) return;
    main_->push(new HistoryStep(session_, std::move(before_), std::move(after), std::move(edits_),
                                mergeId_, session_.now().toMSecsSinceEpoch()));
    edits_.clear();
}

void PairHistory::record(std::unique_ptr<ListEdit> edit) {
    if (restoring_ || !edit) return;
    // Only one history holds favourites edits at a time: both refer to the same rows, and an
    // edit undone in one would land on rows the other has changed since.
    if (edit->target() == ListEdit::Target::Favourites && depth_ > 0) {
        // Part of a main-window command: one step with whatever else it changes.
        favourites_->clear();
        edits_.push_back(std::move(edit));
        return;
    }
    if (edit->target() == ListEdit::Target::Favourites) {
        dropEdits(0, true);
        const PairState now = currentState();
        std::vector<std::unique_ptr<ListEdit>> edits;
        edits.push_back(std::move(edit));
        favourites_->push(new HistoryStep(session_, now, now, std::move(edits), kNoMerge,
                                          session_.now().toMSecsSinceEpoch()));
        return;
    }
    beginStep();
    edits_.push_back(std::move(edit));
    endStep();
}

void PairHistory::dropEdits(int from, bool favourites) {
    const ListEdit::Target target =
        favourites ? ListEdit::Target::Favourites : ListEdit::Target::TempList;
    for (int i = from; i < main_->count(); ++i) stepAt(*main_, i)->dropEdits(target);
    // An edit being recorded refers to the old entries as well.
    if (from == 0)
        std::erase_if(edits_, [target](const std::unique_ptr<ListEdit>& edit) {
            return edit->target() == target;
        });
}

void PairHistory::dropTempListEdits() { dropEdits(0, false); }

void PairHistory::dropUndoneTempListEdits() { dropEdits(main_->index(), false); }

void PairHistory::dropFavouriteEdits() {
    favourites_->clear();
    dropEdits(0, true);
}

}  // namespace pigmix
