#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace pigmix {

class Session;
class StylesheetRulesModel;

// ファイル → スタイルシートを調べる: the rules of a site's stylesheet that set a text and a
// background colour, with their ratios. A selected rule's pair goes on the panel; 合格させる
// gives a failing rule the nearest text colour that passes; 保存 writes the fixed copy.
class StylesheetWindow : public QWidget {
    Q_OBJECT
  public:
    StylesheetWindow(Session& session, QWidget* parent);

    // Asks for a stylesheet and shows its rules; false when cancelled. Errors raise FileError.
    bool chooseAndOpen();
    // Reads `path` and lists its rules at the session's minimum ratio (4.5 when none is set).
    void open(const QString& path);
    // The selected rule's text colour becomes the nearest that passes.
    void fixSelected();
    // Asks where and writes the sheet with the fixes; false when cancelled.
    bool saveFixed();

    QString sheetPath() const { return path_; }
    StylesheetRulesModel& rules() const { return *model_; }

  private:
    int selectedRow() const;
    void showSelected();
    void updateSummary();
    double minRatio() const;

    Session& session_;
    StylesheetRulesModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* view_;
    QLabel* summary_;
    QPushButton* fixButton_;
    QPushButton* saveButton_;
    QString path_;
    std::string sheet_;
    QString lastFolder_;
};

}  // namespace pigmix
