#include "ui/session/journal_link.h"

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <utility>

#include "text/file_io.h"
#include "ui/services/file_names.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {

namespace {

// Past this many rows in one model change, the list is recorded whole rather than row by row.
constexpr int kRowsOneByOne = 64;

// A FileError becomes an empty result, which callers answer by recording the list itself instead
// of a reference to its file. Other exceptions pass through.
std::optional<FileRef> describe(const QString& path, std::size_t count) {
    try {
        return fileRefOf(toPath(path), count);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

bool isUnchanged(const FileRef& ref) {
    struct stat now {};
    if (::stat(ref.path.c_str(), &now) != 0) return false;
    const std::int64_t mtime =
        static_cast<std::int64_t>(now.st_mtim.tv_sec) * 1'000'000'000 + now.st_mtim.tv_nsec;
    return static_cast<std::uint64_t>(now.st_size) == ref.size && mtime == ref.mtimeNs;
}

JournalWriter::Options writerOptions(const Session& session) {
    JournalWriter::Options options;
    options.access = session.folder().ownFileAccess();
    // Made with the journal, not before: an installed copy keeps nothing until there is
    // something to keep.
    options.prepareFolder = &ProgramFolder::prepareToWrite;
    return options;
}

}  // namespace

JournalLink::JournalLink(Session& session, std::filesystem::path file,
                         std::optional<GivenBack> restored)
    : QObject(&session),
      session_(session),
      writer_(std::make_unique<JournalWriter>(std::move(file), writerOptions(session))) {
    writer_->setSnapshotSource([this] { return view(); });
    bool tempChanged = restored && restored->temp;
    // A list given back unchanged is its file's entries, read again.
    if (restored && !tempChanged && !session_.tempFilePath().isEmpty()) {
        const std::optional<FileRef> ref = describe(
            session_.tempFilePath(), static_cast<std::size_t>(session_.tempList().count()));
        if (ref) {
            writer_->tempBase(*ref, toPath(session_.tempFilePath()));
        } else {
            tempChanged = true;
        }
    }
    if (restored && restored->fav) {
        writer_->rewriteChanged(view(), tempChanged, true);
    } else {
        favouritesAreFile();
        if (tempChanged) writer_->rewriteChanged(view(), true, false);
    }
    writer_->tempState(toPath(session_.tempFilePath()), session_.isTempListModified());
    writer_->favState(session_.isFavListModified());
    connectModels();
}

JournalLink::~JournalLink() = default;

void JournalLink::connectModels() {
    TempListModel* temp = &session_.tempList();
    connect(temp, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (!quiet_) tempRowsInserted(first, last);
            });
    connect(temp, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (!quiet_) tempRowsRemoved(first, last);
            });
    connect(temp, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!quiet_) tempRowsChanged(topLeft.row(), bottomRight.row());
            });
    connect(temp, &QAbstractItemModel::modelReset, this, [this] {
        if (quiet_) return;
        // A list rebuilt whole (a sort) is one snapshot, not a batch that a snapshot follows.
        if (session_.tempList().count() > 0) {
            writer_->rewriteChanged(view(), true, false);
        } else {
            recordWholeTempList();
        }
    });

    FavListModel* fav = &session_.favourites();
    connect(fav, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (!quiet_) favRowsInserted(first, last);
            });
    connect(fav, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (!quiet_) favRowsRemoved(first, last);
            });
    connect(fav, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!quiet_) favRowsChanged(topLeft.row(), bottomRight.row());
            });
    connect(fav, &QAbstractItemModel::modelReset, this, [this] {
        if (!quiet_) writer_->rewriteChanged(view(), false, true);
    });

    connect(&session_, &Session::tempListStateChanged, this, [this] {
        writer_->tempState(toPath(session_.tempFilePath()), session_.isTempListModified());
    });
    connect(&session_, &Session::favouritesStateChanged, this,
            [this] { writer_->favState(session_.isFavListModified()); });
}

// The view points at the models' own lists and copies neither, so it must not outlive them, and a
// later change to a list shows through it.
JournalView JournalLink::view() const {
    JournalView view;
    view.tempList = &session_.tempList().entries();
    view.tempFilePath = toPath(session_.tempFilePath());
    view.tempModified = session_.isTempListModified();
    view.favList = &session_.favourites().items();
    view.favModified = session_.isFavListModified();
    return view;
}

// ---- Files --------------------------------------------------------------------------------

void JournalLink::describeAhead(const QString& path) {
    if (ahead_.valid()) ahead_.wait();
    aheadPath_ = path;
    ahead_ = std::async(std::launch::async, [path] { return describe(path, 0); });
}

std::optional<FileRef> JournalLink::described(const QString& path, std::size_t count) {
    if (ahead_.valid()) {
        std::optional<FileRef> ref = ahead_.get();
        // Only while the file is still as it was described: never one left from an earlier read.
        if (ref && ref->exists && aheadPath_ == path && isUnchanged(*ref)) {
            ref->count = count;
            return ref;
        }
    }
    return describe(path, count);
}

void JournalLink::tempListIsFile(const QString& path) {
    const std::optional<FileRef> ref =
        described(path, static_cast<std::size_t>(session_.tempList().count()));
    // A file that cannot be read back cannot stand for the list: the list is kept instead.
    if (!ref) {
        recordWholeTempList();
        return;
    }
    writer_->tempBase(*ref, toPath(path));
}

void JournalLink::tempListIsPartOf(const QString& path, int count) {
    writer_->tempBase({}, {});
    const std::optional<FileRef> ref = described(path, static_cast<std::size_t>(count));
    if (ref) {
        writer_->tempAppendFile(*ref);
    } else {
        recordWholeTempList();
    }
}

// Unlike tempListIsPartOf() this keeps the base and what was recorded since. The fallback records
// the model as it stands, so the appended rows must already be in it.
void JournalLink::tempFileAppended(const QString& path, int count) {
    const std::optional<FileRef> ref = describe(path, static_cast<std::size_t>(count));
    if (!ref) {
        recordWholeTempList();
        return;
    }
    writer_->tempAppendFile(*ref);
}

void JournalLink::favouritesAreFile() {
    const QString path = session_.folder().favFilePath();
    const std::size_t count = static_cast<std::size_t>(session_.favourites().count());
    std::optional<FileRef> ref = describe(path, count);
    // fav.csv unread at start-up: the list holds none of it.
    if (session_.isFavFileUnread()) ref = FileRef{};
    // An empty reference can stand only for an empty list. With fav.csv unread and no favourites
    // it becomes the base; with three favourites added since, the list itself is written.
    if (!ref || (ref->path.empty() && count > 0)) {
        writer_->rewriteChanged(view(), false, true);
        return;
    }
    writer_->favBase(*ref);
}

std::uint64_t JournalLink::tempListSetAside() { return writer_->tempSetAside(); }

void JournalLink::tempListPutBack(int count, std::uint64_t id) {
    writer_->tempPutBack(session_.tempList().entries(), static_cast<std::size_t>(count), id);
}

// The destructor does not call this, so the journal is discarded here only on an explicit
// finish().
void JournalLink::finish() {
    writer_->discard();
    writer_->close();
}

// ---- Temporary list -----------------------------------------------------------------------

void JournalLink::recordWholeTempList() {
    const TempListModel& list = session_.tempList();
    // Clearing first makes the batch replace the recorded entries instead of adding to them; for
    // an empty list the clear is the whole record.
    writer_->tempClear();
    if (list.count() > 0) writer_->tempBatch(list.entries(), 0);
}

void JournalLink::tempRowsInserted(int first, int last) {
    const TempListModel& list = session_.tempList();
    const auto row = static_cast<std::size_t>(first);
    // The signal comes after the insert, so count() includes the new rows: three rows added to ten
    // give first 10, last 12 and count 13. tempBatch() takes only a starting row and runs to the
    // end, which is why it serves for rows at the end alone.
    if (last == list.count() - 1) {
        if (first == last) {
            writer_->tempRegister(list.entry(first));
        } else {
            writer_->tempBatch(list.entries(), row);
        }
        return;
    }
    // In the middle (an erase undone): the block alone, whatever follows it.
    writer_->tempInsert(list.entries(), row, static_cast<std::size_t>(last - first + 1));
}

void JournalLink::tempRowsRemoved(int first, int last) {
    if (last - first + 1 > kRowsOneByOne) {
        recordWholeTempList();
        return;
    }
    // Each erase moves the following rows up, so the index stays at `first`: removing rows 4 to 6
    // is three erases of row 4.
    for (int row = first; row <= last; ++row) writer_->tempErase(static_cast<std::size_t>(first));
}

void JournalLink::tempRowsChanged(int first, int last) {
    const TempListModel& list = session_.tempList();
    if (last - first + 1 > kRowsOneByOne) {
        recordWholeTempList();
        return;
    }
    for (int row = first; row <= last && row < list.count(); ++row)
        writer_->tempAmend(static_cast<std::size_t>(row), list.entry(row));
}

// ---- Favourites ---------------------------------------------------------------------------

void JournalLink::favRowsInserted(int first, int last) {
    const FavListModel& list = session_.favourites();
    // Only a single row at the end is a registration; several rows go through favInsert() wherever
    // they are, at the end too.
    if (first == last && last == list.count() - 1) {
        writer_->favRegister(list.item(first));
        return;
    }
    writer_->favInsert(list.items(), static_cast<std::size_t>(first),
                       static_cast<std::size_t>(last - first + 1));
}

void JournalLink::favRowsRemoved(int first, int last) {
    if (last - first + 1 > kRowsOneByOne) {
        writer_->rewriteChanged(view(), false, true);
        return;
    }
    // As in the temporary list, the same index is deleted repeatedly because the rows below close
    // up.
    for (int row = first; row <= last; ++row) writer_->favDelete(static_cast<std::size_t>(first));
}

void JournalLink::favRowsChanged(int first, int last) {
    const FavListModel& list = session_.favourites();
    // The span counts, not the number of rows that differ: swapping rows 2 and 5 amends four rows,
    // while swapping rows 0 and 70 spans 71 and rewrites the favourites.
    if (last - first + 1 > kRowsOneByOne) {
        writer_->rewriteChanged(view(), false, true);
        return;
    }
    // A rename, an amend and a move all arrive as changed rows: each row is recorded as it
    // stands now.
    for (int row = first; row <= last && row < list.count(); ++row)
        writer_->favAmend(static_cast<std::size_t>(row), list.item(row));
}

}  // namespace pigmix
