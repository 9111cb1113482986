#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPen>
#include <QPointer>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/controls/hint_geometry.h"

class QPainter;
class TAppHint;
class THintEx;

namespace pigmix {

// What the show-hint step may change before a hint appears.
struct HintInfo {
    QWidget* hintControl = nullptr;
    QPoint hintPos;        // screen pixels, the hint's top left corner
    int hintMaxWidth = 0;  // the text wraps here
    QColor hintColor;      // the hint window's own colour, used where it erases its background
    int hideTimeout = 0;   // milliseconds
};

// Event signatures of the hint component.
using TNotifyEvent = std::function<void(QObject* sender)>;
using THintPaintEvent =
    std::function<void(const QString& HintStr, QPainter& Canvas, int Width, int Height)>;
using TShowHintEvent = std::function<void(QString& HintStr, bool& CanShow, HintInfo& Info)>;

// The application's hint mechanism. Qt's own tool tips wait for a wake-up delay of their own and
// show a plain box, so once THintEx is the hint window kind this takes QEvent::ToolTip away from
// every widget, follows the pointer itself and runs the three pauses with single-shot timers.
class ApplicationHints : public QObject {
    Q_OBJECT
  public:
    static ApplicationHints& instance();

    // Delay before a hint shows, how long it stays, and the delay when the pointer moves on to
    // another control while a hint is showing.
    int hintPause() const { return pause_; }
    void setHintPause(int milliseconds) { pause_ = milliseconds; }
    int hintHidePause() const { return hidePause_; }
    void setHintHidePause(int milliseconds) { hidePause_ = milliseconds; }
    int hintShortPause() const { return shortPause_; }
    void setHintShortPause(int milliseconds) { shortPause_ = milliseconds; }

    // The hint window's own colour; by default the palette's tool-tip colour.
    QColor hintColor() const;
    void setHintColor(const QColor& color) { hintColor_ = color; }

    // Switching hints off destroys the hint window; switching them on makes a new one.
    bool showHint() const { return showHint_; }
    void setShowHint(bool on);

    // Makes THintEx the hint window kind and takes the tool tips of every widget over.
    void useHintEx();
    bool usesHintEx() const { return usesHintEx_; }

    THintEx* hintWindow() const { return window_; }
    // The long part of the hint of the control under the pointer.
    QString currentHint() const { return longHint_; }

    // Where the hint and show-hint events go; only the bound component unbinds itself.
    void setEventTarget(TAppHint* target) { target_ = target; }
    TAppHint* eventTarget() const { return target_; }

    // Takes the hint away now; it comes back only after the pointer leaves the control.
    void cancelHint();
    // Shows the hint of `control` at once for a pointer at `pointer` (screen), as when the
    // pause runs out.
    void showHintNow(QWidget* control, QPoint pointer);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ApplicationHints();
    ~ApplicationHints() override;
    static void destroyAtExit();

    bool isHintWindow(QObject* object) const;
    void pointerOver(QWidget* topLevel, QPoint global);
    void pointerOn(QWidget* owner, QPoint global);
    void pointerLeft(QObject* left);
    void settleLeave();
    void updateLongHint(QWidget* owner);
    void showPending();
    void hideWindow();
    void discardWindow();

    int pause_ = 500;
    int hidePause_ = 2500;
    int shortPause_ = 50;
    QColor hintColor_;
    bool showHint_ = true;
    bool usesHintEx_ = false;
    QPointer<THintEx> window_;
    QPointer<TAppHint> target_;

    QPointer<QWidget> owner_;
    QPoint pointer_;
    QString longHint_;
    bool shown_ = false;       // the window shows owner_'s hint
    bool done_ = false;        // owner_'s hint was shown and taken away, or cancelled
    bool shortArmed_ = false;  // a hint was showing when the pointer moved on
    bool leavePending_ = false;
    QTimer showTimer_;
    QTimer hideTimer_;
};

// The one live hint component, null when there is none.
TAppHint* activeAppHint();

// The main window's hint component: window colour fill, window-frame outline, 16-pixel gothic
// text, no shadow, balloon shape, pauses 500 / 2500 / 0 ms.
TAppHint* createProgramHint(QWidget* mainWindow);

}  // namespace pigmix

// The non-visual component that holds the look of all hints and makes THintEx the application's
// hint window. The newest instance is the active one.
class TAppHint : public QObject {
    Q_OBJECT
  public:
    explicit TAppHint(QObject* owner);
    ~TAppHint() override;

    QColor BGColor() const { return bgColor_; }
    void setBGColor(const QColor& color) { bgColor_ = color; }
    const QBrush& Brush() const { return brush_; }
    void setBrush(const QBrush& brush) { brush_ = brush; }
    // A change of any attribute, colour included, re-creates the hint window with the new font.
    const QFont& Font() const { return font_; }
    void setFont(const QFont& font);
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    // The pauses are the application's own settings, read and written through.
    int HintPause() const;
    void setHintPause(int milliseconds);
    int HintHidePause() const;
    void setHintHidePause(int milliseconds);
    int HintShortPause() const;
    void setHintShortPause(int milliseconds);
    pigmix::THintStyle HintStyle() const { return style_; }
    void setHintStyle(pigmix::THintStyle style);
    const QPen& Pen() const { return pen_; }
    void setPen(const QPen& pen) { pen_ = pen; }
    QColor ShadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color) { shadowColor_ = color; }
    bool ShadowVisible() const { return shadowVisible_; }
    void setShadowVisible(bool visible) { shadowVisible_ = visible; }

    pigmix::TNotifyEvent OnHint;
    pigmix::THintPaintEvent OnPaint;
    pigmix::TShowHintEvent OnShowHint;

    // Called by the application before every hint: lifts it, then hands it to OnShowHint.
    void showHintStep(QString& hintStr, bool& canShow, pigmix::HintInfo& info);
    // Called by the application whenever its current long hint changes.
    void hintStep();

  private:
    void reinstall();

    QColor bgColor_;
    QBrush brush_;
    QFont font_;
    QColor fontColor_;
    pigmix::THintStyle style_ = pigmix::hsFukidashi;
    QPen pen_;
    QColor shadowColor_;
    bool shadowVisible_ = true;
};

// The application's hint window: frameless, top-most, never focused and transparent for the
// mouse, shaped and painted after the active TAppHint.
class THintEx : public QWidget {
    Q_OBJECT
  public:
    THintEx();
    ~THintEx() override;

    // The platform's measurement: the text's size in this window's font, wrapped at maxWidth,
    // widened by 6 and heightened by 2, at (0, 0).
    QRect calcHintRect(int maxWidth, const QString& text) const;
    // Shows `text` for the measured rectangle `rect` (screen), kept on `desktop` unless that is
    // empty.
    void activateHint(const QRect& rect, const QString& text, const QRect& desktop);
    // As above, on the screen that holds the rectangle's top left corner, or the nearest one.
    void activateHint(const QRect& rect, const QString& text);

    QString text() const { return text_; }
    QColor hintColor() const { return hintColor_; }
    void setHintColor(const QColor& color) { hintColor_ = color; }
    QRect shapeRect() const { return shapeRect_; }
    bool hasWindowShape() const { return hasShape_; }
    const QRegion& windowShape() const { return windowShape_; }
    const QPolygon& outlinePoints() const { return outlinePoints_; }

    // Erases and paints `area` of the window as its paint event does.
    void paintHint(QPainter& painter, const QRect& area);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRegion paintedRegion();

    QString text_;
    QColor hintColor_;
    QRect shapeRect_;
    bool hasShape_ = false;
    QRegion windowShape_;
    QPolygon outlinePoints_;
};
