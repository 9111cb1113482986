#include "lists/journal_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "lists/journal_encoder.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

// What an entry takes in a snapshot, near enough to tell when the journal has outgrown the
// lists: a program-made pair is 8 bytes, a favourite adds its name.
constexpr std::size_t kTempEntryBytes = 8;
constexpr std::size_t kFavEntryBytes = 32;

std::string cannotCreate(const std::filesystem::path& path) {
    try {
        throwCannotCreate(path);
    } catch (const FileError& e) {
        return e.what();
    }
}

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
}

JournalWriter::~JournalWriter() { close(); }

// ---- the owner's side ----

void JournalWriter::record(Change change, const std::string& bytes) {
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
    if (!live_) {
        if (change == Change::TempState || change == Change::FavState) return;  // nothing unsaved
        std::string content = journalHeader();
        content += baseOf(true);
        content += baseOf(false);
        content += bytes;
        live_ = true;
        journalSize_ = wholeSize_ = content.size();
        queueReplace(std::move(content));
    } else {
        queueAppend(bytes);
        journalSize_ += bytes.size();
    }
    if (broken_.load(std::memory_order_relaxed) && source_) {
        // The file lost records it should hold: write it whole again, once in a while.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastRepair_ >= options_.syncInterval) {
            lastRepair_ = now;
            rewrite(source_());
            return;
        }
    }
    maybeRewrite();
}

void JournalWriter::resetBase(bool temp) {
    if (closed_) return;
    (temp ? tempChanged_ : favChanged_) = false;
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
    const std::size_t lists = (tempChanged_ ? tempCount_ * kTempEntryBytes : tempBase_.size()) +
                              (favChanged_ ? favCount_ * kFavEntryBytes : favBase_.size());
    if (journalSize_ - wholeSize_ > std::max(options_.rewriteFloor, lists)) rewrite(source_());
}

std::string JournalWriter::wholeFile(const JournalView& view) const {
    std::string content = journalHeader();
    JournalEncoder out(content);
    if (tempChanged_) {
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
        content += baseOf(true);
    }
    if (favChanged_) {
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
        content += baseOf(false);
    }
    return content;
}

std::string JournalWriter::baseOf(bool temp) const {
    return temp ? tempBase_ + tempBaseState_ : favBase_ + favBaseState_;
}

void JournalWriter::rewrite(const JournalView& view) {
    if (closed_ || (!tempChanged_ && !favChanged_)) return;
    tempCount_ = view.tempCount();
    favCount_ = view.favCount();
    std::string content = wholeFile(view);
    live_ = true;
    journalSize_ = wholeSize_ = content.size();
    queueReplace(std::move(content));
}

void JournalWriter::rewriteChanged(const JournalView& view, bool temp, bool fav) {
    if (closed_) return;
    if (temp) tempChanged_ = true;
    if (fav) favChanged_ = true;
    rewrite(view);
}

void JournalWriter::tempBase(const FileRef& file, const std::filesystem::path& currentFile) {
    if (closed_) return;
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

void JournalWriter::tempAppendFile(const FileRef& file) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempAppend);
    out.ref(file);
    out.finish();
    tempCount_ += file.count;
    record(Change::Temp, scratch_);
}

void JournalWriter::tempRegister(const ColorPair& pair) {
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
    scratch_.reserve(pairs.size() * 8 + 32);
    out.begin(JournalKind::TempBatch);
    out.varint(pairs.size());
    for (const ColorPair& pair : pairs) out.pair(pair);
    out.finish();
    tempCount_ += pairs.size();
    record(Change::Temp, scratch_);
}

void JournalWriter::tempBatch(const PairList& list, std::size_t first) {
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

void JournalWriter::tempInsert(const PairList& list, std::size_t first, std::size_t count) {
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
    record(Change::Temp, scratch_);
}

void JournalWriter::tempErase(std::size_t row) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempErase);
    out.varint(row);
    out.finish();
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

void JournalWriter::tempState(const std::filesystem::path& currentFile, bool modified) {
    scratch_.clear();
    JournalEncoder out(scratch_);
    out.begin(JournalKind::TempState);
    out.bytes(currentFile.native());
    out.byte(modified ? 1 : 0);
    out.finish();
    record(Change::TempState, scratch_);
}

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
        pending_.append(bytes);
        ++queued_;
    }
    wake_.notify_one();
}

void JournalWriter::queueReplace(std::string content) {
    {
        std::lock_guard lock(mutex_);
        replace_ = std::move(content);
        pending_.clear();  // the new content holds what they did
        remove_ = false;
        ++queued_;
    }
    wake_.notify_one();
}

void JournalWriter::queueRemove() {
    {
        std::lock_guard lock(mutex_);
        remove_ = true;
        replace_.reset();
        pending_.clear();
        ++queued_;
    }
    wake_.notify_one();
}

// ---- the writing thread ----

void JournalWriter::run() {
    using Clock = std::chrono::steady_clock;
    int fd = -1;
    bool unsynced = false;
    Clock::time_point lastSync = Clock::now() - options_.syncInterval;
    std::string bytes;

    std::unique_lock lock(mutex_);
    for (;;) {
        if (remove_ || replace_ || !pending_.empty()) {
            const bool remove = remove_;
            std::optional<std::string> replace = std::move(replace_);
            replace_.reset();
            remove_ = false;
            bytes.clear();
            bytes.swap(pending_);
            const std::uint64_t seq = queued_;
            lock.unlock();

            std::optional<std::string> failure;
            bool recovered = false;
            std::uint64_t written = 0;
            bool wroteWhole = false;
            if (remove) {
                if (fd >= 0) ::close(fd);
                fd = -1;
                unsynced = false;
                if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
                    failure = cannotCreate(path_);
                } else {
                    recovered = true;  // nothing is at risk any more
                }
                broken_.store(false);
            }
            if (replace) {
                if (fd >= 0) ::close(fd);
                fd = -1;
                try {
                    if (options_.prepareFolder) options_.prepareFolder(path_);
                    AtomicFileWriter file(path_, std::size_t{64} << 10, options_.access);
                    file.append(*replace);
                    file.append(bytes);
                    file.commit();
                    written = replace->size() + bytes.size();
                    wroteWhole = true;
                    fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
                    if (fd < 0) throwCannotCreate(path_);
                    unsynced = false;
                    lastSync = Clock::now();
                    broken_.store(false);
                    recovered = true;
                } catch (const FileError& e) {
                    failure = e.what();
                    broken_.store(true);
                }
            } else if (!bytes.empty() && fd >= 0 && !broken_.load()) {
                // A torn append must not be followed by more: replay would drop them anyway.
                if (writeAll(fd, bytes)) {
                    written = bytes.size();
                    unsynced = true;
                } else {
                    failure = cannotCreate(path_);
                    broken_.store(true);
                }
            }

            lock.lock();
            handled_ = seq;
            stats_.bytesWritten += written;
            if (written > 0) ++stats_.writes;
            if (wroteWhole) ++stats_.rewrites;
            if (failure) {
                error_ = failure;
            } else if (recovered) {
                error_.reset();
            }
            if (!unsynced) synced_ = handled_;
            done_.notify_all();
            continue;
        }
        if (unsynced) {
            const Clock::time_point due = lastSync + options_.syncInterval;
            if (flushWanted_ > synced_ || stop_ || Clock::now() >= due) {
                lock.unlock();
                const bool ok = ::fdatasync(fd) == 0;
                lock.lock();
                unsynced = false;
                lastSync = Clock::now();
                ++stats_.syncs;
                if (!ok) {
                    error_ = cannotCreate(path_);
                    broken_.store(true);
                }
                synced_ = handled_;
                done_.notify_all();
            } else {
                wake_.wait_until(lock, due);
            }
            continue;
        }
        if (stop_) break;
        wake_.wait(lock);
    }
    if (fd >= 0) ::close(fd);
}

}  // namespace pigmix
