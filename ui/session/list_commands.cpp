#include "ui/session/list_commands.h"

#include <utility>

#include "ui/session/fav_list_model.h"
#include "ui/session/journal_link.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {

namespace {

class TempEdit : public ListEdit {
  public:
    Target target() const override { return Target::TempList; }
};

class FavEdit : public ListEdit {
  public:
    Target target() const override { return Target::Favourites; }
};

class TempInsert : public TempEdit {
  public:
    TempInsert(int row, ColorPair entry) : row_(row), entry_(std::move(entry)) {}
    // Passed without a move, so that entry_ is still there when the insertion is redone.
    void apply(Session& session) override { session.tempList().insert(row_, entry_); }
    void revert(Session& session) override { session.tempList().erase(row_); }

  private:
    int row_;
    ColorPair entry_;
};

// Several entries at one place: a batch, a cleared list.
class TempBlock : public TempEdit {
  public:
    // `inserts`: applying puts the block in; otherwise applying takes it out.
    TempBlock(int row, TempListModel::Storage block, bool inserts)
        : row_(row),
          count_(static_cast<int>(block.size())),
          block_(std::move(block)),
          inserts_(inserts) {}
    // The same two moves serve insertion and removal; inserts_ only decides which of them is the
    // doing and which the undoing.
    void apply(Session& session) override { inserts_ ? putBack(session) : takeOut(session); }
    void revert(Session& session) override { inserts_ ? takeOut(session) : putBack(session); }

  protected:
    // For row 2 and a count of 3 this takes rows 2 to 4 into block_; putBack then moves them in
    // again at row 2.
    void takeOut(Session& session) { block_ = session.tempList().takeRows(row_, count_); }
    // block_ is moved from after this, so its size says nothing until takeOut fills it again; that
    // is why the count is kept apart.
    void putBack(Session& session) { session.tempList().insertRows(row_, std::move(block_)); }

    int row_;
    // Must stay declared before block_: members are initialised in this order, and the count has
    // to be read from the constructor's argument before that is moved away.
    int count_;
    TempListModel::Storage block_;
    bool inserts_;
};

// The journal keeps a clear of the whole list as its entries set aside, so that neither the
// clear nor its undo or redo writes the entries again, at any length.
class TempClear : public TempBlock {
  public:
    TempClear() : TempBlock(0, {}, false) {}
    void apply(Session& session) override {
        // The first time it takes what there is; again after an undo, the same rows.
        if (first_) count_ = session.tempList().count();
        first_ = false;
        JournalLink* journal = session.journal();
        aside_ = 0;
        if (!journal || count_ != session.tempList().count()) {
            takeOut(session);  // told by the model's signals
            return;
        }
        {
            JournalLink::Quiet quiet(journal);
            takeOut(session);
        }
        aside_ = journal->tempListSetAside();
    }
    void revert(Session& session) override {
        JournalLink* journal = session.journal();
        if (!journal || aside_ == 0) {
            putBack(session);
            return;
        }
        {
            JournalLink::Quiet quiet(journal);
            putBack(session);
        }
        journal->tempListPutBack(count_, aside_);
    }

  private:
    bool first_ = true;
    std::uint64_t aside_ = 0;  // the journal's set-aside of the entries taken, if any
};

// Holds whichever entry is not in the list: the new one before apply, the old one after it.
// Exchanging the two is its own inverse, so both directions share one method.
class TempReplace : public TempEdit {
  public:
    TempReplace(int row, ColorPair entry) : row_(row), other_(std::move(entry)) {}
    void apply(Session& session) override { exchange(session); }
    void revert(Session& session) override { exchange(session); }

  private:
    void exchange(Session& session) {
        // Read before replace overwrites the row, otherwise the old entry would be lost.
        ColorPair current = session.tempList().entry(row_);
        session.tempList().replace(row_, std::move(other_));
        other_ = std::move(current);
    }
    int row_;
    ColorPair other_;
};

class TempErase : public TempEdit {
  public:
    explicit TempErase(int row) : row_(row) {}
    void apply(Session& session) override {
        // Read again at each apply, which is why revert may move entry_ into the list.
        entry_ = session.tempList().entry(row_);
        session.tempList().erase(row_);
    }
    void revert(Session& session) override { session.tempList().insert(row_, std::move(entry_)); }

  private:
    int row_;
    ColorPair entry_;
};

class FavInsert : public FavEdit {
  public:
    FavInsert(int row, FavItem item) : row_(row), item_(std::move(item)) {}
    void apply(Session& session) override { session.favourites().insert(row_, item_); }
    void revert(Session& session) override { session.favourites().erase(row_); }

  private:
    int row_;
    FavItem item_;
};

// Works as TempReplace does: other_ is the item currently out of the list.
class FavReplace : public FavEdit {
  public:
    FavReplace(int row, FavItem item) : row_(row), other_(std::move(item)) {}
    void apply(Session& session) override { exchange(session); }
    void revert(Session& session) override { exchange(session); }

  private:
    void exchange(Session& session) {
        FavItem current = session.favourites().item(row_);
        session.favourites().replace(row_, std::move(other_));
        other_ = std::move(current);
    }
    int row_;
    FavItem other_;
};

// Keeps the erased item between apply and revert, as TempErase does.
class FavErase : public FavEdit {
  public:
    explicit FavErase(int row) : row_(row) {}
    void apply(Session& session) override {
        item_ = session.favourites().item(row_);
        session.favourites().erase(row_);
    }
    void revert(Session& session) override { session.favourites().insert(row_, std::move(item_)); }

  private:
    int row_;
    FavItem item_;
};

// Needs no stored items, since swapping the same two rows again restores the order.
class FavSwap : public FavEdit {
  public:
    FavSwap(int first, int second) : first_(first), second_(second) {}
    void apply(Session& session) override { session.favourites().swap(first_, second_); }
    void revert(Session& session) override { session.favourites().swap(first_, second_); }

  private:
    int first_;
    int second_;
};

template <class Base, class Model, Model& (Session::*list)() const>
class OrderEdit : public Base {
  public:
    using Arrangement = typename Model::Arrangement;
    OrderEdit(std::vector<std::uint32_t> order, std::optional<Arrangement> made)
        : order_(std::move(order)), made_(std::move(made)) {}
    void apply(Session& session) override {
        Model& model = (session.*list)();
        if (made_) {
            model.rearrange(std::move(*made_));
            made_.reset();
        } else {
            model.permute(order_, false);
        }
    }
    void revert(Session& session) override { (session.*list)().permute(order_, true); }

  private:
    std::vector<std::uint32_t> order_;
    std::optional<Arrangement> made_;  // the first apply's, made before
};

}  // namespace

std::unique_ptr<ListEdit> tempInsertEdit(int row, ColorPair entry) {
    return std::make_unique<TempInsert>(row, std::move(entry));
}

std::unique_ptr<ListEdit> tempBlockInsertEdit(int row, std::vector<ColorPair> entries) {
    return std::make_unique<TempBlock>(row, TempListModel::Storage(std::move(entries)), true);
}

std::unique_ptr<ListEdit> tempReplaceEdit(int row, ColorPair entry) {
    return std::make_unique<TempReplace>(row, std::move(entry));
}

std::unique_ptr<ListEdit> tempEraseEdit(int row) { return std::make_unique<TempErase>(row); }

std::unique_ptr<ListEdit> tempClearEdit() { return std::make_unique<TempClear>(); }

std::unique_ptr<ListEdit> tempOrderEdit(std::vector<std::uint32_t> order,
                                        std::optional<PairList::Arrangement> made) {
    return std::make_unique<OrderEdit<TempEdit, TempListModel, &Session::tempList>>(
        std::move(order), std::move(made));
}

std::unique_ptr<ListEdit> favInsertEdit(int row, FavItem item) {
    return std::make_unique<FavInsert>(row, std::move(item));
}

std::unique_ptr<ListEdit> favReplaceEdit(int row, FavItem item) {
    return std::make_unique<FavReplace>(row, std::move(item));
}

std::unique_ptr<ListEdit> favEraseEdit(int row) { return std::make_unique<FavErase>(row); }

std::unique_ptr<ListEdit> favSwapEdit(int first, int second) {
    return std::make_unique<FavSwap>(first, second);
}

std::unique_ptr<ListEdit> favOrderEdit(std::vector<std::uint32_t> order,
                                       std::optional<FavList::Arrangement> made) {
    return std::make_unique<OrderEdit<FavEdit, FavListModel, &Session::favourites>>(
        std::move(order), std::move(made));
}

}  // namespace pigmix
