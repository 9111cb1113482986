#pragma once

#include <QFont>
#include <QWidget>
#include <array>

#include "core/contrast.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace pigmix {

class Session;

// The contrast bar at the foot of the main window: the pair's contrast ratio as shown, the
// AA and AAA results for normal and large text (the size the sample panel's font counts as is
// marked), the minimum ratio the draws keep to, and the command that makes the pair pass; below
// them 見え方でも満たす (the ratio asked of every simulated reader, whose worst ratio is then
// shown) and the 3:1 level for user-interface components and graphics (WCAG 2.2, 1.4.11).
// It follows every change of the pair and of the contrast settings through the session.
class ContrastBar : public QWidget {
    Q_OBJECT
  public:
    ContrastBar(Session& session, QWidget* parent = nullptr);

    // The sample panel's font, whose size and weight decide which results apply to it.
    void setSampleFont(const QFont& font);
    TextSize sampleTextSize() const { return sampleSize_; }
    // A font's size in points; one given in pixels counts 0.75 pt a pixel (CSS pixels).
    static double pointSizeOf(const QFont& font);

    // The badge of one level and text size: its caption, as shown.
    QString badgeText(TextSize size, bool aaa) const;
    bool badgePasses(TextSize size, bool aaa) const;
    QString ratioText() const;
    // "見え方 3.21:1" while a colour-vision simulation is on, else empty.
    QString simulatedRatioText() const;
    // The non-text badge: its caption and whether it passes.
    QString nonTextBadgeText() const;
    bool nonTextPasses() const { return nonTextBadge_.shown == 1; }
    // "最低 2型 D 2.19:1" while 見え方でも満たす is on, else empty.
    QString worstViewText() const;

  signals:
    // The make-it-pass button: the main window knows which half is free.
    void makePassRequested();

  private:
    struct Badge {
        QLabel* label = nullptr;
        int shown = -1;  // -1 not yet shown, else whether it passes
    };

    void refresh();
    void refreshSimulated();
    void refreshWorstView();
    static void showBadge(Badge& badge, const QString& caption, bool passes);
    void showContrastSettings();
    void takeMinimumRatio();
    void markSampleSize();
    Badge& badge(TextSize size, bool aaa) {
        return badges_[(size == TextSize::Large ? 2 : 0) + (aaa ? 1 : 0)];
    }
    const Badge& badge(TextSize size, bool aaa) const {
        return badges_[(size == TextSize::Large ? 2 : 0) + (aaa ? 1 : 0)];
    }

    Session& session_;
    TextSize sampleSize_ = TextSize::Normal;
    QLabel* ratioLabel_ = nullptr;
    std::array<QLabel*, 2> sizeLabels_{};  // normal, large
    std::array<Badge, 4> badges_{};        // normal AA, normal AAA, large AA, large AAA
    QCheckBox* minRatioCheckBox_ = nullptr;
    QDoubleSpinBox* minRatioSpinBox_ = nullptr;
    QPushButton* makePassButton_ = nullptr;
    QLabel* simulatedLabel_ = nullptr;
    QCheckBox* everyReaderCheckBox_ = nullptr;
    QLabel* worstViewLabel_ = nullptr;
    Badge nonTextBadge_;
};

}  // namespace pigmix
