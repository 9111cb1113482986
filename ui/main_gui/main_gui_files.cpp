// List files: open, append, save, overwrite, and the close query with its automatic save.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "lists/temp_file.h"
#include "text/file_io.h"
#include "ui/controls/color_list_view.h"
#include "ui/controls/list_view_support.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/journal_link.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

using pigmix::guarded;
using pigmix::PaintingSuspended;
using pigmix::toPath;
using pigmix::uiText;

namespace {

const char kOpenFilter[] = PIGMIX_TEXT("CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*");
const char kOpenTitle[] = PIGMIX_TEXT("読み込むファイルを選んでくれると……");
const char kSaveFilter[] = PIGMIX_TEXT("csv ファイル (*.csv)|*.csv");
const char kListSuffix[] = "csv";
const char kFavFileName[] = "fav.csv";

const char kOpenUnsavedQuestion[] = PIGMIX_TEXT(
    "リストの内容は、変更されています。\r\nファイルを読み込むと、リストの内容は破棄されます。"
    "\r\n\r\n「はい」は保存してから読み込み\r\n「いいえ」は保存せずに読み込み\r\n"
    "「キャンセル」は操作の取り消し\r\n\r\nリストの内容を保存しますか？");
const char kOpenFavRefusal[] =
    PIGMIX_TEXT("色んな事情が絡んでまして、\r\nfav.csv を開くのは、ご勘弁願いたい。");
const char kAppendFavRefusal[] =
    PIGMIX_TEXT("色んな事情が絡んでまして、\r\nfav.csv を追加することは、ご勘弁願いたい。");
const char kSaveFavRefusal[] =
    PIGMIX_TEXT("色んな事情が絡んでまして、\r\nfav.csv で保存することは、ご勘弁願いたい。");
// Asked by the command, after the extension is added and fav.csv refused, so that it names the
// file that will actually be replaced.
const char kReplaceQuestion[] = PIGMIX_TEXT("%1 は既に存在します。\r\n上書きしますか？");
const char kCloseQuestion[] = PIGMIX_TEXT("保存されてないデータがあるけど、やめちゃっていいの？");

pigmix::Answer ask(pigmix::Prompts& prompts, QWidget* parent, const char* text,
                   pigmix::MessageKind kind, pigmix::MessageButtons buttons) {
    return prompts.message(parent, QStringLiteral("pigmix"), uiText(text), kind, buttons);
}

void warn(pigmix::Prompts& prompts, QWidget* parent, const char* text) {
    ask(prompts, parent, text, pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
}

// What follows a NUL byte in a list file was not read; the user should know.
void reportCutAtNul(pigmix::Prompts& prompts, QWidget* parent, const QString& path) {
    prompts.message(
        parent, QStringLiteral("pigmix"),
        pigmix::uiMessage(QString::fromStdString(pigmix::cutAtNulMessage(toPath(path)))),
        pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
}

// The program's own favourites file, however the chosen path reaches it: through a linked
// folder or as a hard link it is the same device and inode. Before fav.csv exists, the folders
// are compared with their links resolved.
bool isProgramFavFile(const pigmix::Session& session, const QString& path) {
    const QString own = session.folder().favFilePath();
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
    dialog.filter = uiText(kOpenFilter);
    dialog.title = uiText(kOpenTitle);
}

// Shows the open dialog until a file other than the program's own fav.csv is chosen.
std::optional<QString> chooseListToRead(pigmix::Session& session, QWidget* parent,
                                        pigmix::FileDialogRequest& dialog, const char* favRefusal) {
    for (;;) {
        prepareOpenDialog(dialog);
        const std::optional<QString> chosen = session.prompts().openFile(parent, dialog);
        if (!chosen) return std::nullopt;
        const QString path = pigmix::withDefaultSuffix(*chosen, dialog.defaultSuffix, true);
        remember(dialog, path);
        if (!isProgramFavFile(session, path)) return path;
        warn(session.prompts(), parent, favRefusal);
    }
}

}  // namespace

bool TMainGUIForm::mayDiscardTempList() {
    if (!session_.isTempListModified()) return true;
    const pigmix::Answer answer =
        ask(session_.prompts(), this, kOpenUnsavedQuestion, pigmix::MessageKind::Information,
            pigmix::MessageButtons::YesNoCancel);
    if (answer != pigmix::Answer::Yes && answer != pigmix::Answer::No) return false;
    // Saving first was asked for: a save that did not happen keeps the entries.
    if (answer == pigmix::Answer::Yes) {
        SaveMainMenuItemClick();
        if (session_.isTempListModified()) return false;
    }
    return true;
}

void TMainGUIForm::OpenMainMenuItemClick() {
    if (!mayDiscardTempList()) return;
    const std::optional<QString> path =
        chooseListToRead(session_, this, OpenDialog, kOpenFavRefusal);
    if (!path) return;
    openListFile(*path);
}

void TMainGUIForm::openListFile(const QString& path) {
    // A file that cannot be read is reported before the list is touched. The old entries go
    // before the new ones are read, so a large list is never held twice.
    ensureReadable(path);
    std::exception_ptr failure;
    bool cutAtNul = false;
    // The journal's check sum of the file is made beside the read, not after it.
    if (session_.journal()) session_.journal()->describeAhead(path);
    {
        PaintingSuspended suspended(colorsListView);
        pigmix::JournalLink::Quiet quiet(session_.journal());  // told below, as the file read
        session_.tempList().clear();
        // The old entries are gone, and the edits of them with them.
        session_.tempListOpened();
        pigmix::PairList entries;
        try {
            cutAtNul = pigmix::readTempFile(toPath(path), entries);
        } catch (...) {
            failure = std::current_exception();
        }
        session_.tempList().append(std::move(entries));
    }
    pigmix::JournalLink* journal = session_.journal();
    if (failure) {
        if (journal) journal->tempListIsPartOf(path, session_.tempList().count());
        // The list holds at most the lines before the faulty one: bound to no file, so that
        // neither the old file nor this one is overwritten with it by accident.
        session_.setTempFilePath(QString());
        markTempListModified();
        std::rethrow_exception(failure);
    }
    if (journal) journal->tempListIsFile(path);
    session_.setTempFilePath(path);
    markTempListSaved();
    session_.noteRecentFile(path);
    if (cutAtNul) reportCutAtNul(session_.prompts(), this, path);
}

void TMainGUIForm::appendFileMainMenuItemClick() {
    const std::optional<QString> path =
        chooseListToRead(session_, this, OpenDialog, kAppendFavRefusal);
    if (!path) return;
    appendListFile(*path);
}

void TMainGUIForm::appendListFile(const QString& path) {
    ensureReadable(path);
    const int before = session_.tempList().count();
    try {
        readTempFile(path);
    } catch (const pigmix::ListIndexError&) {
        // The entries read before the faulty line are unsaved additions all the same.
        if (session_.tempList().count() != before) markTempListModified();
        throw;
    }
    markTempListModified();
    session_.noteRecentFile(path);
}

void TMainGUIForm::openFiles(const QStringList& files) {
    // Opened while the list is empty, so that the caption names the file; appended after that.
    bool open = session_.tempList().count() == 0;
    for (const QString& file : files) {
        if (isProgramFavFile(session_, file)) {
            warn(session_.prompts(), this, open ? kOpenFavRefusal : kAppendFavRefusal);
            continue;
        }
        const bool done =
            guarded([&] { open ? openListFile(file) : appendListFile(file); });
        open = open && !done && session_.tempList().count() == 0;
    }
}

void TMainGUIForm::appendFiles(const QStringList& files) {
    for (const QString& file : files) {
        if (isProgramFavFile(session_, file)) {
            warn(session_.prompts(), this, kAppendFavRefusal);
            continue;
        }
        guarded([&] { appendListFile(file); });
    }
}

void TMainGUIForm::openRecentFile(const QString& path) {
    if (!mayDiscardTempList()) return;
    if (!QFileInfo(path).isFile()) {
        // Gone since: said once, and dropped from the menu.
        session_.forgetRecentFile(path);
        pigmix::throwCannotOpen(toPath(path));
    }
    if (isProgramFavFile(session_, path)) {
        warn(session_.prompts(), this, kOpenFavRefusal);
        return;
    }
    remember(OpenDialog, path);
    openListFile(path);
}

void TMainGUIForm::SaveMainMenuItemClick() {
    for (;;) {
        SaveDialog.defaultSuffix = QString::fromLatin1(kListSuffix);
        SaveDialog.filter = uiText(kSaveFilter);
        SaveDialog.title.clear();             // the platform's own title
        SaveDialog.confirmOverwrite = false;  // asked below, about the file actually written
        const std::optional<QString> chosen = session_.prompts().saveFile(this, SaveDialog);
        if (!chosen) return;
        const QString path = pigmix::withDefaultSuffix(*chosen, SaveDialog.defaultSuffix, false);
        remember(SaveDialog, path);
        if (isNamedFavFile(path) || isProgramFavFile(session_, path)) {
            warn(session_.prompts(), this, kSaveFavRefusal);
            continue;
        }
        if (QFileInfo::exists(path) &&
            session_.prompts().message(
                this, QStringLiteral("pigmix"), uiText(kReplaceQuestion).arg(path),
                pigmix::MessageKind::Warning, pigmix::MessageButtons::YesNo) != pigmix::Answer::Yes)
            continue;
        writeTempFile(path);
        if (pigmix::JournalLink* journal = session_.journal()) journal->tempListIsFile(path);
        session_.setTempFilePath(path);
        markTempListSaved();
        session_.noteRecentFile(path);
        return;
    }
}

void TMainGUIForm::overwriteMainMenuItemClick() {
    if (session_.tempFilePath().isEmpty()) {
        SaveMainMenuItemClick();
        return;
    }
    writeTempFile(session_.tempFilePath());
    if (pigmix::JournalLink* journal = session_.journal())
        journal->tempListIsFile(session_.tempFilePath());
    markTempListSaved();
}

void TMainGUIForm::FormCloseQuery(bool& canClose) {
    if (!session_.isTempListModified()) return;
    switch (session_.settings().autoSaveTempDataRadioGroup) {
        case 0:
            canClose =
                ask(session_.prompts(), this, kCloseQuestion, pigmix::MessageKind::Confirmation,
                    pigmix::MessageButtons::YesNo) == pigmix::Answer::Yes;
            return;
        case 1: {
            // Written once per list state: a close refused later on (fav.csv cannot be written)
            // and tried again must not leave a second copy.
            if (autoSavedAtClose_) return;
            // A bare time-stamp name: the file lands in the current working folder. A failed
            // write throws on, and the close does not happen.
            canClose = false;
            writeTempFile(QString::fromStdString(session_.timeStampNow()));
            autoSavedAtClose_ = true;
            canClose = true;
            return;
        }
        default:
            return;
    }
}

void TMainGUIForm::readTempFile(const QString& path) {
    pigmix::PairList entries;
    // A short line ends the reading; the entries before it are kept all the same.
    std::exception_ptr shortLine;
    bool cutAtNul = false;
    try {
        cutAtNul = pigmix::readTempFile(toPath(path), entries);
    } catch (const pigmix::ListIndexError&) {
        shortLine = std::current_exception();
    }
    const int count = static_cast<int>(entries.size());
    {
        PaintingSuspended suspended(colorsListView);
        pigmix::JournalLink::Quiet quiet(session_.journal());
        session_.tempList().append(std::move(entries));
    }
    if (pigmix::JournalLink* journal = session_.journal()) journal->tempFileAppended(path, count);
    session_.tempListAppended();
    if (shortLine) std::rethrow_exception(shortLine);
    if (cutAtNul) reportCutAtNul(session_.prompts(), this, path);
}

void TMainGUIForm::writeTempFile(const QString& path) {
    pigmix::writeTempFile(toPath(path), session_.tempList().entries());
}
