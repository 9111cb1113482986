#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "lists/journal_format.h"
#include "lists/pair_list.h"

namespace pigmix {

// The lists as they stand, for a snapshot.
struct JournalView {
    std::span<const ColorPair> tempEntries;
    std::filesystem::path tempFilePath;
    bool tempModified = false;
    std::span<const FavItem> favItems;
    bool favModified = false;
    // The compact lists, read instead of the spans when set.
    const PairList* tempList = nullptr;
    const FavList* favList = nullptr;

    std::size_t tempCount() const { return tempList ? tempList->size() : tempEntries.size(); }
    std::size_t favCount() const { return favList ? favList->size() : favItems.size(); }
};

// Keeps the journal of unsaved list changes (format: lists/journal_format.h).
//
// Every call comes from one thread, the owner's, after the change it records has been made to
// the lists. A call only encodes the record into a buffer and wakes the writing thread, which
// hands what has gathered to the file at once (so a killed process loses nothing handed over).
// A thread of its own syncs the file at most once a second (so a power cut loses at most the
// last second); the writing thread never waits for a sync, so however slow the disk, a record
// is in the file within moments of its change.
//
// The file exists only while something is unsaved: the first change after a base creates it
// (whole, through a temporary file renamed at once and synced after), and a base that leaves
// both lists without changes, or discard(), removes it. When the journal grows past the size
// of the lists it describes, it is rewritten from the snapshot source as one snapshot,
// atomically: the snapshot goes to a temporary file, which replaces the journal once it is
// synced; until then each record goes to both files.
class JournalWriter {
  public:
    struct Options {
        std::chrono::milliseconds syncInterval{1000};
        // Growth below this never calls for a snapshot, so that a small list is not rewritten
        // on every change.
        std::size_t rewriteFloor = std::size_t{64} << 10;
        // Who may read the journal when it is created.
        NewFileAccess access = NewFileAccess::Umask;
        // Called on the writing thread with the journal's path each time it is written whole,
        // before: makes the folders leading to it, which a fresh installed copy does not have
        // yet. A FileError it throws is the write's failure.
        std::function<void(const std::filesystem::path&)> prepareFolder;
    };
    struct Stats {
        std::uint64_t bytesWritten = 0;  // appended and rewritten
        std::uint64_t writes = 0;        // groups handed to the file
        std::uint64_t syncs = 0;
        std::uint64_t rewrites = 0;  // whole files written: creations and snapshots
    };
    using SnapshotSource = std::function<JournalView()>;

    explicit JournalWriter(std::filesystem::path path) : JournalWriter(std::move(path), {}) {}
    JournalWriter(std::filesystem::path path, Options options);
    ~JournalWriter();  // close()
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Called, on the owner's thread, when a snapshot is due. Without one the journal is never
    // compacted.
    void setSnapshotSource(SnapshotSource source) { source_ = std::move(source); }

    // Temporary list. tempBase: the list now is the file's entries (an empty ref: no file, an
    // empty list) with nothing unsaved: start-up, open, save, overwrite.
    void tempBase(const FileRef& file, const std::filesystem::path& currentFile);
    void tempAppendFile(const FileRef& file);
    void tempRegister(const ColorPair& pair);
    void tempBatch(std::span<const ColorPair> pairs);
    // The entries of `list` from `first` on, read in place.
    void tempBatch(const PairList& list, std::size_t first);
    // Rows put in before `row` (row == the list's size appends), one record for the block.
    void tempInsert(std::size_t row, std::span<const ColorPair> pairs);
    // The `count` entries of `list` from `first` on, just inserted there, read in place.
    void tempInsert(const PairList& list, std::size_t first, std::size_t count);
    void tempAmend(std::size_t row, const ColorPair& pair);
    void tempErase(std::size_t row);
    void tempClear();
    // The list emptied by a clear that can be undone: its entries are kept aside in the
    // journal, so that tempPutBack, the undo, costs a record of constant size too. Returns the
    // set-aside's id for the put-back.
    std::uint64_t tempSetAside();
    // The `count` entries of `list` now at its front are those the set-aside `id` took.
    // Written as a constant-size record when the journal still keeps them aside as its latest
    // (not since rewritten, nor based anew), else as the block read from the list.
    void tempPutBack(const PairList& list, std::size_t count, std::uint64_t id);
    void tempState(const std::filesystem::path& currentFile, bool modified);

    // Favourites. favBase: the favourites now are the file's items, nothing unsaved (read at
    // start-up, reloaded, written).
    void favBase(const FileRef& file);
    void favRegister(const FavItem& item);
    // Items put in before `row`, one record for the block.
    void favInsert(std::size_t row, std::span<const FavItem> items);
    // The `count` items of `list` from `first` on, just inserted there, read in place.
    void favInsert(const FavList& list, std::size_t first, std::size_t count);
    void favAmend(std::size_t row, const FavItem& item);
    void favRename(std::size_t row, std::string_view name);
    void favDelete(std::size_t row);
    void favMove(std::size_t from, std::size_t to);
    void favState(bool modified);

    // Nothing is unsaved any more (a normal exit, the close query answered): the file goes.
    void discard();
    // Rewrites the journal now as a snapshot of `view`. The lists are copied here, which costs
    // a copy of their compact form (some 8 bytes an entry), and encoded and written on the
    // writing thread; the copy is freed once encoded, and a snapshot not yet begun when
    // another is asked for is dropped, so at most two are held at once.
    void rewrite(const JournalView& view);
    // The lists hold changes no record tells (work given back from an earlier journal, a list
    // rebuilt whole): the lists flagged are taken as changed and the journal is rewritten from
    // `view`. A list not flagged keeps its base and its changed state. The journal it replaces
    // does not tell the change, so it takes no more records: until the snapshot is on disk, a
    // kill leaves it whole as it was before the change.
    void rewriteChanged(const JournalView& view, bool temp, bool fav);
    // Waits until everything recorded so far is on disk (or removed).
    void flush();
    // flush(), then stops the writing thread; later calls record nothing.
    void close();

    const std::filesystem::path& path() const { return path_; }
    // A journal file is kept (something is unsaved).
    bool active() const { return live_; }
    // The last write failure, if the journal could not be kept since.
    std::optional<std::string> error() const;
    Stats stats() const;

  private:
    // What a record is about: a change of a list, or a flag or file name of one.
    enum class Change { Temp, Fav, TempState, FavState };

    // The lists of a snapshot as they stood when it was asked for, owned.
    struct Snapshot;

    void record(Change change, const std::string& bytes);
    void rewriteWhole(const JournalView& view, bool stale);
    void resetBase(bool temp);
    void dropAside();
    void maybeRewrite();
    std::string baseOf(bool temp) const;
    // Queue operations; the lock is taken inside.
    void queueAppend(std::string_view bytes);
    // `snapshot`, when given, is encoded on the writing thread in place of `content`; `stale`:
    // the journal replaced misses a change the new content holds.
    void queueReplace(std::string content, std::unique_ptr<Snapshot> snapshot = nullptr,
                      bool stale = false);
    void queueRemove();
    void run();
    void syncRun();

    // Owner's side.
    std::filesystem::path path_;
    Options options_;
    SnapshotSource source_;
    bool closed_ = false;
    bool live_ = false;  // the file exists or is queued to be created
    bool tempChanged_ = false;
    bool favChanged_ = false;
    // Each list's base record and its latest flag record while nothing in it is changed:
    // written when the file is created or rewritten.
    std::string tempBase_;
    std::string tempBaseState_;
    std::string favBase_;
    std::string favBaseState_;
    std::size_t tempCount_ = 0;
    // Each set-aside the file holds, not yet put back, the latest last.
    struct Aside {
        std::uint64_t id;
        std::size_t count;
    };
    std::vector<Aside> aside_;
    std::size_t asideTotal_ = 0;  // entries they hold
    std::uint64_t lastAsideId_ = 0;
    std::size_t favCount_ = 0;
    std::size_t journalSize_ = 0;  // bytes the file has, or will have once written
    std::size_t wholeSize_ = 0;    // its size when last written whole
    std::string scratch_;
    std::chrono::steady_clock::time_point lastRepair_{};

    // Shared with the writing thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::string pending_;  // to append
    std::string replacedPending_;  // to append to the journal a queued rewrite replaces
    std::optional<std::string> replace_;
    std::unique_ptr<Snapshot> replaceSnapshot_;  // the replace_ content to encode
    bool replaceStale_ = false;
    bool remove_ = false;
    bool stop_ = false;
    std::uint64_t queued_ = 0;  // sequence of the last change queued
    std::uint64_t handled_ = 0;
    std::uint64_t synced_ = 0;
    std::uint64_t flushWanted_ = 0;
    std::optional<std::string> error_;
    Stats stats_;
    std::atomic<bool> broken_{false};  // the file on disk is torn or missing records
    // Between the writing thread and the syncing one.
    std::condition_variable syncWake_;
    int journalFd_ = -1;     // the journal's descriptor, the writing thread's own
    bool dirty_ = false;     // written since the last sync began
    bool dirDirty_ = false;  // the journal's name is new since
    int tempSyncFd_ = -1;    // a rewrite's temporary file to sync (a duplicate, synced then closed)
    std::uint64_t tempSyncToken_ = 0;
    std::uint64_t tempSyncedToken_ = 0;
    bool tempSyncFailed_ = false;
    bool syncStop_ = false;

    std::thread thread_;
    std::thread syncThread_;
};

}  // namespace pigmix
