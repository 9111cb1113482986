#include "ui/controls/SpinEditEx.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int kButtonWidth = 15;
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;
// QLineEdit's own "no limit".
constexpr int kUnlimitedLength = 32767;

// Decimal integer with an optional sign and nothing else; nullopt when it is not one or does not
// fit an int.
std::optional<int> parseInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    qint64 magnitude = 0;
    // The negative limit is one larger, 2147483648 against 2147483647, so that the smallest int
    // parses too; its magnitude fits only in the 64-bit type.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // Tested after each digit, so the magnitude stays near ten times the limit at most and
        // cannot overflow 64 bits, however long the text.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Adds in 64 bits and stops at the ends of int, so stepping up from 2147483647 stays there instead
// of overflowing.
int addSaturated(int value, int step) {
    const qint64 sum = qint64(value) + step;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

QToolButton* makeSpinButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // A click must not take the focus from the line edit, since losing it resets the wheel and
    // corrects the value.
    button->setFocusPolicy(Qt::NoFocus);
    // A held button repeats its clicked signal, so it keeps stepping through the same slot as a
    // single click.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    return button;
}

}  // namespace

TSpinEditEx::TSpinEditEx(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(QStringLiteral("0"), this)),
      upButton_(makeSpinButton(this, Qt::UpArrow)),
      downButton_(makeSpinButton(this, Qt::DownArrow)) {
    upButton_->setObjectName(QStringLiteral("upButton"));
    downButton_->setObjectName(QStringLiteral("downButton"));
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    // A number needs no composing; digits typed with the input method on arrive as plain keys.
    edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit_->installEventFilter(this);
    // Connected after the edit got its initial "0", so that text raises no notification.
    connect(edit_, &QLineEdit::textChanged, this, [this] { Change(); });
    auto step = [this](int sign) {
        if (!edit_->hasFocus()) edit_->setFocus(Qt::OtherFocusReason);
        setValue(addSaturated(value(), sign * increment_));
    };
    connect(upButton_, &QToolButton::clicked, this, [step] { step(+1); });
    connect(downButton_, &QToolButton::clicked, this, [step] { step(-1); });
    resize(41, 21);
    // A hidden widget gets its resize event only when it is shown, so the parts are placed once
    // here.
    layoutParts();
}

TSpinEditEx::~TSpinEditEx() = default;

// With a minimum of 1, an emptied field reads as 1, and stepping up from it by 1 gives 2.
int TSpinEditEx::value() const { return parseInteger(edit_->text()).value_or(minValue_); }

void TSpinEditEx::setValue(int value) {
    // Bounds that have crossed for a moment (a limit pair mid-edit) must not reach std::clamp.
    if (minValue_ != maxValue_) {
        if (value < minValue_) {
            value = minValue_;
        } else if (value > maxValue_) {
            value = maxValue_;
        }
    }
    const QString text = QString::number(value);
    // Comparing texts rather than numbers turns "007" into "7" when 7 is set. It also ends the
    // nesting through Change(): once the corrected text stands, a further call writes nothing.
    if (text != edit_->text()) edit_->setText(text);
}

int TSpinEditEx::maxLength() const {
    const int length = edit_->maxLength();
    // 32767 or more reads back as 0, so a limit of 0 survives the round trip through the line
    // edit.
    return length >= kUnlimitedLength ? 0 : length;
}

void TSpinEditEx::setMaxLength(int length) {
    edit_->setMaxLength(length > 0 ? length : kUnlimitedLength);
}

QString TSpinEditEx::text() const { return edit_->text(); }

void TSpinEditEx::setText(const QString& text) {
    if (text != edit_->text()) edit_->setText(text);
}

void TSpinEditEx::Change() {
    // Not limited here: every keystroke would be, and the first digit of a number above the
    // lower bound would be replaced by the bound before the second could follow.
    emit changed();
}

void TSpinEditEx::finishEdit() {
    const int current = value();
    if (current > maxValue_) {
        setValue(maxValue_);
    } else if (current < minValue_) {
        setValue(minValue_);
    }
}

bool TSpinEditEx::DoMouseWheelUp() {
    setValue(addSaturated(value(), increment_));
    return true;
}

bool TSpinEditEx::DoMouseWheelDown() {
    setValue(addSaturated(value(), -increment_));
    return true;
}

bool TSpinEditEx::turnWheel(int angleDelta) {
    // The lambdas call the virtual steps, so an override in a derived class takes effect here.
    wheel_.turn(
        angleDelta, [this] { DoMouseWheelUp(); }, [this] { DoMouseWheelDown(); });
    return true;
}

void TSpinEditEx::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (!edit_->hasFocus() || delta == 0) {
        // An ignored event goes on to the parent, so a scrolling container still scrolls with the
        // pointer over this control.
        event->ignore();
        return;
    }
    // Taken even for a partial notch, so the rest of the turn cannot reach the parent.
    event->setAccepted(turnWheel(delta));
}

bool TSpinEditEx::acceptsKey(QKeyEvent* event) const {
    const QString typed = event->text();
    if (typed.isEmpty()) return true;  // navigation and editing keys
    const QChar c = typed.front();
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;  // control characters
    return acceptsCharacter(c);
}

// Passing here does not make the text a number: "1.5" can be typed, but parseInteger() refuses it
// and the value reads as the minimum.
bool TSpinEditEx::acceptsCharacter(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
    if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')) return true;
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 && c == separator.front();
}

bool TSpinEditEx::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                const int sign = key->key() == Qt::Key_Up ? 1 : -1;
                setValue(addSaturated(value(), sign * increment_));
                return true;
            }
            // Enter finishes the edit and goes no further (no default button to press).
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                finishEdit();
                return true;
            }
            if (!acceptsKey(key)) {
                QApplication::beep();
                return true;
            }
            break;
        }
        case QEvent::InputMethod: {
            const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
            if (!std::all_of(committed.begin(), committed.end(), acceptsCharacter)) {
                QApplication::beep();
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            wheel_.reset();
            finishEdit();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TSpinEditEx::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void TSpinEditEx::layoutParts() {
    // At 41 by 21 the buttons are 15 wide, the edit gets 26, and the heights are 10 and 11, the
    // lower button taking the odd pixel. Below 30 pixels of width the buttons shrink to half of
    // it.
    const int buttonWidth = std::min(kButtonWidth, width() / 2);
    const int upHeight = height() / 2;
    edit_->setGeometry(0, 0, width() - buttonWidth, height());
    upButton_->setGeometry(width() - buttonWidth, 0, buttonWidth, upHeight);
    downButton_->setGeometry(width() - buttonWidth, upHeight, buttonWidth, height() - upHeight);
}
