#include "ui/about/about.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "ui/services/app_info.h"
#include "ui/services/design_fonts.h"
#include "ui/services/dialog_placement.h"
#include "ui/services/guard.h"
#include "ui/services/ui_text.h"

using pigmix::uiText;

namespace {

// The size is taken from the caption in the font the label has at this moment, so a caller that
// changes the font later must call adjustSize() again. Plain text format keeps a caption with
// markup characters from being rendered as rich text.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Changes a copy of the label's palette and sets it back, so the other colour roles keep their
// values. WindowText is the role a QLabel draws its text with.
void setLabelTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

TaboutForm::AuthorLinks TaboutForm::AuthorLinks::ofProgram() {
    return {QString::fromUtf8(pigmix::app_info::kAuthorMail),
            QString::fromUtf8(pigmix::app_info::kAuthorWeb)};
}

TaboutForm::TaboutForm(QWidget* parent, const AuthorLinks& links) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(uiText("バージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(pigmix::proportionalDrawingFont(12));
    setFixedSize(265, 218);
    setModal(true);

    iconPanel = new QFrame(this);
    iconPanel->setObjectName(QStringLiteral("iconPanel"));
    iconPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    iconPanel->setGeometry(4, 4, 40, 40);
    iconImage = new QLabel(iconPanel);
    iconImage->setObjectName(QStringLiteral("iconImage"));
    iconImage->setGeometry(4, 4, 32, 32);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    iconImage->setPixmap(icon.pixmap(32, 32));

    appNameLabel = makeLabel(this, "appNameLabel", uiText("色適当生成機 Pigmix"), 72, 8);
    appNameLabel->setFont(pigmix::proportionalDrawingFont(16));
    appNameLabel->adjustSize();
    verLabel =
        makeLabel(this, "verLabel", QString::fromUtf8(pigmix::app_info::kVersionText), 168, 32);

    noteMemo = new QPlainTextEdit(this);
    noteMemo->setObjectName(QStringLiteral("noteMemo"));
    noteMemo->setGeometry(8, 56, 249, 80);
    QString note = uiText(
        "背景色と文字色の組を適当に作って見比べ、\n気に入った組を CSS と HTML "
        "に\n書き出す道具です。");
    if (!links.mail.isEmpty())
        note += QStringLiteral("\n\n") + uiText("ご意見、不具合の報告は下のメールまで。");
    noteMemo->setPlainText(note);

    ShowEMailLabel = makeLabel(this, "ShowEMailLabel", QStringLiteral("E-Mail"), 8, 144);
    EMailLabel = makeLabel(this, "EMailLabel", links.mail, 64, 144);
    EMailLabel->setToolTip(uiText("クリックすると、メーラが立ち上がります"));
    ShowURLLabel = makeLabel(this, "ShowURLLabel", QStringLiteral("URL"), 8, 160);
    URLLabel = makeLabel(this, "URLLabel", links.web, 64, 160);
    URLLabel->setToolTip(uiText("クリックすると、Webサイトに飛びます|"));
    // An address the project does not have is left out, not shown as one that leads nowhere.
    ShowEMailLabel->setVisible(!links.mail.isEmpty());
    EMailLabel->setVisible(!links.mail.isEmpty());
    ShowURLLabel->setVisible(!links.web.isEmpty());
    URLLabel->setVisible(!links.web.isEmpty());
    for (QLabel* link : {EMailLabel, URLLabel}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        // The bold form is wider; size for it so highlighting never clips the text.
        QFont bold = link->font();
        bold.setBold(true);
        link->resize(QFontMetrics(bold).horizontalAdvance(link->text()) + 4, link->height());
        unhighlightLink(link);
    }

    okBitBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    okBitBtn->setGeometry(176, 184, 75, 25);
    okBitBtn->setDefault(true);
    connect(okBitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TaboutForm::~TaboutForm() = default;

// Each part is encoded on its own before the URL is put together, so a space, "&" or "=" inside a
// text cannot split the query. The subject, for example, becomes Pigmix%E3%81%AE%E4%BB%B6.
QUrl TaboutForm::mailTarget() const {
    const QByteArray subject = QUrl::toPercentEncoding(uiText("Pigmixの件"));
    const QByteArray body = QUrl::toPercentEncoding(verLabel->text() + uiText("での報告です。"));
    // The "@" is exempt from encoding, so the address keeps its usual form.
    const QByteArray address = QUrl::toPercentEncoding(EMailLabel->text(), "@");
    return QUrl::fromEncoded("mailto:" + address + "?subject=" + subject + "&body=" + body,
                             QUrl::StrictMode);
}

void TaboutForm::EMailLabelClick() {
    // The target is built inside the guarded call too, not just opened there.
    pigmix::guarded([this] { openLink(mailTarget()); });
}

void TaboutForm::URLLabelClick() {
    // Strict parsing turns malformed label text into an invalid URL, which openLink() drops,
    // instead of having Qt repair it.
    pigmix::guarded([this] { openLink(QUrl(URLLabel->text(), QUrl::StrictMode)); });
}

void TaboutForm::openLink(const QUrl& target) {
    // No handler registered, or the handler failing, is not reported: the dialog just stays.
    if (target.isValid()) QDesktopServices::openUrl(target);
}

// The colour is read from the application palette on each call, so a changed colour scheme shows
// at the next hover.
void TaboutForm::highlightLink(QLabel* label) {
    setLabelTextColor(label, QApplication::palette().color(QPalette::Highlight));
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
}

void TaboutForm::unhighlightLink(QLabel* label) {
    setLabelTextColor(label, QApplication::palette().color(QPalette::WindowText));
    QFont font = label->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    label->setFont(font);
}

// Only watches the two links: after any reaction the event still goes to the base class, whose
// result decides whether the label gets it.
bool TaboutForm::eventFilter(QObject* watched, QEvent* event) {
    const bool mail = watched == EMailLabel;
    if (!mail && watched != URLLabel) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Enter:
            mail ? EMailLabelMouseEnter() : URLLabelMouseEnter();
            break;
        case QEvent::Leave:
            mail ? EMailLabelMouseLeave() : URLLabelMouseLeave();
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = static_cast<QLabel*>(watched);
            // Qt sends the release to the label that was pressed even when the pointer has left
            // it. The position is relative to the label, so dragging off before letting go cancels
            // the click.
            if (mouse->button() == Qt::LeftButton &&
                label->rect().contains(mouse->position().toPoint()))
                mail ? EMailLabelClick() : URLLabelClick();
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TaboutForm::showEvent(QShowEvent* event) {
    // Each opening starts on OK, so Enter closes the dialog instead of breaking a line of the
    // note, which is first in the focus chain.
    if (!event->spontaneous()) {
        // A spontaneous show comes from the window system, such as restoring a minimised window;
        // position and focus are then left as the user had them.
        pigmix::centerOver(this, parentWidget());
        okBitBtn->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}
