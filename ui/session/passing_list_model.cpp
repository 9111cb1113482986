#include "ui/session/passing_list_model.h"

#include <QMimeData>
#include <algorithm>
#include <thread>
#include <vector>

#include "core/contrast.h"
#include "core/minimum_shown_ratio.h"
#include "lists/list_order.h"

namespace pigmix {

namespace {

constexpr int kRowsPerThread = 1 << 18;

}  // namespace

bool PassingRule::passes(std::string_view background, std::string_view text) const {
    ColorValue b = 0, t = 0;
    return entryColors(background, text, b, t) && passes(b, t);
}

bool PassingRule::passes(ColorValue background, ColorValue text) const {
    return MinimumShownRatio(minRatio).passes(everyReader ? worstVisionRatio(background, text)
                                                          : contrastRatio(background, text));
}

PassingListModel::PassingListModel(QAbstractItemModel& source, std::function<bool(int row)> passes,
                                   QObject* parent)
    : QAbstractTableModel(parent), source_(source), passes_(std::move(passes)) {
    connectSource();
    refilter();
}

void PassingListModel::setPasses(std::function<bool(int row)> passes) {
    passes_ = std::move(passes);
    refilter();
}

void PassingListModel::refilter() {
    beginResetModel();
    // A long list is judged in parts on threads of their own, then put together in order.
    const int count = source_.rowCount();
    const int parts = count < kRowsPerThread ? 1 : std::clamp(count / kRowsPerThread, 1, 8);
    std::vector<std::vector<std::uint32_t>> shown(static_cast<std::size_t>(parts));
    const auto judge = [&](int part) {
        const int from = static_cast<int>(static_cast<long long>(count) * part / parts);
        const int to = static_cast<int>(static_cast<long long>(count) * (part + 1) / parts);
        for (int row = from; row < to; ++row)
            if (passes_(row))
                shown[static_cast<std::size_t>(part)].push_back(static_cast<std::uint32_t>(row));
    };
    std::vector<std::thread> threads;
    for (int part = 0; part + 1 < parts; ++part) threads.emplace_back(judge, part);
    judge(parts - 1);
    for (std::thread& t : threads) t.join();
    std::vector<std::uint32_t> all = std::move(shown.front());
    for (std::size_t part = 1; part < shown.size(); ++part)
        all.insert(all.end(), shown[part].begin(), shown[part].end());
    rows_ = ShownRows(all);
    endResetModel();
}

void PassingListModel::connectSource() {
    connect(&source_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { rowsCameIn(first, last); });
    connect(&source_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsGoing(first, last); });
    connect(&source_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsGone(first, last); });
    connect(&source_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                rowsChanged(topLeft.row(), bottomRight.row());
            });
    connect(&source_, &QAbstractItemModel::modelReset, this, [this] { refilter(); });
    connect(
        &source_, &QAbstractItemModel::columnsAboutToBeInserted, this,
        [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); });
    connect(&source_, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(
        &source_, &QAbstractItemModel::columnsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { beginRemoveColumns({}, first, last); });
    connect(&source_, &QAbstractItemModel::columnsRemoved, this, [this] { endRemoveColumns(); });
    connect(&source_, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
}

void PassingListModel::rowsCameIn(int first, int last) {
    std::vector<std::uint32_t> shown;
    for (int row = first; row <= last; ++row)
        if (passes_(row)) shown.push_back(static_cast<std::uint32_t>(row));
    const auto count = static_cast<std::uint32_t>(last - first + 1);
    if (shown.empty()) {
        rows_.listInserted(static_cast<std::uint32_t>(first), count, shown);
        return;
    }
    const int at = rowsBefore(first);
    beginInsertRows({}, at, at + static_cast<int>(shown.size()) - 1);
    rows_.listInserted(static_cast<std::uint32_t>(first), count, shown);
    endInsertRows();
}

void PassingListModel::rowsGoing(int first, int last) {
    const int from = rowsBefore(first);
    const int to = rowsBefore(last + 1);
    removing_ = to > from;
    if (removing_) beginRemoveRows({}, from, to - 1);
}

void PassingListModel::rowsGone(int first, int last) {
    rows_.listRemoved(static_cast<std::uint32_t>(first),
                      static_cast<std::uint32_t>(last - first + 1));
    if (removing_) {
        removing_ = false;
        endRemoveRows();
    }
}

void PassingListModel::rowsChanged(int first, int last) {
    for (int row = first; row <= last && row < source_.rowCount(); ++row) {
        const bool now = passes_(row);
        const int shownAt = rowOf(row);
        if (shownAt >= 0 && now) {
            emit dataChanged(index(shownAt, 0), index(shownAt, columnCount() - 1));
        } else if (shownAt >= 0) {
            beginRemoveRows({}, shownAt, shownAt);
            rows_.setShown(static_cast<std::uint32_t>(row), false);
            endRemoveRows();
        } else if (now) {
            const int at = rowsBefore(row);
            beginInsertRows({}, at, at);
            rows_.setShown(static_cast<std::uint32_t>(row), true);
            endInsertRows();
        }
    }
}

int PassingListModel::sourceRow(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return -1;
    return static_cast<int>(rows_.at(static_cast<std::size_t>(row)));
}

int PassingListModel::rowOf(int sourceRow) const {
    if (sourceRow < 0) return -1;
    const std::optional<std::size_t> at = rows_.indexOf(static_cast<std::uint32_t>(sourceRow));
    return at ? static_cast<int>(*at) : -1;
}

int PassingListModel::rowsBefore(int sourceRow) const {
    if (sourceRow <= 0) return 0;
    return static_cast<int>(rows_.countBefore(static_cast<std::uint32_t>(sourceRow)));
}

QModelIndex PassingListModel::sourceIndex(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    return source_.index(sourceRow(index.row()), index.column());
}

int PassingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PassingListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_.columnCount();
}

QVariant PassingListModel::data(const QModelIndex& index, int role) const {
    return source_.data(sourceIndex(index), role);
}

QVariant PassingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return source_.headerData(section, orientation, role);
}

Qt::ItemFlags PassingListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? source_.flags(sourceIndex(index)) : source_.flags({});
}

QStringList PassingListModel::mimeTypes() const { return source_.mimeTypes(); }

QMimeData* PassingListModel::mimeData(const QModelIndexList& indexes) const {
    QModelIndexList mapped;
    for (const QModelIndex& index : indexes) mapped << sourceIndex(index);
    return source_.mimeData(mapped);
}

Qt::DropActions PassingListModel::supportedDragActions() const {
    return source_.supportedDragActions();
}

Qt::DropActions PassingListModel::supportedDropActions() const {
    return source_.supportedDropActions();
}

bool PassingListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                       const QModelIndex&) const {
    return source_.canDropMimeData(data, action, -1, -1, {});
}

bool PassingListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                    const QModelIndex&) {
    return source_.dropMimeData(data, action, -1, -1, {});
}

}  // namespace pigmix
