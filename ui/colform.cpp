/*
 * Provides a detail window with fixed answers: the colour getters and generators return 0, both
 * sets of limits are value-initialised, and the setters ignore their argument. The tab control has
 * no pages, so its current index is -1.
 */
#include "ui/colform.h"

#include <QTabWidget>

TcolorForm::TcolorForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("colorForm"));
    colorPageControl = new QTabWidget(this);
    colorPageControl->setObjectName(QStringLiteral("colorPageControl"));
}

TcolorForm::~TcolorForm() = default;

pigmix::ColorValue TcolorForm::getBGColor() const { return 0; }
pigmix::ColorValue TcolorForm::getFontColor() const { return 0; }
void TcolorForm::setBGColor(pigmix::ColorValue) {}
void TcolorForm::setFontColor(pigmix::ColorValue) {}
pigmix::ColorValue TcolorForm::generateBGColor() { return 0; }
pigmix::ColorValue TcolorForm::generateFontColor() { return 0; }
pigmix::ChannelLimits TcolorForm::bgLimits() const { return {}; }
pigmix::ChannelLimits TcolorForm::fontLimits() const { return {}; }
void TcolorForm::refreshHSVPage() {}
