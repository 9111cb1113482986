#pragma once

#include <QMenu>
#include <array>

class QAction;
class QActionGroup;

namespace pigmix {

class VisionChoice;

// "見え方(&V)": the simulation as exclusive choices with keys (Ctrl+0 normal sight, Ctrl+1 … 4
// the deficiencies) and a "強さ(&S)" submenu of severities from 0 to 100 %. One menu, shown
// in the 編集 menu and on the panel's pop-up; it follows the choice, wherever that is set.
class VisionMenu : public QMenu {
    Q_OBJECT
  public:
    static constexpr int kSeveritySteps = 11;  // 0, 10, … 100 %

    VisionMenu(VisionChoice& choice, QWidget* parent = nullptr);

  private:
    void showChoice();

    VisionChoice& choice_;
    // Normal sight, then Protan, Deutan, Tritan, Achromat.
    std::array<QAction*, 5> kindItems_{};
    QMenu* severityMenu_ = nullptr;
    std::array<QAction*, kSeveritySteps> severityItems_{};
};

}  // namespace pigmix
