#include "lists/fav_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace pigmix {

// Builds a record but does not store it. The name goes at the arena's end: with 10 bytes there,
// "red" gets offset 10 and length 3, and the arena grows to 13.
FavList::Record FavList::makeRecord(std::string_view background, std::string_view textColor,
                                    std::string_view name) {
    // The record holds the length in 32 bits, so a longer name would be cut by the cast below.
    if (name.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("favourite name too long");
    // A name taken from this very list would move while the arena grows.
    std::string copy;
    if (!name.empty() && name.data() >= names_.data() &&
        name.data() < names_.data() + names_.size()) {
        copy.assign(name);
        name = copy;
    }
    Record r{names_.size(), static_cast<std::uint32_t>(name.size()), 0, 0};
    names_.insert(names_.end(), name.begin(), name.end());
    r.background = others_.encode(background);
    r.textColor = others_.encode(textColor);
    return r;
}

// The record itself stays in the list, so the caller must overwrite or remove it before
// compacting, or the dead name would be copied as a live one.
void FavList::release(const Record& r) {
    others_.releaseCode(r.background);
    others_.releaseCode(r.textColor);
    deadNameBytes_ += r.nameLength;
}

void FavList::compactNamesIfWasteful() {
    constexpr std::size_t kSlack = 64 << 10;
    // Both limits must be passed. In an arena of 200,000 bytes, 90,000 dead ones stay, while
    // 100,001 cause a rebuild; up to 65,536 are left at any size.
    if (deadNameBytes_ <= kSlack || deadNameBytes_ <= names_.size() / 2) return;
    std::vector<char> names;
    names.reserve(names_.size() - deadNameBytes_);
    // Moves and swaps leave offsets out of list order, so live names are copied to a new buffer
    // rather than shifted down in place.
    records_.forEachChunk([&](Record* r, std::size_t count) {
        for (Record* end = r + count; r != end; ++r) {
            const std::uint64_t offset = names.size();
            names.insert(
                names.end(), names_.begin() + static_cast<std::ptrdiff_t>(r->nameOffset),
                names_.begin() + static_cast<std::ptrdiff_t>(r->nameOffset + r->nameLength));
            r->nameOffset = offset;
        }
    });
    names_ = std::move(names);
    deadNameBytes_ = 0;
}

// The limit is passed in because an insert also accepts the position just past the end.
void FavList::checkIndex(std::size_t i, std::size_t limit) const {
    if (i >= limit)
        throw std::out_of_range("FavList: index " + std::to_string(i) + " with size " +
                                std::to_string(size()));
}

FavItem FavList::operator[](std::size_t i) const {
    const Record& r = records_[i];
    return FavItem{ColorPair{others_.textOf(r.background).str(), others_.textOf(r.textColor).str()},
                   std::string(nameOf(r))};
}

FavItem FavList::at(std::size_t i) const {
    checkIndex(i, size());
    return (*this)[i];
}

void FavList::push_back(std::string_view background, std::string_view textColor,
                        std::string_view name) {
    records_.push_back(makeRecord(background, textColor, name));
}

void FavList::append(const std::vector<FavItem>& items) {
    std::size_t nameBytes = 0;
    for (const auto& item : items) nameBytes += item.name.size();
    reserve(size() + items.size(), nameBytes);
    for (const auto& item : items) push_back(item);
}

void FavList::append(const FavList& other) {
    // Pushing while walking the same records would disturb the walk, so a self-append reads from a
    // copy.
    if (&other == this) {
        const FavList copy = other;
        append(copy);
        return;
    }
    reserve(size() + other.size(), other.names_.size() - other.deadNameBytes_);
    other.forEach(
        [&](std::string_view b, std::string_view t, std::string_view n) { push_back(b, t, n); });
}

void FavList::insert(std::size_t pos, const FavItem& item) {
    checkIndex(pos, size() + 1);
    records_.insert(pos, makeRecord(item.colors.background, item.colors.textColor, item.name));
}

void FavList::replace(std::size_t pos, const FavItem& item) {
    checkIndex(pos, size());
    // Made before the old record is released, so a name that is too long throws with the old item
    // intact.
    const Record fresh = makeRecord(item.colors.background, item.colors.textColor, item.name);
    Record& r = records_[pos];
    release(r);
    r = fresh;
    compactNamesIfWasteful();
}

void FavList::erase(std::size_t pos) {
    checkIndex(pos, size());
    release(records_[pos]);
    records_.erase(pos);
    if (records_.empty()) {
        clear();
        return;
    }
    compactNamesIfWasteful();
}

void FavList::swap(std::size_t first, std::size_t second) {
    checkIndex(first, size());
    checkIndex(second, size());
    std::swap(records_[first], records_[second]);
}

void FavList::move(std::size_t from, std::size_t to) {
    checkIndex(from, size());
    checkIndex(to, size());
    if (from == to) return;
    // With A B C D, moving 0 to 2 leaves B C D, then inserts A at 2: B C A D. The record keeps its
    // codes, so nothing is released.
    const Record r = records_[from];  // the name stays where it is in the arena
    records_.erase(from);
    records_.insert(to, r);
}

void FavList::truncate(std::size_t count) {
    if (count >= size()) return;
    if (count == 0) {
        clear();
        return;
    }
    // Codes are given back while the records can still be read.
    for (std::size_t i = count; i < size(); ++i) release(records_[i]);
    records_.truncate(count);
    compactNamesIfWasteful();
}

void FavList::clear() {
    // Swapping with an empty vector frees the buffer, which a plain clear() would keep.
    std::vector<char>().swap(names_);
    deadNameBytes_ = 0;
    others_.clear();
    records_.clear();  // last: it hands the freed heap back
}

void FavList::reserve(std::size_t count, std::size_t nameBytes) {
    records_.reserve(count);
    const std::size_t needed = names_.size() + nameBytes;
    // Doubling at the least, so appending a few at a time stays linear.
    if (needed > names_.capacity()) names_.reserve(std::max(needed, 2 * names_.capacity()));
}

std::vector<FavItem> FavList::toVector() const {
    std::vector<FavItem> out;
    out.reserve(size());
    forEach([&](std::string_view b, std::string_view t, std::string_view n) {
        out.push_back(FavItem{ColorPair{std::string(b), std::string(t)}, std::string(n)});
    });
    return out;
}

// Compares the spelled texts, since offsets depend on each list's edit history and may differ
// between equal lists.
bool FavList::operator==(const FavList& other) const {
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i) {
        if (background(i).view() != other.background(i).view() ||
            textColor(i).view() != other.textColor(i).view() || name(i) != other.name(i))
            return false;
    }
    return true;
}

FavList::Arrangement FavList::arranged(const std::vector<std::uint32_t>& order, bool back,
                                       unsigned threads) const {
    if (order.size() != size()) throw std::invalid_argument("order of another length");
    Arrangement arrangement;
    arrangement.records_ = records_.rearranged(order, back, threads);
    return arrangement;
}

void FavList::adopt(Arrangement arrangement) {
    if (arrangement.size() != size()) throw std::invalid_argument("arrangement of another length");
    // Cleared first, so that the old order's memory goes back to the system.
    records_.clear();
    records_ = std::move(arrangement.records_);
}

}  // namespace pigmix
