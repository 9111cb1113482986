// List files: open, append, save, overwrite, and the close query with its automatic save.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeView>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/timestamp.h"
#include "lists/temp_file.h"
#include "text/file_io.h"
#include "ui/config/config.h"
#include "ui/controls/list_view_support.h"
#include "ui/fav/fav.h"
#include "ui/forms.h"
#include "ui/main_gui/main_gui.h"
#include "ui/main_gui/temp_list_model.h"
#include "ui/services/clock.h"
#include "ui/services/prompts.h"

using pigmix::forms;
using pigmix::PaintingSuspended;
using pigmix::toPath;

namespace {

const char kOpenFilter[] = "CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*";
const char kOpenTitle[] = "読み込むファイルを選んでくれると……";
const char kSaveFilter[] = "csv ファイル (*.csv)|*.csv";
const char kListSuffix[] = "csv";
const char kFavFileName[] = "fav.csv";

const char kOpenUnsavedQuestion[] =
    "リストの内容は、変更されています。\r\nファイルを読み込むと、リストの内容は破棄されます。"
    "\r\n\r\n「はい」は保存してから読み込み\r\n「いいえ」は保存せずに読み込み\r\n"
    "「キャンセル」は操作の取り消し\r\n\r\nリストの内容を保存しますか？";
const char kOpenFavRefusal[] = "色んな事情が絡んでまして、\r\nfav.csv を開くのは、ご勘弁願いたい。";
const char kAppendFavRefusal[] =
    "色んな事情が絡んでまして、\r\nfav.csv を追加することは、ご勘弁願いたい。";
const char kSaveFavRefusal[] =
    "色んな事情が絡んでまして、\r\nfav.csv で保存することは、ご勘弁願いたい。";
// Asked by the command, after the extension is added and fav.csv refused, so that it names the
// file that will actually be replaced.
const char kReplaceQuestion[] = "%1 は既に存在します。\r\n上書きしますか？";
const char kCloseQuestion[] = "保存されてないデータがあるけど、やめちゃっていいの？";

pigmix::Answer ask(QWidget* parent, const char* text, pigmix::MessageKind kind,
                   pigmix::MessageButtons buttons) {
    return forms().prompts->message(parent, QStringLiteral("pigmix"), QString::fromUtf8(text), kind,
                                    buttons);
}

void warn(QWidget* parent, const char* text) {
    ask(parent, text, pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
}

// What follows a NUL byte in a list file was not read; the user should know.
void reportCutAtNul(QWidget* parent, const QString& path) {
    forms().prompts->message(parent, QStringLiteral("pigmix"),
                             QString::fromStdString(pigmix::cutAtNulMessage(toPath(path))),
                             pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
}

// The program's own favourites file, however the chosen path reaches it: through a linked
// folder or as a hard link it is the same device and inode. Before fav.csv exists, the folders
// are compared with their links resolved.
bool isProgramFavFile(const QString& path) {
    const QString own = TfavForm::favFilePath();
    std::error_code error;
    if (std::filesystem::equivalent(toPath(path), toPath(own), error)) return true;
    if (QFileInfo::exists(own)) return false;
    const QFileInfo chosen(path), favFile(own);
    const QString chosenFolder = QFileInfo(chosen.absolutePath()).canonicalFilePath();
    return !chosenFolder.isEmpty() && chosen.fileName() == favFile.fileName() &&
           chosenFolder == QFileInfo(favFile.absolutePath()).canonicalFilePath();
}

bool isNamedFavFile(const QString& path) {
    return QFileInfo(path).fileName() == QLatin1String(kFavFileName);
}

// Throws the file error for a file that is not there or cannot be read, before the list is
// touched: a mistyped name must not empty the list. Only a plain file is opened: opening a FIFO
// would wait for a writer.
void ensureReadable(const QString& path) {
    QFile probe(path);
    if (!QFileInfo(path).isFile() || !probe.open(QIODevice::ReadOnly))
        pigmix::throwCannotOpen(toPath(path));
}

// The dialog opens next time where this choice was made, with the file chosen.
void remember(pigmix::FileDialogRequest& dialog, const QString& path) {
    dialog.folder = QFileInfo(path).absolutePath();
    dialog.fileName = path;
}

// The open dialog is shared with the HTML export, which sets its own filter and title.
void prepareOpenDialog(pigmix::FileDialogRequest& dialog) {
    dialog.defaultSuffix = QString::fromLatin1(kListSuffix);
    dialog.filter = QString::fromUtf8(kOpenFilter);
    dialog.title = QString::fromUtf8(kOpenTitle);
}

// Shows the open dialog until a file other than the program's own fav.csv is chosen.
std::optional<QString> chooseListToRead(QWidget* parent, pigmix::FileDialogRequest& dialog,
                                        const char* favRefusal) {
    for (;;) {
        prepareOpenDialog(dialog);
        const std::optional<QString> chosen = forms().prompts->openFile(parent, dialog);
        if (!chosen) return std::nullopt;
        const QString path = pigmix::withDefaultSuffix(*chosen, dialog.defaultSuffix, true);
        remember(dialog, path);
        if (!isProgramFavFile(path)) return path;
        warn(parent, favRefusal);
    }
}

}  // namespace

void TMainGUIForm::OpenMainMenuItemClick() {
    if (tempListModified_) {
        const pigmix::Answer answer =
            ask(this, kOpenUnsavedQuestion, pigmix::MessageKind::Information,
                pigmix::MessageButtons::YesNoCancel);
        if (answer != pigmix::Answer::Yes && answer != pigmix::Answer::No) return;
        // Saving first was asked for: a save that did not happen keeps the entries.
        if (answer == pigmix::Answer::Yes) {
            SaveMainMenuItemClick();
            if (tempListModified_) return;
        }
    }
    const std::optional<QString> path = chooseListToRead(this, OpenDialog, kOpenFavRefusal);
    if (!path) return;

    // A file that cannot be read is reported before the list is touched. The old entries go
    // before the new ones are read, so a large list is never held twice.
    ensureReadable(*path);
    std::exception_ptr failure;
    bool cutAtNul = false;
    {
        PaintingSuspended suspended(colorsListView);
        tempList_->clear();
        std::vector<pigmix::ColorPair> entries;
        try {
            cutAtNul = pigmix::readTempFile(toPath(*path), entries);
        } catch (...) {
            failure = std::current_exception();
        }
        tempList_->append(std::move(entries));
    }
    if (failure) {
        // The list holds at most the lines before the faulty one: bound to no file, so that
        // neither the old file nor this one is overwritten with it by accident.
        currentFilePath.clear();
        markTempListModified();
        std::rethrow_exception(failure);
    }
    currentFilePath = *path;
    markTempListSaved();
    if (cutAtNul) reportCutAtNul(this, *path);
}

void TMainGUIForm::appendFileMainMenuItemClick() {
    const std::optional<QString> path = chooseListToRead(this, OpenDialog, kAppendFavRefusal);
    if (!path) return;
    ensureReadable(*path);
    const int before = tempList_->count();
    try {
        readTempFile(*path);
    } catch (const pigmix::ListIndexError&) {
        // The entries read before the faulty line are unsaved additions all the same.
        if (tempList_->count() != before) markTempListModified();
        throw;
    }
    markTempListModified();
}

void TMainGUIForm::SaveMainMenuItemClick() {
    for (;;) {
        SaveDialog.defaultSuffix = QString::fromLatin1(kListSuffix);
        SaveDialog.filter = QString::fromUtf8(kSaveFilter);
        SaveDialog.title.clear();             // the platform's own title
        SaveDialog.confirmOverwrite = false;  // asked below, about the file actually written
        const std::optional<QString> chosen = forms().prompts->saveFile(this, SaveDialog);
        if (!chosen) return;
        const QString path = pigmix::withDefaultSuffix(*chosen, SaveDialog.defaultSuffix, false);
        remember(SaveDialog, path);
        if (isNamedFavFile(path) || isProgramFavFile(path)) {
            warn(this, kSaveFavRefusal);
            continue;
        }
        if (QFileInfo::exists(path) &&
            forms().prompts->message(
                this, QStringLiteral("pigmix"), QString::fromUtf8(kReplaceQuestion).arg(path),
                pigmix::MessageKind::Warning, pigmix::MessageButtons::YesNo) != pigmix::Answer::Yes)
            continue;
        writeTempFile(path);
        currentFilePath = path;
        markTempListSaved();
        return;
    }
}

void TMainGUIForm::overwriteMainMenuItemClick() {
    if (currentFilePath.isEmpty()) {
        SaveMainMenuItemClick();
        return;
    }
    writeTempFile(currentFilePath);
    markTempListSaved();
}

void TMainGUIForm::FormCloseQuery(bool& canClose) {
    if (!tempListModified_) return;
    const TconfigForm* config = forms().configForm;
    switch (config ? config->autoSaveTempDataItemIndex() : -1) {
        case 0:
            canClose = ask(this, kCloseQuestion, pigmix::MessageKind::Confirmation,
                           pigmix::MessageButtons::YesNo) == pigmix::Answer::Yes;
            return;
        case 1: {
            // Written once per list state: a close refused later on (fav.csv cannot be written)
            // and tried again must not leave a second copy.
            if (autoSavedAtClose_) return;
            // A bare time-stamp name: the file lands in the current working folder. A failed
            // write throws on, and the close does not happen.
            canClose = false;
            const QDateTime now = pigmix::clockNow(forms().clock);
            writeTempFile(
                QString::fromStdString(pigmix::timeStampText(pigmix::toLocalDateTime(now))));
            autoSavedAtClose_ = true;
            canClose = true;
            return;
        }
        default:
            return;
    }
}

void TMainGUIForm::readTempFile(const QString& path) {
    std::vector<pigmix::ColorPair> entries;
    // A short line ends the reading; the entries before it are kept all the same.
    std::exception_ptr shortLine;
    bool cutAtNul = false;
    try {
        cutAtNul = pigmix::readTempFile(toPath(path), entries);
    } catch (const pigmix::ListIndexError&) {
        shortLine = std::current_exception();
    }
    {
        PaintingSuspended suspended(colorsListView);
        tempList_->append(std::move(entries));
    }
    if (shortLine) std::rethrow_exception(shortLine);
    if (cutAtNul) reportCutAtNul(this, path);
}

void TMainGUIForm::writeTempFile(const QString& path) {
    pigmix::writeTempFile(toPath(path), tempList_->entries());
}
