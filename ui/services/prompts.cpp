#include "ui/services/prompts.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <limits>

#include "ui/services/ui_text.h"

namespace pigmix {

QString toQtFilter(const QString& vclFilter) {
    // Each choice is "description (patterns)": the dialog hides that last parenthesised group
    // (HideNameFilterDetails), so the caption shows exactly as written while the patterns are the
    // ones this system needs.
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns =
            parts[i + 1].split(QRegularExpression(QStringLiteral("[; ]+")), Qt::SkipEmptyParts);
#ifndef Q_OS_WIN
        // "*.*" means every file on Windows; here it would match only names holding a dot, and
        // the automatic-save files have none.
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
#endif
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultSuffix(const QString& path, const QString& suffix, bool keepExisting) {
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    if (keepExisting && QFileInfo::exists(path)) return path;
    return path + QLatin1Char('.') + suffix;
}

Answer QtPrompts::message(QWidget* parent, const QString& caption, const QString& text,
                          MessageKind kind, MessageButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (kind) {
        case MessageKind::Plain:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageKind::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    // Captions as on the Japanese desktop the program was designed for.
    auto add = [&box](QMessageBox::StandardButton b, const char* text) {
        box.addButton(b)->setText(uiText(text));
    };
    switch (buttons) {
        case MessageButtons::Ok:
            add(QMessageBox::Ok, "OK");
            break;
        case MessageButtons::OkCancel:
            add(QMessageBox::Ok, "OK");
            add(QMessageBox::Cancel, PIGMIX_TEXT("キャンセル"));
            break;
        case MessageButtons::YesNo:
            add(QMessageBox::Yes, PIGMIX_TEXT("はい(&Y)"));
            add(QMessageBox::No, PIGMIX_TEXT("いいえ(&N)"));
            break;
        case MessageButtons::YesNoCancel:
            add(QMessageBox::Yes, PIGMIX_TEXT("はい(&Y)"));
            add(QMessageBox::No, PIGMIX_TEXT("いいえ(&N)"));
            add(QMessageBox::Cancel, PIGMIX_TEXT("キャンセル"));
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return buttons == MessageButtons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> QtPrompts::inputQuery(QWidget* parent, const QString& caption,
                                             const QString& prompt, const QString& value) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The texts asked for are values of the program's files: a long one is kept whole.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(std::numeric_limits<int>::max());
    dialog.setTextValue(value);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

namespace {
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.folder, toQtFilter(request.filter));
#ifndef Q_OS_WIN
    if (request.programsOnly) {
        // No permission filter: the dialog's model hides every readable or writable entry when
        // asked for executable ones alone, folders included, and then shows nothing at all.
        dialog.setNameFilter(uiText("プログラム (*)"));
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    }
#endif
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    // The open dialog hands back a typed name whether or not the file exists; the command reports
    // one that is not there.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
}  // namespace

std::optional<QString> QtPrompts::openFile(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::saveFile(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QFont> QtPrompts::chooseFont(QWidget* parent, const QFont& initial) {
    // The dialog lists one family and point sizes: a font asked for by a list of families in
    // pixels would start it at its own default. Start it at the face and size actually shown.
    const QFontInfo shown(initial);
    QFont start(shown.family());
    start.setPointSizeF(shown.pointSizeF());
    start.setStyle(shown.style());
    start.setWeight(static_cast<QFont::Weight>(shown.weight()));
    bool ok = false;
    // The panel's font should be an outline font, as on the desktop the program was designed for.
    QFont font = QFontDialog::getFont(&ok, start, parent, QString(), QFontDialog::ScalableFonts);
    if (!ok) return std::nullopt;
    // Nothing changed in the dialog: the font stays exactly as it was.
    const QFontInfo picked(font);
    if (picked.family() == shown.family() && picked.pointSizeF() == shown.pointSizeF() &&
        picked.style() == shown.style() && picked.weight() == shown.weight() &&
        font.underline() == initial.underline() && font.strikeOut() == initial.strikeOut())
        return initial;
    return font;
}

std::optional<QColor> QtPrompts::chooseColor(QWidget* parent, const QColor& initial) {
    QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid()) return std::nullopt;
    return color;
}

}  // namespace pigmix
