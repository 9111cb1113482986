#include "ui/main_gui/help_window.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/main_gui/main_gui.h"
#include "ui/services/design_fonts.h"
#include "ui/services/dialog_placement.h"
#include "ui/services/ui_text.h"

namespace pigmix {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(uiText("pigmix のヘルプ"));
    setFont(proportionalDrawingFont());

    helpBrowser = new QTextBrowser(this);
    helpBrowser->setObjectName(QStringLiteral("helpBrowser"));
    helpBrowser->setOpenLinks(false);
    helpBrowser->setHtml(helpText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(helpBrowser);
    resize(420, 460);
    auto* close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

namespace {

struct KeyRow {
    const char* key;  // as QKeySequence writes it, or a Japanese word for a mouse action
    const char* what;
};

// Every key of the program, in the order of the menus; a new command's key belongs here too.
constexpr KeyRow kKeyRows[] = {
    {"Ctrl+O", PIGMIX_TEXT("一時領域にファイルを開く")},
    {"Ctrl+S", PIGMIX_TEXT("一時領域を上書き保存 (まだファイルがなければ名前を聞きます)")},
    {"Ctrl+Shift+S", PIGMIX_TEXT("一時領域を名前を付けて保存")},
    {"Ctrl+Q", PIGMIX_TEXT("終了")},
    {"F10", PIGMIX_TEXT("メインフォームへフォーカスを移す")},
    {"F11", PIGMIX_TEXT("お気に入りフォームを表示したり消したり")},
    {"F12", PIGMIX_TEXT("色詳細フォームを表示したり消したり")},
    {"Ctrl+Z", PIGMIX_TEXT("元に戻す (メインフォームでは色の組と一時領域とお気に登録など、"
                           "お気に入りフォームではお気に入りの操作)")},
    {"Ctrl+Y", PIGMIX_TEXT("やり直し")},
    {"Ctrl+Shift+Z", PIGMIX_TEXT("やり直し")},
    {"Ctrl+K", PIGMIX_TEXT("コントラストを合格させる (メインフォームで)")},
    {"Ctrl+D", PIGMIX_TEXT("暗い配色にする (メインフォームで)")},
    {"Ctrl+0", PIGMIX_TEXT("見え方を通常に戻す")},
    {"Ctrl+1", PIGMIX_TEXT("1型 (P) の見え方にする")},
    {"Ctrl+2", PIGMIX_TEXT("2型 (D) の見え方にする")},
    {"Ctrl+3", PIGMIX_TEXT("3型 (T) の見え方にする")},
    {"Ctrl+4", PIGMIX_TEXT("全色盲の見え方にする")},
    {"F1", PIGMIX_TEXT("このヘルプを表示")},
    {"Ctrl+Shift+B", PIGMIX_TEXT("背景色を画面から拾う (色詳細フォームを表示している時)")},
    {"Ctrl+Shift+F", PIGMIX_TEXT("文字色を画面から拾う (色詳細フォームを表示している時)")},
    {"Enter", PIGMIX_TEXT("色詳細フォームの色の欄に書いた色にする (ほかへ移っても同じ)")},
    {"Shift+Ins", PIGMIX_TEXT("一時領域の選択アイテムをお気に入りに追加")},
    {"Del", PIGMIX_TEXT("一時領域、またはお気に入りの選択アイテムを削除")},
    {PIGMIX_TEXT("ダブルクリック"),
     PIGMIX_TEXT("一時領域ではお気に入りに追加、お気に入りでは名前の変更")},
    {PIGMIX_TEXT("右クリック"),
     PIGMIX_TEXT("パネルでは文字列やフォントの変更と見え方、リストでは各種の操作")},
};

bool isAsciiKey(const char* key) {
    for (const char* c = key; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80) return false;
    return true;
}

}  // namespace

QString HelpWindow::helpText() {
    QString keys =
        uiText("<h3>キー操作</h3>") + QStringLiteral("<table cellspacing='0' cellpadding='2'>");
    for (const KeyRow& row : kKeyRows) {
        const QString key = isAsciiKey(row.key) ? QString::fromLatin1(row.key) : uiText(row.key);
        keys += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(key.toHtmlEscaped(), uiText(row.what).toHtmlEscaped());
    }
    keys += QStringLiteral("</table>");
    return uiText(
               "<h3>使い方</h3>"
               "<ol>"
               "<li>「両方変更」「背景色変更」「文字色変更」で、色の組を適当に作ります。"
               "色詳細フォーム (F12) では RGB や HSV で手直しでき、範囲の制限もかけられます。"
               "「画面から拾う」で、画面のどこかの色も取り込めます。</li>"
               "<li>気に入った組は「一時登録」で一時領域 (左のリスト) へ。"
               "「適当に生成」なら、指定した個数だけまとめて登録します。</li>"
               "<li>とっておきたい組は「お気に登録」でお気に入りへ。名前は登録した時刻です。"
               "お気に入りフォーム (F11) で、名前の変更、削除、並べ替えができます。</li>"
               "<li>一時領域は「ファイル」メニューで CSV ファイルに保存し、また読み込めます。"
               "CSV ファイルは一時領域へドロップしても、コマンドラインで渡しても読み込めます。"
               "お気に入りは fav.csv (プログラムのフォルダ、インストールした時は "
               "~/.local/share/pigmix) に保存されます。</li>"
               "<li>「その他」メニューで、どちらのリストからも CSS と見本の HTML を作り、"
               "設定したブラウザで開けます。</li>"
               "</ol>") +
           uiText(
               "<h3>コントラストと見え方</h3>"
               "<p>メインフォームの下に、今の組のコントラスト比と、通常の文字・大きな文字での "
               "AA / AAA の判定が出ます。「生成は比」に印を付けると、色を作る時にその比以上の"
               "組だけを作ります。「合格させる」は、固定していない方の色を、比を満たす一番近い"
               "色に変えます。</p>"
               "<p>「編集」メニューの「見え方」で、色覚の型ごとの見え方をパネルで確かめられます。"
               "リストやファイルの色は変わりません。</p>"
               "<p>「元に戻す」「やり直し」で、前の色の組や一時領域の操作に戻れます。</p>") +
           uiText(
               "<h3>スタイルシートを調べる</h3>"
               "<p>「ファイル」メニューの「スタイルシートを調べる」で、サイトの CSS を開くと、"
               "文字色と背景色を決めている規則ごとにコントラスト比と判定が一覧になります。"
               "規則を選ぶとその組がパネルに出ます。満たさない規則は「合格させる」で一番近い"
               "合格の文字色にでき、「保存」で直した写しを書き出します。</p>"
               "<p>コマンドラインでは <code>pigmix --check-css=style.css [--min-ratio=4.5] "
               "[--report=report.csv] [--fix=fixed.css]</code> で、ウィンドウを開かずに同じ"
               "一覧を CSV で書き出し、直した写しを作ります。</p>") +
           keys +
           uiText(
               "<h3>終了する時</h3>"
               "<p>一時領域に保存していないデータがあると、設定の「終了時、未保存の一時領域データ」"
               "に従って、確認するか、時刻の名前で作業フォルダに保存するか、保存せずに終了します。"
               "お気に入りは終了時に fav.csv へ保存されます (設定で切り替えられます)。"
               "設定は終了時にいつも保存されます。</p>"
               "<p>保存しないまま pigmix が落ちた時は、次の起動で元に戻すかどうかを聞きます。</p>");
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
