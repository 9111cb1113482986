// List files: the dialogs and messages of open, append, save, overwrite and the close query.
// The files themselves are the session's (TempListFiles).
#include <QFileInfo>
#include <optional>

#include "text/file_io.h"
#include "ui/controls/color_list_view.h"
#include "ui/controls/list_view_support.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/file_names.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_files.h"
#include "ui/session/temp_list_model.h"

using pigmix::guarded;
using pigmix::PaintingSuspended;
using pigmix::TempListFiles;
using pigmix::toPath;
using pigmix::uiText;

namespace {

const char kOpenFilter[] = PIGMIX_TEXT("CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*");
const char kOpenTitle[] = PIGMIX_TEXT("読み込むファイルを選んでくれると……");
const char kSaveFilter[] = PIGMIX_TEXT("csv ファイル (*.csv)|*.csv");
const char kListSuffix[] = "csv";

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
// A file handed over by the desktop (command line, a second start, a drop) that looks like no
// list: asked before its rows become entries.
const char kNoColoursQuestion[] = PIGMIX_TEXT(
    "%1 には、色の書かれた行がありません。\r\n一時領域のリストではないようです"
    "（表計算のファイルかも？）。\r\n\r\nそれでも一時領域に読み込みますか？");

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

// The dialog opens next time where this choice was made, with the file chosen.
void remember(pigmix::FileDialogRequest& dialog, const QString& path) {
    dialog.folder = QFileInfo(path).absolutePath();
    dialog.fileName = path;
}

// A list bound to a file is edited where that file lives: the list dialogs start there, and
// where the dialog was used last otherwise.
void startAtCurrentList(const pigmix::Session& session, pigmix::FileDialogRequest& dialog) {
    if (!session.tempFilePath().isEmpty()) remember(dialog, session.tempFilePath());
}

// The open dialog is shared with the HTML export, which sets its own filter and title.
void prepareOpenDialog(const pigmix::Session& session, pigmix::FileDialogRequest& dialog) {
    dialog.defaultSuffix = QString::fromLatin1(kListSuffix);
    dialog.filter = uiText(kOpenFilter);
    dialog.title = uiText(kOpenTitle);
    startAtCurrentList(session, dialog);
}

// Shows the open dialog until a file other than the program's own fav.csv is chosen.
std::optional<QString> chooseListToRead(pigmix::Session& session, QWidget* parent,
                                        pigmix::FileDialogRequest& dialog, const char* favRefusal) {
    prepareOpenDialog(session, dialog);
    for (;;) {
        const std::optional<QString> chosen = session.prompts().openFile(parent, dialog);
        if (!chosen) return std::nullopt;
        const QString path = pigmix::withDefaultSuffix(*chosen, dialog.defaultSuffix, true);
        remember(dialog, path);
        if (!session.tempFiles().isProgramFavFile(path)) return path;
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
    TempListFiles::Read read;
    {
        PaintingSuspended suspended(colorsListView);
        read = session_.tempFiles().open(path);
    }
    if (read.cutAtNul) reportCutAtNul(session_.prompts(), this, path);
}

void TMainGUIForm::appendFileMainMenuItemClick() {
    const std::optional<QString> path =
        chooseListToRead(session_, this, OpenDialog, kAppendFavRefusal);
    if (!path) return;
    appendListFile(*path);
}

void TMainGUIForm::appendListFile(const QString& path) {
    TempListFiles::Read read;
    {
        PaintingSuspended suspended(colorsListView);
        read = session_.tempFiles().append(path);
    }
    if (read.cutAtNul) reportCutAtNul(session_.prompts(), this, path);
}

bool TMainGUIForm::mayTakeHandedFile(const QString& path) {
    if (session_.tempFiles().holdsColours(path)) return true;
    return session_.prompts().message(this, QStringLiteral("pigmix"),
                                      uiText(kNoColoursQuestion).arg(path),
                                      pigmix::MessageKind::Confirmation,
                                      pigmix::MessageButtons::YesNo) == pigmix::Answer::Yes;
}

void TMainGUIForm::openFiles(const QStringList& files) {
    // Opened while the list is empty, so that the caption names the file; appended after that.
    bool open = session_.tempList().count() == 0;
    for (const QString& file : files) {
        if (session_.tempFiles().isProgramFavFile(file)) {
            warn(session_.prompts(), this, open ? kOpenFavRefusal : kAppendFavRefusal);
            continue;
        }
        bool taken = false;
        guarded([&] {
            if (!mayTakeHandedFile(file)) return;
            open ? openListFile(file) : appendListFile(file);
            taken = true;
        });
        open = open && !taken && session_.tempList().count() == 0;
    }
}

void TMainGUIForm::appendFiles(const QStringList& files) {
    for (const QString& file : files) {
        if (session_.tempFiles().isProgramFavFile(file)) {
            warn(session_.prompts(), this, kAppendFavRefusal);
            continue;
        }
        guarded([&] {
            if (mayTakeHandedFile(file)) appendListFile(file);
        });
    }
}

void TMainGUIForm::openRecentFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        // Gone since: said once, before anything is asked, and dropped from the menu.
        session_.forgetRecentFile(path);
        pigmix::throwCannotOpen(toPath(path));
    }
    if (!mayDiscardTempList()) return;
    if (session_.tempFiles().isProgramFavFile(path)) {
        warn(session_.prompts(), this, kOpenFavRefusal);
        return;
    }
    remember(OpenDialog, path);
    openListFile(path);
}

void TMainGUIForm::SaveMainMenuItemClick() {
    startAtCurrentList(session_, SaveDialog);
    for (;;) {
        SaveDialog.defaultSuffix = QString::fromLatin1(kListSuffix);
        SaveDialog.filter = uiText(kSaveFilter);
        SaveDialog.title.clear();             // the platform's own title
        SaveDialog.confirmOverwrite = false;  // asked below, about the file actually written
        const std::optional<QString> chosen = session_.prompts().saveFile(this, SaveDialog);
        if (!chosen) return;
        const QString path = pigmix::withDefaultSuffix(*chosen, SaveDialog.defaultSuffix, false);
        remember(SaveDialog, path);
        if (TempListFiles::isNamedFavFile(path) || session_.tempFiles().isProgramFavFile(path)) {
            warn(session_.prompts(), this, kSaveFavRefusal);
            continue;
        }
        if (QFileInfo::exists(path) &&
            session_.prompts().message(
                this, QStringLiteral("pigmix"), uiText(kReplaceQuestion).arg(path),
                pigmix::MessageKind::Warning, pigmix::MessageButtons::YesNo) != pigmix::Answer::Yes)
            continue;
        session_.tempFiles().saveAs(path);
        return;
    }
}

void TMainGUIForm::overwriteMainMenuItemClick() {
    if (session_.tempFilePath().isEmpty()) {
        SaveMainMenuItemClick();
        return;
    }
    session_.tempFiles().overwrite();
}

void TMainGUIForm::FormCloseQuery(bool& canClose) {
    if (!session_.isTempListModified()) return;
    switch (session_.settings().autoSaveTempDataRadioGroup) {
        case 0:
            canClose =
                ask(session_.prompts(), this, kCloseQuestion, pigmix::MessageKind::Confirmation,
                    pigmix::MessageButtons::YesNo) == pigmix::Answer::Yes;
            return;
        case 1:
            // A failed write throws on, and the close does not happen.
            canClose = false;
            session_.tempFiles().saveAtClose();
            canClose = true;
            return;
        default:
            return;
    }
}
