#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <vector>

#include "export/stylesheet_check.h"

namespace pigmix {

// The listed rules of one stylesheet, with the text colours fixed so far. Kept as the checker
// made them: rows are looked up by index, so ten thousand rules cost nothing to show.
class StylesheetRulesModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { LineColumn, SelectorsColumn, ConditionColumn, PairColumn, RatioColumn,
                  VerdictColumn, ColumnCount };
    // Sorting by ratio puts rules whose pair is unknown after every known one.
    static constexpr int kSortRole = Qt::UserRole;

    explicit StylesheetRulesModel(QObject* parent = nullptr);

    void setRules(std::vector<CheckedRule> rules, double minRatio);
    const std::vector<CheckedRule>& rules() const { return rules_; }
    const std::vector<std::optional<ColorValue>>& fixes() const { return fixes_; }
    double minRatio() const { return minRatio_; }

    // The pair as it stands now: the fixed text colour where one was chosen.
    std::optional<ColorValuePair> pairAt(int row) const;
    bool failsAt(int row) const;
    bool isFixed(int row) const { return fixes_[static_cast<std::size_t>(row)].has_value(); }
    void fix(int row, ColorValue text);
    int fixedCount() const;
    int countWhere(bool (*test)(const StylesheetRulesModel&, int)) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    double ratioAt(int row) const;

    std::vector<CheckedRule> rules_;
    std::vector<std::optional<ColorValue>> fixes_;
    double minRatio_ = 4.5;
};

}  // namespace pigmix
