#include "core/vision_pair_table.h"

#include <algorithm>

#include "core/uniform_below.h"

namespace pigmix {

namespace {

using Box = LuminanceColumns::Box;

// Refining stops once at least a quarter of the kept mass is known to pass. Beyond this many
// products looked at (and again every quarter as many), it also stops when trial draws from
// the table keep at least kProbeKeeps of kProbeDraws (one in 32): further halving would then
// cost more than the draws it saves. The trials use a source of their own, so the table is
// the same whatever the caller's source holds.
constexpr std::uint64_t kOpenPerSettled = 3;
constexpr std::size_t kWorkBudget = 20000;
constexpr int kProbeDraws = 256;
constexpr int kProbeKeeps = 8;
constexpr std::uint32_t kProbeSeed = 0x5EED;

// The index-th colour of a box, red running fastest.
ColorValue colorAt(const Box& box, std::uint64_t index) {
    const auto width = static_cast<std::uint64_t>(box.max[0] - box.min[0] + 1);
    const auto height = static_cast<std::uint64_t>(box.max[1] - box.min[1] + 1);
    const int r = box.min[0] + static_cast<int>(index % width);
    index /= width;
    const int g = box.min[1] + static_cast<int>(index % height);
    const int b = box.min[2] + static_cast<int>(index / height);
    return makeColor(r, g, b);
}

}  // namespace

VisionPairTable::VisionPairTable(const Box& backgrounds, const Box& texts,
                                 const MinimumShownRatio& ratio)
    : ratio_(ratio) {
    if (backgrounds.empty() || texts.empty()) return;
    struct Open {
        std::uint64_t mass;
        std::uint32_t background, text;
        bool operator<(const Open& o) const { return mass < o.mass; }  // largest first
    };
    std::vector<Open> open;  // a heap
    std::uint64_t openMass = 0;
    std::size_t work = 0;
    const auto consider = [&](std::uint32_t b, std::uint32_t t) {
        ++work;
        const Verdict verdict = judgePairs(cells_[b].bounds, cells_[t].bounds, ratio_);
        if (verdict == Verdict::Fail) return;
        const std::uint64_t mass = cells_[b].size * cells_[t].size;
        if (verdict == Verdict::Pass) {
            products_.push_back({b, t, true});
            settledMass_ += mass;
        } else {
            open.push_back({mass, b, t});
            std::push_heap(open.begin(), open.end());
            openMass += mass;
        }
    };
    // Whether draws from the table as it stands would keep enough of their pairs; the
    // unsettled products hold passing pairs too, often most of their mass.
    const auto keepsEnough = [&] {
        std::vector<std::uint64_t> before;
        before.reserve(open.size());
        std::uint64_t sum = settledMass_;
        for (const Open& o : open) {
            before.push_back(sum);
            sum += o.mass;
        }
        RandomSource probe(kProbeSeed);
        int kept = 0;
        for (int i = 0; i < kProbeDraws && kept < kProbeKeeps; ++i) {
            const std::uint64_t u = uniformBelow(probe, sum);
            if (u < settledMass_) {
                ++kept;
                continue;
            }
            const auto it = std::upper_bound(before.begin(), before.end(), u) - 1;
            const Open& o = open[static_cast<std::size_t>(it - before.begin())];
            const std::uint64_t offset = u - *it;
            const Cell& t = cells_[o.text];
            kept += passes(colorAt(cells_[o.background].box, offset / t.size),
                           colorAt(t.box, offset % t.size));
        }
        return kept >= kProbeKeeps;
    };
    const std::uint32_t root = addCell(backgrounds);
    consider(root, addCell(texts));
    std::size_t nextCheck = kWorkBudget;
    while (!open.empty() && openMass > settledMass_ * kOpenPerSettled) {
        if (work >= nextCheck) {
            if (keepsEnough()) break;
            nextCheck = work + kWorkBudget / 4;
        }
        std::pop_heap(open.begin(), open.end());
        const Open o = open.back();
        open.pop_back();
        openMass -= o.mass;
        // A product of two single colours is always settled, so one of them can be halved.
        if (cells_[o.background].size >= cells_[o.text].size) {
            const std::uint32_t first = halves(o.background);
            consider(first, o.text);
            consider(first + 1, o.text);
        } else {
            const std::uint32_t first = halves(o.text);
            consider(o.background, first);
            consider(o.background, first + 1);
        }
    }
    for (const Open& o : open) products_.push_back({o.background, o.text, false});
    for (const Product& p : products_) {
        massBefore_.push_back(totalMass_);
        totalMass_ += cells_[p.background].size * cells_[p.text].size;
    }
}

bool VisionPairTable::passes(ColorValue background, ColorValue text) const {
    const ViewLuminances a = viewLuminances(background), b = viewLuminances(text);
    for (int v = 0; v < kViewCount; ++v) {
        if (!ratio_.passesLuminances(a[v], b[v])) return false;
    }
    return true;
}

std::uint32_t VisionPairTable::addCell(const Box& box) {
    cells_.push_back({box, viewBounds(box), box.size()});
    return static_cast<std::uint32_t>(cells_.size() - 1);
}

std::uint32_t VisionPairTable::halves(std::uint32_t cell) {
    if (cells_[cell].firstChild >= 0) return static_cast<std::uint32_t>(cells_[cell].firstChild);
    const Box box = cells_[cell].box;
    int widest = 0;
    for (int i = 1; i < 3; ++i) {
        if (box.max[i] - box.min[i] > box.max[widest] - box.min[widest]) widest = i;
    }
    Box low = box, high = box;
    low.max[widest] = (box.min[widest] + box.max[widest]) / 2;
    high.min[widest] = low.max[widest] + 1;
    const std::uint32_t first = addCell(low);
    addCell(high);
    cells_[cell].firstChild = static_cast<std::int32_t>(first);
    return first;
}

double VisionPairTable::settledShare() const {
    return totalMass_ == 0 ? 0.0
                           : static_cast<double>(settledMass_) / static_cast<double>(totalMass_);
}

std::optional<ColorValuePair> VisionPairTable::draw(RandomSource& source) const {
    if (totalMass_ == 0) return std::nullopt;
    for (;;) {
        const std::uint64_t u = uniformBelow(source, totalMass_);
        const auto it = std::upper_bound(massBefore_.begin(), massBefore_.end(), u) - 1;
        const Product& p = products_[static_cast<std::size_t>(it - massBefore_.begin())];
        const Cell& texts = cells_[p.text];
        const std::uint64_t offset = u - *it;
        const ColorValuePair pair{colorAt(cells_[p.background].box, offset / texts.size),
                                  colorAt(texts.box, offset % texts.size)};
        if (p.settled || passes(pair.background, pair.text)) return pair;
    }
}

}  // namespace pigmix
