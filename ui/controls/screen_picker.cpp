/*
 * Obtains one screen colour by one of two routes chosen in start(). The first grabs every screen,
 * covers it with an Overlay showing the grab, and hears back through two callbacks. The second
 * sends the desktop portal a D-Bus request and waits for its Response signal. Both set active_,
 * which blocks a second start(). However a pick ends, the route is torn down and active_ cleared
 * before the one closing signal is emitted, so a receiver already finds isActive() false.
 */
#include "ui/controls/screen_picker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "ui/services/ui_text.h"

#ifdef PIGMIX_HAVE_DBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>
#endif

namespace pigmix {

namespace {

// The loupe measures 11 * 8 = 88 logical pixels a side.
constexpr int kLoupeSide = ScreenPicker::kLoupePixels * ScreenPicker::kLoupeZoom;
constexpr int kLoupeGap = 24;  // from the pointer to the loupe, so the loupe never hides it

// The mask drops the alpha byte, and zero padding keeps six digits: red 0, green 10, blue 255
// gives "#000aff".
QString hexText(QColor color) {
    return QStringLiteral("#%1").arg(color.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// One screen, frozen as it was grabbed, covered edge to edge. Picking samples the grabbed
// image, so the overlay itself never shows in what is picked.
class Overlay : public QWidget {
  public:
    // The overlay decides nothing itself. Keys must go to the picker because one overlay holds the
    // keyboard while the pointer may be on another.
    struct Calls {
        std::function<void(QColor)> pick;
        std::function<void(int)> key;
    };

    // The grab is kept twice: shot_ as a pixmap for painting, image_ as RGB32 for reading single
    // pixels. There is no parent widget, so the picker has to dispose of the overlay.
    Overlay(QScreen* screen, const QPixmap& shot, Calls calls)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::Tool),
          shot_(shot),
          image_(shot.toImage().convertToFormat(QImage::Format_RGB32)),
          calls_(std::move(calls)) {
        setObjectName(QStringLiteral("screenPickerOverlay"));
        setAttribute(Qt::WA_DeleteOnClose);
        // paintEvent() covers the whole widget with the grab, so Qt need not erase the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setScreen(screen);
        setGeometry(screen->geometry());

        hex_ = new QLabel(this);
        hex_->setObjectName(QStringLiteral("screenPickerHex"));
        // Lets mouse events through to the overlay when the label lies under the pointer.
        hex_->setAttribute(Qt::WA_TransparentForMouseEvents);
        hex_->setAlignment(Qt::AlignCenter);
        hex_->setFixedWidth(kLoupeSide + 2);
        hex_->setStyleSheet(QStringLiteral(
            "QLabel { background: white; color: black; border: 1px solid black; padding: 1px; "
            "font-family: monospace; }"));
        hex_->hide();
    }

    // The pointer in global coordinates; off this screen it takes the loupe away.
    void followPointer(QPoint global) {
        // Global positions become local by subtracting the screen's corner: on a screen starting
        // at x = 1920, global x 2000 is local 80.
        if (geometry().contains(global)) {
            setPointer(QPointF(global - geometry().topLeft()));
        } else {
            clearPointer();
        }
    }

    bool hasPointer() const { return hasPointer_; }
    // Meaningful just while hasPointer() is true; afterwards pointer_ still holds the last
    // position.
    QColor colorUnderPointer() const { return colorAt(pixelAt(pointer_)); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(rect(), shot_, shot_.rect());
        if (!hasPointer_) return;
        const QPoint centre = pixelAt(pointer_);
        const QRect loupe = loupeRect();
        constexpr int half = ScreenPicker::kLoupePixels / 2;
        constexpr int zoom = ScreenPicker::kLoupeZoom;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                // dx and dy run from -5 to 5 and become cells 0 to 10, so the pixel under the
                // pointer fills the middle cell. Each image pixel is an 8 by 8 square.
                painter.fillRect(loupe.x() + (dx + half) * zoom, loupe.y() + (dy + half) * zoom,
                                 zoom, zoom, colorAt(centre + QPoint(dx, dy)));
            }
        }
        // The picked pixel framed black and white, so it shows on any colour.
        const QRect middle(loupe.x() + half * zoom, loupe.y() + half * zoom, zoom, zoom);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        // A one-pixel pen draws a rectangle one pixel larger than its size. This outline therefore
        // lies just outside the 8 by 8 cell, and the white one below lies just outside the black,
        // leaving the sampled colour uncovered. The loupe's frame works the same way.
        painter.drawRect(middle.adjusted(-1, -1, 0, 0));
        painter.setPen(Qt::white);
        painter.drawRect(middle.adjusted(-2, -2, 1, 1));
        painter.setPen(Qt::black);
        painter.drawRect(loupe.adjusted(-1, -1, 0, 0));
        painter.setPen(Qt::white);
        painter.drawRect(loupe.adjusted(-2, -2, 1, 1));
    }

    void mouseMoveEvent(QMouseEvent* event) override { setPointer(event->position()); }

    void mousePressEvent(QMouseEvent* event) override {
        setPointer(event->position());
        if (event->button() == Qt::LeftButton) pressed_ = true;
    }

    // Taken on release, so the click ends on the overlay and reaches nothing beneath it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release counts just when the left press also happened here, so letting go of a button
        // pressed before the overlay appeared picks nothing.
        if (event->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        // Stored before the pick, because colorUnderPointer() reads pointer_.
        setPointer(event->position());
        calls_.pick(colorUnderPointer());
    }

    void enterEvent(QEnterEvent* event) override { setPointer(event->position()); }
    void leaveEvent(QEvent*) override { clearPointer(); }
    void keyPressEvent(QKeyEvent* event) override { calls_.key(event->key()); }

  private:
    // Device pixels of the grab per logical pixel of the screen.
    QPoint pixelAt(QPointF logical) const {
        // A grab 2880 pixels wide on a 1920 wide screen gives sx = 1.5, so logical x 101 becomes
        // 151.5 and then pixel 151. floor() keeps a position of -0.5 outside the image at -1,
        // where a plain cast would give 0. An empty widget uses a factor of 1 to avoid dividing by
        // zero.
        const double sx = width() > 0 ? double(image_.width()) / width() : 1;
        const double sy = height() > 0 ? double(image_.height()) / height() : 1;
        return {static_cast<int>(std::floor(logical.x() * sx)),
                static_cast<int>(std::floor(logical.y() * sy))};
    }

    QColor colorAt(QPoint pixel) const {
        // Near a screen edge the loupe asks for pixels beyond the grab; those show black.
        if (!image_.rect().contains(pixel)) return Qt::black;
        return QColor::fromRgb(image_.pixel(pixel));
    }

    // Below right of the pointer, turned to the other side near the right or bottom edge.
    QRect loupeRect() const {
        const int frame = 2;
        // Space needed under the loupe: the frame, one more pixel and the label. It is counted in
        // the bottom test and in the flipped position, so the label stays on screen and clear of
        // the pointer.
        const int below = frame + 1 + hex_->sizeHint().height();  // the label's share
        const QPoint p = pointer_.toPoint();
        int x = p.x() + kLoupeGap;
        int y = p.y() + kLoupeGap;
        // On a 1920 wide screen with the pointer at 1850, x starts as 1874; 1874 + 88 + 2 = 1964
        // does not fit, so x becomes 1850 - 24 - 88 = 1738.
        if (x + kLoupeSide + frame > width()) x = p.x() - kLoupeGap - kLoupeSide;
        if (y + kLoupeSide + below > height()) y = p.y() - kLoupeGap - kLoupeSide - below;
        return {x, y, kLoupeSide, kLoupeSide};
    }

    void setPointer(QPointF position) {
        // The old area must be marked before pointer_ changes, since shownArea() is computed from
        // it; otherwise the previous loupe would stay painted.
        if (hasPointer_) update(shownArea());
        pointer_ = position;
        hasPointer_ = true;
        const QRect loupe = loupeRect();
        hex_->setText(hexText(colorUnderPointer()));
        hex_->adjustSize();
        // The +3 steps over the two frame rows: a loupe at y = 100 ends at 187, the frame takes
        // 188 and 189, and the label starts at 190. The label is 90 wide, which matches the black
        // frame.
        hex_->move(loupe.x() - 1, loupe.bottom() + 3);
        hex_->show();
        update(shownArea());
    }

    void clearPointer() {
        if (!hasPointer_) return;
        update(shownArea());
        hasPointer_ = false;
        hex_->hide();
    }

    // The loupe with its frame and the label below it.
    QRect shownArea() const { return loupeRect().adjusted(-3, -3, 3, 3 + hex_->height()); }

    QPixmap shot_;
    QImage image_;
    Calls calls_;
    QLabel* hex_ = nullptr;
    QPointF pointer_;
    bool hasPointer_ = false;
    bool pressed_ = false;
};

// The cast holds because startOverlays() is the one place that fills overlays_, and it adds
// Overlay objects. A destroyed overlay gives null, which callers test first.
Overlay* overlayOf(const QPointer<QWidget>& widget) { return static_cast<Overlay*>(widget.data()); }

bool platformCanBeGrabbed(const QString& platform) {
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

// Tests the prefix because Qt has several Wayland platform names, such as "wayland-egl".
bool isWayland(const QString& platform) { return platform.startsWith(QLatin1String("wayland")); }

}  // namespace

ScreenPicker::ScreenPicker(QObject* parent) : QObject(parent) {}

// Ends a running pick without a signal. The overlays have no parent and their callbacks hold
// `this`, so they must not outlive the picker.
ScreenPicker::~ScreenPicker() {
    stopListeningToPortal();
    closeOverlays();
}

void ScreenPicker::setGrabber(Grabber grabber) { grabber_ = std::move(grabber); }

void ScreenPicker::setPlatformName(const QString& name) { platform_ = name; }

bool ScreenPicker::isActive() const { return active_; }

QString ScreenPicker::unavailableMessage() {
    return uiText(
        "この環境では画面から色を拾えません。画面の取り込みにもデスクトップポータルの色の取得にも"
        "対応していません。");
}

// A grabber set by the caller wins over the platform test. Failure is reported from inside this
// call, so unavailable() can arrive before start() returns.
void ScreenPicker::start() {
    if (active_) return;
    const QString platform = platform_.isEmpty() ? QGuiApplication::platformName() : platform_;
    if (grabber_) {
        startOverlays(grabber_);
    } else if (platformCanBeGrabbed(platform)) {
        startOverlays([](QScreen* screen) { return screen->grabWindow(0); });
    } else if (isWayland(platform)) {
        startPortal();
    } else {
        fail(unavailableMessage());
    }
}

// Serves the Esc key, a removed screen and outside callers alike. When nothing is active it emits
// nothing, so a repeated call is harmless.
void ScreenPicker::cancel() {
    if (!active_) return;
    stopListeningToPortal();
    closeOverlays();
    active_ = false;
    emit cancelled();
}

void ScreenPicker::startOverlays(const Grabber& grab) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Every screen is grabbed before any overlay shows, so none of them is in a grab.
    QList<QPixmap> shots;
    for (QScreen* screen : screens) {
        QPixmap shot = grab(screen);
        if (shot.isNull()) {
            // One failed grab ends the whole attempt. No overlay exists yet, so nothing flashes up
            // on the other screens.
            fail(unavailableMessage());
            return;
        }
        shots.append(shot);
    }
    if (screens.isEmpty()) {
        fail(unavailableMessage());
        return;
    }
    active_ = true;
    const Overlay::Calls calls{[this](QColor color) { finishWith(color); },
                               [this](int key) { keyPressed(key); }};
    for (int i = 0; i < screens.size(); ++i) {
        auto* overlay = new Overlay(screens[i], shots[i], calls);
        overlays_.append(overlay);
        overlay->show();
        // Places the loupe at once instead of waiting for the first mouse move. Overlays on the
        // other screens get a position outside their geometry and show none.
        overlay->followPointer(QCursor::pos());
    }
    // Esc works wherever the pointer is.
    QWidget* first = overlays_.first();
    first->activateWindow();
    first->setFocus();
    first->grabKeyboard();
    // The frozen grabs no longer match the desktop once a screen goes away, so that cancels the
    // pick. closeOverlays() undoes this connection.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenPicker::cancel,
            Qt::UniqueConnection);
}

void ScreenPicker::keyPressed(int key) {
    switch (key) {
        case Qt::Key_Escape:
            cancel();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            for (const auto& widget : overlays_) {
                if (widget && overlayOf(widget)->hasPointer()) {
                    // Must be followed by the return: finishWith() empties overlays_, the list
                    // this loop is walking. If no overlay has the pointer, the key does nothing
                    // and the pick stays open.
                    finishWith(overlayOf(widget)->colorUnderPointer());
                    return;
                }
            }
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const QPoint step(key == Qt::Key_Left    ? -1
                              : key == Qt::Key_Right ? 1
                                                     : 0,
                              key == Qt::Key_Up     ? -1
                              : key == Qt::Key_Down ? 1
                                                    : 0);
            const QPoint to = QCursor::pos() + step;
            QCursor::setPos(to);
            // The overlays are told directly instead of relying on a mouse event from setPos().
            // When the step crosses to another screen, one overlay drops its loupe and the other
            // shows it.
            for (const auto& widget : overlays_)
                if (widget) overlayOf(widget)->followPointer(to);
            return;
        }
        default:
            return;
    }
}

void ScreenPicker::closeOverlays() {
    disconnect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenPicker::cancel);
    for (const auto& widget : overlays_) {
        // An overlay that was closed by other means has deleted itself, which leaves a null
        // QPointer here.
        if (!widget) continue;
        widget->releaseKeyboard();
        widget->hide();
        // Deleted later: this may run inside one of the overlay's own event handlers.
        widget->deleteLater();
    }
    overlays_.clear();
}

// The colour comes in by value, so it stays valid while the overlays it was read from are taken
// down.
void ScreenPicker::finishWith(QColor color) {
    stopListeningToPortal();
    closeOverlays();
    active_ = false;
    emit picked(makeColor(color.red(), color.green(), color.blue()));
}

// Also reached before any route has started; both clean-up calls do nothing harmful then.
void ScreenPicker::fail(const QString& message) {
    stopListeningToPortal();
    closeOverlays();
    active_ = false;
    emit unavailable(message);
}

#ifdef PIGMIX_HAVE_DBUS

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

QString portalFailure(const QString& why) {
    return uiText("デスクトップポータルから色を受け取れませんでした。\n%1").arg(why);
}

}  // namespace

void ScreenPicker::startPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fail(unavailableMessage());
        return;
    }
    active_ = true;
    // The request's object path is known before the call, so its answer cannot come before
    // it is listened for.
    const QString token = QStringLiteral("pigmix%1")
                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // Follows the portal's rule for request paths: the bus name ":1.42" loses its colon and
    // becomes "1_42", so token "pigmix0000beef" gives a path ending in "/1_42/pigmix0000beef".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    portalRequest_ =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    bus.connect(kPortalService, portalRequest_, kRequestInterface, QStringLiteral("Response"), this,
                SLOT(portalResponse(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("PickColor"));
    // The token must be the one used in portalRequest_, because the portal builds the request's
    // path from it.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    // The call is asynchronous, so the window keeps responding. Its reply carries just the request
    // path; the colour comes later through portalResponse().
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        // A cancel or the Response itself can come before this reply and leaves portalRequest_
        // empty. Going on would report a failure, or start listening, for a pick that is over.
        if (!active_ || portalRequest_.isEmpty()) return;
        if (reply.isError()) {
            // These four errors mean that nothing on the bus offers the colour picker, so the
            // general message fits. Other errors show the portal's own text.
            const QDBusError::ErrorType type = reply.error().type();
            fail(type == QDBusError::ServiceUnknown || type == QDBusError::UnknownMethod ||
                         type == QDBusError::UnknownInterface || type == QDBusError::UnknownObject
                     ? unavailableMessage()
                     : portalFailure(reply.error().message()));
            return;
        }
        // An older portal names its own request path: listen there instead.
        const QString path = reply.value().path();
        if (path != portalRequest_) {
            stopListeningToPortal();
            portalRequest_ = path;
            QDBusConnection::sessionBus().connect(kPortalService, portalRequest_, kRequestInterface,
                                                  QStringLiteral("Response"), this,
                                                  SLOT(portalResponse(uint, QVariantMap)));
        }
    });
}

// portalRequest_ doubles as the flag for an open subscription: empty means there is nothing to
// disconnect, so every ending may call this.
void ScreenPicker::stopListeningToPortal() {
    if (portalRequest_.isEmpty()) return;
    QDBusConnection::sessionBus().disconnect(kPortalService, portalRequest_, kRequestInterface,
                                             QStringLiteral("Response"), this,
                                             SLOT(portalResponse(uint, QVariantMap)));
    portalRequest_.clear();
}

void ScreenPicker::portalResponse(uint response, const QVariantMap& results) {
    if (!active_) return;
    stopListeningToPortal();
    if (response == 1) {  // the user dismissed the portal's picker
        active_ = false;
        emit cancelled();
        return;
    }
    // "color" is (ddd): sRGB channels from 0 to 1.
    double channels[3] = {-1, -1, -1};
    const QVariant value = results.value(QStringLiteral("color"));
    if (response == 0 && value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        argument.beginStructure();
        argument >> channels[0] >> channels[1] >> channels[2];
        argument.endStructure();
    }
    for (double c : channels) {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!(c >= 0 && c <= 1)) {
            fail(portalFailure(QStringLiteral("(response %1)").arg(response)));
            return;
        }
    }
    // Rounds to the nearest level: 0.5 * 255 = 127.5 becomes 128, where a plain cast would give
    // 127.
    const auto level = [](double c) { return static_cast<int>(std::lround(c * 255)); };
    finishWith(QColor(level(channels[0]), level(channels[1]), level(channels[2])));
}

#else

// Without D-Bus support, the Wayland branch of start() ends here at once. The other two stay as
// stubs because the shared endings and the slot declaration need them.
void ScreenPicker::startPortal() { fail(unavailableMessage()); }
void ScreenPicker::stopListeningToPortal() { portalRequest_.clear(); }
void ScreenPicker::portalResponse(uint, const QVariantMap&) {}

#endif

}  // namespace pigmix
