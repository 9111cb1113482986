// Sample panel, generate buttons, the panel's pop-up and the HTML snippet.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "text/cp932.h"
#include "ui/main_gui/contrast_bar.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/setting_text.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_draws.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"
#include "ui/session/vision_choice.h"

using pigmix::uiText;

namespace {
const char kEmptyTextSubstitute[] = PIGMIX_TEXT("なんか入れてよ……");

QColor toQColor(pigmix::ColorValue value) {
    return QColor(pigmix::redOf(value), pigmix::greenOf(value), pigmix::blueOf(value));
}
}  // namespace

void TMainGUIForm::showPanelBGColor(pigmix::ColorValue value) {
    QPalette palette = coloredPanel->palette();
    palette.setColor(QPalette::Window, toQColor(session_.vision().simulate(value)));
    coloredPanel->setPalette(palette);
}

void TMainGUIForm::showPanelFontColor(pigmix::ColorValue value) {
    QPalette palette = coloredPanel->palette();
    palette.setColor(QPalette::WindowText, toQColor(session_.vision().simulate(value)));
    coloredPanel->setPalette(palette);
}

pigmix::ColorValue TMainGUIForm::panelBGColor() const { return session_.background(); }

pigmix::ColorValue TMainGUIForm::panelFontColor() const { return session_.textColor(); }

void TMainGUIForm::setPanelString(const QString& text) { session_.setPanelText(text); }

QString TMainGUIForm::panelString() const { return coloredPanel->text(); }

// The generate buttons draw within the session's limits (and the minimum ratio when it is on).
void TMainGUIForm::generateBothButtonClick() { pigmix::PairDraws(session_).drawBoth(this); }

void TMainGUIForm::generateBGColorButtonClick() {
    pigmix::PairDraws(session_).drawBackground(this);
}

void TMainGUIForm::generateColorButtonClick() { pigmix::PairDraws(session_).drawTextColor(this); }

void TMainGUIForm::changeStringPopupItemClick() {
    const QString current = coloredPanel->text();
    const std::optional<QString> entered = session_.prompts().inputQuery(
        this, uiText("表示される文字列"), uiText("なんか入れやがってください"), current);
    if (!entered || *entered == current) return;
    const QString text = entered->isEmpty() ? uiText(kEmptyTextSubstitute) : *entered;
    // The text is saved as panelString at exit: refuse what the settings file cannot hold.
    try {
        pigmix::toFileText(text);
    } catch (const pigmix::EncodingError& e) {
        pigmix::showErrorReport(
            pigmix::unencodableMessage(QString::fromStdString(e.offendingCharacter())));
        return;
    }
    // Held as a settings value holds it (line breaks and NULs dropped, the length bounded), so
    // the panel shows exactly what will be saved.
    const QString stored = pigmix::asSettingValue(text);
    session_.setPanelString(stored.isEmpty() ? uiText(kEmptyTextSubstitute) : stored);
}

void TMainGUIForm::changeFontPopupItemClick() {
    // The dialog starts at the panel's font, so OK without changes keeps it.
    const std::optional<QFont> chosen = session_.prompts().chooseFont(this, coloredPanel->font());
    if (!chosen) return;
    // The sample panel holds a line of 6 to 24 points; the dialog itself cannot bound the size.
    QFont font = *chosen;
    if (font.pointSizeF() > 0) font.setPointSizeF(std::clamp(font.pointSizeF(), 6.0, 24.0));
    FontDialogFont = font;
    coloredPanel->setFont(font);
    contrastBar->setSampleFont(font);
    // Whatever colour the dialog offered, the panel keeps the current text colour.
    showPanelFontColor(session_.textColor());
}

void TMainGUIForm::outputButtonClick() {
    aPieceHTMLMemo->clear();
    aPieceHTMLMemo->appendPlainText(
        QStringLiteral("<span style=\"background-color : #%1; color : #%2;\">")
            .arg(QString::fromStdString(pigmix::colorToHex(session_.background())),
                 QString::fromStdString(pigmix::colorToHex(session_.textColor()))));
    aPieceHTMLMemo->appendPlainText(QStringLiteral("</span>"));
}

void TMainGUIForm::copyText2ClipboardMainMenuItemClick() {
    aPieceHTMLMemo->selectAll();
    QApplication::clipboard()->setText(aPieceHTMLMemo->toPlainText());
    QTextCursor cursor = aPieceHTMLMemo->textCursor();
    cursor.clearSelection();
    aPieceHTMLMemo->setTextCursor(cursor);
}
