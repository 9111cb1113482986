#include "ui/controls/NewHint.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <exception>
#include <vector>

#include "ui/services/design_fonts.h"
#include "ui/services/guard.h"

namespace pigmix {

namespace {

// Points to the newest TAppHint. A destructor clears it only if it still points to the dying
// object, so destroying an older component leaves the newer one active.
TAppHint* activeHint = nullptr;
ApplicationHints* hintsInstance = nullptr;

// Handlers of the program may throw; a modal report from inside a paint or an event filter
// would re-enter them, so the report waits for the event loop.
template <class F>
void runHandler(F&& handler) {
    QString failure;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unexpected error");
    }
    // The message is captured by value, since the exception is gone when the timer fires.
    QTimer::singleShot(0, qApp, [failure] { showErrorReport(failure); });
}

// The nearest widget at or above `widget` in its window that carries a hint text.
QWidget* hintOwnerOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // A control may keep a hint it never shows (property "showHint" false).
        const QVariant showHint = w->property("showHint");
        // An explicit false ends the search, so the control does not fall back on its parent's
        // hint either. A widget without the property gives an invalid QVariant and counts as
        // allowed.
        if (showHint.isValid() && !showHint.toBool()) return nullptr;
        if (!w->toolTip().isEmpty()) return w;
        // Tested after the tool tip, so a window's own hint counts, but a dialog does not inherit
        // one from its parent window.
        if (w->isWindow()) break;
    }
    return nullptr;
}

QRect screenRectAt(QPoint global) {
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->geometry());
    return desktopFor(global, screens);
}

// Shared by measuring and painting; with different flags the lines could wrap otherwise than in
// the rectangle measured for them.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

TAppHint* activeAppHint() { return activeHint; }

TAppHint* createProgramHint(QWidget* mainWindow) {
    auto* hint = new TAppHint(mainWindow);
    hint->setObjectName(QStringLiteral("AppHint"));
    const QPalette palette = mainWindow ? mainWindow->palette() : QApplication::palette();
    const QColor window = palette.color(QPalette::Base);
    const QColor windowText = palette.color(QPalette::Text);
    const QColor windowFrame = palette.color(QPalette::WindowText);

    hint->setBGColor(window);
    hint->setBrush(QBrush(window, Qt::SolidPattern));
    QFont font = fixedDrawingFont(16);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    hint->setFont(font);
    hint->setFontColor(windowText);
    hint->setHintPause(500);
    hint->setHintHidePause(2500);
    hint->setHintShortPause(0);
    hint->setHintStyle(hsFukidashi);
    QPen pen = hint->Pen();
    pen.setColor(windowFrame);
    hint->setPen(pen);
    hint->setShadowColor(QColor(0, 0, 255));
    hint->setShadowVisible(false);
    return hint;
}

// ---------------------------------------------------------------------------------------------

ApplicationHints& ApplicationHints::instance() {
    if (!hintsInstance) {
        hintsInstance = new ApplicationHints();
        // Before QApplication tears its widgets down, not after.
        qAddPostRoutine(&ApplicationHints::destroyAtExit);
    }
    return *hintsInstance;
}

void ApplicationHints::destroyAtExit() {
    delete hintsInstance;
    hintsInstance = nullptr;
}

ApplicationHints::ApplicationHints() {
    showTimer_.setSingleShot(true);
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &ApplicationHints::showPending);
    connect(&hideTimer_, &QTimer::timeout, this, [this] {
        hideWindow();
        // Keeps moves inside the same control from bringing back a hint that has timed out. With
        // shortArmed_ cleared as well, the next control waits for the full pause.
        done_ = true;
        shortArmed_ = false;
    });
}

ApplicationHints::~ApplicationHints() {
    if (qApp) qApp->removeEventFilter(this);
    // The window has no parent that would delete it.
    delete window_.data();
}

QColor ApplicationHints::hintColor() const {
    // As long as no valid colour is set, the palette is asked at each call, so a palette change is
    // followed.
    return hintColor_.isValid() ? hintColor_ : QApplication::palette().color(QPalette::ToolTipBase);
}

void ApplicationHints::setShowHint(bool on) {
    if (on == showHint_) return;
    showHint_ = on;
    if (!on) {
        cancelHint();
        // With no owner, the next pointer event over the same control counts as entering it, which
        // resets the done_ mark cancelHint() has just set.
        owner_ = nullptr;
        discardWindow();
    } else if (usesHintEx_) {
        // Before useHintEx() only the flag is kept, and useHintEx() makes the window later.
        window_ = new THintEx();
    }
}

void ApplicationHints::useHintEx() {
    if (usesHintEx_) return;
    usesHintEx_ = true;
    qApp->installEventFilter(this);
    if (showHint_ && !window_) window_ = new THintEx();
}

void ApplicationHints::discardWindow() {
    if (!window_) return;
    window_->hide();
    // The window may be the one whose handler asked for the change.
    window_->deleteLater();
    // Cleared at once although the deletion waits for the event loop, so that hints switched on
    // again straight away get a new window.
    window_ = nullptr;
}

// Qt hands input to the QWindow as well as to widgets, and both pass the application filter, so
// the hint window is recognised in either form.
bool ApplicationHints::isHintWindow(QObject* object) const {
    if (qobject_cast<THintEx*>(object)) return true;
    if (object->isWindowType())
        return qobject_cast<THintEx*>(QWidget::find(static_cast<QWindow*>(object)->winId()));
    return false;
}

void ApplicationHints::cancelHint() {
    showTimer_.stop();
    hideTimer_.stop();
    hideWindow();
    // pointerOn() reads this and does not restart the pause while the pointer stays on the same
    // owner.
    done_ = owner_ != nullptr;
    shortArmed_ = false;
}

void ApplicationHints::hideWindow() {
    if (window_) window_->hide();
    shown_ = false;
}

void ApplicationHints::updateLongHint(QWidget* owner) {
    const QString hint = owner ? longHintText(owner->toolTip()) : QString();
    if (hint == longHint_) return;
    // Stored before the handler runs, so currentHint() already gives the new text there. Controls
    // sharing one long hint cause no event between them; going to no owner reports an empty text.
    longHint_ = hint;
    if (TAppHint* target = target_.data()) target->hintStep();
}

void ApplicationHints::pointerOver(QWidget* topLevel, QPoint global) {
    QWidget* under = topLevel->childAt(topLevel->mapFromGlobal(global));
    // childAt() gives null both on the bare surface of the window and outside it. The rectangle
    // tells them apart: bare surface uses the window's own hint, outside means no owner.
    if (!under && topLevel->rect().contains(topLevel->mapFromGlobal(global))) under = topLevel;
    pointerOn(under ? hintOwnerOf(under) : nullptr, global);
}

// Handles each pointer position once its owner is known; null means nothing with a hint. Staying
// on one owner only restarts a running wait, while a change of owner resets the state and picks
// the pause.
void ApplicationHints::pointerOn(QWidget* owner, QPoint global) {
    // An owner found after a leave settles where the pointer went, so the posted settleLeave()
    // then does nothing.
    leavePending_ = false;
    pointer_ = global;
    updateLongHint(owner);
    if (owner == owner_) {
        // Hints come when the pointer rests, so every move while waiting starts the pause anew.
        if (owner && !shown_ && !done_ && showHint_)
            showTimer_.start(shortArmed_ ? shortPause_ : pause_);
        return;
    }
    // Read before hideWindow() clears shown_. shortArmed_ counts too, so crossing several hinted
    // controls quickly keeps the short pause: with pauses 500 and 50, A shows after 500 ms, and B
    // and then C wait 50 ms each, even if B was left before its hint came.
    const bool wasShowing = shown_ || shortArmed_;
    showTimer_.stop();
    hideTimer_.stop();
    hideWindow();
    owner_ = owner;
    done_ = false;
    shortArmed_ = owner && wasShowing;
    if (owner && showHint_) showTimer_.start(shortArmed_ ? shortPause_ : pause_);
}

void ApplicationHints::pointerLeft(QObject* left) {
    QWidget* owner = owner_.data();
    if (!owner) return;
    // Only a leave from the owner, one of its ancestors or its window counts; leaving a child of
    // the owner or an unrelated widget changes nothing.
    bool leavesOwner = false;
    if (left->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(left);
        leavesOwner = widget == owner || widget->isAncestorOf(owner);
    } else if (left->isWindowType()) {
        leavesOwner = owner->window()->windowHandle() == left;
    }
    if (!leavesOwner) return;
    // The hint goes with the pointer; whether it moved on to a neighbour (short pause) or out
    // altogether is known once the enter event that follows the leave has been seen.
    const bool wasShowing = shown_ || shortArmed_;
    showTimer_.stop();
    hideTimer_.stop();
    hideWindow();
    shortArmed_ = wasShowing;
    leavePending_ = true;
    QTimer::singleShot(0, this, &ApplicationHints::settleLeave);
}

void ApplicationHints::settleLeave() {
    // Still pending means no widget has reported the pointer since the leave. Everything is reset,
    // so a return to the same control waits for the full pause.
    if (!leavePending_) return;
    leavePending_ = false;
    owner_ = nullptr;
    done_ = false;
    shortArmed_ = false;
    updateLongHint(nullptr);
}

void ApplicationHints::showPending() {
    // owner_ is a QPointer, so a control deleted during the pause simply gets no hint.
    if (QWidget* owner = owner_.data()) showHintNow(owner, pointer_);
}

void ApplicationHints::showHintNow(QWidget* control, QPoint pointer) {
    if (!control || !showHint_ || !usesHintEx_) return;
    owner_ = control;
    pointer_ = pointer;
    if (!control->isVisible()) return;

    QString text = shownHintText(control->toolTip());
    const QRect screen = screenRectAt(pointer);
    HintInfo info;
    info.hintControl = control;
    info.hintPos = hintPositionForPointer(pointer);
    // Without a screen rectangle the limit is 65536 pixels, so in practice only line breaks in the
    // text start new lines.
    info.hintMaxWidth = screen.isEmpty() ? 1 << 16 : screen.width();
    info.hintColor = hintColor();
    info.hideTimeout = hidePause_;
    // The target changes text, canShow and info by reference. If its handler throws, the values
    // reached so far stand, so the hint still shows unless it was refused before the throw.
    bool canShow = true;
    if (TAppHint* target = target_.data())
        runHandler([&] { target->showHintStep(text, canShow, info); });
    // window_ is tested after the handler, which may have switched hints off. Marking the owner
    // done keeps later moves from asking again for a refused or empty hint.
    if (!canShow || text.isEmpty() || !window_) {
        done_ = true;
        return;
    }

    window_->setHintColor(info.hintColor);
    // Measured only now, so that the handler's text and width limit count.
    QRect rect = window_->calcHintRect(info.hintMaxWidth, text);
    rect.moveTopLeft(info.hintPos);
    window_->activateHint(rect, text);
    shown_ = true;
    done_ = false;
    hideTimer_.start(info.hideTimeout);
}

bool ApplicationHints::eventFilter(QObject* watched, QEvent* event) {
    if (!usesHintEx_) return false;
    switch (event->type()) {
        // Swallowed even while showHint_ is false, so switching hints off does not bring Qt's tips
        // back.
        case QEvent::ToolTip:
            // Qt's plain tool tip never shows; the hint window does instead.
            return true;
        case QEvent::MouseMove: {
            if (isHintWindow(watched)) break;
            const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // One move may arrive for the QWindow and again for a widget; both are resolved from
            // the global position and lead to the same owner.
            if (watched->isWindowType()) {
                if (QWidget* top = QWidget::find(static_cast<QWindow*>(watched)->winId()))
                    pointerOver(top, global);
            } else if (watched->isWidgetType()) {
                pointerOver(static_cast<QWidget*>(watched)->window(), global);
            }
            break;
        }
        case QEvent::Enter:
            if (watched->isWidgetType() && !isHintWindow(watched)) {
                const QPoint global = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
                pointerOn(hintOwnerOf(static_cast<QWidget*>(watched)), global);
            }
            break;
        case QEvent::Leave:
            if (!isHintWindow(watched)) pointerLeft(watched);
            break;
        case QEvent::Hide:
            if (owner_ && watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget == owner_ || widget->isAncestorOf(owner_)) {
                    cancelHint();
                    // Unlike a click or key, hiding also drops the owner, so the control starts
                    // afresh when it is shown again.
                    owner_ = nullptr;
                }
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            if (owner_ && !isHintWindow(watched)) cancelHint();
            break;
        case QEvent::ApplicationDeactivate:
            cancelHint();
            break;
        default:
            break;
    }
    // Apart from tool tips the filter only watches; the events go on to their receivers.
    return false;
}

}  // namespace pigmix

// ---------------------------------------------------------------------------------------------

using pigmix::ApplicationHints;

TAppHint::TAppHint(QObject* owner)
    : QObject(owner),
      bgColor_(Qt::black),
      brush_(QColor(0, 0, 0x80), Qt::SolidPattern),
      font_(QApplication::font()),
      fontColor_(0, 0xFF, 0),
      pen_(QColor(Qt::black), 1, Qt::SolidLine),
      shadowColor_(0, 0, 0xFF) {
    ApplicationHints& hints = ApplicationHints::instance();
    // Has to precede useHintEx(), because the THintEx made there takes its font from the active
    // component.
    pigmix::activeHint = this;
    hints.setEventTarget(this);
    hints.useHintEx();
    // If the hint window kind was already in use, useHintEx() did nothing, and this replaces the
    // earlier window by one with this component's font.
    reinstall();
}

TAppHint::~TAppHint() {
    if (pigmix::activeHint == this) pigmix::activeHint = nullptr;
    ApplicationHints& hints = ApplicationHints::instance();
    if (hints.eventTarget() == this) hints.setEventTarget(nullptr);
}

void TAppHint::reinstall() {
    ApplicationHints& hints = ApplicationHints::instance();
    // Off and on again destroys the window and makes a new one, which takes the current font. A
    // hint on show disappears, and hints are left switched on even if they were off before.
    hints.setShowHint(false);
    hints.setShowHint(true);
}

void TAppHint::setFont(const QFont& font) {
    // The resolve mask tells which attributes were set explicitly. QFont's == does not compare it,
    // yet it decides what a widget fills in from its default font.
    if (font == font_ && font.resolveMask() == font_.resolveMask()) return;
    font_ = font;
    reinstall();
}

void TAppHint::setFontColor(const QColor& color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    reinstall();
}

int TAppHint::HintPause() const { return ApplicationHints::instance().hintPause(); }
void TAppHint::setHintPause(int milliseconds) {
    ApplicationHints::instance().setHintPause(milliseconds);
}
int TAppHint::HintHidePause() const { return ApplicationHints::instance().hintHidePause(); }
void TAppHint::setHintHidePause(int milliseconds) {
    ApplicationHints::instance().setHintHidePause(milliseconds);
}
int TAppHint::HintShortPause() const { return ApplicationHints::instance().hintShortPause(); }
void TAppHint::setHintShortPause(int milliseconds) {
    ApplicationHints::instance().setHintShortPause(milliseconds);
}

void TAppHint::setHintStyle(pigmix::THintStyle style) {
    if (style == style_) return;
    style_ = style;
    reinstall();
}

void TAppHint::showHintStep(QString& hintStr, bool& canShow, pigmix::HintInfo& info) {
    // Lifted first, so OnShowHint sees the adjusted position and can still replace it.
    info.hintPos = pigmix::liftedHintPosition(info.hintPos);
    if (OnShowHint) OnShowHint(hintStr, canShow, info);
}

void TAppHint::hintStep() {
    // Guarded here, whereas showHintStep() relies on its caller for that.
    if (OnHint) pigmix::runHandler([this] { OnHint(qApp); });
}

// ---------------------------------------------------------------------------------------------

THintEx::THintEx()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("HintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The line-string style leaves everything around its text unpainted, so the desktop behind
    // must show through; the other styles paint their whole shape.
    setAttribute(Qt::WA_TranslucentBackground);
    // A hint still on show must not count as an open window when Qt decides whether the last one
    // has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    // Only a starting value; showHintNow() sets the colour again before each showing.
    hintColor_ = ApplicationHints::instance().hintColor();
    // Hints are measured with the font the window was made with.
    if (TAppHint* hint = pigmix::activeAppHint()) setFont(hint->Font());
}

THintEx::~THintEx() {
    if (hasShape_) clearMask();
}

QRect THintEx::calcHintRect(int maxWidth, const QString& text) const {
    // The height of 0 sets no limit: the measured rectangle grows downwards with the wrapped
    // lines.
    const QRect measured =
        QFontMetrics(font()).boundingRect(QRect(0, 0, maxWidth, 0), pigmix::kTextFlags, text);
    return pigmix::measuredHintRect(QPoint(0, 0), measured.size());
}

void THintEx::activateHint(const QRect& rect, const QString& text) {
    activateHint(rect, text, pigmix::screenRectAt(rect.topLeft()));
}

void THintEx::activateHint(const QRect& rect, const QString& text, const QRect& desktop) {
    // The old mask goes first, or a style without a shape would be clipped to the outline of the
    // previous hint.
    if (hasShape_) {
        clearMask();
        hasShape_ = false;
        windowShape_ = QRegion();
    }

    // Used when no component is active: four pixels are added at the bottom, so 106 by 18 becomes
    // 106 by 22. Otherwise hintShape() supplies the rectangle.
    QRect bounds = rect.adjusted(0, 0, 0, 4);
    bool keepPaintedOnly = false;
    if (TAppHint* hint = pigmix::activeAppHint()) {
        const pigmix::THintStyle style = hint->HintStyle();
        const pigmix::HintShape shape = pigmix::hintShape(style, rect);
        // The outline and shapeRect_ keep old values under the other styles; paintHint() reads
        // each only under a style that sets it here.
        if (style == pigmix::hsFukidashi) outlinePoints_ = shape.outline;
        if (style == pigmix::hsRoundRect || style == pigmix::hsLineString)
            shapeRect_ = shape.shapeRect;
        if (shape.kind != pigmix::HintShapeKind::None) {
            windowShape_ = pigmix::hintShapeRegion(shape);
            hasShape_ = true;
        }
        keepPaintedOnly = style == pigmix::hsLineString;
        bounds = shape.windowRect;
    }

    // Text and geometry are set before the mask, because paintedRegion() draws text_ into an image
    // of the window's size.
    text_ = text;
    setGeometry(desktop.isEmpty() ? bounds : pigmix::keepOnDesktop(bounds, desktop));
    if (hasShape_) {
        QRegion mask = windowShape_;
        // Without a compositor a translucent window shows black where nothing is painted, so the
        // line-string window is cut down to the pixels it paints.
        if (keepPaintedOnly) mask &= paintedRegion();
        setMask(mask);
    }
    show();
    raise();
    // show() does nothing for a window already visible, so a new text needs its own repaint.
    update();
}

QRegion THintEx::paintedRegion() {
    QImage content(size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from full transparency, the alpha mask afterwards marks just what paintHint() drew.
    content.fill(Qt::transparent);
    QPainter painter(&content);
    paintHint(painter, rect());
    painter.end();
    return QRegion(QBitmap::fromImage(content.createAlphaMask()));
}

void THintEx::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintHint(painter, event->rect());
}

void THintEx::paintHint(QPainter& painter, const QRect& area) {
    TAppHint* hint = pigmix::activeAppHint();
    if (!hint) return;
    const pigmix::THintStyle style = hint->HintStyle();

    // Erase: the window colour everywhere except in the line-string style, whose window shows
    // what lies behind it wherever nothing is drawn.
    if (style != pigmix::hsLineString) {
        // Source mode replaces the pixels with their alpha instead of blending, so a translucent
        // colour does not build up over the old content.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, hintColor_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    painter.setFont(hint->Font());
    const QBrush brush = hint->Brush();
    painter.setBrush(brush);
    // The drawn styles call clearBrush() before their text and outline, so the background chosen
    // here matters only to the area fill and to an OnPaint handler.
    if (brush.style() == Qt::SolidPattern) {
        painter.setBackground(brush.color());
        painter.setBackgroundMode(Qt::OpaqueMode);
    } else {
        painter.setBackground(hint->BGColor());
        painter.setBackgroundMode(Qt::TransparentMode);
    }
    painter.setPen(hint->Pen());

    const pigmix::HintTextPlacement placement = pigmix::hintTextPlacement(style);
    // Without this the outline, drawn after the text, would be filled and cover it, and the text
    // would get a background box.
    auto clearBrush = [&painter] {
        painter.setBrush(Qt::NoBrush);
        painter.setBackgroundMode(Qt::TransparentMode);
    };
    auto drawTexts = [&] {
        // Shadows are drawn first so that the text lies on top. The pen is put back at the end for
        // the outline that follows.
        if (hint->ShadowVisible()) {
            painter.setPen(hint->ShadowColor());
            for (const QPoint& offset : placement.shadows)
                painter.drawText(rect().translated(offset), pigmix::kTextFlags, text_);
        }
        painter.setPen(hint->FontColor());
        painter.drawText(rect().translated(placement.text), pigmix::kTextFlags, text_);
        painter.setPen(hint->Pen());
    };

    switch (style) {
        case pigmix::hsFukidashi:
            painter.fillRect(area, brush);
            clearBrush();
            drawTexts();
            painter.drawPolygon(outlinePoints_);
            break;
        case pigmix::hsRoundRect:
            painter.fillRect(area, brush);
            clearBrush();
            drawTexts();
            // Corner ellipses 8 by 8; a one-pixel pen covers the shape's last row and column.
            painter.drawRoundedRect(QRect(0, 0, shapeRect_.width() - 1, shapeRect_.height() - 1), 4,
                                    4);
            break;
        case pigmix::hsLineString:
            // No fill in this style: text, shadows and leader line are all it paints, and
            // paintedRegion() cuts the window down to them.
            clearBrush();
            drawTexts();
            painter.drawPolyline(pigmix::lineStringLeader(shapeRect_.size()));
            break;
        case pigmix::hsOwnerDraw:
            // The handler gets an erased area and a painter with the component's font, brush and
            // pen set. With no handler, only the window colour shows.
            if (hint->OnPaint) {
                pigmix::runHandler([&] { hint->OnPaint(text_, painter, width(), height()); });
            }
            break;
    }
}
