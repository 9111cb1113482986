#include "core/nearest_passing_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

#include "core/contrast.h"
#include "core/srgb_tables.h"

namespace pigmix {

namespace {

using Box = LuminanceColumns::Box;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Ottosson's linear sRGB -> LMS and cube-rooted LMS -> OKLab, as toOklab uses them.
constexpr double kToLms[3][3] = {{0.4122214708, 0.5363325363, 0.0514459929},
                                 {0.2119034982, 0.6806995451, 0.1073969566},
                                 {0.0883024619, 0.2817188376, 0.6299787005}};
constexpr double kToLab[3][3] = {{0.2104542553, 0.7936177850, -0.0040720468},
                                 {1.9779984951, -2.4285922050, 0.4505937099},
                                 {0.0259040371, 0.7827717662, -0.8086757660}};
// The luminance weights of the linear channels, as SrgbTables applies them.
constexpr double kWeights[3] = {0.2126, 0.7152, 0.0722};

// The bounds work with cube roots good to about 1e-14 and round a few dozen times; each bound
// is lowered by far more than that, so it never exceeds the computed distance of a member and
// ties stay exact. The luminance plane is moved out by as much, for the same reason.
constexpr double kDistanceSlack = 1e-9;
constexpr double kLuminanceSlack = 1e-12;
// Gilbert's algorithm stops once its bound is this close to the distance of a known point.
constexpr double kConverged = 1e-4;

// Nodes of at most this many colours (8 x 8 x 8) are scanned column by column.
constexpr std::uint64_t kLeafSize = 512;
// Steps of Gilbert's algorithm per bound at most.
constexpr int kGilbertSteps = 3;

double dot(const double (&p)[3], const double (&q)[3]) {
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}

// A cube root to a few units in the last place for the bounds (two Halley steps from a guess
// made of the exponent bits), at a fraction of std::cbrt's cost.
double roughCbrt(double x) {
    if (!(x > 0)) return 0;
    double y = std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) / 3 + 0x2A9F7893782DA1CEull);
    for (int step = 0; step < 2; ++step) {
        const double y3 = y * y * y;
        y = y * (y3 + 2 * x) / (2 * y3 + x);
    }
    return y;
}

// The u with |u_i| <= h_i and v.u >= t that maximises g.u (a knapsack of one constraint: from
// the free maximum, move the channels that buy the most v.u per g.u given up); false when no u
// meets the constraint.
bool largestWith(const double (&g)[3], const double (&h)[3], const double (&v)[3], double t,
                 double (&u)[3]) {
    double reach = 0, at = 0;
    for (int i = 0; i < 3; ++i) {
        u[i] = g[i] >= 0 ? h[i] : -h[i];
        reach += h[i] * std::abs(v[i]);
        at += v[i] * u[i];
    }
    if (at >= t) return true;
    if (reach < t) return false;
    // Channels whose free end works against v, cheapest first.
    int order[3], n = 0;
    for (int i = 0; i < 3; ++i) {
        if (v[i] != 0 && u[i] * v[i] < 0) order[n++] = i;
    }
    const auto cheaper = [&](int a, int b) {
        return std::abs(g[a]) * std::abs(v[b]) < std::abs(g[b]) * std::abs(v[a]);
    };
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && cheaper(order[j], order[j - 1]); --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    double missing = t - at;
    for (int k = 0; k < n && missing > 0; ++k) {
        const int i = order[k];
        const double full = 2 * h[i] * std::abs(v[i]);  // from one end to the other
        const double step = std::min(full, missing);
        u[i] += std::copysign(step / std::abs(v[i]), v[i]);
        missing -= step;
    }
    return true;
}

// A node's colours in OKLab as the secants of the cube roots over its LMS range place them:
// centre + J u + kToLab e, with u the linear channels less the node's middle and e in
// [0, excess] (how far a cube root rises above its secant). Valid for every colour of the
// node, so for any part of it too.
struct Model {
    double middle[3];     // linear channels
    double centre[3];     // OKLab
    double linear[3][3];  // J
    double excess[3];
    double spread;                   // the largest |kToLab e|
    double rootLow[3], rootHigh[3];  // cube roots of LMS at the darkest and brightest corner
};

// The model for linear channels about `middle` whose LMS stays within [low, high] per row;
// the cube roots of either end when they are known already.
Model modelOfRange(const double (&middle)[3], const double (&low)[3], const double (&high)[3],
                   const double* rootLow = nullptr, const double* rootHigh = nullptr) {
    Model m;
    double slope[3], base[3];
    for (int k = 0; k < 3; ++k) {
        const double lo = low[k], hi = high[k];
        m.middle[k] = middle[k];
        m.rootLow[k] = rootLow ? rootLow[k] : roughCbrt(lo);
        m.rootHigh[k] = rootHigh ? rootHigh[k] : roughCbrt(hi);
        slope[k] = 0;
        m.excess[k] = 0;
        if (hi > lo) {
            slope[k] = (m.rootHigh[k] - m.rootLow[k]) / (hi - lo);
            // The cube root's slope equals the secant's at (3 slope)^(-3/2).
            const double tangent = std::sqrt(3 * slope[k]);
            const double at = 1 / (tangent * tangent * tangent);
            m.excess[k] = std::max(0.0, 1 / tangent - m.rootLow[k] - slope[k] * (at - lo));
        }
        // The secant's value at the middle's LMS.
        base[k] = m.rootLow[k] + slope[k] * (dot(kToLms[k], middle) - lo);
    }
    m.spread = 0;
    for (int axis = 0; axis < 3; ++axis) {
        m.centre[axis] = dot(kToLab[axis], base);
        for (int i = 0; i < 3; ++i) {
            m.linear[axis][i] = 0;
            for (int k = 0; k < 3; ++k) {
                m.linear[axis][i] += kToLab[axis][k] * slope[k] * kToLms[k][i];
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        m.spread += std::sqrt(kToLab[0][k] * kToLab[0][k] + kToLab[1][k] * kToLab[1][k] +
                              kToLab[2][k] * kToLab[2][k]) *
                    m.excess[k];
    }
    return m;
}

Model modelOf(const Box& box) {
    const auto& lin = SrgbTables::instance().linear;
    double low[3], high[3], middle[3], lmsLow[3], lmsHigh[3];
    for (int i = 0; i < 3; ++i) {
        low[i] = lin[box.min[i]];
        high[i] = lin[box.max[i]];
        middle[i] = (low[i] + high[i]) / 2;
    }
    for (int k = 0; k < 3; ++k) {
        lmsLow[k] = dot(kToLms[k], low);
        lmsHigh[k] = dot(kToLms[k], high);
    }
    return modelOfRange(middle, lmsLow, lmsHigh);
}

// The models of the whole cube's octree down to nodes of kTableSide, made once: they depend
// on no start, so every search over the whole cube shares them.
constexpr int kTableSide = 16;
constexpr int kTableLevels = 5;  // sides 256, 128, 64, 32, 16

class ModelTable {
  public:
    static const ModelTable& instance() {
        static const ModelTable table;
        return table;
    }
    // The node's model when it is one of the table's, else null.
    const Model* find(const Box& box) const {
        const int side = box.max[0] - box.min[0] + 1;
        if (side < kTableSide || (side & (side - 1)) != 0) return nullptr;
        for (int i = 0; i < 3; ++i) {
            if (box.max[i] - box.min[i] + 1 != side || box.min[i] % side != 0) return nullptr;
        }
        const int level = std::countr_zero(256u) - std::countr_zero(static_cast<unsigned>(side));
        const int n = 256 / side;
        return &levels_[level][(box.min[2] / side * n + box.min[1] / side) * n + box.min[0] / side];
    }

  private:
    ModelTable() {
        for (int level = 0; level < kTableLevels; ++level) {
            const int side = 256 >> level, n = 1 << level;
            levels_[level].reserve(static_cast<std::size_t>(n) * n * n);
            for (int z = 0; z < n; ++z) {
                for (int y = 0; y < n; ++y) {
                    for (int x = 0; x < n; ++x) {
                        const Box box{
                            {x * side, y * side, z * side},
                            {x * side + side - 1, y * side + side - 1, z * side + side - 1}};
                        levels_[level].push_back(modelOf(box));
                    }
                }
            }
        }
    }
    std::vector<Model> levels_[kTableLevels];
};

// Part of a model's node: |u_i| <= half_i about the part's middle, and when `plane` is set,
// plane.u >= threshold.
struct Part {
    const Model* model;
    double toStart[3];  // start less the image of the part's middle, excess left out
    double half[3];
    const double (*plane)[3];
    double threshold;
    double cutoff = kInfinity;  // a bound beyond this is as good as any

    // The point of the part's set farthest along n, less the image of the part's middle.
    bool support(const double (&n)[3], double (&point)[3]) const {
        const auto& J = model->linear;
        double g[3], u[3];
        for (int i = 0; i < 3; ++i) g[i] = n[0] * J[0][i] + n[1] * J[1][i] + n[2] * J[2][i];
        if (plane) {
            if (!largestWith(g, half, *plane, threshold, u)) return false;
        } else {
            for (int i = 0; i < 3; ++i) u[i] = g[i] >= 0 ? half[i] : -half[i];
        }
        for (int axis = 0; axis < 3; ++axis) point[axis] = dot(J[axis], u);
        for (int k = 0; k < 3; ++k) {
            const double m = n[0] * kToLab[0][k] + n[1] * kToLab[1][k] + n[2] * kToLab[2][k];
            if (m > 0) {
                for (int axis = 0; axis < 3; ++axis) {
                    point[axis] += kToLab[axis][k] * model->excess[k];
                }
            }
        }
        return true;
    }

    // A lower bound of the distance from the start to the part's set, infinite when the set
    // is empty: a few steps of Gilbert's algorithm, each direction's supporting plane a bound.
    double distance() const {
        double n[3] = {toStart[0], toStart[1], toStart[2]};
        double nearest[3] = {0, 0, 0};
        double bound = 0;
        for (int step = 0; step < kGilbertSteps; ++step) {
            const double length = std::sqrt(dot(n, n));
            if (!(length > 0)) return bound;
            double y[3];
            if (!support(n, y)) return kInfinity;
            bound = std::max(bound, (dot(n, toStart) - dot(n, y)) / length);
            // `length` is the distance to a point of the set: little is left to gain.
            if (bound > cutoff || length - bound < kConverged) return bound;
            if (step == 0) {
                for (int axis = 0; axis < 3; ++axis) nearest[axis] = y[axis];
            } else {
                // The point of the segment from `nearest` to y closest to the start.
                double d[3], w[3];
                for (int axis = 0; axis < 3; ++axis) {
                    d[axis] = y[axis] - nearest[axis];
                    w[axis] = toStart[axis] - nearest[axis];
                }
                const double dd = dot(d, d);
                const double f = dd > 0 ? std::clamp(dot(d, w) / dd, 0.0, 1.0) : 0.0;
                for (int axis = 0; axis < 3; ++axis) nearest[axis] += f * d[axis];
            }
            for (int axis = 0; axis < 3; ++axis) n[axis] = toStart[axis] - nearest[axis];
        }
        return bound;
    }
};

// Per LMS row, the channels in the order that buys luminance most cheaply in that row.
struct CheapestFirst {
    int order[3][3];
    CheapestFirst() {
        for (int k = 0; k < 3; ++k) {
            int* o = order[k];
            o[0] = 0, o[1] = 1, o[2] = 2;
            std::sort(o, o + 3, [k](int a, int b) {
                return kToLms[k][a] / kWeights[a] < kToLms[k][b] / kWeights[b];
            });
        }
    }
};

// The range of each LMS row over the linear channels middle + u, |u_i| <= half_i, whose
// luminance w.u is at least `threshold` (light) or at most -`threshold` (dark); false when none
// is. LMS and luminance both grow with every channel, so one end of each range is a corner and
// the other is reached by moving, from the opposite corner, the channels that change the
// luminance most per unit of that row first.
bool lmsRange(const double (&middle)[3], const double (&half)[3], bool light, double threshold,
              double (&low)[3], double (&high)[3]) {
    static const CheapestFirst cheapest;
    double span = 0;
    for (int i = 0; i < 3; ++i) span += kWeights[i] * half[i];
    // Light: w.u >= threshold; dark: w.u <= -threshold. From the far corner the luminance
    // must move by `missing` towards the passing side.
    const double missing = threshold + span;
    if (missing > 2 * span) return false;
    for (int k = 0; k < 3; ++k) {
        const double centre = dot(kToLms[k], middle);
        double reach = 0;
        for (int i = 0; i < 3; ++i) reach += kToLms[k][i] * half[i];
        // The free end: the brightest corner for light, the darkest for dark.
        double moved = 0, left = missing;
        for (int j = 0; j < 3 && left > 0; ++j) {
            const int i = cheapest.order[k][j];
            const double full = 2 * half[i] * kWeights[i];
            const double step = std::min(full, left);
            moved += kToLms[k][i] * step / kWeights[i];
            left -= step;
        }
        if (light) {
            high[k] = centre + reach;
            low[k] = std::min(centre - reach + moved, high[k]);
        } else {
            low[k] = centre - reach;
            high[k] = std::max(centre + reach - moved, low[k]);
        }
    }
    return true;
}

constexpr double kAway[3] = {-kWeights[0], -kWeights[1], -kWeights[2]};

// Best-first over an octree of the box. A node is bounded by interval arithmetic on its
// corners (LMS grows with every channel, and OKLab is linear in its cube roots) and by its
// model, which, the luminance being a plane in linear light, bounds the passing part alone;
// that keeps the search to a few nodes along the passing boundary. Leaves are first bounded by
// their parent's model, and get one of their own only when they come up.
class Search {
  public:
    Search(ColorValue start, double otherLuminance, const MinimumShownRatio& ratio)
        : startColor_(start),
          start_(toOklab(start)),
          other_(otherLuminance),
          ratio_(ratio),
          darkLimit_(ratio.darkLimit(otherLuminance)),
          lightLimit_(ratio.lightLimit(otherLuminance)),
          table_(ModelTable::instance()) {
        nodes_.reserve(512);
        open_.reserve(512);
    }

    std::optional<ColorValue> run(const Box& box) {
        Node root{box, nullptr, false, {}, {}, {}};
        if (!classify(root)) return std::nullopt;
        seedAlongTheWay(box);
        push(root, ownBound(root, 0));
        while (!open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), std::greater<>());
            const auto [bound, index] = open_.back();
            open_.pop_back();
            if (bound > bestDistance_) break;
            Node node = nodes_[index];
            if (node.box.size() > kLeafSize) {
                split(node, bound);
            } else if (!node.own) {
                const double refined = ownBound(node, bound);
                if (refined > bestDistance_) continue;
                if (refined > bound) {
                    push(node, refined);
                } else {
                    scan(node);
                }
            } else {
                scan(node);
            }
        }
        return best_;
    }

  private:
    struct Node {
        Box box;
        const Model* model;
        bool own;  // the model is the node's own, not its parent's
        bool darkPart, lightPart, allPass;
    };

    void push(const Node& node, double bound) {
        if (!(bound <= bestDistance_)) return;
        nodes_.push_back(node);
        open_.emplace_back(bound, static_cast<int>(nodes_.size() - 1));
        std::push_heap(open_.begin(), open_.end(), std::greater<>());
    }

    // Which sides of the other colour's luminance the node reaches; false when it holds no
    // passing colour (the failing luminances are one interval around the other colour's).
    bool classify(Node& node) const {
        const SrgbTables& t = SrgbTables::instance();
        const Box& box = node.box;
        const double dark = t.luminance(box.min[0], box.min[1], box.min[2]);
        const double bright = t.luminance(box.max[0], box.max[1], box.max[2]);
        node.darkPart = dark <= darkLimit_;
        node.lightPart = bright >= lightLimit_;
        node.allPass = bright <= darkLimit_ || dark >= lightLimit_;
        return node.darkPart || node.lightPart;
    }

    // The bound a model gives the passing colours of a node inside the model's node.
    double boundBy(const Model& m, const Node& node, bool narrow) const {
        const auto& lin = SrgbTables::instance().linear;
        Part part;
        part.model = &m;
        part.cutoff = bestDistance_;
        double shift[3], middle[3];
        for (int i = 0; i < 3; ++i) {
            const double lo = lin[node.box.min[i]], hi = lin[node.box.max[i]];
            middle[i] = (lo + hi) / 2;
            shift[i] = middle[i] - m.middle[i];
            part.half[i] = (hi - lo) / 2;
        }
        const double start[3] = {start_.L, start_.a, start_.b};
        for (int axis = 0; axis < 3; ++axis) {
            part.toStart[axis] = start[axis] - m.centre[axis] - dot(m.linear[axis], shift);
        }
        double near = kInfinity;
        if (node.allPass) {
            part.plane = nullptr;
            near = part.distance();
        } else {
            const double luminance = dot(kWeights, middle);
            // On one side of the plane LMS covers less than the whole node, and secants over
            // that shorter range lie closer to the cube roots.
            const auto onSide = [&](const double(&plane)[3], double threshold) {
                part.plane = &plane;
                part.threshold = threshold;
                if (!narrow) return part.distance();
                double low[3], high[3];
                if (!lmsRange(middle, part.half, &plane == &kWeights, threshold, low, high)) {
                    return kInfinity;
                }
                // The range keeps the node's brightest corner (light) or darkest (dark).
                const bool light = &plane == &kWeights;
                const Model own = modelOfRange(middle, low, high, light ? nullptr : m.rootLow,
                                               light ? m.rootHigh : nullptr);
                Part narrowed = part;
                narrowed.model = &own;
                for (int axis = 0; axis < 3; ++axis) {
                    narrowed.toStart[axis] = start[axis] - own.centre[axis];
                }
                return narrowed.distance();
            };
            if (node.darkPart) {
                near = std::min(near, onSide(kAway, luminance - darkLimit_ - kLuminanceSlack));
            }
            if (node.lightPart) {
                near = std::min(near, onSide(kWeights, lightLimit_ - kLuminanceSlack - luminance));
            }
        }
        if (near == kInfinity) return kInfinity;
        return near * (1 - 1e-9) - kDistanceSlack;
    }

    // Gives the node its own model (the table's, or one made now) and returns the best of
    // `bound`, interval arithmetic and the model's bound.
    double ownBound(Node& node, double bound) {
        const Model* m = table_.find(node.box);
        if (!m) {
            made_.push_back(modelOf(node.box));
            m = &made_.back();
        }
        node.model = m;
        node.own = true;
        const double start[3] = {start_.L, start_.a, start_.b};
        double boxGap = 0;
        for (int axis = 0; axis < 3; ++axis) {
            double from = 0, to = 0;
            for (int k = 0; k < 3; ++k) {
                const double c = kToLab[axis][k];
                from += c * (c >= 0 ? m->rootLow[k] : m->rootHigh[k]);
                to += c * (c >= 0 ? m->rootHigh[k] : m->rootLow[k]);
            }
            const double gap = std::max({from - start[axis], start[axis] - to, 0.0});
            boxGap += gap * gap;
        }
        bound = std::max(bound, std::sqrt(boxGap) * (1 - 1e-9) - kDistanceSlack);
        if (bound > bestDistance_) return bound;
        return std::max(bound, boundBy(*m, node, true));
    }

    void split(const Node& node, double bound) {
        const Box& box = node.box;
        int cut[3], parts[3];
        for (int i = 0; i < 3; ++i) {
            cut[i] = (box.min[i] + box.max[i]) / 2;
            parts[i] = box.min[i] < box.max[i] ? 2 : 1;
        }
        for (int r = 0; r < parts[0]; ++r) {
            for (int g = 0; g < parts[1]; ++g) {
                for (int b = 0; b < parts[2]; ++b) {
                    Node child{box, node.model, false, {}, {}, {}};
                    const int pick[3] = {r, g, b};
                    for (int i = 0; i < 3; ++i) {
                        if (parts[i] == 1) continue;
                        if (pick[i] == 0) {
                            child.box.max[i] = cut[i];
                        } else {
                            child.box.min[i] = cut[i] + 1;
                        }
                    }
                    if (!classify(child)) continue;
                    if (child.box.size() > kLeafSize) {
                        push(child, ownBound(child, bound));
                    } else {
                        push(child, std::max(bound, boundBy(*node.model, child, false)));
                    }
                }
            }
        }
    }

    // Every passing colour of a leaf that its model cannot rule out, column by column along
    // blue: there the model's distance is a quadratic in the linear blue.
    void scan(const Node& node) {
        const SrgbTables& t = SrgbTables::instance();
        const Model& m = *node.model;
        const Box& box = node.box;
        const double start[3] = {start_.L, start_.a, start_.b};
        double toStart[3], blue[3];
        for (int axis = 0; axis < 3; ++axis) {
            toStart[axis] = start[axis] - m.centre[axis];
            blue[axis] = m.linear[axis][2];
        }
        const double a = dot(blue, blue);
        // Passing by the limits, which say the same as the ratio test (it is monotone on
        // either side of the other colour's luminance).
        const auto passes = [&](double luminance) {
            return node.allPass || luminance <= darkLimit_ || luminance >= lightLimit_;
        };
        if (!best_) seed(node, toStart, a, blue);
        for (int g = box.min[1]; g <= box.max[1]; ++g) {
            for (int r = box.min[0]; r <= box.max[0]; ++r) {
                const double ur = t.linear[r] - m.middle[0], ug = t.linear[g] - m.middle[1];
                double p[3];
                for (int axis = 0; axis < 3; ++axis) {
                    p[axis] = toStart[axis] - m.linear[axis][0] * ur - m.linear[axis][1] * ug;
                }
                // |p - s blue| <= reach for s (the linear blue less the middle's) in [s0, s1].
                const double reach = (bestDistance_ + m.spread + kDistanceSlack) * (1 + 1e-9);
                const double half = dot(p, blue), c = dot(p, p) - reach * reach;
                const double disc = half * half - a * c;
                if (disc < 0) continue;
                // a s within half -+ root (a is 0 only in a node of one colour, which is then
                // taken whatever its distance).
                const double root = std::sqrt(disc);
                const double from = half - root, to = half + root;
                const double redGreen = t.red[r] + t.green[g];
                for (int b = box.min[2]; b <= box.max[2]; ++b) {
                    const double as = a * (t.linear[b] - m.middle[2]);
                    if (as < from || as > to) continue;
                    if (!passes(redGreen + t.blue[b])) continue;
                    consider(r, g, b);
                }
            }
        }
    }

    // Before the first colour is known every colour is in reach: start with the passing one
    // the model puts nearest.
    void seed(const Node& node, const double (&toStart)[3], double a, const double (&blue)[3]) {
        const SrgbTables& t = SrgbTables::instance();
        const Model& m = *node.model;
        const Box& box = node.box;
        double least = kInfinity;
        int pick[3] = {-1, -1, -1};
        for (int g = box.min[1]; g <= box.max[1]; ++g) {
            for (int r = box.min[0]; r <= box.max[0]; ++r) {
                const double ur = t.linear[r] - m.middle[0], ug = t.linear[g] - m.middle[1];
                double p[3];
                for (int axis = 0; axis < 3; ++axis) {
                    p[axis] = toStart[axis] - m.linear[axis][0] * ur - m.linear[axis][1] * ug;
                }
                const double half = dot(p, blue), c = dot(p, p);
                const double redGreen = t.red[r] + t.green[g];
                for (int b = box.min[2]; b <= box.max[2]; ++b) {
                    const double luminance = redGreen + t.blue[b];
                    if (!node.allPass && !(luminance <= darkLimit_ || luminance >= lightLimit_)) {
                        continue;
                    }
                    const double s = t.linear[b] - m.middle[2];
                    const double d = a * s * s - 2 * half * s + c;
                    if (d < least) {
                        least = d;
                        pick[0] = r, pick[1] = g, pick[2] = b;
                    }
                }
            }
        }
        if (pick[0] >= 0) consider(pick[0], pick[1], pick[2]);
    }

    // A first passing colour, so that far nodes are cut from the start: on the way from the
    // start (brought into the box) to the box's brightest and to its darkest corner, where the
    // luminance grows or falls all along, the first that passes.
    void seedAlongTheWay(const Box& box) {
        const SrgbTables& t = SrgbTables::instance();
        int from[3];
        const int rgb[3] = {redOf(startColor_), greenOf(startColor_), blueOf(startColor_)};
        for (int i = 0; i < 3; ++i) from[i] = std::clamp(rgb[i], box.min[i], box.max[i]);
        for (const bool light : {true, false}) {
            const int* to = light ? box.max : box.min;
            const auto at = [&](int step, int(&c)[3]) {
                for (int i = 0; i < 3; ++i) c[i] = from[i] + (to[i] - from[i]) * step / 64;
                const double luminance = t.luminance(c[0], c[1], c[2]);
                return light ? luminance >= lightLimit_ : luminance <= darkLimit_;
            };
            int c[3];
            if (!at(64, c)) continue;
            int low = 0, high = 64;  // fails (or is the start) at low, passes at high
            if (at(0, c)) high = 0;
            while (high - low > 1) {
                const int mid = (low + high) / 2;
                (at(mid, c) ? high : low) = mid;
            }
            at(high, c);
            consider(c[0], c[1], c[2]);
        }
    }

    void consider(int r, int g, int b) {
        // Cube roots good to a few units in the last place settle all but the near ties
        // cheaply; those get toOklab's own distance.
        const SrgbTables& t = SrgbTables::instance();
        const double lr = t.linear[r], lg = t.linear[g], lb = t.linear[b];
        double root[3];
        for (int k = 0; k < 3; ++k) {
            root[k] = roughCbrt(kToLms[k][0] * lr + kToLms[k][1] * lg + kToLms[k][2] * lb);
        }
        const double start[3] = {start_.L, start_.a, start_.b};
        double rough = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const double d = start[axis] - dot(kToLab[axis], root);
            rough += d * d;
        }
        const double reach = bestDistance_ + kDistanceSlack;
        if (rough > reach * reach) return;
        const ColorValue c = makeColor(r, g, b);
        const Oklab lab = toOklab(c);
        const double dL = start_.L - lab.L, da = start_.a - lab.a, db = start_.b - lab.b;
        const double d = std::sqrt(dL * dL + da * da + db * db);
        if (d < bestDistance_ || (d == bestDistance_ && c < *best_)) {
            bestDistance_ = d;
            best_ = c;
        }
    }

    ColorValue startColor_;
    Oklab start_;
    double other_;
    MinimumShownRatio ratio_;
    double darkLimit_, lightLimit_;
    const ModelTable& table_;
    std::deque<Model> made_;
    std::vector<Node> nodes_;
    std::vector<std::pair<double, int>> open_;
    double bestDistance_ = kInfinity;
    std::optional<ColorValue> best_;
};

}  // namespace

std::optional<ColorValue> nearestPassingColor(const LuminanceColumns::Box& box, ColorValue start,
                                              double otherLuminance,
                                              const MinimumShownRatio& ratio) {
    if (box.empty()) return std::nullopt;
    return Search(start, otherLuminance, ratio).run(box);
}

}  // namespace pigmix
