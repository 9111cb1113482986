#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/color.h"

class QScreen;
class QWidget;

namespace pigmix {

// Takes one colour from anywhere on the screens. start() freezes every screen (grabbed through
// Qt) under a full-screen overlay with a cross-hair pointer, a loupe of the 11 × 11 pixels
// around it at 8× and the hex value of the pixel under it. A left click (or Return) picks that
// pixel, Esc cancels; the arrow keys move the pointer one pixel. Under Wayland, where a client
// cannot read the screen, the desktop portal's colour picking is asked instead. Where neither
// works (a platform without screens to read, or no portal), unavailable() says so.
class ScreenPicker : public QObject {
    Q_OBJECT
  public:
    // What a screen shows; the pixmap's device pixel ratio maps it onto the screen's geometry.
    using Grabber = std::function<QPixmap(QScreen*)>;

    static constexpr int kLoupePixels = 11;
    static constexpr int kLoupeZoom = 8;

    explicit ScreenPicker(QObject* parent = nullptr);
    ~ScreenPicker() override;

    // Replaces the grab through QScreen::grabWindow (and the choice of the portal): the
    // overlay is then used on any platform.
    void setGrabber(Grabber grabber);
    // The platform whose way of reading the screen is taken; QGuiApplication::platformName()
    // unless set.
    void setPlatformName(const QString& name);
    bool isActive() const;

    // The text unavailable() carries when no way to read the screen is known.
    static QString unavailableMessage();

  public slots:
    // Does nothing while a pick is under way.
    void start();
    void cancel();

  signals:
    void picked(pigmix::ColorValue value);
    void cancelled();
    void unavailable(const QString& message);

  private slots:
    void portalResponse(uint response, const QVariantMap& results);

  private:
    void startOverlays(const Grabber& grab);
    void startPortal();
    void stopListeningToPortal();
    void closeOverlays();
    void finishWith(QColor color);
    void fail(const QString& message);
    void keyPressed(int key);

    Grabber grabber_;
    QString platform_;
    QList<QPointer<QWidget>> overlays_;
    QString portalRequest_;
    bool active_ = false;
};

}  // namespace pigmix
