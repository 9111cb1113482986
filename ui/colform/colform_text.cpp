// The colour texts of the colour detail window: each half's colour as #rrggbb on every page,
// and any colour written as CSS writes it taken in, typed or pasted. Enter or leaving the text
// applies it, as one step of the history; a text that names no opaque colour changes nothing
// and says why.

#include <QLineEdit>
#include <QSignalBlocker>

#include "core/css_color.h"
#include "core/css_color_refusal.h"
#include "ui/colform/colform.h"
#include "ui/colform/colform_build.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"

using namespace pigmix::colform;
using pigmix::ColorValue;
using pigmix::uiText;

namespace {

constexpr const char* kTextNames[2][3] = {
    {"BGColorTextEdit", "HSVBGColorTextEdit", "OKLCHBGColorTextEdit"},
    {"fontColorTextEdit", "HSVfontColorTextEdit", "OKLCHfontColorTextEdit"}};

QString hexOf(ColorValue value) {
    return QString::fromStdString(pigmix::Session::hexColorText(value));
}

// Why the text names no colour pigmix can take, for people; %1 is the text.
QString refusalText(pigmix::CssColorRefusal why) {
    using pigmix::CssColorRefusal;
    switch (why) {
        case CssColorRefusal::Translucent:
            return uiText(
                "「%1」は透明か半透明の色です。\r\n"
                "pigmix の色は不透明な色だけなので、不透明度 (アルファ) が 1 "
                "の色を書いてください。");
        case CssColorRefusal::NotFixedColor:
            return uiText(
                "「%1」は、決まった色を指さないキーワードです (currentcolor やシステムの色)。");
        case CssColorRefusal::NoneComponent:
            return uiText("「%1」には none の成分があります。数で書いてください。");
        case CssColorRefusal::Unsupported:
            return uiText(
                "「%1」は、pigmix が読まない書き方です "
                "(color()、color-mix()、相対色、calc() など)。");
        default:
            return uiText(
                "「%1」は色として読めません。\r\n"
                "#3c8dbc、rgb(60 141 188)、rebeccapurple、oklch(62% 0.12 240) のように"
                "書いてください。");
    }
}

}  // namespace

void TcolorForm::buildColorText(QWidget* page, Side which, Page onPage, int groupTop) {
    auto* edit = placed(new QLineEdit(page),
                        QString::fromLatin1(kTextNames[which == Side::Background ? 0 : 1][onPage]),
                        176, groupTop, 70, 16);
    // The group box's top edge runs behind it; the row below starts right under it.
    edit->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px 1px; }"));
    setHint(edit,
            which == Side::Background
                ? PIGMIX_TEXT("背景色を #rrggbb や rgb()、hsl()、oklch()、色の名前など、"
                              "CSS の書き方で入れられます。\rEnter か、ほかへ移ると変わります。|")
                : PIGMIX_TEXT("文字色を #rrggbb や rgb()、hsl()、oklch()、色の名前など、"
                              "CSS の書き方で入れられます。\rEnter か、ほかへ移ると変わります。|"));
    edit->raise();
    side(which).colorTexts[onPage] = edit;
    connect(edit, &QLineEdit::editingFinished, this,
            guardedSlot([this, which, onPage] { colorTextEntered(which, onPage); }));
}

void TcolorForm::showColorTexts(Side which) {
    const QString hex = hexOf(colorOf(which));
    for (QLineEdit* edit : side(which).colorTexts) {
        if (!edit) continue;
        // What the user is typing is not taken from under them.
        if (edit->hasFocus() && edit->isModified()) continue;
        const QSignalBlocker quiet(edit);
        edit->setText(hex);
        edit->setModified(false);
    }
}

void TcolorForm::colorTextEntered(Side which, Page onPage) {
    ColorSide& s = side(which);
    QLineEdit* edit = s.colorTexts[onPage];
    if (s.applyingText || !edit->isModified()) return;
    s.applyingText = true;
    const QString text = edit->text();
    const std::string bytes = text.toStdString();
    const std::optional<ColorValue> color = pigmix::parseCssColor(bytes);
    edit->setModified(false);
    if (!color) {
        session_.prompts().message(this, QStringLiteral("pigmix"),
                                   refusalText(pigmix::cssColorRefusal(bytes)).arg(text.trimmed()) +
                                       uiText("\r\n何も変えていません。"),
                                   pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
    } else if (*color != colorOf(which)) {
        pigmix::PairStep step(session_);
        setColor(which, *color);
        // The page the colour was written on shows it at once, as its own buttons do.
        if (onPage == HSVPage) refreshHSV(which);
        if (onPage == OKLCHPage) refreshOKLCH(which);
    }
    s.applyingText = false;
    // Back to the colour as it now is, in the one form every page shows.
    for (QLineEdit* e : s.colorTexts) e->setModified(false);
    showColorTexts(which);
}
