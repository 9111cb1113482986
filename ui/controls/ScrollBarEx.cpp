#include "ui/controls/ScrollBarEx.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

namespace {

// The groove is the costly part of a scroll bar to draw and it does not move with the value,
// so it is drawn once per look and copied; the page areas, the arrows and the handle are drawn
// over it as the style would, which gives the same pixels.
class GrooveCachingStyle : public QProxyStyle {
  public:
    explicit GrooveCachingStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
            bar->rect.isEmpty()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->drawImage(bar->rect.topLeft(), groove(*bar, painter, widget));
        QStyleOptionSlider rest = *bar;
        rest.subControls &= ~SC_ScrollBarGroove;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

  private:
    // Everything of the option but the value, which the groove does not show.
    struct Look {
        QSize size;
        qreal pixelRatio;
        int state, active, orientation, direction, minimum, maximum, pageStep, hints;
        bool upsideDown;
        qint64 palette;
        bool operator==(const Look&) const = default;
    };

    const QImage& groove(const QStyleOptionSlider& bar, QPainter* painter,
                         const QWidget* widget) const {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const Look look{bar.rect.size(),
                        ratio,
                        static_cast<int>(bar.state),
                        static_cast<int>(bar.activeSubControls),
                        static_cast<int>(bar.orientation),
                        static_cast<int>(bar.direction),
                        bar.minimum,
                        bar.maximum,
                        bar.pageStep,
                        static_cast<int>(painter->renderHints()),
                        bar.upsideDown,
                        bar.palette.cacheKey()};
        for (auto it = grooves_.begin(); it != grooves_.end(); ++it) {
            if (it->first == look) {
                if (it != grooves_.begin()) std::rotate(grooves_.begin(), it, it + 1);
                return grooves_.front().second;
            }
        }
        QImage picture(bar.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHints(painter->renderHints());
            QStyleOptionSlider only = bar;
            only.rect.moveTopLeft(QPoint(0, 0));
            only.subControls = SC_ScrollBarGroove;
            QProxyStyle::drawComplexControl(CC_ScrollBar, &only, &p, widget);
        }
        // A handful of looks: normal, focused, hovered, disabled, per size.
        constexpr std::size_t kLooksKept = 8;
        if (grooves_.size() >= kLooksKept) grooves_.pop_back();
        grooves_.insert(grooves_.begin(), {look, std::move(picture)});
        return grooves_.front().second;
    }

    mutable std::vector<std::pair<Look, QImage>> grooves_;
};

// One style for every scroll bar, on top of the application's own; none when that style cannot
// be made again by name.
QStyle* grooveCachingStyle() {
    static QPointer<GrooveCachingStyle> shared;
    static bool tried = false;
    if (!shared && !tried && qApp) {
        tried = true;
        if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
            shared = new GrooveCachingStyle(base);
            shared->setParent(qApp);
        }
    }
    return shared;
}

}  // namespace

TScrollBarEx::TScrollBarEx(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // Tab and click give the focus; the wheel must not, since it only acts on the focused one.
    setFocusPolicy(Qt::StrongFocus);
    setRange(0, 100);
    // QScrollBar inverts its keys for scroll areas; as a slider, Right must increase.
    setInvertedControls(false);
    if (QStyle* caching = grooveCachingStyle()) setStyle(caching);
}

TScrollBarEx::~TScrollBarEx() = default;

bool TScrollBarEx::DoMouseWheelUp() {
    setPosition(position() + singleStep());
    return true;
}

bool TScrollBarEx::DoMouseWheelDown() {
    setPosition(position() - singleStep());
    return true;
}

bool TScrollBarEx::turnWheel(int angleDelta) {
    wheel_.turn(
        angleDelta, [this] { DoMouseWheelUp(); }, [this] { DoMouseWheelDown(); });
    return true;
}

void TScrollBarEx::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (!hasFocus() || delta == 0) {
        event->ignore();
        return;
    }
    // Taken even for a partial notch, so the rest of the turn cannot reach the parent.
    event->setAccepted(turnWheel(delta));
}

void TScrollBarEx::focusOutEvent(QFocusEvent* event) {
    wheel_.reset();
    QScrollBar::focusOutEvent(event);
}
