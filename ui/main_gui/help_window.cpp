/*
 * Shows the built-in help page in a window of its own and opens it from the main window's help
 * command. The page is a rich-text string built by helpText and loaded once, when the window is
 * constructed. The command looks the window up by object name, creates it if there is none, and
 * otherwise brings the existing one back.
 */
#include "ui/main_gui/help_window.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/main_gui/main_gui.h"
#include "ui/services/design_fonts.h"
#include "ui/services/dialog_placement.h"
#include "ui/services/ui_text.h"

namespace pigmix {

// Qt::Window makes this a separate top-level window even though it has a parent; the parent still
// owns it and deletes it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(uiText("pigmix のヘルプ"));
    setFont(proportionalDesignFont());

    helpBrowser = new QTextBrowser(this);
    helpBrowser->setObjectName(QStringLiteral("helpBrowser"));
    // A click on a link must not make the browser leave the page, as there is no control here to
    // come back with.
    helpBrowser->setOpenLinks(false);
    helpBrowser->setHtml(helpText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(helpBrowser);
    resize(420, 460);
    // The platform's cancel key, usually Esc, closes the window. Without a delete-on-close
    // attribute, close merely hides it, so helpMainMenuItemClick finds it again.
    auto* close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

QString HelpWindow::helpText() {
    return uiText(
        "<h3>使い方</h3>"
        "<ol>"
        "<li>「両方変更」「背景色変更」「文字色変更」で、色の組を適当に作ります。"
        "色詳細フォーム (F12) では RGB や HSV で手直しでき、範囲の制限もかけられます。</li>"
        "<li>気に入った組は「一時登録」で一時領域 (左のリスト) へ。"
        "「適当に生成」なら、指定した個数だけまとめて登録します。</li>"
        "<li>とっておきたい組は「お気に登録」でお気に入りへ。名前は登録した時刻です。"
        "お気に入りフォーム (F11) で、名前の変更、削除、並べ替えができます。</li>"
        "<li>一時領域は「ファイル」メニューで CSV ファイルに保存し、また読み込めます。"
        "お気に入りはプログラムのフォルダの fav.csv に保存されます。</li>"
        "<li>「その他」メニューで、どちらのリストからも CSS と見本の HTML を作り、"
        "設定したブラウザで開けます。</li>"
        "</ol>"
        "<h3>キー操作</h3>"
        "<table cellspacing='0' cellpadding='2'>"
        "<tr><td><b>F10</b></td><td>メインフォームへフォーカスを移す</td></tr>"
        "<tr><td><b>F11</b></td><td>お気に入りフォームを表示したり消したり</td></tr>"
        "<tr><td><b>F12</b></td><td>色詳細フォームを表示したり消したり</td></tr>"
        "<tr><td><b>Shift+Ins</b></td><td>一時領域の選択アイテムをお気に入りに追加</td></tr>"
        "<tr><td><b>Del</b></td><td>一時領域、またはお気に入りの選択アイテムを削除</td></tr>"
        "<tr><td><b>ダブルクリック</b></td>"
        "<td>一時領域ではお気に入りに追加、お気に入りでは名前の変更</td></tr>"
        "<tr><td><b>右クリック</b></td>"
        "<td>パネルでは文字列やフォントの変更、リストでは各種の操作</td></tr>"
        "</table>"
        "<h3>終了する時</h3>"
        "<p>一時領域に保存していないデータがあると、設定の「終了時、未保存の一時領域データ」に"
        "従って、確認するか、時刻の名前で作業フォルダに保存するか、保存せずに終了します。"
        "お気に入りは終了時に fav.csv へ保存されます (設定で切り替えられます)。"
        "設定は終了時にいつも保存されます。</p>");
}

}  // namespace pigmix

void TMainGUIForm::helpMainMenuItemClick() {
    // The name must match the one set in the HelpWindow constructor; if they differed, each call
    // would build another window.
    auto* help = findChild<pigmix::HelpWindow*>(QStringLiteral("helpWindow"));
    if (!help) help = new pigmix::HelpWindow(this);
    // Over the main window each time, like the dialogs, wherever it was left.
    if (!help->isVisible()) pigmix::centerOver(help, this);
    // show does nothing for a window already on screen, so raise and activateWindow are what bring
    // an open help window out from behind others.
    help->show();
    help->raise();
    help->activateWindow();
}
