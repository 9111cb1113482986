#include "lists/pair_list.h"

#include <stdexcept>
#include <string>

namespace pigmix {

// `limit` is exclusive: reads pass size(), inserts pass size() + 1. With three entries, inserting
// at 3 appends and 4 throws.
void PairList::checkIndex(std::size_t i, std::size_t limit) const {
    if (i >= limit)
        throw std::out_of_range("PairList: index " + std::to_string(i) + " with size " +
                                std::to_string(size()));
}

// Unchecked, unlike at(): the caller must keep `i` below size().
ColorPair PairList::operator[](std::size_t i) const {
    const Entry& e = entries_[i];
    return ColorPair{others_.textOf(e.background).str(), others_.textOf(e.textColor).str()};
}

ColorPair PairList::at(std::size_t i) const {
    checkIndex(i, size());
    return (*this)[i];
}

void PairList::push_back(std::string_view background, std::string_view textColor) {
    const Entry e{others_.encode(background), others_.encode(textColor)};
    entries_.push_back(e);
}

void PairList::append(const std::vector<ColorPair>& entries) { insertAll(size(), entries); }

void PairList::append(const PairList& other) {
    // Appending while walking the same entries would change the list under forEach, so a copy is
    // walked instead.
    if (&other == this) {
        const PairList copy = other;
        append(copy);
        return;
    }
    entries_.reserve(size() + other.size());
    // Goes through the texts, as the other list's codes can't be used with this table.
    other.forEach([&](std::string_view b, std::string_view t) { push_back(b, t); });
}

void PairList::insert(std::size_t pos, const ColorPair& entry) {
    checkIndex(pos, size() + 1);
    const Entry e{others_.encode(entry.background), others_.encode(entry.textColor)};
    entries_.insert(pos, e);
}

void PairList::insertAll(std::size_t pos, const std::vector<ColorPair>& entries) {
    checkIndex(pos, size() + 1);
    entries_.insertGenerated(pos, entries.size(), [&](std::size_t k) {
        return Entry{others_.encode(entries[k].background), others_.encode(entries[k].textColor)};
    });
}

void PairList::replace(std::size_t pos, const ColorPair& entry) {
    checkIndex(pos, size());
    // Encode first: the entry may be this list's own text.
    const Entry fresh{others_.encode(entry.background), others_.encode(entry.textColor)};
    Entry& e = entries_[pos];
    others_.releaseCode(e.background);
    others_.releaseCode(e.textColor);
    e = fresh;
}

void PairList::erase(std::size_t pos) {
    checkIndex(pos, size());
    const Entry e = entries_[pos];
    others_.releaseCode(e.background);
    others_.releaseCode(e.textColor);
    entries_.erase(pos);
}

void PairList::swap(std::size_t first, std::size_t second) {
    checkIndex(first, size());
    checkIndex(second, size());
    // Only codes trade places; the side table doesn't depend on an entry's position.
    std::swap(entries_[first], entries_[second]);
}

void PairList::truncate(std::size_t count) {
    if (count >= size()) return;
    if (count == 0) {
        clear();
        return;
    }
    // With no kept texts there is nothing to release, so the walk is skipped. Otherwise, cutting
    // five entries to three releases the codes of entries 3 and 4 before they are dropped.
    if (otherTextCount() > 0) {
        for (std::size_t i = count; i < size(); ++i) {
            const Entry e = entries_[i];
            others_.releaseCode(e.background);
            others_.releaseCode(e.textColor);
        }
    }
    entries_.truncate(count);
}

void PairList::clear() {
    others_.clear();
    entries_.clear();  // last: it hands the freed heap back
}

std::vector<ColorPair> PairList::toVector() const {
    std::vector<ColorPair> out;
    out.reserve(size());
    forEach([&](std::string_view b, std::string_view t) {
        out.push_back(ColorPair{std::string(b), std::string(t)});
    });
    return out;
}

bool PairList::operator==(const PairList& other) const {
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i) {
        // Compares texts, not codes, because each list has its own side table.
        if (background(i).view() != other.background(i).view() ||
            textColor(i).view() != other.textColor(i).view())
            return false;
    }
    return true;
}

PairList::Arrangement PairList::arranged(const std::vector<std::uint32_t>& order, bool back,
                                         unsigned threads) const {
    if (order.size() != size()) throw std::invalid_argument("order of another length");
    Arrangement arrangement;
    arrangement.entries_ = entries_.rearranged(order, back, threads);
    return arrangement;
}

void PairList::adopt(Arrangement arrangement) {
    if (arrangement.size() != size()) throw std::invalid_argument("arrangement of another length");
    // Cleared first, so that the old order's memory goes back to the system.
    entries_.clear();
    entries_ = std::move(arrangement.entries_);
}

}  // namespace pigmix
