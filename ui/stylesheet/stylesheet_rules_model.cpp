#include "ui/stylesheet/stylesheet_rules_model.h"

#include <QColor>
#include <QFont>
#include <QString>

#include "core/minimum_shown_ratio.h"
#include "ui/services/ui_text.h"

namespace pigmix {
namespace {

QColor qColorOf(ColorValue value) { return QColor(redOf(value), greenOf(value), blueOf(value)); }

QString hexText(ColorValue value) { return QStringLiteral("#") + QString::fromStdString(colorToHex(value)); }

}  // namespace

StylesheetRulesModel::StylesheetRulesModel(QObject* parent) : QAbstractTableModel(parent) {}

void StylesheetRulesModel::setRules(std::vector<CheckedRule> rules, double minRatio) {
    beginResetModel();
    rules_ = std::move(rules);
    fixes_.assign(rules_.size(), std::nullopt);
    minRatio_ = minRatio;
    endResetModel();
}

std::optional<ColorValuePair> StylesheetRulesModel::pairAt(int row) const {
    const auto i = static_cast<std::size_t>(row);
    if (!rules_[i].pair) return std::nullopt;
    ColorValuePair pair = *rules_[i].pair;
    if (fixes_[i]) pair.text = *fixes_[i];
    return pair;
}

double StylesheetRulesModel::ratioAt(int row) const {
    const auto i = static_cast<std::size_t>(row);
    if (!fixes_[i]) return rules_[i].ratio;
    return contrastRatio(rules_[i].pair->background, *fixes_[i]);
}

bool StylesheetRulesModel::failsAt(int row) const {
    if (!rules_[static_cast<std::size_t>(row)].pair) return false;
    return !MinimumShownRatio(minRatio_).passes(ratioAt(row));
}

void StylesheetRulesModel::fix(int row, ColorValue text) {
    fixes_[static_cast<std::size_t>(row)] = text;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int StylesheetRulesModel::fixedCount() const {
    int n = 0;
    for (const auto& f : fixes_) n += f.has_value();
    return n;
}

int StylesheetRulesModel::countWhere(bool (*test)(const StylesheetRulesModel&, int)) const {
    int n = 0;
    for (int row = 0; row < rowCount(); ++row) n += test(*this, row);
    return n;
}

int StylesheetRulesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rules_.size());
}

int StylesheetRulesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StylesheetRulesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const CheckedRule& rule = rules_[static_cast<std::size_t>(row)];
    const auto pair = pairAt(row);
    switch (index.column()) {
        case LineColumn:
            if (role == Qt::DisplayRole || role == kSortRole) return qulonglong(rule.line);
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case SelectorsColumn:
            if (role == Qt::DisplayRole || role == kSortRole || role == Qt::ToolTipRole)
                return QString::fromUtf8(rule.selectors.data(), qsizetype(rule.selectors.size()));
            break;
        case ConditionColumn:
            if (role == Qt::DisplayRole || role == kSortRole || role == Qt::ToolTipRole)
                return QString::fromUtf8(rule.condition.data(), qsizetype(rule.condition.size()));
            break;
        case PairColumn:
            // The cell is the swatch: the text colour's code written in it on the background.
            if (!pair) {
                if (role == Qt::DisplayRole) return QStringLiteral("—");
                break;
            }
            if (role == Qt::DisplayRole || role == kSortRole)
                return hexText(pair->background) + QStringLiteral(" / ") + hexText(pair->text);
            if (role == Qt::BackgroundRole) return qColorOf(pair->background);
            if (role == Qt::ForegroundRole) return qColorOf(pair->text);
            break;
        case RatioColumn:
            if (role == kSortRole) return pair ? ratioAt(row) : 1000.0;
            if (role == Qt::DisplayRole)
                return pair ? QString::fromStdString(contrastRatioText(ratioAt(row))) : QString();
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case VerdictColumn: {
            const bool fails = failsAt(row);
            if (role == Qt::DisplayRole || role == kSortRole) {
                if (!pair) return uiText("不明");
                if (fails) return uiText("✗ 不合格");
                return isFixed(row) ? uiText("合格 (直した)") : uiText("合格");
            }
            if (role == Qt::ForegroundRole && fails) return QColor(0xC0, 0x00, 0x00);
            if (role == Qt::FontRole && fails) {
                QFont font;
                font.setBold(true);
                return font;
            }
            break;
        }
        default: break;
    }
    return {};
}

QVariant StylesheetRulesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case LineColumn: return uiText("行");
        case SelectorsColumn: return uiText("セレクター");
        case ConditionColumn: return uiText("条件");
        case PairColumn: return uiText("背景 / 文字");
        case RatioColumn: return uiText("比");
        case VerdictColumn: return uiText("判定");
        default: return {};
    }
}

}  // namespace pigmix
