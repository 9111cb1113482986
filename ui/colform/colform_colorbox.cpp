/*
 * Offers a custom colour entry followed by twenty fixed ones in a combo box, and turns a choice
 * into a colour value. A user's choice arrives through entryActivated, which reports a fixed
 * colour at once but asks for a custom one first. The program's choice arrives through
 * selectColor, which stays silent. Both paths record shownIndex_, the entry a cancelled colour
 * dialog falls back to.
 */
#include "ui/colform/colform_colorbox.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"

namespace pigmix {

namespace {

struct NamedColor {
    const char* name;  // UTF-8
    ColorValue value;  // 0x00BBGGRR
};

// Red sits in the low byte: rgb(0xa6, 0xca, 0xf0) gives 0xF0CAA6.
constexpr ColorValue rgb(int r, int g, int b) { return r + g * 256u + b * 65536u; }

// Entries 1-20; entry 0 is the custom one.
constexpr std::array<NamedColor, 20> kNamedColors{{
    {PIGMIX_TEXT("黒"), rgb(0x00, 0x00, 0x00)},
    {PIGMIX_TEXT("茶色"), rgb(0x80, 0x00, 0x00)},
    {PIGMIX_TEXT("緑"), rgb(0x00, 0x80, 0x00)},
    {PIGMIX_TEXT("オリーブ"), rgb(0x80, 0x80, 0x00)},
    {PIGMIX_TEXT("紺"), rgb(0x00, 0x00, 0x80)},
    {PIGMIX_TEXT("紫"), rgb(0x80, 0x00, 0x80)},
    {PIGMIX_TEXT("青緑"), rgb(0x00, 0x80, 0x80)},
    {PIGMIX_TEXT("暗い灰色"), rgb(0x80, 0x80, 0x80)},
    {PIGMIX_TEXT("銀色"), rgb(0xc0, 0xc0, 0xc0)},
    {PIGMIX_TEXT("赤"), rgb(0xff, 0x00, 0x00)},
    {PIGMIX_TEXT("ライム"), rgb(0x00, 0xff, 0x00)},
    {PIGMIX_TEXT("黄色"), rgb(0xff, 0xff, 0x00)},
    {PIGMIX_TEXT("青"), rgb(0x00, 0x00, 0xff)},
    {PIGMIX_TEXT("赤紫"), rgb(0xff, 0x00, 0xff)},
    {PIGMIX_TEXT("水色"), rgb(0x00, 0xff, 0xff)},
    {PIGMIX_TEXT("白"), rgb(0xff, 0xff, 0xff)},
    {"Money Green", rgb(0xc0, 0xdc, 0xc0)},
    {PIGMIX_TEXT("空色"), rgb(0xa6, 0xca, 0xf0)},
    {PIGMIX_TEXT("クリーム"), rgb(0xff, 0xfb, 0xf0)},
    {PIGMIX_TEXT("明るい灰色"), rgb(0xa0, 0xa0, 0xa4)},
}};

QColor toQColor(ColorValue v) { return QColor(redOf(v), greenOf(v), blueOf(v)); }

ColorValue fromQColor(const QColor& c) { return makeColor(c.red(), c.green(), c.blue()); }

QIcon swatch(ColorValue value, QSize size, qreal dpr) {
    // In device pixels, its frame one device pixel wide at any scale.
    QPixmap pixmap((QSizeF(size) * dpr).toSize());
    pixmap.fill(toQColor(value));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    painter.end();
    // Set after painting, so the frame above is drawn in device pixels. At a ratio of 1.5 a 16 ×
    // 12 icon is a 24 × 18 pixmap.
    pixmap.setDevicePixelRatio(dpr);
    return QIcon(pixmap);
}

}  // namespace

NamedColorBox::NamedColorBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(16, 12));
    // The custom entry has to go in first: entryColor maps list index i to kNamedColors[i - 1].
    addItem(swatch(custom_, iconSize(), devicePixelRatioF()), uiText("カスタム..."));
    for (const NamedColor& entry : kNamedColors)
        addItem(swatch(entry.value, iconSize(), devicePixelRatioF()), uiText(entry.name));
    setMaxVisibleItems(kEntryCount);
    // QComboBox emits activated for user choices only, and also when the current entry is chosen
    // again, so the custom entry can reopen its dialog.
    connect(this, &QComboBox::activated, this, &NamedColorBox::entryActivated);
}

// An index outside the list, such as the -1 of an empty selection, yields the custom colour.
ColorValue NamedColorBox::entryColor(int index) const {
    if (index <= kCustomIndex || index >= kEntryCount) return custom_;
    return kNamedColors[index - 1].value;
}

// The search starts at the custom entry, so a custom colour equal to a named one keeps the custom
// entry selected. The top byte is masked off first, as no entry carries one.
void NamedColorBox::selectColor(ColorValue value) {
    value &= 0xFFFFFFu;
    int index = -1;
    for (int i = 0; i < kEntryCount && index < 0; ++i)
        if (entryColor(i) == value) index = i;
    if (index < 0) {
        setCustomColor(value);
        index = kCustomIndex;
    }
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    shownIndex_ = index;
}

void NamedColorBox::setCustomColor(ColorValue value) {
    // The swatch already shows it; a new icon would only repaint the box for nothing.
    if (value == custom_) return;
    custom_ = value;
    setItemIcon(kCustomIndex, swatch(value, iconSize(), devicePixelRatioF()));
}

void NamedColorBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

void NamedColorBox::entryActivated(int index) {
    guarded([&] {
        if (index != kCustomIndex) {
            shownIndex_ = index;
            emit colorPicked(entryColor(index));
            return;
        }
        std::optional<QColor> chosen;
        if (prompts_) chosen = prompts_->chooseColor(window(), toQColor(custom_));
        // Without prompts nothing is chosen, which counts as a cancel. The combo box has already
        // moved to the custom entry by now, hence the step back.
        if (!chosen || !chosen->isValid()) {
            // Cancelled: the box goes back to what it showed.
            const QSignalBlocker quiet(this);
            setCurrentIndex(shownIndex_);
            return;
        }
        // Stored before the signal goes out, because a receiver may read selectedColor() instead
        // of the argument.
        setCustomColor(fromQColor(*chosen));
        shownIndex_ = kCustomIndex;
        emit colorPicked(custom_);
    });
}

}  // namespace pigmix
