#include "ui/config/contrast_settings_page.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <algorithm>

#include "ui/services/ui_text.h"

namespace pigmix {

ContrastSettingsPage::ContrastSettingsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("contrastTabSheet"));

    showContrastCheckBox_ = new QCheckBox(uiText("コントラストを表示する"), this);
    showContrastCheckBox_->setObjectName(QStringLiteral("showContrastCheckBox"));
    showContrastCheckBox_->setGeometry(8, 8, 440, 17);
    showContrastCheckBox_->setToolTip(
        uiText("メインフォームの下にコントラスト比と AA / AAA の判定を、\r一時領域とお気に入りに"
               "「比」の列を表示します。\r\r外すと、どちらも出なくなります。|"));

    minRatioOnCheckBox_ = new QCheckBox(uiText("生成する色のコントラスト比を"), this);
    minRatioOnCheckBox_->setObjectName(QStringLiteral("minRatioOnCheckBox"));
    // The value follows the caption, which is longer in English than the designed width.
    const int captionWidth = std::max(196, minRatioOnCheckBox_->sizeHint().width());
    minRatioOnCheckBox_->setGeometry(8, 36, captionWidth, 17);
    minRatioOnCheckBox_->setToolTip(
        uiText("両方変更・背景色変更・文字色変更・適当に生成で、\rコントラスト比が右の値以上になる"
               "色だけを作ります。\r色の制限と固定もそのまま守ります。|"));
    minRatioSpinBox_ = new QDoubleSpinBox(this);
    minRatioSpinBox_->setObjectName(QStringLiteral("minRatioValueSpinBox"));
    minRatioSpinBox_->setGeometry(captionWidth + 12, 34, 56, 21);
    minRatioSpinBox_->setRange(kMinContrastRatioLowest, kMinContrastRatioHighest);
    minRatioSpinBox_->setSingleStep(kMinContrastRatioStep);
    minRatioSpinBox_->setDecimals(1);
    minRatioSpinBox_->setToolTip(uiText("生成する色が満たすコントラスト比。\r1.0 ～ 21.0 まで。|"));
    auto* above = new QLabel(uiText("以上にする"), this);
    above->setObjectName(QStringLiteral("minRatioOnLabel"));
    above->move(captionWidth + 74, 38);
    above->adjustSize();

    exportContrastCheckBox_ = new QCheckBox(uiText("HTML にコントラストの判定を書き出す"), this);
    exportContrastCheckBox_->setObjectName(QStringLiteral("exportContrastCheckBox"));
    exportContrastCheckBox_->setGeometry(8, 64, 440, 17);
    exportContrastCheckBox_->setToolTip(
        uiText("一時領域やお気に入りから HTML を作る時、\r各色の下にコントラスト比と、通常の文字・"
               "大きな文字での AA / AAA の判定を書き出します。|"));

    setValues(AddedSettings::Contrast{});
}

AddedSettings::Contrast ContrastSettingsPage::values() const {
    AddedSettings::Contrast values = given_;
    values.showContrast = showContrastCheckBox_->isChecked();
    values.minRatioOn = minRatioOnCheckBox_->isChecked();
    values.minRatio = normalisedMinContrastRatio(minRatioSpinBox_->value());
    values.exportContrast = exportContrastCheckBox_->isChecked();
    return values;
}

void ContrastSettingsPage::setValues(const AddedSettings::Contrast& values) {
    given_ = values;
    showContrastCheckBox_->setChecked(values.showContrast);
    minRatioOnCheckBox_->setChecked(values.minRatioOn);
    minRatioSpinBox_->setValue(values.minRatio);
    exportContrastCheckBox_->setChecked(values.exportContrast);
}

}  // namespace pigmix
