#include "ui/main_gui/contrast_bar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/minimum_shown_ratio.h"
#include "core/vision.h"
#include "export/added_settings.h"
#include "ui/services/ui_text.h"
#include "ui/session/session.h"
#include "ui/session/vision_choice.h"

namespace pigmix {

namespace {

constexpr int kBarWidth = 392;
constexpr int kBarHeight = 67;
// The height of the first row's badges, which the row takes.
constexpr int kBadgeHeight = 18;
// WCAG 2.2, 1.4.11 Non-text Contrast: user-interface components and graphical objects.
constexpr double kNonTextRatio = 3.0;

// Both keep at least 4.5 : 1 with their white captions.
const QColor kPassColor(0x1b, 0x6e, 0x2f);
const QColor kFailColor(0xb0, 0x1c, 0x1c);

QLabel* makeBadge(QWidget* parent, const char* name, bool aaa, const QString& hint) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setFixedSize(aaa ? 42 : 36, kBadgeHeight);
    label->setToolTip(hint);
    return label;
}

}  // namespace

ContrastBar::ContrastBar(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("contrastBar"));
    setFixedSize(kBarWidth, kBarHeight);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(3);
    auto* results = new QHBoxLayout;
    results->setSpacing(2);
    auto* draws = new QHBoxLayout;
    draws->setSpacing(4);
    auto* readers = new QHBoxLayout;
    readers->setSpacing(4);
    rows->addLayout(results);
    rows->addLayout(draws);
    rows->addLayout(readers);

    auto* caption = new QLabel(uiText("コントラスト比"), this);
    caption->setObjectName(QStringLiteral("contrastCaptionLabel"));
    results->addWidget(caption);
    ratioLabel_ = new QLabel(this);
    ratioLabel_->setObjectName(QStringLiteral("contrastRatioLabel"));
    QFont bold = ratioLabel_->font();
    bold.setBold(true);
    ratioLabel_->setFont(bold);
    // Fixed both ways: a new ratio repaints the label alone, without laying out the bar anew.
    ratioLabel_->setFixedSize(50, kBadgeHeight);
    ratioLabel_->setToolTip(
        uiText("背景色と文字色のコントラスト比（WCAG 2.2）。\r小数点以下 2 桁で切り捨てて表示し、"
               "判定もこの値でします。|"));
    results->addWidget(ratioLabel_);
    results->addStretch(1);

    // Each text size: its label, then its AA and AAA badges.
    struct SizeGroup {
        TextSize size;
        const char* label;
        const char* hint;
        const char* badges[2];
        const char* badgeHints[2];
    };
    const SizeGroup groups[] = {
        {TextSize::Normal,
         "contrastNormalLabel",
         PIGMIX_TEXT("18 pt 未満（太字なら 14 pt 未満）の文字。|"),
         {"contrastNormalAABadge", "contrastNormalAAABadge"},
         {PIGMIX_TEXT("通常の文字で AA：コントラスト比 4.5 以上|"),
          PIGMIX_TEXT("通常の文字で AAA：コントラスト比 7 以上|")}},
        {TextSize::Large,
         "contrastLargeLabel",
         PIGMIX_TEXT("18 pt 以上、または太字で 14 pt 以上の文字。|"),
         {"contrastLargeAABadge", "contrastLargeAAABadge"},
         {PIGMIX_TEXT("大きな文字で AA：コントラスト比 3 以上|"),
          PIGMIX_TEXT("大きな文字で AAA：コントラスト比 4.5 以上|")}}};
    for (const SizeGroup& g : groups) {
        const int i = g.size == TextSize::Large ? 1 : 0;
        if (i > 0) results->addSpacing(4);
        sizeLabels_[i] = new QLabel(this);
        sizeLabels_[i]->setObjectName(QLatin1String(g.label));
        sizeLabels_[i]->setToolTip(uiText(g.hint));
        results->addWidget(sizeLabels_[i]);
        for (bool aaa : {false, true}) {
            QLabel* label = makeBadge(this, g.badges[aaa], aaa, uiText(g.badgeHints[aaa]));
            badge(g.size, aaa).label = label;
            results->addWidget(label);
        }
    }

    minRatioCheckBox_ = new QCheckBox(uiText("生成は比"), this);
    minRatioCheckBox_->setObjectName(QStringLiteral("minRatioCheckBox"));
    minRatioCheckBox_->setToolTip(
        uiText("チェックすると、両方変更・背景色変更・文字色変更・適当に生成で、\r"
               "コントラスト比が右の値以上になる色だけを作ります。|"));
    draws->addWidget(minRatioCheckBox_);
    minRatioSpinBox_ = new QDoubleSpinBox(this);
    minRatioSpinBox_->setObjectName(QStringLiteral("minRatioSpinBox"));
    minRatioSpinBox_->setRange(kMinContrastRatioLowest, kMinContrastRatioHighest);
    minRatioSpinBox_->setSingleStep(kMinContrastRatioStep);
    minRatioSpinBox_->setDecimals(1);
    minRatioSpinBox_->setFixedWidth(56);
    // Taken when the typing ends, so a half-typed value is not rounded under the cursor.
    minRatioSpinBox_->setKeyboardTracking(false);
    minRatioSpinBox_->setToolTip(uiText("生成する色が満たすコントラスト比。\r1.0 ～ 21.0 まで。|"));
    draws->addWidget(minRatioSpinBox_);
    auto* above = new QLabel(uiText("以上"), this);
    above->setObjectName(QStringLiteral("minRatioAboveLabel"));
    draws->addWidget(above);
    draws->addStretch(1);
    // While a colour-vision simulation is on: the ratio of the pair as the simulation shows it.
    simulatedLabel_ = new QLabel(this);
    simulatedLabel_->setObjectName(QStringLiteral("contrastSimulatedLabel"));
    simulatedLabel_->setToolTip(
        uiText("見え方を変えているときの、パネルに見えている色どうしのコントラスト比。\r"
               "判定の記号は本当の色の比です。|"));
    simulatedLabel_->hide();
    draws->addWidget(simulatedLabel_);
    makePassButton_ = new QPushButton(uiText("合格させる"), this);
    makePassButton_->setObjectName(QStringLiteral("makePassButton"));
    makePassButton_->setFixedHeight(19);
    makePassButton_->setToolTip(
        uiText("文字色（文字色を固定しているときは背景色）を、コントラスト比が最低比"
               "（設定がなければ 4.5）以上になるいちばん近い色にします。\r色の制限の中から"
               "選びます。（Ctrl+K）|"));
    draws->addWidget(makePassButton_);

    everyReaderCheckBox_ = new QCheckBox(uiText("見え方でも満たす"), this);
    everyReaderCheckBox_->setObjectName(QStringLiteral("everyReaderCheckBox"));
    everyReaderCheckBox_->setToolTip(
        uiText("チェックすると、色を作る時と合格させる時に、1型・2型・3型・全色盲の見え方"
               "（強さ 100%）でもコントラスト比を満たす色だけを選びます。\r"
               "右にいちばん低くなる見え方とその比が出ます。|"));
    readers->addWidget(everyReaderCheckBox_);
    worstViewLabel_ = new QLabel(this);
    worstViewLabel_->setObjectName(QStringLiteral("contrastWorstViewLabel"));
    worstViewLabel_->setToolTip(
        uiText("通常と 4 つの見え方のうち、コントラスト比がいちばん低くなるものとその比。|"));
    worstViewLabel_->hide();
    readers->addWidget(worstViewLabel_);
    readers->addStretch(1);
    auto* nonText = new QLabel(uiText("非文字"), this);
    nonText->setObjectName(QStringLiteral("contrastNonTextLabel"));
    nonText->setToolTip(uiText("ボタンや入力欄の枠、アイコン、グラフなど、文字以外のもの。|"));
    readers->addWidget(nonText);
    nonTextBadge_.label =
        makeBadge(this, "contrastNonTextBadge", false,
                  uiText("文字以外（UI の部品や図形）で AA：コントラスト比 3 以上（WCAG 2.2 の 1.4.11）|"));
    readers->addWidget(nonTextBadge_.label);

    connect(minRatioCheckBox_, &QCheckBox::toggled, this, [this] { takeMinimumRatio(); });
    connect(minRatioSpinBox_, &QDoubleSpinBox::valueChanged, this, [this] { takeMinimumRatio(); });
    connect(everyReaderCheckBox_, &QCheckBox::toggled, this, [this] { takeMinimumRatio(); });
    connect(makePassButton_, &QPushButton::clicked, this, &ContrastBar::makePassRequested);
    // Once per command, however many times it set the colours.
    connect(&session_, &Session::pairChanged, this, [this] { refresh(); });
    connect(&session_, &Session::simulatedPairChanged, this, [this] { refreshSimulated(); });
    connect(&session_, &Session::contrastSettingsChanged, this, [this] { showContrastSettings(); });

    markSampleSize();
    showContrastSettings();
    refresh();
    refreshSimulated();
}

// Qt gives -1 as the point size of a font set in pixels, so the pixel size is tried next: 24 px
// gives 24 * 0.75 = 18 pt. A font with neither size gives 0.0.
double ContrastBar::pointSizeOf(const QFont& font) {
    if (font.pointSizeF() > 0) return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 0.0;
}

void ContrastBar::setSampleFont(const QFont& font) {
    const TextSize size = textSizeOf(pointSizeOf(font), font.bold());
    // The marks depend on the size class alone, so a new font within the same class needs no
    // redraw.
    if (size == sampleSize_) return;
    sampleSize_ = size;
    markSampleSize();
}

void ContrastBar::markSampleSize() {
    // The size the panel's text counts as is marked by a pointer and bold type, not by colour.
    const bool large = sampleSize_ == TextSize::Large;
    const QString normal = uiText("通常", "text size");
    const QString big = uiText("大", "text size");
    sizeLabels_[0]->setText(large ? normal : QStringLiteral("▶") + normal);
    sizeLabels_[1]->setText(large ? QStringLiteral("▶") + big : big);
    for (int i = 0; i < 2; ++i) {
        QFont font = sizeLabels_[i]->font();
        // Exactly one label is bold. With large true, i = 1 gives true == true and i = 0 gives
        // false == true; with large false the two results swap.
        font.setBold((i == 1) == large);
        sizeLabels_[i]->setFont(font);
    }
}

QString ContrastBar::ratioText() const { return ratioLabel_->text(); }

QString ContrastBar::simulatedRatioText() const {
    // isHidden asks about the label's own state. isVisible would also be false while the bar or
    // its window is not on screen, and the text would then be lost although a simulation is on.
    return simulatedLabel_->isHidden() ? QString() : simulatedLabel_->text();
}

void ContrastBar::refreshSimulated() {
    if (!session_.isSimulating()) {
        simulatedLabel_->hide();
        return;
    }
    // Worked out from the simulated colours and kept to this label; the badges go on judging the
    // real pair in refresh.
    const double ratio =
        contrastRatio(session_.simulatedBackground(), session_.simulatedTextColor());
    simulatedLabel_->setText(
        uiText("見え方 %1").arg(QString::fromStdString(contrastRatioText(ratio))));
    simulatedLabel_->show();
}

QString ContrastBar::nonTextBadgeText() const { return nonTextBadge_.label->text(); }

QString ContrastBar::worstViewText() const {
    return worstViewLabel_->isHidden() ? QString() : worstViewLabel_->text();
}

void ContrastBar::refreshWorstView() {
    if (!session_.settings().additions.contrast.everyReader) {
        worstViewLabel_->hide();
        return;
    }
    const ColorValue background = session_.background(), text = session_.textColor();
    // Normal sight first: a reader named here sees less contrast than it.
    std::optional<VisionDeficiency> worst;
    double lowest = contrastRatio(background, text);
    for (VisionDeficiency kind : {VisionDeficiency::Protan, VisionDeficiency::Deutan,
                                  VisionDeficiency::Tritan, VisionDeficiency::Achromat}) {
        const double ratio =
            contrastRatio(simulateVision(background, kind, 1), simulateVision(text, kind, 1));
        if (ratio < lowest) {
            lowest = ratio;
            worst = kind;
        }
    }
    worstViewLabel_->setText(uiText("最低 %1 %2").arg(
        VisionChoice::kindName(worst), QString::fromStdString(contrastRatioText(lowest))));
    worstViewLabel_->show();
}

void ContrastBar::showBadge(Badge& b, const QString& caption, bool passes) {
    const int shown = passes ? 1 : 0;
    if (shown == b.shown) return;
    b.shown = shown;
    b.label->setText(caption + (passes ? QStringLiteral("✓") : QStringLiteral("✗")));
    QPalette palette = b.label->palette();
    palette.setColor(QPalette::Window, passes ? kPassColor : kFailColor);
    palette.setColor(QPalette::WindowText, Qt::white);
    b.label->setPalette(palette);
}

QString ContrastBar::badgeText(TextSize size, bool aaa) const {
    return badge(size, aaa).label->text();
}

// A badge not yet judged holds -1 and so counts as not passing.
bool ContrastBar::badgePasses(TextSize size, bool aaa) const { return badge(size, aaa).shown == 1; }

void ContrastBar::refresh() {
    const double ratio = contrastRatio(session_.background(), session_.textColor());
    ratioLabel_->setText(QString::fromStdString(contrastRatioText(ratio)));
    for (TextSize size : {TextSize::Normal, TextSize::Large}) {
        for (bool aaa : {false, true}) {
            showBadge(badge(size, aaa), aaa ? QStringLiteral("AAA ") : QStringLiteral("AA "),
                      aaa ? meetsAAA(ratio, size) : meetsAA(ratio, size));
        }
    }
    showBadge(nonTextBadge_, QStringLiteral("AA "),
              MinimumShownRatio::shown(ratio) >= kNonTextRatio);
    refreshWorstView();
}

void ContrastBar::showContrastSettings() {
    const AddedSettings::Contrast& contrast = session_.settings().additions.contrast;
    const QSignalBlocker quietCheck(minRatioCheckBox_);
    const QSignalBlocker quietSpin(minRatioSpinBox_);
    const QSignalBlocker quietReaders(everyReaderCheckBox_);
    minRatioCheckBox_->setChecked(contrast.minRatioOn);
    minRatioSpinBox_->setValue(contrast.minRatio);
    everyReaderCheckBox_->setChecked(contrast.everyReader);
    refreshWorstView();
}

void ContrastBar::takeMinimumRatio() {
    AddedSettings::Contrast contrast = session_.settings().additions.contrast;
    contrast.minRatioOn = minRatioCheckBox_->isChecked();
    contrast.minRatio = normalisedMinContrastRatio(minRatioSpinBox_->value());
    contrast.everyReader = everyReaderCheckBox_->isChecked();
    session_.setContrastSettings(contrast);
}

}  // namespace pigmix
