#pragma once

#include <QWidget>
#include <array>

#include "core/color.h"
#include "core/random.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TScrollBarEx;
class TSpinEditEx;

namespace pigmix {
class LineImage;
class NamedColorBox;
class ScreenPicker;
class Session;
}  // namespace pigmix

// The colour detail window: the session's pair on three pages (RGB, HSV, OKLCH), each with a
// colour text per half, and the two sets of limits the generate buttons draw within. It shows
// every change of the pair, from wherever.
class TcolorForm : public QWidget {
    Q_OBJECT
  public:
    TcolorForm(pigmix::Session& session, QWidget* parent = nullptr);
    ~TcolorForm() override;

    // The session's pair.
    pigmix::ColorValue getBGColor() const;
    pigmix::ColorValue getFontColor() const;
    void setBGColor(pigmix::ColorValue value);
    void setFontColor(pigmix::ColorValue value);
    // Draws within the session's generate limits (PairDraws), as 背景色変更 and 文字色変更 do.
    pigmix::ColorValue generateBGColor();
    pigmix::ColorValue generateFontColor();

    // Both colours' HSV controls from the colours.
    void refreshHSVPage();
    // Both colours' OKLCH controls from the colours.
    void refreshOKLCHPage();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A wheel turn anywhere in the window goes to the slider or spin edit with the focus.
    void wheelEvent(QWheelEvent* event) override;

  private:
    enum class Side { Background, Font };
    // The pages, in the order of their tabs.
    enum Page { RGBPage = 0, HSVPage = 1, OKLCHPage = 2, kPageCount = 3 };

    // The controls and colour of one half of the pair; index 0, 1, 2 = R, G, B or H, S, V.
    struct ColorSide {
        std::array<TScrollBarEx*, 3> rgbSliders{};
        std::array<TSpinEditEx*, 3> rgbSpins{};
        std::array<pigmix::LineImage*, 3> rgbBars{};
        std::array<TScrollBarEx*, 3> hsvSliders{};
        std::array<TSpinEditEx*, 3> hsvSpins{};
        std::array<pigmix::LineImage*, 3> hsvBars{};
        // L (tenths of a per cent), C (thousandths), h (tenths of a degree) on the sliders.
        std::array<TScrollBarEx*, 3> oklchSliders{};
        std::array<QDoubleSpinBox*, 3> oklchSpins{};
        std::array<pigmix::LineImage*, 3> oklchBars{};
        QLabel* oklchFitted = nullptr;
        // One colour text per page.
        std::array<QLineEdit*, kPageCount> colorTexts{};
        pigmix::NamedColorBox* colorBox = nullptr;
        QCheckBox* limitCheckBox = nullptr;
        QGroupBox* limitGroupBox = nullptr;
        std::array<TSpinEditEx*, 3> limitMin{};
        std::array<TSpinEditEx*, 3> limitMax{};
        int suspendDepth = 0;
        // A colour text is being applied (its message box takes the focus away once more).
        bool applyingText = false;
    };

    ColorSide& side(Side which) { return which == Side::Background ? bg_ : font_; }
    const ColorSide& side(Side which) const { return which == Side::Background ? bg_ : font_; }

    void buildRGBPage(QWidget* page);
    void buildHSVPage(QWidget* page);
    void buildLimitControls(QWidget* page, Side which);
    void buildRGBGroup(QWidget* page, Side which);
    void buildHSVGroup(QWidget* page, Side which);
    void buildOKLCHPage(QWidget* page);
    void buildOKLCHGroup(QWidget* page, Side which);
    // The colour text of one half on one page, over the top edge of the half's group box.
    void buildColorText(QWidget* page, Side which, Page onPage, int groupTop);
    void buildScreenPicker();
    void buildPickButtons(QWidget* page, bool hsvPage);

    // After the generate commands, a list selection and an undo: the HSV and OKLCH pages
    // follow the colours when one is the page showing, never on other changes.
    void refreshHSVPageIfShown();

    // Command handlers.
    void limitBGColorCheckBoxClick() { limitCheckBoxClick(Side::Background); }
    void limitColorCheckBoxClick() { limitCheckBoxClick(Side::Font); }
    void BGColorBoxChange();
    void FontColorBoxChange();
    void copyColorFont2BGButtonClick();
    void copyColorBG2FontButtonClick();
    void swapColorButtonClick();
    void copyHSVColorFont2BGButtonClick();
    void copyHSVColorBG2FontButtonClick();
    void swapHSVColorButtonClick();
    void HSVTabSheetShow();
    void OKLCHTabSheetShow();

    pigmix::ColorValue colorOf(Side which) const;
    void setColor(Side which, pigmix::ColorValue value);
    // The controls of one side after the session's colour changed.
    void showColor(Side which);
    void showRGB(Side which);
    void suspendEvents(Side which);
    void resumeEvents(Side which);
    void applyEdit(Side which, pigmix::ColorValue value);
    void refreshHSV(Side which);
    void setColorFromHSV(Side which, double hue, double saturation, double value);
    void paintRGBBars(Side which);
    void paintHSVBars(Side which);
    // The OKLCH page's bars and fitted value from its controls as they stand.
    void paintOKLCHBars(Side which);
    void refreshOKLCH(Side which);
    void oklchSliderChange(Side which);
    void oklchSpinChange(Side which);
    // The colour the OKLCH controls stand for, fitted into sRGB, goes to the session.
    void setColorFromOKLCH(Side which);
    // The colour texts of one half show its colour (a text being typed stays).
    void showColorTexts(Side which);
    // Enter or leaving a colour text: the colour it reads becomes the half's, or a message
    // says why it reads none.
    void colorTextEntered(Side which, Page onPage);
    // The limit controls of one side as they stand, and both into the session.
    pigmix::ChannelLimits limits(Side which) const;
    void takeLimits();

    void rgbSliderChange(Side which);
    void rgbSpinChange(Side which);
    void hsvSliderChange(Side which);
    void hsvSpinChange(Side which);
    void limitCheckBoxClick(Side which);
    // "画面から拾う" (Ctrl+Shift+B, Ctrl+Shift+F): the screen picker for one half.
    void pickFromScreen(Side which);
    void screenColorPicked(pigmix::ColorValue value);

    // The history step id of one control: its changes in a row merge into one step.
    enum class ControlKind { RGBSlider, RGBSpin, HSVSlider, HSVSpin, OKLCHSlider, OKLCHSpin };
    static int controlStepId(Side which, ControlKind kind, int channel);

    // Hands a wheel turn to the slider or spin edit with the focus; false when none has it.
    bool turnWheelOfFocusedControl(int angleDelta);

    pigmix::Session& session_;
    ColorSide bg_;
    ColorSide font_;
    // Page 1 is the HSV page.
    QTabWidget* colorPageControl = nullptr;
    QWidget* RGBTabSheet = nullptr;
    QWidget* HSVTabSheet = nullptr;
    QWidget* OKLCHTabSheet = nullptr;
    pigmix::ScreenPicker* screenPicker_ = nullptr;
    // The half the pick under way is for.
    Side pickingSide_ = Side::Background;
};
