#pragma once

#include <QWidget>

#include "core/color.h"
#include "core/random.h"

class QTabWidget;

// The colour detail window: owner of the current pair and of the two sets of limits.
class TcolorForm : public QWidget {
    Q_OBJECT
public:
    explicit TcolorForm(QWidget* parent = nullptr);
    ~TcolorForm() override;

    pigmix::ColorValue getBGColor() const;
    pigmix::ColorValue getFontColor() const;
    void setBGColor(pigmix::ColorValue value);
    void setFontColor(pigmix::ColorValue value);
    pigmix::ColorValue generateBGColor();
    pigmix::ColorValue generateFontColor();

    // The limit controls as they stand now.
    pigmix::ChannelLimits bgLimits() const;
    pigmix::ChannelLimits fontLimits() const;

    // Active page 1 is the HSV page.
    QTabWidget* colorPageControl = nullptr;
    void refreshHSVPage();
};
