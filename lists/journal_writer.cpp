#include "lists/journal_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "lists/journal_encoder.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

// What an entry takes in a snapshot, near enough to tell when the journal has outgrown the
// lists: a program-made pair is 8 bytes, a favourite adds its name.
constexpr std::size_t kTempEntryBytes = 8;
constexpr std::size_t kFavEntryBytes = 32;

// Gets the exception's message as text, because the writing thread reports through error_ and an
// exception leaving it would end the program.
std::string cannotCreate(const std::filesystem::path& path) {
    try {
        throwCannotCreate(path);
    } catch (const FileError& e) {
        return e.what();
    }
}

// write() may take fewer bytes than asked: if 60 of 100 go out, the next turn offers the other 40.
// On false, part of the bytes may already be in the file.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

JournalWriter::JournalWriter(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {
    // Until told otherwise: an empty temporary list with no file, no favourites.
    JournalEncoder out(tempBase_);
    out.begin(JournalKind::TempBase);
    out.ref({});
    out.bytes({});
    out.finish();
    JournalEncoder fav(favBase_);
    fav.begin(JournalKind::FavBase);
    fav.ref({});
    fav.finish();
    thread_ = std::thread([this] { run(); });
    syncThread_ = std::thread([this] { syncRun(); });
}

// The thread uses the members, so it has to be joined before they are destroyed.
JournalWriter::~JournalWriter() { close(); }

// ---- the owner's side ----

void JournalWriter::record(Change change, const std::string& bytes) {
    // After close() no thread is left to take the record.
    if (closed_) return;
    switch (change) {
        case Change::Temp:
            tempChanged_ = true;
            break;
        case Change::Fav:
            favChanged_ = true;
            break;
        // A flag or file name of a list with no changes belongs with its base, so that the
        // journal created or rewritten later carries it too.
        case Change::TempState:
            if (!tempChanged_) tempBaseState_ = bytes;
            break;
        case Change::FavState:
            if (!favChanged_) favBaseState_ = bytes;
            break;
    }
    // The first unsaved change creates the journal. Both bases go before it, since replay needs
    // the lists as they stood when the change was made.
    if (!live_) {
        if (change == Change::TempState || change == Change::FavState) return;  // nothing unsaved
        std::string content = journalHeader();
        content += baseOf(true);
        content += baseOf(false);
        content += bytes;
        live_ = true;
        // wholeSize_ stays at the size of the last whole write while journalSize_ grows with
        // appends; their difference is what maybeRewrite() measures.
        journalSize_ = wholeSize_ = content.size();
        queueReplace(std::move(content));
    } else {
        queueAppend(bytes);
        journalSize_ += bytes.size();
    }
    // A relaxed read is enough: the flag guards no other data, and a value seen late is picked up
    // at a later record.
    if (broken_.load(std::memory_order_relaxed) && source_) {
        // The file lost records it should hold: write it whole again, once in a while.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastRepair_ >= options_.syncInterval) {
            lastRepair_ = now;
            // The view must already contain the change just recorded, because queueReplace() drops
            // the queued append that holds it.
            rewrite(source_());
            return;
        }
    }
    maybeRewrite();
}

void JournalWriter::dropAside() {
    aside_.clear();
    asideTotal_ = 0;
}

void JournalWriter::resetBase(bool temp) {
    if (closed_) return;
    (temp ? tempChanged_ : favChanged_) = false;
    if (temp) dropAside();
    if (!live_) return;
    if (!tempChanged_ && !favChanged_) {
        // Nothing is unsaved any more.
        live_ = false;
        journalSize_ = wholeSize_ = 0;
        queueRemove();
        return;
    }
    const std::string base = baseOf(temp);
    queueAppend(base);
    journalSize_ += base.size();
    maybeRewrite();
}

void JournalWriter::maybeRewrite() {
    if (!source_ || !live_) return;
    // Entries kept aside are part of what the journal describes: a rewrite would drop them.
    const std::size_t lists =
        (tempChanged_ ? (tempCount_ + asideTotal_) * kTempEntryBytes : tempBase_.size()) +
        (favChanged_ ? favCount_ * kFavEntryBytes : favBase_.size());
    if (journalSize_ - wholeSize_ > std::max(options_.rewriteFloor, lists)) rewrite(source_());
}

namespace {

// The file a snapshot makes: a list with no base (changed) written whole from `view`, the
// other as its base.
std::string wholeFile(const JournalView& view, const std::string* tempBase,
                      const std::string* favBase) {
    std::string content = journalHeader();
    JournalEncoder out(content);
    if (!tempBase) {
        content.reserve(content.size() + view.tempCount() * 8 + 64);
        out.begin(JournalKind::TempSnapshot);
        out.bytes(view.tempFilePath.native());
        out.byte(view.tempModified ? 1 : 0);
        out.varint(view.tempCount());
        if (view.tempList) {
            view.tempList->forEach([&](std::string_view background, std::string_view text) {
                out.text(background);
                out.text(text);
            });
        } else {
            for (const ColorPair& pair : view.tempEntries) out.pair(pair);
        }
        out.finish();
    } else {
        content += *tempBase;
    }
    if (!favBase) {
        out.begin(JournalKind::FavSnapshot);
        out.byte(view.favModified ? 1 : 0);
        out.varint(view.favCount());
        if (view.favList) {
            view.favList->forEach(
                [&](std::string_view background, std::string_view text, std::string_view name) {
                    out.text(background);
                    out.text(text);
                    out.bytes(name);
                });
        } else {
            for (const FavItem& item : view.favItems) out.item(item);
        }
        out.finish();
    } else {
        content += *favBase;
    }
    return content;
}

}  // namespace

struct JournalWriter::Snapshot {
    // A list not changed: its base, written as it is.
    std::optional<std::string> tempBase;
    std::optional<std::string> favBase;
    std::filesystem::path tempFilePath;
    bool tempModified = false;
    bool favModified = false;
    // Lists given as spans are packed into these too: the texts are kept byte for byte.
    PairList tempList;
    FavList favList;

    std::string encode() const {
        JournalView view;
        view.tempFilePath = tempFilePath;
        view.tempModified = tempModified;
        view.favModified = favModified;
        view.tempList = &tempList;
        view.favList = &favList;
        return wholeFile(view, tempBase ? &*tempBase : nullptr, favBase ? &*favBase : nullptr);
    }
};

// The state record comes second, since it overrides the file name and flag that the base sets.
std::string JournalWriter::baseOf(bool temp) const {
    return temp ? tempBase_ + tempBaseState_ : favBase_ + favBaseState_;
}

void JournalWriter::rewrite(const JournalView& view) { rewriteWhole(view, false); }

void JournalWriter::rewriteWhole(const JournalView& view, bool stale) {
    if (closed_ || (!tempChanged_ && !favChanged_)) return;
    tempCount_ = view.tempCount();
    favCount_ = view.favCount();
    dropAside();  // a snapshot holds the lists only
    // Copied, not encoded: the copy costs a pass over the compact lists, the encoding several.
    auto snapshot = std::make_unique<Snapshot>();
    if (tempChanged_) {
        snapshot->tempFilePath = view.tempFilePath;
        snapshot->tempModified = view.tempModified;
        if (view.tempList) {
            snapshot->tempList = view.tempList->copied();
        } else {
            snapshot->tempList.reserve(view.tempEntries.size());
            for (const ColorPair& pair : view.tempEntries) snapshot->tempList.push_back(pair);
        }
    } else {
        snapshot->tempBase = baseOf(true);
    }
    if (favChanged_) {
        snapshot->favModified = view.favModified;
        if (view.favList) {
            snapshot->favList = *view.favList;
        } else {
            for (const FavItem& item : view.favItems) snapshot->favList.push_back(item);
        }
    } else {
        snapshot->favBase = baseOf(false);
    }
    live_ = true;
    // Only growth since counts: the size the snapshot will have, near enough.
    journalSize_ = wholeSize_ = (tempChanged_ ? tempCount_ * kTempEntryBytes : tempBase_.size()) +
                                (favChanged_ ? favCount_ * kFavEntryBytes : favBase_.size());
    queueReplace({}, std::move(snapshot), stale);
}

void JournalWriter::rewriteChanged(const JournalView& view, bool temp, bool fav) {
    if (closed_) return;
    if (temp) tempChanged_ = true;
    if (fav) favChanged_ = true;
    rewriteWhole(view, temp || fav);
}

void JournalWriter::tempBase(const FileRef& file, const std::filesystem::path& currentFile) {
    if (closed_) return;
    // The encoder appends, so the old base has to go first; the old state record described the
    // previous base and goes with it.
    tempBase_.clear();
    tempBaseState_.clear();
    JournalEncoder out(tempBase_);
    out.begin(JournalKind::TempBase);
    out.ref(file);
    out.bytes(currentFile.native());
    out.finish();
    tempCount_ = file.count;
    resetBase(true);
}

// Stores a reference, not the entries, so a file of any length costs one short record. Replay
// depends on that file until a rewrite puts the entries themselves into a snapshot.
void JournalWriter::tempAppendFile(const FileRef& file) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempAppend);
    out.ref(file);
    out.finish();
    // Counted before record(), which may compare the journal's size with the new list size.
    tempCount_ += file.count;
    record(Change::Temp, scratch_);
}

void JournalWriter::tempRegister(const ColorPair& pair) {
    // scratch_ is shared by these calls; record() copies it into the queue, so it is free again
    // when the call returns.
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempRegister);
    out.pair(pair);
    out.finish();
    ++tempCount_;
    record(Change::Temp, scratch_);
}

void JournalWriter::tempBatch(std::span<const ColorPair> pairs) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    // A pair of packed colours takes 2 x 4 bytes, and 32 more cover the framing. Longer colour
    // texts only make the string grow.
    scratch_.reserve(pairs.size() * 8 + 32);
    out.begin(JournalKind::TempBatch);
    out.varint(pairs.size());
    for (const ColorPair& pair : pairs) out.pair(pair);
    out.finish();
    tempCount_ += pairs.size();
    record(Change::Temp, scratch_);
}

void JournalWriter::tempBatch(const PairList& list, std::size_t first) {
    // Takes the rows from `first` to the end: with 10 pairs and first = 7, rows 7 to 9. A `first`
    // at or past the end gives 0 instead of a wrapped subtraction.
    const std::size_t count = first < list.size() ? list.size() - first : 0;
    scratch_.clear();
    JournalEncoder out(scratch_);
    scratch_.reserve(count * 8 + 32);
    out.begin(JournalKind::TempBatch);
    out.varint(count);
    for (std::size_t i = first; i < list.size(); ++i) {
        out.text(list.background(i));
        out.text(list.textColor(i));
    }
    out.finish();
    tempCount_ += count;
    record(Change::Temp, scratch_);
}

// `row` is the index before which the pairs go, as the list stood before the insertion.
void JournalWriter::tempInsert(std::size_t row, std::span<const ColorPair> pairs) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    scratch_.reserve(pairs.size() * 8 + 32);
    out.begin(JournalKind::TempInsert);
    out.varint(row);
    out.varint(pairs.size());
    for (const ColorPair& pair : pairs) out.pair(pair);
    out.finish();
    tempCount_ += pairs.size();
    record(Change::Temp, scratch_);
}

// Here the list must already hold the inserted rows, since they are copied out of it; `first` is
// then both where they are read and where replay puts them.
void JournalWriter::tempInsert(const PairList& list, std::size_t first, std::size_t count) {
    // Cut to the rows that exist: a list of 10 with first = 8 and count = 5 gives 2.
    count = first < list.size() ? std::min(count, list.size() - first) : 0;
    scratch_.clear();
    JournalEncoder out(scratch_);
    scratch_.reserve(count * 8 + 32);
    out.begin(JournalKind::TempInsert);
    out.varint(first);
    out.varint(count);
    for (std::size_t i = first; i < first + count; ++i) {
        out.text(list.background(i));
        out.text(list.textColor(i));
    }
    out.finish();
    tempCount_ += count;
    record(Change::Temp, scratch_);
}

void JournalWriter::tempAmend(std::size_t row, const ColorPair& pair) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempAmend);
    out.varint(row);
    out.pair(pair);
    out.finish();
    // An amended row leaves the count as it was.
    record(Change::Temp, scratch_);
}

void JournalWriter::tempErase(std::size_t row) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempErase);
    out.varint(row);
    out.finish();
    // Stops at zero, as an unsigned count would wrap to a huge size estimate and hold off
    // rewrites.
    if (tempCount_ > 0) --tempCount_;
    record(Change::Temp, scratch_);
}

void JournalWriter::tempClear() {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempClear);
    out.finish();
    tempCount_ = 0;
    record(Change::Temp, scratch_);
}

std::uint64_t JournalWriter::tempSetAside() {
    if (closed_) return 0;
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempSetAside);
    out.finish();
    // Pushed first: a file created by this record holds it.
    aside_.push_back({++lastAsideId_, tempCount_});
    asideTotal_ += tempCount_;
    tempCount_ = 0;
    record(Change::Temp, scratch_);
    return lastAsideId_;
}

void JournalWriter::tempPutBack(const PairList& list, std::size_t count, std::uint64_t id) {
    if (closed_) return;
    if (live_ && !aside_.empty() && aside_.back().id == id && aside_.back().count == count) {
        aside_.pop_back();
        asideTotal_ -= count;
        scratch_.clear();
        JournalEncoder out(scratch_);
        out.begin(JournalKind::TempUnclear);
        out.varint(count);
        out.finish();
        tempCount_ += count;
        record(Change::Temp, scratch_);
        return;
    }
    // The journal no longer keeps them: the block itself.
    tempInsert(list, 0, count);
}

// A new file name or flag is not unsaved work by itself: it does not mark the list as changed and
// does not create a journal. record() keeps it with the base until there are changes.
void JournalWriter::tempState(const std::filesystem::path& currentFile, bool modified) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempState);
    out.bytes(currentFile.native());
    out.byte(modified ? 1 : 0);
    out.finish();
    record(Change::TempState, scratch_);
}

// The favourites' counterpart of tempBase(); the base holds no current file, as FavBase has no
// such field.
void JournalWriter::favBase(const FileRef& file) {
    if (closed_) return;
    favBase_.clear();
    favBaseState_.clear();
    JournalEncoder out(favBase_);
    out.begin(JournalKind::FavBase);
    out.ref(file);
    out.finish();
    favCount_ = file.count;
    resetBase(false);
}

void JournalWriter::favRegister(const FavItem& item) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavRegister);
    out.item(item);
    out.finish();
    ++favCount_;
    record(Change::Fav, scratch_);
}

void JournalWriter::favInsert(std::size_t row, std::span<const FavItem> items) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavInsert);
    out.varint(row);
    out.varint(items.size());
    for (const FavItem& item : items) out.item(item);
    out.finish();
    favCount_ += items.size();
    record(Change::Fav, scratch_);
}

// As with tempInsert(), the rows are read from a list that already contains them, and the count is
// cut to what is there.
void JournalWriter::favInsert(const FavList& list, std::size_t first, std::size_t count) {
    count = first < list.size() ? std::min(count, list.size() - first) : 0;
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavInsert);
    out.varint(first);
    out.varint(count);
    for (std::size_t i = first; i < first + count; ++i) {
        out.text(list.background(i));
        out.text(list.textColor(i));
        // The fields follow the order of JournalEncoder::item(), so both overloads give the same
        // record.
        out.bytes(list.name(i));
    }
    out.finish();
    favCount_ += count;
    record(Change::Fav, scratch_);
}

void JournalWriter::favAmend(std::size_t row, const FavItem& item) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavAmend);
    out.varint(row);
    out.item(item);
    out.finish();
    record(Change::Fav, scratch_);
}

// Carries the name alone, so the colours of the row are not written again.
void JournalWriter::favRename(std::size_t row, std::string_view name) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavRename);
    out.varint(row);
    out.bytes(name);
    out.finish();
    record(Change::Fav, scratch_);
}

void JournalWriter::favDelete(std::size_t row) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavDelete);
    out.varint(row);
    out.finish();
    if (favCount_ > 0) --favCount_;
    record(Change::Fav, scratch_);
}

// Two indexes are enough, because replay has the item already; the count does not change.
void JournalWriter::favMove(std::size_t from, std::size_t to) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavMove);
    out.varint(from);
    out.varint(to);
    out.finish();
    record(Change::Fav, scratch_);
}

void JournalWriter::favState(bool modified) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::FavState);
    out.byte(modified ? 1 : 0);
    out.finish();
    record(Change::FavState, scratch_);
}

void JournalWriter::discard() {
    if (closed_) return;
    tempChanged_ = favChanged_ = false;
    dropAside();
    if (!live_) return;
    live_ = false;
    journalSize_ = wholeSize_ = 0;
    queueRemove();
}

void JournalWriter::flush() {
    if (closed_) return;
    std::unique_lock lock(mutex_);
    flushWanted_ = queued_;
    wake_.notify_one();
    syncWake_.notify_one();
    done_.wait(lock, [this] { return synced_ >= flushWanted_; });
}

void JournalWriter::close() {
    if (closed_) return;
    flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    {
        std::lock_guard lock(mutex_);
        syncStop_ = true;
    }
    syncWake_.notify_one();
    syncThread_.join();
    closed_ = true;
}

std::optional<std::string> JournalWriter::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

JournalWriter::Stats JournalWriter::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void JournalWriter::queueAppend(std::string_view bytes) {
    {
        std::lock_guard lock(mutex_);
        // Records that arrive while the thread is busy gather here and go out in one write.
        pending_.append(bytes);
        ++queued_;
    }
    wake_.notify_one();
}

void JournalWriter::queueReplace(std::string content, std::unique_ptr<Snapshot> snapshot,
                                 bool stale) {
    std::unique_ptr<Snapshot> dropped;  // freed outside the lock
    {
        std::lock_guard lock(mutex_);
        replace_ = std::move(content);
        dropped = std::exchange(replaceSnapshot_, std::move(snapshot));
        // A content replaced before it was begun may have been for a change the journal misses.
        replaceStale_ = stale || replaceStale_;
        // The new content holds what they did; the journal it replaces takes them meanwhile.
        replacedPending_.append(pending_);
        pending_.clear();
        remove_ = false;
        ++queued_;
    }
    wake_.notify_one();
}

void JournalWriter::queueRemove() {
    std::unique_ptr<Snapshot> dropped;
    {
        std::lock_guard lock(mutex_);
        remove_ = true;
        replace_.reset();
        dropped = std::move(replaceSnapshot_);
        replaceStale_ = false;
        pending_.clear();
        replacedPending_.clear();
        ++queued_;
    }
    wake_.notify_one();
}

// ---- the writing thread ----

void JournalWriter::run() {
    int fd = -1;
    // A rewrite whose temporary file is being synced: every record goes to it and to the
    // journal, which it replaces once synced.
    std::unique_ptr<AtomicFileWriter> temp;
    std::uint64_t tempSeq = 0;  // changes the temporary file holds
    // The journal misses a change a rewrite under way holds: it takes no more records, so
    // that until the swap it stays whole as it was.
    bool oldStale = false;
    std::string bytes;
    std::string oldBytes;

    // Under the lock: the journal's descriptor changes hands.
    const auto setFile = [&](int newFd) {
        if (fd >= 0) ::close(fd);
        fd = newFd;
        journalFd_ = fd;
    };
    const auto abandonRewrite = [&] { temp.reset(); };  // removes the temporary file

    std::unique_lock lock(mutex_);
    for (;;) {
        if (temp && tempSyncedToken_ == tempSyncToken_) {
            // The snapshot is on disk: it becomes the journal.
            const bool synced = !tempSyncFailed_;
            lock.unlock();
            std::optional<std::string> failure;
            int renamed = -1;
            if (synced) {
                try {
                    renamed = temp->commitUnsynced();
                } catch (const FileError& e) {
                    failure = e.what();
                }
            } else {
                failure = cannotCreate(path_);
            }
            temp.reset();
            lock.lock();
            if (renamed >= 0) {
                setFile(renamed);
                oldStale = false;
                handled_ = tempSeq;
                dirty_ = dirDirty_ = true;
                broken_.store(false);
                error_.reset();
                ++stats_.rewrites;
            } else {
                // The old journal has had every record since, but not what the rewrite was for.
                error_ = failure;
                broken_.store(true);
                handled_ = tempSeq;
                if (!dirty_) synced_ = handled_;
            }
            syncWake_.notify_one();
            done_.notify_all();
            continue;
        }
        if (remove_ || replace_ || !pending_.empty()) {
            const bool remove = remove_;
            std::optional<std::string> replace = std::move(replace_);
            std::unique_ptr<Snapshot> snapshot = std::move(replaceSnapshot_);
            const bool stale = replaceStale_;
            replace_.reset();
            replaceStale_ = false;
            remove_ = false;
            bytes.clear();
            bytes.swap(pending_);
            oldBytes.clear();
            oldBytes.swap(replacedPending_);
            const std::uint64_t seq = queued_;
            lock.unlock();

            std::optional<std::string> failure;
            bool recovered = false;
            std::uint64_t written = 0;
            bool created = false;    // a journal made whole, renamed at once
            bool rewriting = false;  // a rewrite started, its temporary file to be synced
            int closeFd = -1;
            if (replace && fd >= 0 && !oldStale && !broken_.load() && !oldBytes.empty()) {
                // Records made before the rewrite was asked for: until the rewrite is on disk,
                // the journal it replaces must hold them.
                if (!writeAll(fd, oldBytes)) {
                    failure = cannotCreate(path_);
                    broken_.store(true);
                }
            }
            if (snapshot) {
                // Encoded here, off the owner's thread; the copy goes at once.
                *replace = snapshot->encode();
                snapshot.reset();
            }
            if (remove || replace) {
                abandonRewrite();
                closeFd = fd;  // closed below, under the lock
            }
            if (remove) {
                if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
                    failure = cannotCreate(path_);
                } else {
                    recovered = true;  // nothing is at risk any more
                }
                broken_.store(false);
            }
            int newFd = -1;
            if (replace) {
                try {
                    if (options_.prepareFolder) options_.prepareFolder(path_);
                    auto file = std::make_unique<AtomicFileWriter>(path_, std::size_t{64} << 10,
                                                                   options_.access);
                    file->append(*replace);
                    file->append(bytes);
                    file->writeOut();
                    written = replace->size() + bytes.size();
                    if (fd < 0) {
                        // Nothing to keep meanwhile: the journal exists from now on, synced after.
                        newFd = file->commitUnsynced();
                        created = true;
                        broken_.store(false);
                        recovered = true;
                    } else {
                        temp = std::move(file);
                        rewriting = true;
                        if (stale) oldStale = true;
                        closeFd = -1;  // the old journal takes the records until the swap
                    }
                } catch (const FileError& e) {
                    failure = e.what();
                    broken_.store(true);
                    temp.reset();
                }
            } else if (!bytes.empty() && !broken_.load()) {
                // A torn append must not be followed by more: replay would drop them anyway.
                bool ok = fd >= 0 && (oldStale ? temp != nullptr : writeAll(fd, bytes));
                if (ok && temp) {
                    try {
                        temp->append(bytes);
                        temp->writeOut();
                    } catch (const FileError&) {
                        abandonRewrite();
                        ok = false;
                    }
                }
                if (ok) {
                    written = bytes.size();
                } else if (fd >= 0) {
                    failure = cannotCreate(path_);
                    broken_.store(true);
                }
            }

            lock.lock();
            if (remove || (replace && !rewriting)) {
                journalFd_ = -1;
                if (closeFd >= 0) ::close(closeFd);
                fd = -1;
                oldStale = false;
                dirty_ = false;
            }
            if (created) {
                setFile(newFd);
                dirty_ = dirDirty_ = true;
                ++stats_.rewrites;
            }
            if (rewriting) {
                tempSeq = seq;
                // An abandoned rewrite's file, if the syncing thread has not taken it yet.
                if (tempSyncFd_ >= 0) ::close(tempSyncFd_);
                tempSyncFd_ = ::dup(temp->descriptor());
                ++tempSyncToken_;
                tempSyncFailed_ = tempSyncFd_ < 0;
                if (tempSyncFailed_) tempSyncedToken_ = tempSyncToken_;
            } else if (temp) {
                tempSeq = seq;  // appended to both; the journal counts once renamed
                dirty_ = true;
            } else {
                handled_ = seq;
                if (written > 0 && !created) dirty_ = true;
            }
            stats_.bytesWritten += written;
            if (written > 0) ++stats_.writes;
            if (failure) {
                error_ = failure;
            } else if (recovered) {
                error_.reset();
            }
            if (!dirty_ && !temp) synced_ = handled_;
            syncWake_.notify_one();
            done_.notify_all();
            continue;
        }
        if (stop_ && !temp) break;
        wake_.wait(lock);
    }
    setFile(-1);
}

// ---- the syncing thread ----

void JournalWriter::syncRun() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastSync = Clock::now() - options_.syncInterval;
    const std::filesystem::path folder = path_.parent_path();

    std::unique_lock lock(mutex_);
    for (;;) {
        if (tempSyncFd_ >= 0) {
            const int tempFd = tempSyncFd_;
            const std::uint64_t token = tempSyncToken_;
            tempSyncFd_ = -1;
            lock.unlock();
            const bool ok = ::fsync(tempFd) == 0;
            ::close(tempFd);
            lock.lock();
            ++stats_.syncs;
            if (token == tempSyncToken_) {
                tempSyncFailed_ = !ok;
                tempSyncedToken_ = token;
            }
            wake_.notify_one();
            continue;
        }
        if (dirty_ && journalFd_ >= 0) {
            const Clock::time_point due = lastSync + options_.syncInterval;
            if (flushWanted_ > synced_ || stop_ || Clock::now() >= due) {
                const int fd = ::dup(journalFd_);
                const std::uint64_t covered = handled_;
                const bool dir = dirDirty_;
                dirty_ = dirDirty_ = false;
                lock.unlock();
                bool ok = fd >= 0 && ::fdatasync(fd) == 0;
                if (fd >= 0) ::close(fd);
                if (dir) {
                    // The journal's name, new since the last sync, made durable too.
                    const int d = ::open(folder.empty() ? "." : folder.c_str(),
                                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                    if (d >= 0) {
                        ::fsync(d);
                        ::close(d);
                    }
                }
                lock.lock();
                lastSync = Clock::now();
                ++stats_.syncs;
                if (!ok) {
                    error_ = cannotCreate(path_);
                    broken_.store(true);
                }
                synced_ = std::max(synced_, covered);
                done_.notify_all();
            } else {
                syncWake_.wait_until(lock, due);
            }
            continue;
        }
        if (!dirty_ && tempSyncToken_ == tempSyncedToken_) {
            synced_ = std::max(synced_, handled_);
            done_.notify_all();
        }
        if (syncStop_) break;
        syncWake_.wait(lock);
    }
}

}  // namespace pigmix
