#include "ui/colform/colform.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <algorithm>

#include "ui/colform/colform_build.h"
#include "ui/colform/colform_colorbox.h"
#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/gradient_bars.h"
#include "ui/services/design_fonts.h"
#include "ui/services/guard.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_draws.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"

using pigmix::ColorValue;
using pigmix::uiText;

TcolorForm::TcolorForm(pigmix::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("colorForm"));
    setWindowTitle(uiText("色詳細"));
    setFont(pigmix::proportionalDrawingFont());
    setFixedSize(392, 306);

    colorPageControl = new QTabWidget(this);
    colorPageControl->setObjectName(QStringLiteral("colorPageControl"));
    colorPageControl->setGeometry(0, 0, 392, 306);
    RGBTabSheet = new QWidget;
    RGBTabSheet->setObjectName(QStringLiteral("RGBTabSheet"));
    HSVTabSheet = new QWidget;
    HSVTabSheet->setObjectName(QStringLiteral("HSVTabSheet"));
    OKLCHTabSheet = new QWidget;
    OKLCHTabSheet->setObjectName(QStringLiteral("OKLCHTabSheet"));
    colorPageControl->addTab(RGBTabSheet, QStringLiteral("RGB"));
    colorPageControl->addTab(HSVTabSheet, QStringLiteral("HSV"));
    colorPageControl->addTab(OKLCHTabSheet, QStringLiteral("OKLCH"));
    colorPageControl->setCurrentIndex(0);
    HSVTabSheet->installEventFilter(this);
    OKLCHTabSheet->installEventFilter(this);
    colorPageControl->tabBar()->installEventFilter(this);

    buildRGBPage(RGBTabSheet);
    buildHSVPage(HSVTabSheet);
    buildOKLCHPage(OKLCHTabSheet);
    // Over the top edge of each half's colour group, right of its caption.
    const std::pair<QWidget*, std::array<int, 2>> groupTops[] = {
        {RGBTabSheet, {0, 156}}, {HSVTabSheet, {0, 180}}, {OKLCHTabSheet, {0, 156}}};
    for (int p = 0; p < kPageCount; ++p) {
        buildColorText(groupTops[p].first, Side::Background, static_cast<Page>(p),
                       groupTops[p].second[0]);
        buildColorText(groupTops[p].first, Side::Font, static_cast<Page>(p),
                       groupTops[p].second[1]);
    }
    buildPickButtons(RGBTabSheet, false);
    buildPickButtons(HSVTabSheet, true);
    buildScreenPicker();

    for (pigmix::NamedColorBox* box : {bg_.colorBox, font_.colorBox})
        box->setPrompts(&session_.prompts());
    showColor(Side::Font);
    showColor(Side::Background);
    connect(&session_, &pigmix::Session::backgroundChanged, this,
            [this] { showColor(Side::Background); });
    connect(&session_, &pigmix::Session::textColorChanged, this, [this] { showColor(Side::Font); });
    // The HSV page follows a pair drawn, an entry put on the panel and a step undone or redone
    // (another pair put on the panel), never the other changes.
    for (auto signal : {&pigmix::Session::pairDrawn, &pigmix::Session::entryShown,
                        &pigmix::Session::pairRestored})
        connect(&session_, signal, this, [this] { refreshHSVPageIfShown(); });
    // The draws keep to the limits as the controls stand, from the start and at every change.
    for (const ColorSide* s : {&bg_, &font_}) {
        for (int c = 0; c < 3; ++c)
            for (TSpinEditEx* spin : {s->limitMin[c], s->limitMax[c]})
                connect(spin, &TSpinEditEx::changed, this, [this] { takeLimits(); });
        connect(s->limitCheckBox, &QCheckBox::toggled, this, [this] { takeLimits(); });
    }
    takeLimits();
}

int TcolorForm::controlStepId(Side which, ControlKind kind, int channel) {
    return ((which == Side::Background ? 0 : 6) + static_cast<int>(kind)) * 3 + channel;
}

TcolorForm::~TcolorForm() = default;

ColorValue TcolorForm::getBGColor() const { return session_.background(); }
ColorValue TcolorForm::getFontColor() const { return session_.textColor(); }
void TcolorForm::setBGColor(ColorValue value) { setColor(Side::Background, value); }
void TcolorForm::setFontColor(ColorValue value) { setColor(Side::Font, value); }

ColorValue TcolorForm::colorOf(Side which) const {
    return which == Side::Background ? session_.background() : session_.textColor();
}

// Writes to the session alone; the controls are not touched here but follow through the session's
// signals.
void TcolorForm::setColor(Side which, ColorValue value) {
    if (which == Side::Background) {
        session_.setBackground(value);
    } else {
        session_.setTextColor(value);
    }
}

void TcolorForm::showColor(Side which) {
    const ColorValue color = colorOf(which);
    showRGB(which);
    paintRGBBars(which);
    paintHSVBars(which);
    side(which).colorBox->selectColor(color);
    showColorTexts(which);
}

// The draws are the main window's generate buttons'; a message goes over the main window.
ColorValue TcolorForm::generateBGColor() {
    pigmix::PairDraws(session_).drawBackground(parentWidget() ? parentWidget() : this);
    return getBGColor();
}

ColorValue TcolorForm::generateFontColor() {
    pigmix::PairDraws(session_).drawTextColor(parentWidget() ? parentWidget() : this);
    return getFontColor();
}

void TcolorForm::refreshHSVPageIfShown() {
    if (colorPageControl->currentWidget() == HSVTabSheet) refreshHSVPage();
    if (colorPageControl->currentWidget() == OKLCHTabSheet) refreshOKLCHPage();
}

void TcolorForm::takeLimits() {
    session_.setGenerateLimits({limits(Side::Background), limits(Side::Font)});
}

// Reads the spin edits afresh on each call. The bounds are filled in even when the check box is
// off; enabled tells the two cases apart.
pigmix::ChannelLimits TcolorForm::limits(Side which) const {
    const ColorSide& s = side(which);
    // The paired bounds keep min <= max; the clamps only guard the draw against a text that
    // was pasted past them.
    int bounds[3][2];
    for (int c = 0; c < 3; ++c) {
        const int lo = std::clamp(s.limitMin[c]->value(), 0, 255);
        const int hi = std::clamp(s.limitMax[c]->value(), 0, 255);
        bounds[c][0] = lo;
        // A maximum below the minimum is raised to it, so the range is never empty: 120 and 80
        // give 120 to 120, and 300 and 40 give 255 to 255.
        bounds[c][1] = std::max(lo, hi);
    }
    pigmix::ChannelLimits l;
    l.enabled = s.limitCheckBox->isChecked();
    l.minRed = bounds[0][0];
    l.maxRed = bounds[0][1];
    l.minGreen = bounds[1][0];
    l.maxGreen = bounds[1][1];
    l.minBlue = bounds[2][0];
    l.maxBlue = bounds[2][1];
    return l;
}

void TcolorForm::showRGB(Side which) {
    ColorSide& s = side(which);
    const ColorValue color = colorOf(which);
    const int channels[3] = {pigmix::redOf(color), pigmix::greenOf(color), pigmix::blueOf(color)};
    // Blocked one by one, so no intermediate colour is ever applied.
    for (int c = 0; c < 3; ++c) {
        {
            // A blocker puts back the state it found, so a control already silenced by
            // suspendEvents() stays silent after this scope.
            const QSignalBlocker quiet(s.rgbSliders[c]);
            s.rgbSliders[c]->setPosition(channels[c]);
        }
        const QSignalBlocker quiet(s.rgbSpins[c]);
        s.rgbSpins[c]->setValue(channels[c]);
    }
}

// blockSignals() is a plain flag that does not count, so suspendDepth does: only the step from 0
// to 1 blocks the twelve controls, and nested calls just raise the depth.
void TcolorForm::suspendEvents(Side which) {
    ColorSide& s = side(which);
    if (s.suspendDepth++ > 0) return;
    for (int c = 0; c < 3; ++c) {
        s.rgbSliders[c]->blockSignals(true);
        s.rgbSpins[c]->blockSignals(true);
        s.hsvSliders[c]->blockSignals(true);
        s.hsvSpins[c]->blockSignals(true);
    }
}

void TcolorForm::resumeEvents(Side which) {
    ColorSide& s = side(which);
    // Only the last matching call unblocks: after two suspends the first resume goes from 2 to 1
    // and returns, the second reaches 0. A resume without a suspend changes nothing, so the depth
    // cannot turn negative.
    if (s.suspendDepth == 0 || --s.suspendDepth > 0) return;
    for (int c = 0; c < 3; ++c) {
        s.rgbSliders[c]->blockSignals(false);
        s.rgbSpins[c]->blockSignals(false);
        s.hsvSliders[c]->blockSignals(false);
        s.hsvSpins[c]->blockSignals(false);
    }
}

// The controls are silenced while the session takes the colour, because its change signal may move
// them, and their handlers would then take that for another edit. Every suspend here needs its
// resume, or that side's controls would stay mute.
void TcolorForm::applyEdit(Side which, ColorValue value) {
    suspendEvents(which);
    setColor(which, value);
    resumeEvents(which);
    side(which).colorBox->selectColor(value);
}

// All three bars are repainted for a change in any one channel, since each is given the whole
// colour.
void TcolorForm::paintRGBBars(Side which) {
    const ColorSide& s = side(which);
    const ColorValue color = colorOf(which);
    const int r = pigmix::redOf(color), g = pigmix::greenOf(color), b = pigmix::blueOf(color);
    for (int c = 0; c < 3; ++c) pigmix::paintRGBBar(r, g, b, s.rgbBars[c], c);
}

void TcolorForm::paintHSVBars(Side which) {
    // Slider positions keep what the colour cannot: at saturation 0 every hue gives the same grey,
    // yet the hue slider still holds one.
    const ColorSide& s = side(which);
    const double h = s.hsvSliders[0]->position(), sat = s.hsvSliders[1]->position(),
                 v = s.hsvSliders[2]->position();
    for (int c = 0; c < 3; ++c) pigmix::paintHSVBar(h, sat, v, s.hsvBars[c], c);
}

// Takes the state from the check box itself, so it can also be called without a click to bring the
// controls in line. Only direct children are switched; widgets deeper down follow their parent, as
// Qt disables them with it.
void TcolorForm::limitCheckBoxClick(Side which) {
    ColorSide& s = side(which);
    const bool on = s.limitCheckBox->isChecked();
    // The group box itself stays enabled so its hint still shows.
    for (QWidget* child : s.limitGroupBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(on);
}

bool TcolorForm::eventFilter(QObject* watched, QEvent* event) {
    // Restoring a minimised window shows its pages again spontaneously; that is no new look at the
    // page and must not overwrite the values the user set on it.
    if (watched == HSVTabSheet && event->type() == QEvent::Show && !event->spontaneous())
        pigmix::guarded([this] { HSVTabSheetShow(); });
    if (watched == OKLCHTabSheet && event->type() == QEvent::Show && !event->spontaneous())
        pigmix::guarded([this] { OKLCHTabSheetShow(); });
    // The tab bar would flip the pages; the turn belongs to the focused control instead.
    if (watched == colorPageControl->tabBar() && event->type() == QEvent::Wheel) {
        turnWheelOfFocusedControl(static_cast<QWheelEvent*>(event)->angleDelta().y());
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Gets the turns that the widget under the pointer left unaccepted, which Qt passes up to the
// parents. Without a focused control to take them they go on to the base class.
void TcolorForm::wheelEvent(QWheelEvent* event) {
    if (turnWheelOfFocusedControl(event->angleDelta().y())) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

bool TcolorForm::turnWheelOfFocusedControl(int angleDelta) {
    // The focus can sit on a widget inside a control, such as the text field of a spin edit, so
    // the search climbs the parents until it meets a type it knows. It ends at this window or when
    // nothing has the focus.
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        // The focused widget may belong to another window of the application; its controls must
        // not react to a turn made here.
        if (!isAncestorOf(w)) break;
        if (auto* spin = qobject_cast<TSpinEditEx*>(w)) return spin->turnWheel(angleDelta);
        if (auto* slider = qobject_cast<TScrollBarEx*>(w)) return slider->turnWheel(angleDelta);
    }
    return false;
}
