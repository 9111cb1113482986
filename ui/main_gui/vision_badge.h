#pragma once

#include <QLabel>

namespace pigmix {

class VisionChoice;

// The mark in the sample panel's corner that says which simulation the panel shows
// ("2型 D 100%"); hidden at normal sight. Neutral black on white, so it reads on any pair,
// and clicks go through it to the panel.
class VisionBadge : public QLabel {
    Q_OBJECT
  public:
    VisionBadge(const VisionChoice& choice, QWidget* panel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showChoice();
    void placeInCorner();

    const VisionChoice& choice_;
};

}  // namespace pigmix
