// Sample panel, generate buttons, the panel's pop-up and the HTML snippet.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <algorithm>

#include "text/cp932.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/forms.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"

using pigmix::forms;

namespace {
const QString kEmptyTextSubstitute = QStringLiteral("なんか入れてよ……");

QColor toQColor(pigmix::ColorValue value) {
    return QColor(pigmix::redOf(value), pigmix::greenOf(value), pigmix::blueOf(value));
}
}  // namespace

void TMainGUIForm::setPanelBGColor(pigmix::ColorValue value) {
    panelBGColor_ = value & 0xFFFFFFu;
    QPalette palette = coloredPanel->palette();
    palette.setColor(QPalette::Window, toQColor(panelBGColor_));
    coloredPanel->setPalette(palette);
}

void TMainGUIForm::setPanelFontColor(pigmix::ColorValue value) {
    panelFontColor_ = value & 0xFFFFFFu;
    QPalette palette = coloredPanel->palette();
    palette.setColor(QPalette::WindowText, toQColor(panelFontColor_));
    coloredPanel->setPalette(palette);
}

void TMainGUIForm::setPanelString(const QString& text) { coloredPanel->setText(text); }

QString TMainGUIForm::panelString() const { return coloredPanel->text(); }

std::string TMainGUIForm::hexColorText(pigmix::ColorValue value) {
    return '#' + pigmix::colorToHex(value);
}

pigmix::ColorPair TMainGUIForm::panelPair() const {
    return {hexColorText(panelBGColor_), hexColorText(panelFontColor_)};
}

void TMainGUIForm::refreshHSVPageIfShown() {
    TcolorForm* color = forms().colorForm;
    if (color && color->colorPageControl && color->colorPageControl->currentIndex() == 1)
        color->refreshHSVPage();
}

void TMainGUIForm::generateBothButtonClick() {
    if (TcolorForm* color = forms().colorForm) {
        color->generateBGColor();
        color->generateFontColor();
    }
    refreshHSVPageIfShown();
}

void TMainGUIForm::generateBGColorButtonClick() {
    if (TcolorForm* color = forms().colorForm) color->generateBGColor();
    refreshHSVPageIfShown();
}

void TMainGUIForm::generateColorButtonClick() {
    if (TcolorForm* color = forms().colorForm) color->generateFontColor();
    refreshHSVPageIfShown();
}

void TMainGUIForm::changeStringPopupItemClick() {
    const QString current = coloredPanel->text();
    const std::optional<QString> entered =
        forms().prompts->inputQuery(this, QStringLiteral("表示される文字列"),
                                    QStringLiteral("なんか入れやがってください"), current);
    if (!entered || *entered == current) return;
    const QString text = entered->isEmpty() ? kEmptyTextSubstitute : *entered;
    // The text is saved as panelString at exit: refuse what the settings file cannot hold.
    try {
        pigmix::toFileText(text);
    } catch (const pigmix::EncodingError& e) {
        pigmix::showErrorReport(
            pigmix::unencodableMessage(QString::fromStdString(e.offendingCharacter())));
        return;
    }
    coloredPanel->setText(storedPanelText(text));
}

QString TMainGUIForm::storedPanelText(const QString& text) {
    const TconfigForm* config = forms().configForm;
    QLineEdit* edit = config ? config->panelsStringEdit : nullptr;
    if (!edit) return text;
    // Entered as if pasted, so the edit's own rules apply (line breaks and NULs are dropped,
    // the length is bounded); the panel then shows exactly what will be saved.
    auto enter = [edit](const QString& value) {
        edit->selectAll();
        edit->insert(value);
        return edit->text();
    };
    const QString stored = enter(text);
    return stored.isEmpty() ? enter(kEmptyTextSubstitute) : stored;
}

void TMainGUIForm::changeFontPopupItemClick() {
    // The dialog starts at the panel's font, so OK without changes keeps it.
    const std::optional<QFont> chosen = forms().prompts->chooseFont(this, coloredPanel->font());
    if (!chosen) return;
    // The sample panel holds a line of 6 to 24 points; the dialog itself cannot bound the size.
    QFont font = *chosen;
    if (font.pointSizeF() > 0) font.setPointSizeF(std::clamp(font.pointSizeF(), 6.0, 24.0));
    FontDialogFont = font;
    coloredPanel->setFont(font);
    // Whatever colour the dialog offered, the panel keeps the current text colour.
    setPanelFontColor(panelFontColor_);
}

void TMainGUIForm::outputButtonClick() {
    aPieceHTMLMemo->clear();
    aPieceHTMLMemo->appendPlainText(
        QStringLiteral("<span style=\"background-color : #%1; color : #%2;\">")
            .arg(QString::fromStdString(pigmix::colorToHex(panelBGColor_)),
                 QString::fromStdString(pigmix::colorToHex(panelFontColor_))));
    aPieceHTMLMemo->appendPlainText(QStringLiteral("</span>"));
}

void TMainGUIForm::copyText2ClipboardMainMenuItemClick() {
    aPieceHTMLMemo->selectAll();
    QApplication::clipboard()->setText(aPieceHTMLMemo->toPlainText());
    QTextCursor cursor = aPieceHTMLMemo->textCursor();
    cursor.clearSelection();
    aPieceHTMLMemo->setTextCursor(cursor);
}
