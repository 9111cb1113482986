#pragma once

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "lists/parallel_parts.h"

namespace pigmix {

// A sequence of small records in chunks of at most kChunkSize, so inserting or erasing one
// costs a move inside one chunk plus one pass over the chunk table, never a move of the whole
// list, and growing never copies the whole list either. Indexing is direct while every chunk
// but the last is full (a list as read) and a binary search over the chunk table otherwise.
template <class T>
class ChunkedArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    static constexpr std::size_t kChunkSize = 4096;
    static constexpr std::size_t kTrimBytes = std::size_t{1} << 20;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T& operator[](std::size_t i) const {
        const auto [c, offset] = locate(i);
        return chunks_[c][offset];
    }
    T& operator[](std::size_t i) {
        const auto [c, offset] = locate(i);
        return chunks_[c][offset];
    }

    void push_back(const T& value) {
        if (chunks_.empty() || chunks_.back().size() == kChunkSize) addChunk();
        std::vector<T>& last = chunks_.back();
        makeRoom(last, 1);
        last.push_back(value);
        ++size_;
    }

    // Puts `value` before position `pos` (pos == size() appends).
    void insert(std::size_t pos, const T& value) {
        if (pos >= size_) {
            push_back(value);
            return;
        }
        auto [c, offset] = locate(pos);
        if (chunks_[c].size() == kChunkSize) {
            splitChunk(c, kChunkSize / 2);
            if (offset >= kChunkSize / 2) {
                ++c;
                offset -= kChunkSize / 2;
            }
        }
        std::vector<T>& chunk = chunks_[c];
        makeRoom(chunk, 1);
        chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(offset), value);
        ++size_;
        for (std::size_t j = c + 1; j < starts_.size(); ++j) ++starts_[j];
        updateUniform();
    }

    // Puts `count` values before `pos`, value k being make(k): full chunks, one table update.
    template <class Make>
    void insertGenerated(std::size_t pos, std::size_t count, Make&& make) {
        if (count == 0) return;
        if (pos >= size_) {
            for (std::size_t k = 0; k < count; ++k) push_back(make(k));
            return;
        }
        auto [c, offset] = locate(pos);
        std::size_t at = c;  // new chunks go before chunk `at`
        if (offset > 0) {
            splitChunk(c, offset);
            at = c + 1;
        }
        std::vector<std::vector<T>> fresh((count + kChunkSize - 1) / kChunkSize);
        std::size_t k = 0;
        for (auto& chunk : fresh) {
            const std::size_t n = std::min(kChunkSize, count - k);
            chunk.reserve(n);
            for (std::size_t end = k + n; k < end; ++k) chunk.push_back(make(k));
        }
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(at),
                       std::make_move_iterator(fresh.begin()),
                       std::make_move_iterator(fresh.end()));
        size_ += count;
        rebuildStarts(at);
    }

    void erase(std::size_t pos) {
        const auto [c, offset] = locate(pos);
        std::vector<T>& chunk = chunks_[c];
        chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(offset));
        --size_;
        if (chunk.empty()) {
            removeChunk(c);
            rebuildStarts(c);
            return;
        }
        // Keep chunks from thinning out: a small one joins a neighbour it fits into.
        if (chunk.size() < kChunkSize / 4) {
            if (c + 1 < chunks_.size() && chunk.size() + chunks_[c + 1].size() <= kChunkSize) {
                mergeInto(c, c + 1);
            } else if (c > 0 && chunk.size() + chunks_[c - 1].size() <= kChunkSize) {
                mergeInto(c - 1, c);
                rebuildStarts(c - 1);
                return;
            }
        }
        rebuildStarts(c);
    }

    // Drops every value from `count` on.
    void truncate(std::size_t count) {
        if (count >= size_) return;
        if (count == 0) {
            clear();
            return;
        }
        const auto [c, offset] = locate(count);
        chunks_.resize(offset == 0 ? c : c + 1);
        if (offset > 0) chunks_.back().resize(offset);
        starts_.resize(chunks_.size());
        size_ = count;
        updateUniform();
    }

    // Empties the list and gives its memory back, to the system too: the chunks are below
    // the allocator's mapping threshold, and freed heap is kept resident unless trimmed.
    void clear() {
        const bool large = memoryBytes() >= kTrimBytes;
        std::vector<std::vector<T>>().swap(chunks_);
        std::vector<std::size_t>().swap(starts_);
        size_ = 0;
        uniform_ = true;
#if defined(__GLIBC__)
        if (large) ::malloc_trim(0);
#else
        (void)large;
#endif
    }

    // Sizes the chunk table for `count` values; the chunks themselves come as they fill.
    void reserve(std::size_t count) {
        const std::size_t chunks = (count + kChunkSize - 1) / kChunkSize;
        if (chunks <= chunks_.capacity()) return;
        // Doubling at the least, so reserving a little more each time stays linear.
        const std::size_t capacity = std::max(chunks, 2 * chunks_.capacity());
        chunks_.reserve(capacity);
        starts_.reserve(capacity);
    }

    // Calls f(const T* values, std::size_t count) for each chunk in order.
    template <class F>
    void forEachChunk(F&& f) const {
        for (const auto& chunk : chunks_) f(chunk.data(), chunk.size());
    }

    // Calls f(T* values, std::size_t count) for each chunk in order.
    template <class F>
    void forEachChunk(F&& f) {
        for (auto& chunk : chunks_) f(chunk.data(), chunk.size());
    }

    // A copy in another order, in full chunks: forward, value i of the copy is value order[i]
    // of this one; back, value i of this one goes to order[i], which undoes the forward order.
    // `order` holds each index below size() once. This array is only read, from up to
    // `threads` threads at once (0: the machine's), so it may be read elsewhere meanwhile.
    ChunkedArray rearranged(const std::vector<std::uint32_t>& order, bool back,
                            unsigned threads = 0) const {
        ChunkedArray copy;
        copy.size_ = size_;
        copy.chunks_.resize((size_ + kChunkSize - 1) / kChunkSize);
        copy.starts_.resize(copy.chunks_.size());
        for (std::size_t c = 0; c < copy.chunks_.size(); ++c) {
            copy.starts_[c] = c * kChunkSize;
            copy.chunks_[c].resize(std::min(kChunkSize, size_ - c * kChunkSize));
        }
        const unsigned parts = partsFor(copy.chunks_.size(), kChunksPerPart, threads);
        if (back) {
            // Read in order, written where the order says; no two parts write the same value.
            runInParts(parts, [&](unsigned part) {
                const PartRange range = partRange(chunks_.size(), part, parts);
                for (std::size_t c = range.from; c < range.to; ++c) {
                    const std::vector<T>& chunk = chunks_[c];
                    const std::uint32_t* to = order.data() + starts_[c];
                    for (std::size_t k = 0; k < chunk.size(); ++k) {
                        const std::size_t at = to[k];
                        copy.chunks_[at / kChunkSize][at % kChunkSize] = chunk[k];
                    }
                }
            });
        } else {
            runInParts(parts, [&](unsigned part) {
                const PartRange range = partRange(copy.chunks_.size(), part, parts);
                for (std::size_t c = range.from; c < range.to; ++c) {
                    std::vector<T>& chunk = copy.chunks_[c];
                    const std::uint32_t* from = order.data() + c * kChunkSize;
                    for (std::size_t k = 0; k < chunk.size(); ++k) chunk[k] = (*this)[from[k]];
                }
            });
        }
        return copy;
    }

    // A copy made by up to `threads` threads at once (0: the machine's); the array is only read.
    ChunkedArray copied(unsigned threads = 0) const {
        ChunkedArray copy;
        copy.size_ = size_;
        copy.uniform_ = uniform_;
        copy.starts_ = starts_;
        copy.chunks_.resize(chunks_.size());
        const unsigned parts = partsFor(chunks_.size(), kChunksPerPart, threads);
        runInParts(parts, [&](unsigned part) {
            const PartRange range = partRange(chunks_.size(), part, parts);
            for (std::size_t c = range.from; c < range.to; ++c) {
                copy.chunks_[c].assign(chunks_[c].begin(), chunks_[c].end());
            }
        });
        return copy;
    }

    std::size_t memoryBytes() const {
        std::size_t bytes =
            chunks_.capacity() * sizeof(std::vector<T>) + starts_.capacity() * sizeof(std::size_t);
        for (const auto& chunk : chunks_) bytes += chunk.capacity() * sizeof(T);
        return bytes;
    }

  private:
    // Below this many chunks a part costs more in threads than it saves.
    static constexpr std::size_t kChunksPerPart = 16;

    std::pair<std::size_t, std::size_t> locate(std::size_t i) const {
        if (uniform_) return {i / kChunkSize, i % kChunkSize};
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), i);
        const auto c = static_cast<std::size_t>(next - starts_.begin()) - 1;
        return {c, i - starts_[c]};
    }

    void addChunk() {
        chunks_.emplace_back();
        // The first chunk grows with the list, so a short list stays small.
        if (chunks_.size() > 1) chunks_.back().reserve(kChunkSize);
        starts_.push_back(size_);
    }

    // Grows a chunk by doubling, never past kChunkSize.
    static void makeRoom(std::vector<T>& chunk, std::size_t extra) {
        const std::size_t needed = chunk.size() + extra;
        if (needed <= chunk.capacity()) return;
        chunk.reserve(
            std::min(kChunkSize, std::max({needed, 2 * chunk.capacity(), std::size_t{8}})));
    }

    // Moves the values of chunk c from `offset` on into a new chunk after it.
    void splitChunk(std::size_t c, std::size_t offset) {
        std::vector<T>& chunk = chunks_[c];
        std::vector<T> tail;
        tail.reserve(kChunkSize);
        tail.assign(chunk.begin() + static_cast<std::ptrdiff_t>(offset), chunk.end());
        chunk.resize(offset);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c + 1), std::move(tail));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(c + 1), starts_[c] + offset);
        uniform_ = false;
    }

    // Appends chunk `from` (the one after `to`) to chunk `to` and removes it.
    void mergeInto(std::size_t to, std::size_t from) {
        makeRoom(chunks_[to], chunks_[from].size());
        chunks_[to].insert(chunks_[to].end(), chunks_[from].begin(), chunks_[from].end());
        removeChunk(from);
    }

    void removeChunk(std::size_t c) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(c));
    }

    // Recounts the starts of chunks from c on; the table is short, a pass costs microseconds.
    void rebuildStarts(std::size_t c) {
        starts_.resize(chunks_.size());
        std::size_t start = c == 0 ? 0 : starts_[c - 1] + chunks_[c - 1].size();
        for (std::size_t j = c; j < chunks_.size(); ++j) {
            starts_[j] = start;
            start += chunks_[j].size();
        }
        updateUniform();
    }

    void updateUniform() {
        uniform_ = true;
        for (std::size_t j = 0; j + 1 < chunks_.size(); ++j) {
            if (chunks_[j].size() != kChunkSize) {
                uniform_ = false;
                return;
            }
        }
    }

    std::vector<std::vector<T>> chunks_;
    std::vector<std::size_t> starts_;  // index of each chunk's first value
    std::size_t size_ = 0;
    bool uniform_ = true;  // every chunk but the last is full
};

}  // namespace pigmix
