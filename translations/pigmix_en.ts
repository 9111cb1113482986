<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>pigmix</name>
    <message>
        <source>色詳細</source>
        <translation>Color Details</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>茶色</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>オリーブ</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>紺</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>青緑</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>暗い灰色</source>
        <translation>Dark Gray</translation>
    </message>
    <message>
        <source>銀色</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>ライム</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>赤紫</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>水色</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>空色</source>
        <translation>Sky Blue</translation>
    </message>
    <message>
        <source>クリーム</source>
        <translation>Cream</translation>
    </message>
    <message>
        <source>明るい灰色</source>
        <translation>Light Gray</translation>
    </message>
    <message>
        <source>カスタム...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>背景色</source>
        <comment>short</comment>
        <translation>BG</translation>
    </message>
    <message>
        <source>背景色を個別設定します|</source>
        <translation>Sets the background color directly|</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Text Color</translation>
    </message>
    <message>
        <source>文字色</source>
        <comment>short</comment>
        <translation>Text</translation>
    </message>
    <message>
        <source>文字色を個別設定します|</source>
        <translation>Sets the text color directly|</translation>
    </message>
    <message>
        <source>入れ替え</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>背景色を、文字色と同じ色にする|</source>
        <translation>Give the background the text color|</translation>
    </message>
    <message>
        <source>文字色と背景色を入れ替える|</source>
        <translation>Swap the text and background colors|</translation>
    </message>
    <message>
        <source>文字色を、背景色と同じ色にする|</source>
        <translation>Give the text the background color|</translation>
    </message>
    <message>
        <source>リストから色を選んだり選ばなかったり|</source>
        <translation>Pick a color from the list, or don&apos;t|</translation>
    </message>
    <message>
        <source>リストから色を選んたり選ばなかったり|</source>
        <translation>Pick a color from the list, or don&apos;t|</translation>
    </message>
    <message>
        <source>適当に生成される背景色に、&#13;何らかの手を加えたい場合はチェック。&#13;でも、役に立たない。|</source>
        <translation>Check this to adjust the randomly&#13;generated background color.&#13;Not that it helps much.|</translation>
    </message>
    <message>
        <source>適当に生成される文字色に、&#13;何らかの手を加えたい場合はチェック。&#13;でも、役に立たない。|</source>
        <translation>Check this to adjust the randomly&#13;generated text color.&#13;Not that it helps much.|</translation>
    </message>
    <message>
        <source>こっちから選ぶ</source>
        <translation>Or pick one:</translation>
    </message>
    <message>
        <source>適当に生成する時、範囲を制限できます。&#13;何の役にも立ちません。|</source>
        <translation>Limits the range of randomly generated values.&#13;Not that it is of any use.|</translation>
    </message>
    <message>
        <source>～</source>
        <translation>–</translation>
    </message>
    <message>
        <source>下限値</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>上限値</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>値を制限する</source>
        <translation>Limit values</translation>
    </message>
    <message>
        <source>適当な文字列です。</source>
        <translation>Just some text.</translation>
    </message>
    <message>
        <source>ブラウザの表示名とパス名とで、不整合があるようです。</source>
        <translation>A browser&apos;s display name and path do not seem to match.</translation>
    </message>
    <message>
        <source>改行を含むパスは設定できません</source>
        <translation>A path cannot contain a line break</translation>
    </message>
    <message>
        <source>pigmix の設定</source>
        <translation>pigmix Settings</translation>
    </message>
    <message>
        <source>よい</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>よければクリック</source>
        <translation>Click if all is well</translation>
    </message>
    <message>
        <source>だめ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>だめならクリック</source>
        <translation>Click to discard the changes</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>General</translation>
    </message>
    <message>
        <source>起動時にお気に入りフォームを表示</source>
        <translation>Show favorites at start-up</translation>
    </message>
    <message>
        <source>読んで字の如く|</source>
        <translation>Just what it says|</translation>
    </message>
    <message>
        <source>起動時に色成分フォームを表示</source>
        <translation>Show color details at start-up</translation>
    </message>
    <message>
        <source>お気に入りは終了時に勝手に保存</source>
        <translation>Save favorites on exit</translation>
    </message>
    <message>
        <source>お気に入りのデータは、終了時に勝手に保存する。|</source>
        <translation>Saves the favorites on exit without asking.|</translation>
    </message>
    <message>
        <source>お気に入り追加時、フォームを強制表示</source>
        <translation>Show favorites when adding one</translation>
    </message>
    <message>
        <source>お気に入りにアイテムが追加される時に、&#13;お気に入りフォームが表示されていなければ、勝手に表示します。|</source>
        <translation>When an entry is added to the favorites&#13;while their window is hidden,&#13;the window is shown.|</translation>
    </message>
    <message>
        <source>ツールバーの表示</source>
        <translation>Show toolbar</translation>
    </message>
    <message>
        <source>お気に入りフォームにツールバーを表示する</source>
        <translation>Show a toolbar in the favorites window</translation>
    </message>
    <message>
        <source>フラットで</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>ツールバーをフラット表示</source>
        <translation>Show the toolbar flat</translation>
    </message>
    <message>
        <source>終了時、未保存の一時領域データ</source>
        <translation>Unsaved temporary list on exit</translation>
    </message>
    <message>
        <source>終了時に、未保存のデータがある場合の処理&#13;「保存の確認をする」……確認のダイアログが出る&#13;「適当に～」……時刻をファイル名にして保存します&#13;「保存しないで終了」……保存しないで終了|</source>
        <translation>What to do on exit when there is unsaved data&#13;&quot;Ask whether to save&quot;: a dialog asks&#13;&quot;Save under any name&quot;: saves with the time as the file name&#13;&quot;Quit without saving&quot;: quits without saving|</translation>
    </message>
    <message>
        <source>保存の確認をする</source>
        <translation>Ask whether to save</translation>
    </message>
    <message>
        <source>適当に名前を付けて終了</source>
        <translation>Save under any name</translation>
    </message>
    <message>
        <source>保存しないで終了</source>
        <translation>Quit without saving</translation>
    </message>
    <message>
        <source>ベースとなるセレクタ名</source>
        <translation>Base selector name</translation>
    </message>
    <message>
        <source>一時領域、お気に入りのデータを CSS に出力する時、&#13;この名前を元にセレクタ名をつけます。&#13;&#13;数字から始まるものや、記号、いわゆる全角文字は使わないように。|</source>
        <translation>When the temporary list or the favorites are written&#13;to CSS, the selector names are made from this name.&#13;&#13;Do not start it with a digit, and avoid symbols&#13;and full-width characters.|</translation>
    </message>
    <message>
        <source>生成する CSS の名前</source>
        <translation>CSS file name</translation>
    </message>
    <message>
        <source>一時領域のデータを CSS へ吐き出す時の既定ファイル名。&#13;普通のダイアログが出るので、名前は変えられます。&#13;&#13;ちなみに、お気に入りは fav.css で固定です。|</source>
        <translation>The default file name of the temporary list&apos;s CSS.&#13;The usual dialog comes up, so the name can be changed.&#13;&#13;The favorites always go to fav.css.|</translation>
    </message>
    <message>
        <source>生成する HTML の名前</source>
        <translation>HTML file name</translation>
    </message>
    <message>
        <source>一時領域のデータを HTML ファイルへ吐き出す時の既定ファイル名。&#13;普通のダイアログが出るので、名前は変えられます。&#13;&#13;ちなみに、お気に入りは fav.html で固定です。|</source>
        <translation>The default file name of the temporary list&apos;s HTML page.&#13;The usual dialog comes up, so the name can be changed.&#13;&#13;The favorites always go to fav.html.|</translation>
    </message>
    <message>
        <source>パネルの文字列</source>
        <translation>Panel text</translation>
    </message>
    <message>
        <source>サンプルとして表示されるパネルの文字列です。&#13;&#13;パネルの右クリックから変えられます。|</source>
        <translation>The text shown on the sample panel.&#13;&#13;It can also be changed by right-clicking the panel.|</translation>
    </message>
    <message>
        <source>ブラウザ</source>
        <translation>Browsers</translation>
    </message>
    <message>
        <source>表示名</source>
        <translation>Display name</translation>
    </message>
    <message>
        <source>ブラウザのパス</source>
        <translation>Browser path</translation>
    </message>
    <message>
        <source>右に入れたブラウザを実行するメニューに、&#13;表示される文字列。&#13;&#13;IE とか Mozilla とか入れておけばいいはず。|</source>
        <translation>The text shown in the menu that runs&#13;the browser entered on the right.&#13;&#13;Something like Firefox or Chromium will do.|</translation>
    </message>
    <message>
        <source>実行するブラウザのフルパス。&#13;&#13;右のフォルダっぽいところをクリックすれば、&#13;実行ファイルが選べたり選べなかったり。|</source>
        <translation>The full path of the browser to run.&#13;&#13;Click the folder button on the right&#13;to pick the program.|</translation>
    </message>
    <message>
        <source>クリックで、実行ファイルが選べたり選べなかったり。|</source>
        <translation>Click to pick the program.|</translation>
    </message>
    <message>
        <source>クリックで、実行ファイルが選べたり選べなかったり。&#13;|</source>
        <translation>Click to pick the program.&#13;|</translation>
    </message>
    <message>
        <source>１２３４５</source>
        <translation>12345</translation>
    </message>
    <message>
        <source>その</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>プログラム (*)</source>
        <translation>Programs (*)</translation>
    </message>
    <message>
        <source>「%1」は Shift_JIS で保存できない文字です</source>
        <translation>&quot;%1&quot; is a character that cannot be saved in Shift_JIS</translation>
    </message>
    <message>
        <source>pigmix のヘルプ</source>
        <translation>pigmix Help</translation>
    </message>
    <message>
        <source>サンプルのつもりのパネル&#13;&#13;右クリックでフォントや文字列が変えられたりします。|</source>
        <translation>A sample panel&#13;&#13;Right-click it to change the font or the text.|</translation>
    </message>
    <message>
        <source>両方変更</source>
        <translation>New Pair</translation>
    </message>
    <message>
        <source>クリックすると文字色や背景色が適当に変わります。|</source>
        <translation>Click to give the text and the background new random colors.|</translation>
    </message>
    <message>
        <source>背景色変更</source>
        <translation>New BG</translation>
    </message>
    <message>
        <source>クリックすると背景色が適当に変わります。|</source>
        <translation>Click to give the background a new random color.|</translation>
    </message>
    <message>
        <source>文字色変更</source>
        <translation>New Text</translation>
    </message>
    <message>
        <source>クリックすると文字色が適当に変わります。|</source>
        <translation>Click to give the text a new random color.|</translation>
    </message>
    <message>
        <source>適当に生成する個数を指定。&#13;5 ～ 500 まで。|</source>
        <translation>How many pairs to generate,&#13;from 5 to 500.|</translation>
    </message>
    <message>
        <source>個</source>
        <translation>pairs</translation>
    </message>
    <message>
        <source>適当に生成</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>上で指定された個数だけ、適当にねつ造します。&#13;&#13;右の「固定する？」で、背景色や文字色のいずれかが固定できます。|</source>
        <translation>Makes up as many random pairs as set above.&#13;&#13;With &quot;Lock&quot; on the right, the background&#13;or the text color can be kept as it is.|</translation>
    </message>
    <message>
        <source>一時登録</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>クリックすると、「一時領域」に登録されます。|</source>
        <translation>Click to add the pair to the temporary list.|</translation>
    </message>
    <message>
        <source>一時を修正</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>一時領域のデータを修正します。</source>
        <translation>Updates the selected entry of the temporary list.</translation>
    </message>
    <message>
        <source>固定する？</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>適当に生成する時、背景色か文字色を固定できます。|</source>
        <translation>Keeps the background or the text color&#13;as it is when generating.|</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>None</translation>
    </message>
    <message>
        <source>お気に登録</source>
        <translation>Add Fav</translation>
    </message>
    <message>
        <source>お気にを修正</source>
        <translation>Update Fav</translation>
    </message>
    <message>
        <source>HTML片出力</source>
        <translation>Snippet</translation>
    </message>
    <message>
        <source>パネルのデータを元にHTML片を出力します</source>
        <translation>Writes an HTML snippet of the panel&apos;s colors</translation>
    </message>
    <message>
        <source>お気に &gt;&gt;</source>
        <translation>Favs &gt;&gt;</translation>
    </message>
    <message>
        <source>お気に入りフォームを表示したり消したり出来ます|</source>
        <translation>Shows or hides the favorites window|</translation>
    </message>
    <message>
        <source>色詳細 ↓</source>
        <translation>Details ↓</translation>
    </message>
    <message>
        <source>色の詳細フォームを表示したり、消したりします。|</source>
        <translation>Shows or hides the color details window.|</translation>
    </message>
    <message>
        <source>HTML片が出力されます……。&#13;あまり役に立ちませぬ。|</source>
        <translation>The HTML snippet appears here.&#13;Not that it is of much use.|</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>追加で開く(&amp;A)</source>
        <translation>A&amp;ppend...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;U)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>お気に入りを保存(&amp;F)</source>
        <translation>Save &amp;Favorites</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>一時領域の選択アイテムを削除(&amp;E)</source>
        <translation>&amp;Delete Selected Temporary Entries</translation>
    </message>
    <message>
        <source>一時領域リストをクリア(&amp;D)</source>
        <translation>C&amp;lear Temporary List</translation>
    </message>
    <message>
        <source>エディットの内容をコピー(&amp;C)</source>
        <translation>&amp;Copy Snippet</translation>
    </message>
    <message>
        <source>フォーカスをメインフォームへ(&amp;T)</source>
        <translation>Focus &amp;Main Window</translation>
    </message>
    <message>
        <source>お気に入りフォームを表示(&amp;F)</source>
        <translation>&amp;Favorites Window</translation>
    </message>
    <message>
        <source>色詳細フォームの表示(&amp;O)</source>
        <translation>Color De&amp;tails Window</translation>
    </message>
    <message>
        <source>その他(&amp;O)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>一時領域(&amp;T)</source>
        <translation>&amp;Temporary List</translation>
    </message>
    <message>
        <source>CSS, HTML を同時生成(&amp;B)</source>
        <translation>Generate &amp;Both CSS and HTML</translation>
    </message>
    <message>
        <source>CSS を生成(&amp;C)</source>
        <translation>Generate &amp;CSS</translation>
    </message>
    <message>
        <source>HTML を生成(&amp;H)</source>
        <translation>Generate &amp;HTML</translation>
    </message>
    <message>
        <source>ブラウザで開く(&amp;O)</source>
        <translation>&amp;Open in Browser</translation>
    </message>
    <message>
        <source>お気に入り(&amp;F)</source>
        <translation>&amp;Favorites</translation>
    </message>
    <message>
        <source>登録%1(&amp;%1)</source>
        <translation>Browser &amp;%1</translation>
    </message>
    <message>
        <source>常に全面表示(&amp;P)</source>
        <translation>Stay on To&amp;p</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;About pigmix</translation>
    </message>
    <message>
        <source>お気に入りに追加(&amp;F)</source>
        <translation>Add to &amp;Favorites</translation>
    </message>
    <message>
        <source>選択アイテムを削除(&amp;E)</source>
        <translation>&amp;Delete Selected</translation>
    </message>
    <message>
        <source>リストをクリア(&amp;D)</source>
        <translation>C&amp;lear List</translation>
    </message>
    <message>
        <source>文字列を変える(&amp;C)</source>
        <translation>Change &amp;Text...</translation>
    </message>
    <message>
        <source>フォントを変える(&amp;F)</source>
        <translation>Change &amp;Font...</translation>
    </message>
    <message>
        <source>CSS ファイルを作りました。</source>
        <translation>The CSS file has been created.</translation>
    </message>
    <message>
        <source>CSS ファイルと HTML ファイルを作りました。</source>
        <translation>The CSS and HTML files have been created.</translation>
    </message>
    <message>
        <source>HTML ファイルを作りました。</source>
        <translation>The HTML file has been created.</translation>
    </message>
    <message>
        <source>CSS ファイル( *.css )|*.css|全部( *.* )|*.*</source>
        <translation>CSS files (*.css)|*.css|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>ベースとなる CSS ファイルを選んでくれると……</source>
        <translation>Choose the Base CSS File</translation>
    </message>
    <message>
        <source>CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*</source>
        <translation>CSV files (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>読み込むファイルを選んでくれると……</source>
        <translation>Choose a File to Open</translation>
    </message>
    <message>
        <source>csv ファイル (*.csv)|*.csv</source>
        <translation>CSV files (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>リストの内容は、変更されています。&#13;
ファイルを読み込むと、リストの内容は破棄されます。&#13;
&#13;
「はい」は保存してから読み込み&#13;
「いいえ」は保存せずに読み込み&#13;
「キャンセル」は操作の取り消し&#13;
&#13;
リストの内容を保存しますか？</source>
        <translation>The list has been changed.&#13;
Opening a file discards what the list holds.&#13;
&#13;
&quot;Yes&quot; saves the list, then opens the file&#13;
&quot;No&quot; opens the file without saving&#13;
&quot;Cancel&quot; does nothing&#13;
&#13;
Save the list?</translation>
    </message>
    <message>
        <source>色んな事情が絡んでまして、&#13;
fav.csv を開くのは、ご勘弁願いたい。</source>
        <translation>For various reasons,&#13;
fav.csv cannot be opened as a list.</translation>
    </message>
    <message>
        <source>色んな事情が絡んでまして、&#13;
fav.csv を追加することは、ご勘弁願いたい。</source>
        <translation>For various reasons,&#13;
fav.csv cannot be appended to the list.</translation>
    </message>
    <message>
        <source>色んな事情が絡んでまして、&#13;
fav.csv で保存することは、ご勘弁願いたい。</source>
        <translation>For various reasons,&#13;
the list cannot be saved as fav.csv.</translation>
    </message>
    <message>
        <source>保存されてないデータがあるけど、やめちゃっていいの？</source>
        <translation>There is unsaved data. Quit anyway?</translation>
    </message>
    <message>
        <source>なんか入れてよ……</source>
        <translation>Type something...</translation>
    </message>
    <message>
        <source>表示される文字列</source>
        <translation>Panel Text</translation>
    </message>
    <message>
        <source>なんか入れやがってください</source>
        <translation>Type something in:</translation>
    </message>
    <message>
        <source>アイテムを全部消しますが、よろしいですか？</source>
        <translation>All entries will be removed. Are you sure?</translation>
    </message>
    <message>
        <source>お気に入り - [変更あり]</source>
        <translation>Favorites - [modified]</translation>
    </message>
    <message>
        <source>お気に入り</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>「お気に入り」のファイルを読み込み直します。&#13;
読み直すと、変更があったところはは破棄されます。&#13;
&#13;
それでもいいですか？</source>
        <translation>The favorites file will be read again.&#13;
Changes made since it was saved will be lost.&#13;
&#13;
Continue?</translation>
    </message>
    <message>
        <source>選択されたアイテムを抹消するけど、よい？</source>
        <translation>Delete the selected entries?</translation>
    </message>
    <message>
        <source>名前を変える</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>名前に改行やタブなどの制御文字は使えません</source>
        <translation>A name cannot contain line breaks, tabs or other control characters</translation>
    </message>
    <message>
        <source>変更を保存する|</source>
        <translation>Save the changes|</translation>
    </message>
    <message>
        <source>前に保存した状態まで戻す|</source>
        <translation>Go back to the last saved state|</translation>
    </message>
    <message>
        <source>選択アイテムの名前を変更|</source>
        <translation>Rename the selected entry|</translation>
    </message>
    <message>
        <source>選択アイテムを削除|</source>
        <translation>Delete the selected entries|</translation>
    </message>
    <message>
        <source>選択アイテムを一つ上に移動</source>
        <translation>Move the selected entry up</translation>
    </message>
    <message>
        <source>選択アイテムを一つ下に移動</source>
        <translation>Move the selected entry down</translation>
    </message>
    <message>
        <source>このフォームを閉じる</source>
        <translation>Close this window</translation>
    </message>
    <message>
        <source>選択アイテムをリネーム(&amp;R)</source>
        <translation>&amp;Rename Selected...</translation>
    </message>
    <message>
        <source>選択アイテムを削除(&amp;D)</source>
        <translation>&amp;Delete Selected</translation>
    </message>
    <message>
        <source>お気に入りを上書き(&amp;S)</source>
        <translation>&amp;Save Favorites</translation>
    </message>
    <message>
        <source>お気に入りを元に戻す(&amp;L)</source>
        <translation>Re&amp;load Favorites</translation>
    </message>
    <message>
        <source>ツールバーの表示(&amp;T)</source>
        <translation>Show &amp;Toolbar</translation>
    </message>
    <message>
        <source>起動時に読み込めなかった %1 を、今のお気に入り (%2 件) で上書きしますか？</source>
        <translation>Overwrite %1, which could not be read at start-up, with the current favorites (entries: %2)?</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About pigmix</translation>
    </message>
    <message>
        <source>色適当生成機 Pigmix</source>
        <translation>Pigmix Random Colors</translation>
    </message>
    <message>
        <source>背景色と文字色の組を適当に作って見比べ、
気に入った組を CSS と HTML に
書き出す道具です。</source>
        <translation>A tool that makes random pairs of
background and text colors to compare,
and writes the pairs you like to CSS
and HTML.</translation>
    </message>
    <message>
        <source>ご意見、不具合の報告は下のメールまで。</source>
        <translation>Please send comments and bug reports
to the address below.</translation>
    </message>
    <message>
        <source>クリックすると、メーラが立ち上がります</source>
        <translation>Click to open your mail program</translation>
    </message>
    <message>
        <source>クリックすると、Webサイトに飛びます|</source>
        <translation>Click to visit the website|</translation>
    </message>
    <message>
        <source>Pigmixの件</source>
        <translation>About Pigmix</translation>
    </message>
    <message>
        <source>での報告です。</source>
        <translation>: bug report or feedback.</translation>
    </message>
    <message>
        <source>多重起動はできないのです。</source>
        <translation>pigmix is already running.</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>Cannot create the file %1</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません。ベースとなる CSS ファイルと同じファイルです。</source>
        <translation>Cannot create the file %1: it is the base CSS file itself.</translation>
    </message>
    <message>
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of range (%1)</translation>
    </message>
    <message>
        <source>↑画面から拾う</source>
        <translation>↑ Pick color</translation>
    </message>
    <message>
        <source>背景色を画面のどこかから拾います (Ctrl+Shift+B)&#13;クリックした点の色になります。Esc でやめます。|</source>
        <translation>Picks the background color from anywhere on the screen (Ctrl+Shift+B)&#13;The point you click gives the color. Esc stops.|</translation>
    </message>
    <message>
        <source>↓画面から拾う</source>
        <translation>↓ Pick color</translation>
    </message>
    <message>
        <source>文字色を画面のどこかから拾います (Ctrl+Shift+F)&#13;クリックした点の色になります。Esc でやめます。|</source>
        <translation>Picks the text color from anywhere on the screen (Ctrl+Shift+F)&#13;The point you click gives the color. Esc stops.|</translation>
    </message>
    <message>
        <source>通常(&amp;N)</source>
        <translation>&amp;Normal vision</translation>
    </message>
    <message>
        <source>1型 P(&amp;P)</source>
        <translation>&amp;Protan (P)</translation>
    </message>
    <message>
        <source>2型 D(&amp;D)</source>
        <translation>&amp;Deutan (D)</translation>
    </message>
    <message>
        <source>3型 T(&amp;T)</source>
        <translation>&amp;Tritan (T)</translation>
    </message>
    <message>
        <source>全色盲(&amp;A)</source>
        <translation>&amp;Achromat</translation>
    </message>
    <message>
        <source>見え方(&amp;V)</source>
        <translation>&amp;Vision</translation>
    </message>
    <message>
        <source>強さ(&amp;S) %1%</source>
        <translation>&amp;Severity %1%</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>1型 P</source>
        <translation>Protan P</translation>
    </message>
    <message>
        <source>2型 D</source>
        <translation>Deutan D</translation>
    </message>
    <message>
        <source>3型 T</source>
        <translation>Tritan T</translation>
    </message>
    <message>
        <source>全色盲</source>
        <translation>Achromat</translation>
    </message>
    <message>
        <source>前回の作業の記録 %1 を別の名前で残せないため、今回は作業を記録しません。&#13;
%2</source>
        <translation>The record of the last session&apos;s work, %1, cannot be put aside under another name, so this session&apos;s work is not recorded.&#13;
%2</translation>
    </message>
    <message>
        <source>前回の作業の記録 %1 は読めませんでした (%2)。&#13;
%3 として残してあります。</source>
        <translation>The record of the last session&apos;s work, %1, could not be read (%2).&#13;
It has been kept as %3.</translation>
    </message>
    <message>
        <source>前回の作業の記録 %1 は壊れていて、元に戻せる作業がありませんでした。&#13;
%2 として残してあります。</source>
        <translation>The record of the last session&apos;s work, %1, is damaged and holds no work that can be restored.&#13;
It has been kept as %2.</translation>
    </message>
    <message>
        <source>前回、保存しないまま終了した作業があります。元に戻しますか？</source>
        <translation>Work from the last session was not saved before it ended. Restore it?</translation>
    </message>
    <message>
        <source>前回の作業の記録は終わりの %1 件が壊れていたため、その手前までを元に戻しました。</source>
        <translation>The last %1 record(s) of the last session&apos;s work were damaged; the work up to them has been restored.</translation>
    </message>
    <message>
        <source>%1 は前回の作業の後に変わっていたため、今の内容で元に戻しました。</source>
        <translation>%1 has changed since the last session; its current contents were restored.</translation>
    </message>
    <message>
        <source>%1 というオプションはありません。</source>
        <translation>There is no option %1.</translation>
    </message>
    <message>
        <source>言語「%1」には対応していません。--lang には ja か en を指定してください。</source>
        <translation>The language &quot;%1&quot; is not supported. Give --lang either ja or en.</translation>
    </message>
    <message>
        <source>使い方は pigmix --help で表示されます。</source>
        <translation>Run pigmix --help to see how to use it.</translation>
    </message>
    <message>
        <source>使い方: pigmix [--lang 言語] [ファイル...]</source>
        <translation>Usage: pigmix [--lang LANGUAGE] [FILE...]</translation>
    </message>
    <message>
        <source>背景色と文字色の組み合わせを作って、CSS と HTML に書き出します。</source>
        <translation>Invents background and text color pairs and exports them as CSS and HTML.</translation>
    </message>
    <message>
        <source>オプション:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>この起動だけ表示の言語を選びます (ja: 日本語、en: 英語)。</source>
        <translation>Show the interface in this language for this run (ja: Japanese, en: English).</translation>
    </message>
    <message>
        <source>この説明を表示して終わります。</source>
        <translation>Print this help and exit.</translation>
    </message>
    <message>
        <source>バージョンを表示して終わります。</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>引数:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>ファイル...</source>
        <translation>FILE...</translation>
    </message>
    <message>
        <source>起動時に一時リストへ追加で開くファイル。pigmix がもう起動していれば、そちらで開きます。</source>
        <translation>List files to append to the temporary list at start-up. If pigmix is already running, they open there.</translation>
    </message>
    <message>
        <source>%1 は既に存在します。&#13;
上書きしますか？</source>
        <translation>%1 already exists.&#13;
Replace it?</translation>
    </message>
    <message>
        <source>%1「%2」は使えません。%3&#13;
pigmix のフォルダに置くファイルの名前だけにしてください。</source>
        <translation>%1 &quot;%2&quot; cannot be used. %3&#13;
Give just the name of a file in the pigmix folder.</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません。%2</source>
        <translation>Cannot create the file %1. %2</translation>
    </message>
    <message>
        <source>ファイル %1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。</source>
        <translation>The file %1 holds a NUL character; only the part before it could be read.</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>ディスクの使用量の割り当てを超えています。</source>
        <translation>The disk quota is exceeded.</translation>
    </message>
    <message>
        <source>読み取り専用です。</source>
        <translation>It is read-only.</translation>
    </message>
    <message>
        <source>アクセス権がありません。</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>フォルダがありません。</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>途中にフォルダでないものがあります。</source>
        <translation>Part of the path is not a folder.</translation>
    </message>
    <message>
        <source>フォルダです。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>名前が長すぎます。</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>読み書きのエラーです。</source>
        <translation>An input/output error occurred.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます。</source>
        <translation>Too many files are open.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>使用中です。</source>
        <translation>It is in use.</translation>
    </message>
    <message>
        <source>リンクが循環しています。</source>
        <translation>The links form a loop.</translation>
    </message>
    <message>
        <source>別のファイルシステムにあります。</source>
        <translation>It is on another file system.</translation>
    </message>
    <message>
        <source>システムのエラー %1 です。</source>
        <translation>System error %1.</translation>
    </message>
    <message>
        <source>普通のファイルではありません。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>pigmix 自身のファイル %1 です。</source>
        <translation>It is pigmix&apos;s own file %1.</translation>
    </message>
    <message>
        <source>名前が空です。</source>
        <translation>The name is empty.</translation>
    </message>
    <message>
        <source>名前にフォルダの区切りが入っています。</source>
        <translation>The name contains a folder separator.</translation>
    </message>
    <message>
        <source>「.」と「..」はファイルの名前に使えません。</source>
        <translation>&quot;.&quot; and &quot;..&quot; cannot be used as file names.</translation>
    </message>
    <message>
        <source>この環境では画面から色を拾えません。画面の取り込みにもデスクトップポータルの色の取得にも対応していません。</source>
        <translation>Colors cannot be picked from the screen here: neither screen capture nor the desktop portal&apos;s color picker is available.</translation>
    </message>
    <message>
        <source>デスクトップポータルから色を受け取れませんでした。
%1</source>
        <translation>No color came back from the desktop portal.
%1</translation>
    </message>
    <message>
        <source>%1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。&#13;
今のお気に入り (%2 件) で上書きすると、NUL 文字から後ろは失われます。&#13;
&#13;
上書きしますか？</source>
        <translation>%1 holds a NUL character; only the part before it could be read.&#13;
Overwriting it with the current favorites (entries: %2) loses everything after the NUL character.&#13;
&#13;
Overwrite it?</translation>
    </message>
    <message>
        <source>&#13;
お気に入りを保存できないので、終了をやめました。&#13;
フォルダに空きを作るか書き込めるようにしてからもう一度終了するか、設定の「お気に入りは終了時に勝手に保存」を外してください。</source>
        <translation>&#13;
The favorites cannot be saved, so pigmix did not quit.&#13;
Free some space in the folder or make it writable and quit again, or turn off &quot;Save favorites on exit&quot; in the settings.</translation>
    </message>
    <message>
        <source>設定ファイル %1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。&#13;
書き直すと、NUL 文字から後ろは失われます。&#13;
&#13;
書き直しますか？</source>
        <translation>The settings file %1 holds a NUL character; only the part before it could be read.&#13;
Rewriting it loses everything after the NUL character.&#13;
&#13;
Rewrite it?</translation>
    </message>
    <message>
        <source>色んな事情が絡んでまして、&#13;
お気に入りにファイルを落とすのは、ご勘弁願いたい。&#13;
リストに追加するなら、メインウィンドウのリストに落としてくれると……</source>
        <translation>For various reasons,&#13;
files cannot be dropped on the favorites.&#13;
To add a list, drop it on the list in the main window instead.</translation>
    </message>
    <message>
        <source>コントラストを表示する</source>
        <translation>Show contrast</translation>
    </message>
    <message>
        <source>メインフォームの下にコントラスト比と AA / AAA の判定を、&#13;一時領域とお気に入りに「比」の列を表示します。&#13;&#13;外すと、どちらも出なくなります。|</source>
        <translation>Shows the contrast ratio and the AA / AAA results below the main window,&#13;and a &quot;Ratio&quot; column in the temporary list and the favorites.&#13;&#13;Unticked, neither is shown.|</translation>
    </message>
    <message>
        <source>生成する色のコントラスト比を</source>
        <translation>Keep the contrast ratio of drawn colors</translation>
    </message>
    <message>
        <source>両方変更・背景色変更・文字色変更・適当に生成で、&#13;コントラスト比が右の値以上になる色だけを作ります。&#13;色の制限と固定もそのまま守ります。|</source>
        <translation>Change Both, Change Background, Change Text and Generate make only&#13;colors whose contrast ratio is at least the value on the right.&#13;The color limits and the held color still apply.|</translation>
    </message>
    <message>
        <source>生成する色が満たすコントラスト比。&#13;1.0 ～ 21.0 まで。|</source>
        <translation>The contrast ratio drawn colors must reach.&#13;From 1.0 to 21.0.|</translation>
    </message>
    <message>
        <source>以上にする</source>
        <translation>or more</translation>
    </message>
    <message>
        <source>HTML にコントラストの判定を書き出す</source>
        <translation>Write contrast results into the HTML</translation>
    </message>
    <message>
        <source>一時領域やお気に入りから HTML を作る時、&#13;各色の下にコントラスト比と、通常の文字・大きな文字での AA / AAA の判定を書き出します。|</source>
        <translation>When making HTML from the temporary list or the favorites,&#13;each color gets its contrast ratio and the AA / AAA results for normal and large text.|</translation>
    </message>
    <message>
        <source>コントラスト比</source>
        <translation>Contrast ratio</translation>
    </message>
    <message>
        <source>背景色と文字色のコントラスト比（WCAG 2.2）。&#13;小数点以下 2 桁で切り捨てて表示し、判定もこの値でします。|</source>
        <translation>The contrast ratio of background and text color (WCAG 2.2).&#13;Shown cut to two decimals, never rounded up; the results are judged on this value.|</translation>
    </message>
    <message>
        <source>18 pt 未満（太字なら 14 pt 未満）の文字。|</source>
        <translation>Text under 18 pt (under 14 pt when bold).|</translation>
    </message>
    <message>
        <source>通常の文字で AA：コントラスト比 4.5 以上|</source>
        <translation>AA for normal text: contrast ratio 4.5 or more|</translation>
    </message>
    <message>
        <source>通常の文字で AAA：コントラスト比 7 以上|</source>
        <translation>AAA for normal text: contrast ratio 7 or more|</translation>
    </message>
    <message>
        <source>18 pt 以上、または太字で 14 pt 以上の文字。|</source>
        <translation>Text of 18 pt or more, or bold text of 14 pt or more.|</translation>
    </message>
    <message>
        <source>大きな文字で AA：コントラスト比 3 以上|</source>
        <translation>AA for large text: contrast ratio 3 or more|</translation>
    </message>
    <message>
        <source>大きな文字で AAA：コントラスト比 4.5 以上|</source>
        <translation>AAA for large text: contrast ratio 4.5 or more|</translation>
    </message>
    <message>
        <source>生成は比</source>
        <translation>Draw ratio</translation>
    </message>
    <message>
        <source>チェックすると、両方変更・背景色変更・文字色変更・適当に生成で、&#13;コントラスト比が右の値以上になる色だけを作ります。|</source>
        <translation>When ticked, Change Both, Change Background, Change Text and Generate&#13;make only colors whose contrast ratio is at least the value on the right.|</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>or more</translation>
    </message>
    <message>
        <source>合格させる</source>
        <translation>Make it pass</translation>
    </message>
    <message>
        <source>文字色（文字色を固定しているときは背景色）を、コントラスト比が最低比（設定がなければ 4.5）以上になるいちばん近い色にします。&#13;色の制限の中から選びます。（Ctrl+K）|</source>
        <translation>Replaces the text color (the background while the text color is held) with the nearest color whose contrast ratio reaches the minimum ratio (4.5 when none is set).&#13;It is chosen inside the color limits. (Ctrl+K)|</translation>
    </message>
    <message>
        <source>コントラストを合格させる(&amp;K)</source>
        <translation>Ma&amp;ke the Contrast Pass</translation>
    </message>
    <message>
        <source>制限なし</source>
        <translation>no limits</translation>
    </message>
    <message>
        <source>R %1～%2、G %3～%4、B %5～%6</source>
        <translation>R %1-%2, G %3-%4, B %5-%6</translation>
    </message>
    <message>
        <source>文字色 %1 とのコントラスト比が %2 以上になる背景色は、背景色の制限（%3）の中にはありません。&#13;
何も変えていません。</source>
        <translation>No background inside the background limits (%3) has a contrast ratio of %2 or more with the text color %1.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>背景色 %1 とのコントラスト比が %2 以上になる文字色は、文字色の制限（%3）の中にはありません。&#13;
何も変えていません。</source>
        <translation>No text color inside the text color limits (%3) has a contrast ratio of %2 or more with the background %1.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>コントラスト比が %1 以上になる組み合わせは、背景色の制限（%2）と文字色の制限（%3）の中にはありません。&#13;
何も変えていません。</source>
        <translation>No pair inside the background limits (%2) and the text color limits (%3) has a contrast ratio of %1 or more.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>コントラスト</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>比</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>通常</source>
        <comment>text size</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>大</source>
        <comment>text size</comment>
        <translation>Large</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>次の起動から有効です</source>
        <translation>Applies from the next start</translation>
    </message>
    <message>
        <source>見え方を変えているときの、パネルに見えている色どうしのコントラスト比。&#13;判定の記号は本当の色の比です。|</source>
        <translation>The contrast ratio of the colors the panel shows while a vision simulation is on.&#13;The badges judge the real colors.|</translation>
    </message>
    <message>
        <source>見え方 %1</source>
        <translation>Seen as %1</translation>
    </message>
    <message>
        <source>メインフォームへフォーカスを移す</source>
        <translation>Focus the main window</translation>
    </message>
    <message>
        <source>お気に入りフォームを表示したり消したり</source>
        <translation>Show or hide the favorites window</translation>
    </message>
    <message>
        <source>色詳細フォームを表示したり消したり</source>
        <translation>Show or hide the color details window</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>コントラストを合格させる (メインフォームで)</source>
        <translation>Make the contrast pass (in the main window)</translation>
    </message>
    <message>
        <source>見え方を通常に戻す</source>
        <translation>Back to normal vision</translation>
    </message>
    <message>
        <source>1型 (P) の見え方にする</source>
        <translation>Show the panel as protans (P) see it</translation>
    </message>
    <message>
        <source>2型 (D) の見え方にする</source>
        <translation>Show the panel as deutans (D) see it</translation>
    </message>
    <message>
        <source>3型 (T) の見え方にする</source>
        <translation>Show the panel as tritans (T) see it</translation>
    </message>
    <message>
        <source>全色盲の見え方にする</source>
        <translation>Show the panel as achromats see it</translation>
    </message>
    <message>
        <source>背景色を画面から拾う (色詳細フォームを表示している時)</source>
        <translation>Pick the background color from the screen (while the color details window is shown)</translation>
    </message>
    <message>
        <source>文字色を画面から拾う (色詳細フォームを表示している時)</source>
        <translation>Pick the text color from the screen (while the color details window is shown)</translation>
    </message>
    <message>
        <source>一時領域の選択アイテムをお気に入りに追加</source>
        <translation>Add the selected entry of the temporary list to the favorites</translation>
    </message>
    <message>
        <source>一時領域、またはお気に入りの選択アイテムを削除</source>
        <translation>Delete the selected entries of the temporary list or the favorites</translation>
    </message>
    <message>
        <source>ダブルクリック</source>
        <translation>Double-click</translation>
    </message>
    <message>
        <source>一時領域ではお気に入りに追加、お気に入りでは名前の変更</source>
        <translation>Add to the favorites in the temporary list; rename in the favorites</translation>
    </message>
    <message>
        <source>右クリック</source>
        <translation>Right-click</translation>
    </message>
    <message>
        <source>パネルでは文字列やフォントの変更と見え方、リストでは各種の操作</source>
        <translation>Change the text, the font or the vision on the panel; more commands on the lists</translation>
    </message>
    <message>
        <source>&lt;h3&gt;キー操作&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;Keys&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;使い方&lt;/h3&gt;&lt;ol&gt;&lt;li&gt;「両方変更」「背景色変更」「文字色変更」で、色の組を適当に作ります。色詳細フォーム (F12) では RGB や HSV で手直しでき、範囲の制限もかけられます。「画面から拾う」で、画面のどこかの色も取り込めます。&lt;/li&gt;&lt;li&gt;気に入った組は「一時登録」で一時領域 (左のリスト) へ。「適当に生成」なら、指定した個数だけまとめて登録します。&lt;/li&gt;&lt;li&gt;とっておきたい組は「お気に登録」でお気に入りへ。名前は登録した時刻です。お気に入りフォーム (F11) で、名前の変更、削除、並べ替えができます。&lt;/li&gt;&lt;li&gt;一時領域は「ファイル」メニューで CSV ファイルに保存し、また読み込めます。CSV ファイルは一時領域へドロップしても、コマンドラインで渡しても読み込めます。お気に入りは fav.csv (プログラムのフォルダ、インストールした時は ~/.local/share/pigmix) に保存されます。&lt;/li&gt;&lt;li&gt;「その他」メニューで、どちらのリストからも CSS と見本の HTML を作り、設定したブラウザで開けます。&lt;/li&gt;&lt;/ol&gt;</source>
        <translation>&lt;h3&gt;How to use it&lt;/h3&gt;&lt;ol&gt;&lt;li&gt;&quot;New Pair&quot;, &quot;New BG&quot; and &quot;New Text&quot; make a pair of colors at random. In the color details window (F12) you can adjust them as RGB or HSV and limit the range. &quot;Pick color&quot; takes a color from anywhere on the screen.&lt;/li&gt;&lt;li&gt;&quot;Keep&quot; puts a pair you like into the temporary list (the list on the left). &quot;Generate&quot; adds as many random pairs as you set.&lt;/li&gt;&lt;li&gt;&quot;Add Fav&quot; puts a pair worth keeping into the favorites, named after the time it was added. In the favorites window (F11) you can rename, delete and reorder them.&lt;/li&gt;&lt;li&gt;The File menu saves the temporary list to a CSV file and opens it again. CSV files can also be dropped on the temporary list or given on the command line. The favorites are saved in fav.csv (in the program&apos;s folder, or in ~/.local/share/pigmix when installed).&lt;/li&gt;&lt;li&gt;The Tools menu makes CSS and a sample HTML page from either list and opens them in the browsers you set up.&lt;/li&gt;&lt;/ol&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;コントラストと見え方&lt;/h3&gt;&lt;p&gt;メインフォームの下に、今の組のコントラスト比と、通常の文字・大きな文字での AA / AAA の判定が出ます。「生成は比」に印を付けると、色を作る時にその比以上の組だけを作ります。「合格させる」は、固定していない方の色を、比を満たす一番近い色に変えます。&lt;/p&gt;&lt;p&gt;「編集」メニューの「見え方」で、色覚の型ごとの見え方をパネルで確かめられます。リストやファイルの色は変わりません。&lt;/p&gt;&lt;p&gt;「元に戻す」「やり直し」で、前の色の組や一時領域の操作に戻れます。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Contrast and vision&lt;/h3&gt;&lt;p&gt;Below the main window you see the contrast ratio of the current pair and whether it passes AA and AAA for normal and large text. Tick &quot;Draw ratio&quot; and every draw makes only pairs with at least that ratio. &quot;Make it pass&quot; changes the color that is not held to the nearest color that reaches the ratio.&lt;/p&gt;&lt;p&gt;&quot;Vision&quot; in the Edit menu shows the panel as people with each kind of color-vision deficiency see it. The colors in the lists and files do not change.&lt;/p&gt;&lt;p&gt;&quot;Undo&quot; and &quot;Redo&quot; go back to earlier pairs and temporary list edits, and forward again.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;終了する時&lt;/h3&gt;&lt;p&gt;一時領域に保存していないデータがあると、設定の「終了時、未保存の一時領域データ」に従って、確認するか、時刻の名前で作業フォルダに保存するか、保存せずに終了します。お気に入りは終了時に fav.csv へ保存されます (設定で切り替えられます)。設定は終了時にいつも保存されます。&lt;/p&gt;&lt;p&gt;保存しないまま pigmix が落ちた時は、次の起動で元に戻すかどうかを聞きます。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;On quitting&lt;/h3&gt;&lt;p&gt;When the temporary list has unsaved data, pigmix asks, saves it in the working folder under the time as its name, or quits without saving, as set under &quot;Unsaved temporary list on exit&quot; in the settings. The favorites are saved to fav.csv on quitting (this can be turned off in the settings). The settings are always saved on quitting.&lt;/p&gt;&lt;p&gt;When pigmix ends without saving, for instance in a crash, it offers the unsaved work back at the next start.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 件目の背景色に、ファイルに書けない改行か NUL 文字が入っています。</source>
        <translation>The background color of entry %1 holds a line break or a NUL character, which the file cannot hold.</translation>
    </message>
    <message>
        <source>%1 件目の文字色に、ファイルに書けない改行か NUL 文字が入っています。</source>
        <translation>The text color of entry %1 holds a line break or a NUL character, which the file cannot hold.</translation>
    </message>
    <message>
        <source>%1 件目の名前に、ファイルに書けない改行か NUL 文字が入っています。</source>
        <translation>The name of entry %1 holds a line break or a NUL character, which the file cannot hold.</translation>
    </message>
    <message>
        <source>見え方でも満たす</source>
        <translation>For every reader</translation>
    </message>
    <message>
        <source>チェックすると、色を作る時と合格させる時に、1型・2型・3型・全色盲の見え方（強さ 100%）でもコントラスト比を満たす色だけを選びます。&#13;右にいちばん低くなる見え方とその比が出ます。|</source>
        <translation>When ticked, the draws and Make it pass choose only colors that reach the contrast ratio also as protan, deutan, tritan and achromat readers see them (severity 100%).&#13;The view with the lowest ratio is shown on the right.|</translation>
    </message>
    <message>
        <source>通常と 4 つの見え方のうち、コントラスト比がいちばん低くなるものとその比。|</source>
        <translation>Of normal sight and the four simulated views, the one with the lowest contrast ratio, and that ratio.|</translation>
    </message>
    <message>
        <source>非文字</source>
        <translation>Non-text</translation>
    </message>
    <message>
        <source>ボタンや入力欄の枠、アイコン、グラフなど、文字以外のもの。|</source>
        <translation>Anything but text: borders of buttons and input fields, icons, charts.|</translation>
    </message>
    <message>
        <source>文字以外（UI の部品や図形）で AA：コントラスト比 3 以上（WCAG 2.2 の 1.4.11）|</source>
        <translation>AA for user-interface components and graphics: contrast ratio 3 or more (WCAG 2.2, 1.4.11)|</translation>
    </message>
    <message>
        <source>最低 %1 %2</source>
        <translation>Lowest %1 %2</translation>
    </message>
    <message>
        <source>文字色 %1 とのコントラスト比がどの見え方でも %2 以上になる背景色は、背景色の制限（%3）の中にはありません。&#13;
何も変えていません。</source>
        <translation>No background inside the background limits (%3) has a contrast ratio of %2 or more with the text color %1 for every reader.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>背景色 %1 とのコントラスト比がどの見え方でも %2 以上になる文字色は、文字色の制限（%3）の中にはありません。&#13;
何も変えていません。</source>
        <translation>No text color inside the text color limits (%3) has a contrast ratio of %2 or more with the background %1 for every reader.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>コントラスト比がどの見え方でも %1 以上になる組み合わせは、背景色の制限（%2）と文字色の制限（%3）の中にはありません。&#13;
何も変えていません。</source>
        <translation>No pair inside the background limits (%2) and the text color limits (%3) has a contrast ratio of %1 or more for every reader.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>並べ替え(&amp;O)</source>
        <translation>S&amp;ort</translation>
    </message>
    <message>
        <source>比の小さい順(&amp;A)</source>
        <translation>By ratio, &amp;ascending</translation>
    </message>
    <message>
        <source>比の大きい順(&amp;D)</source>
        <translation>By ratio, &amp;descending</translation>
    </message>
    <message>
        <source>背景色の明るさ順(&amp;L)</source>
        <translation>By background &amp;lightness</translation>
    </message>
    <message>
        <source>背景色の色相順(&amp;H)</source>
        <translation>By background &amp;hue</translation>
    </message>
    <message>
        <source>並べ替えています…</source>
        <translation>Sorting…</translation>
    </message>
    <message>
        <source>合格のみ表示(&amp;P)</source>
        <translation>Show &amp;passing only</translation>
    </message>
    <message>
        <source>%1 には値を付けてください。</source>
        <translation>The option %1 needs a value.</translation>
    </message>
    <message>
        <source>%1 には値を付けられません。</source>
        <translation>The option %1 takes no value.</translation>
    </message>
    <message>
        <source>起動中の pigmix にファイルを渡せませんでした。</source>
        <translation>The files could not be handed to the pigmix that is running.</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません。%2</source>
        <translation>Cannot open the file %1. %2</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>背景色 %1 と文字色 %2 のコントラスト比は %3 で、もう %4 以上あります。&#13;
何も変えていません。</source>
        <translation>The contrast ratio of the background %1 and the text color %2 is %3, already %4 or more.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>背景色 %1 とのコントラスト比が %2 以上になる文字色は、文字色の制限（%3）の中に %4 通りしかありません。</source>
        <translation>Inside the text color limits (%3), only %4 of the text colors have a contrast ratio of %2 or more with the background %1.</translation>
    </message>
    <message>
        <source>文字色 %1 とのコントラスト比が %2 以上になる背景色は、背景色の制限（%3）の中に %4 通りしかありません。</source>
        <translation>Inside the background limits (%3), only %4 of the backgrounds have a contrast ratio of %2 or more with the text color %1.</translation>
    </message>
    <message>
        <source>コントラスト比が %1 以上になる組み合わせは、背景色の制限（%2）と文字色の制限（%3）の中に %4 通りしかありません。</source>
        <translation>Inside the background limits (%2) and the text color limits (%3), only %4 of the pairs have a contrast ratio of %1 or more.</translation>
    </message>
    <message>
        <source>%1 個作ると、同じ組み合わせが何度も入ります。それでも作りますか？</source>
        <translation>A batch of %1 will hold the same pairs again and again. Make it anyway?</translation>
    </message>
    <message>
        <source>一時領域にファイルを開く</source>
        <translation>Open a file into the temporary list</translation>
    </message>
    <message>
        <source>一時領域を上書き保存 (まだファイルがなければ名前を聞きます)</source>
        <translation>Save the temporary list to its file (asks for a name when it has none yet)</translation>
    </message>
    <message>
        <source>一時領域を名前を付けて保存</source>
        <translation>Save the temporary list under a new name</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>元に戻す (メインフォームでは色の組と一時領域とお気に登録など、お気に入りフォームではお気に入りの操作)</source>
        <translation>Undo (the pair, the temporary list and Add Fav and the like in the main window, the favorites in the favorites window)</translation>
    </message>
    <message>
        <source>このヘルプを表示</source>
        <translation>Show this help</translation>
    </message>
    <message>
        <source>%1 には、色の書かれた行がありません。&#13;
一時領域のリストではないようです（表計算のファイルかも？）。&#13;
&#13;
それでも一時領域に読み込みますか？</source>
        <translation>No line of %1 holds a color.&#13;
It does not look like a temporary list (a spreadsheet, perhaps?).&#13;
&#13;
Read it into the temporary list anyway?</translation>
    </message>
    <message>
        <source>背景色 %1 と文字色 %2 のコントラスト比は、いちばん低い見え方でも %3 で、もう %4 以上あります。&#13;
何も変えていません。</source>
        <translation>The contrast ratio of the background %1 and the text color %2 is %3 even for the reader who sees least contrast, %4 or more already.&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>背景色 %1 とのコントラスト比がどの見え方でも %2 以上になる文字色は、文字色の制限（%3）の中に %4 通りしかありません。</source>
        <translation>Inside the text color limits (%3), only %4 of the text colors have a contrast ratio of %2 or more with the background %1 for every reader.</translation>
    </message>
    <message>
        <source>文字色 %1 とのコントラスト比がどの見え方でも %2 以上になる背景色は、背景色の制限（%3）の中に %4 通りしかありません。</source>
        <translation>Inside the background limits (%3), only %4 of the backgrounds have a contrast ratio of %2 or more with the text color %1 for every reader.</translation>
    </message>
    <message>
        <source>コントラスト比がどの見え方でも %1 以上になる組み合わせは、背景色の制限（%2）と文字色の制限（%3）の中に %4 通りしかありません。</source>
        <translation>Inside the background limits (%2) and the text color limits (%3), only %4 of the pairs have a contrast ratio of %1 or more for every reader.</translation>
    </message>
    <message>
        <source>元に戻す (メインフォームでは色の組と一時領域、お気に入りフォームではお気に入りの操作)</source>
        <translation>Undo (the pair and the temporary list in the main window, the favorites in the favorites window)</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>format</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>file</translation>
    </message>
    <message>
        <source>リスト</source>
        <translation>list</translation>
    </message>
    <message>
        <source>ウィンドウを開かずにリストを書き出して終わります。形式は css-vars (CSS カスタムプロパティ)、tokens (デザイントークン)、gpl (GIMP パレット)、ase (Adobe スウォッチ)、grid (コントラスト表の HTML)、css、html です。--scheme で暗い配色を加え、--min-ratio でその比を選びます (既定は 4.5)。--favourites はお気に入りを書き出します。</source>
        <translation>Writes a list without opening a window, then ends. Formats: css-vars (CSS custom properties), tokens (design tokens), gpl (GIMP palette), ase (Adobe swatches), grid (the contrast grid page), css, html. --scheme adds the dark scheme, --min-ratio chooses its ratio (4.5 unless given). --favourites writes the favorites.</translation>
    </message>
    <message>
        <source>%1 に %2 項目を書き出しました。</source>
        <translation>Wrote %2 entries to %1.</translation>
    </message>
    <message>
        <source>色として読めない項目 %1 個 (%2) は省きました。</source>
        <translation>Left out %1 entries whose colors are not colors (%2).</translation>
    </message>
    <message>
        <source>暗い配色で比を満たせない項目 %1 個 (%2) は暗い配色から省きました。</source>
        <translation>Left %1 entries out of the dark scheme: no dark pair reaches the ratio (%2).</translation>
    </message>
    <message>
        <source>CSS カスタムプロパティ(&amp;C)...</source>
        <translation>&amp;CSS Custom Properties...</translation>
    </message>
    <message>
        <source>CSS ファイル( *.css )|*.css|すべてのファイル(*.*)|*</source>
        <translation>CSS files (*.css)|*.css|All files (*.*)|*</translation>
    </message>
    <message>
        <source>デザイントークン(&amp;D)...</source>
        <translation>&amp;Design Tokens...</translation>
    </message>
    <message>
        <source>デザイントークン( *.json )|*.json|すべてのファイル(*.*)|*</source>
        <translation>Design tokens (*.json)|*.json|All files (*.*)|*</translation>
    </message>
    <message>
        <source>GIMP パレット(&amp;G)...</source>
        <translation>&amp;GIMP Palette...</translation>
    </message>
    <message>
        <source>GIMP パレット( *.gpl )|*.gpl|すべてのファイル(*.*)|*</source>
        <translation>GIMP palettes (*.gpl)|*.gpl|All files (*.*)|*</translation>
    </message>
    <message>
        <source>Adobe スウォッチ(&amp;A)...</source>
        <translation>&amp;Adobe Swatches...</translation>
    </message>
    <message>
        <source>Adobe スウォッチ( *.ase )|*.ase|すべてのファイル(*.*)|*</source>
        <translation>Adobe swatches (*.ase)|*.ase|All files (*.*)|*</translation>
    </message>
    <message>
        <source>エクスポート(&amp;E)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>ライト(&amp;L)</source>
        <translation>&amp;Light</translation>
    </message>
    <message>
        <source>ダーク(&amp;K)</source>
        <translation>Dar&amp;k</translation>
    </message>
    <message>
        <source>両方(&amp;B)</source>
        <translation>&amp;Both</translation>
    </message>
    <message>
        <source>書き出す配色です。ダークは暗い配色の組を書き出します。</source>
        <translation>The scheme to export. Dark writes the dark-scheme pairs.</translation>
    </message>
    <message>
        <source>エクスポート</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>不明なオプションです: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>書き出す形式 %1 は使えません (css-vars, tokens, gpl, ase, grid, css, html)。</source>
        <translation>Cannot export as %1 (css-vars, tokens, gpl, ase, grid, css, html).</translation>
    </message>
    <message>
        <source>配色 %1 は使えません (light, dark, both)。</source>
        <translation>Unknown scheme %1 (light, dark, both).</translation>
    </message>
    <message>
        <source>コントラスト比 %1 は 1 から 21 の数で指定してください。</source>
        <translation>Give the contrast ratio %1 as a number from 1 to 21.</translation>
    </message>
    <message>
        <source>書き出すファイルを --output で指定してください。</source>
        <translation>Name the file to write with --output.</translation>
    </message>
    <message>
        <source>書き出すリストのファイルか --favourites を指定してください。</source>
        <translation>Name the list file to export, or --favourites.</translation>
    </message>
    <message>
        <source>書き出すリストは一つだけ指定してください。</source>
        <translation>Name only one list to export.</translation>
    </message>
    <message>
        <source>--report には書き出すファイルを指定してください。</source>
        <translation>Name the file to write after --report.</translation>
    </message>
    <message>
        <source>--fix には書き出すファイルを指定してください。</source>
        <translation>Name the file to write after --fix.</translation>
    </message>
    <message>
        <source>調べるスタイルシートを --check-css=ファイル で指定してください。</source>
        <translation>Name the stylesheet to check with --check-css=FILE.</translation>
    </message>
    <message>
        <source>スタイルシート</source>
        <translation>stylesheet</translation>
    </message>
    <message>
        <source>ウィンドウを開かずに、文字色と背景色を決めている規則ごとにコントラスト比を CSV で表示します (--report でファイルへ)。--fix は満たさない規則の文字色をいちばん近い合格の色にした写しを書きます。満たさない規則があれば終了コードは 1 です。</source>
        <translation>Without a window, prints the contrast ratio of every rule that sets a text and a background color as CSV (to a file with --report). --fix writes a copy in which each failing rule's text color is the nearest passing one. The exit code is 1 when a rule fails.</translation>
    </message>
    <message>
        <source>スタイルシートを調べる(&amp;Y)…</source>
        <translation>Check a St&amp;ylesheet…</translation>
    </message>
    <message>
        <source>スタイルシートを調べる</source>
        <translation>Check a Stylesheet</translation>
    </message>
    <message>
        <source>合格させる(&amp;P)</source>
        <translation>Make It &amp;Pass</translation>
    </message>
    <message>
        <source>選んだ規則の文字色を、比を満たす一番近い色にします</source>
        <translation>Gives the selected rule the nearest text color that reaches the ratio</translation>
    </message>
    <message>
        <source>保存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>直した規則を入れた写しを保存します</source>
        <translation>Saves a copy of the stylesheet with the fixed rules</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>スタイルシート( *.css )|*.css|全部( *.* )|*.*</source>
        <translation>Stylesheets ( *.css )|*.css|All files ( *.* )|*.*</translation>
    </message>
    <message>
        <source>この規則はもう比を満たしています。</source>
        <translation>This rule already reaches the ratio.</translation>
    </message>
    <message>
        <source>この規則の色は読み取れません。</source>
        <translation>The colors of this rule cannot be read.</translation>
    </message>
    <message>
        <source>この背景色では、比 %1 を満たす文字色がありません。</source>
        <translation>No text color reaches the ratio %1 on this background.</translation>
    </message>
    <message>
        <source>直したスタイルシートを保存</source>
        <translation>Save the Fixed Stylesheet</translation>
    </message>
    <message>
        <source>元のスタイルシート %1 を書き換えますか?</source>
        <translation>Overwrite the original stylesheet %1?</translation>
    </message>
    <message>
        <source>%1 個の規則を直して %2 に保存しました。</source>
        <translation>Saved %2 with %1 rules fixed.</translation>
    </message>
    <message>
        <source>スタイルシートを開いてください。</source>
        <translation>Open a stylesheet.</translation>
    </message>
    <message>
        <source>%1 個の規則 (比 %2 以上で合格): 合格 %3、不合格 %4、不明 %5、直した %6</source>
        <translation>%1 rules (passing at %2 or more): %3 pass, %4 fail, %5 unknown, %6 fixed</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>セレクター</source>
        <translation>Selectors</translation>
    </message>
    <message>
        <source>条件</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>背景 / 文字</source>
        <translation>Background / Text</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>✗ 不合格</source>
        <translation>✗ Fails</translation>
    </message>
    <message>
        <source>合格 (直した)</source>
        <translation>Passes (fixed)</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>&lt;h3&gt;スタイルシートを調べる&lt;/h3&gt;&lt;p&gt;「ファイル」メニューの「スタイルシートを調べる」で、サイトの CSS を開くと、文字色と背景色を決めている規則ごとにコントラスト比と判定が一覧になります。規則を選ぶとその組がパネルに出ます。満たさない規則は「合格させる」で一番近い合格の文字色にでき、「保存」で直した写しを書き出します。&lt;/p&gt;&lt;p&gt;コマンドラインでは &lt;code&gt;pigmix --check-css=style.css [--min-ratio=4.5] [--report=report.csv] [--fix=fixed.css]&lt;/code&gt; で、ウィンドウを開かずに同じ一覧を CSV で書き出し、直した写しを作ります。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Checking a stylesheet&lt;/h3&gt;&lt;p&gt;File → Check a Stylesheet opens a site's CSS and lists every rule that sets a text and a background color, with its contrast ratio and verdict. Selecting a rule puts its pair on the panel. Make It Pass gives a failing rule the nearest text color that passes, and Save writes a fixed copy.&lt;/p&gt;&lt;p&gt;On the command line, &lt;code&gt;pigmix --check-css=style.css [--min-ratio=4.5] [--report=report.csv] [--fix=fixed.css]&lt;/code&gt; writes the same list as CSV without a window, and makes the fixed copy.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>コントラスト表</source>
        <translation>Contrast Grid</translation>
    </message>
    <message>
        <source>背景色 ＼ 文字色</source>
        <translation>Background \ Text</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>Fails</translation>
    </message>
    <message>
        <source>色が多いため、先頭からそれぞれ %1 色までを表にしています。</source>
        <translation>There are many colors: the grid holds the first %1 of each.</translation>
    </message>
    <message>
        <source>表にできる色の組み合わせがありません。</source>
        <translation>There is no pair of colors to put in a grid.</translation>
    </message>
    <message>
        <source>コントラスト表(&amp;R)...</source>
        <translation>Contrast G&amp;rid...</translation>
    </message>
    <message>
        <source>背景色と文字色のすべての組み合わせの比を、HTML の表にします</source>
        <translation>Writes the ratio of every background against every text color as an HTML table</translation>
    </message>
    <message>
        <source>コントラスト表をブラウザで開く(&amp;W)</source>
        <translation>Open the Contrast Grid in a Bro&amp;wser</translation>
    </message>
    <message>
        <source>HTML ファイル( *.html )|*.html|すべてのファイル(*.*)|*</source>
        <translation>HTML files ( *.html )|*.html|All files (*.*)|*</translation>
    </message>
    <message>
        <source>コントラスト表 %1 を作りました (背景色 %2 色 × 文字色 %3 色)。</source>
        <translation>Wrote the contrast grid %1 (%2 backgrounds × %3 text colors).</translation>
    </message>
    <message>
        <source>明度 L (0～100 %)|</source>
        <translation>Lightness L (0 to 100 %)|</translation>
    </message>
    <message>
        <source>彩度 C (0～0.37)|</source>
        <translation>Chroma C (0 to 0.37)|</translation>
    </message>
    <message>
        <source>色相 h (0～360°)|</source>
        <translation>Hue h (0 to 360°)|</translation>
    </message>
    <message>
        <source>線の下半分が点線の所は sRGB にない色です。そこへ動かすと、sRGB に収めた色になります。</source>
        <translation>Where the lower half of a bar is dotted, the color is outside sRGB. Moving there gives the color fitted into sRGB.</translation>
    </message>
    <message>
        <source>今の色の値です。sRGB にない色を選んだ時は、sRGB に収めた色の値になります|</source>
        <translation>The values of the color as it is. For a color outside sRGB, those of the color it was fitted to|</translation>
    </message>
    <message>
        <source>sRGB の値 L %1%  C %2  h %3°</source>
        <translation>In sRGB: L %1%  C %2  h %3°</translation>
    </message>
    <message>
        <source>「%1」は透明か半透明の色です。&#13;
pigmix の色は不透明な色だけなので、不透明度 (アルファ) が 1 の色を書いてください。</source>
        <translation>"%1" is a transparent or translucent color.&#13;
pigmix colors are opaque only; write a color whose opacity (alpha) is 1.</translation>
    </message>
    <message>
        <source>「%1」は、決まった色を指さないキーワードです (currentcolor やシステムの色)。</source>
        <translation>"%1" is a keyword that names no fixed color (currentcolor or a system color).</translation>
    </message>
    <message>
        <source>「%1」には none の成分があります。数で書いてください。</source>
        <translation>"%1" has a component written "none". Write a number instead.</translation>
    </message>
    <message>
        <source>「%1」は、pigmix が読まない書き方です (color()、color-mix()、相対色、calc() など)。</source>
        <translation>"%1" is written in a way pigmix does not read (color(), color-mix(), relative colors, calc() and the like).</translation>
    </message>
    <message>
        <source>「%1」は色として読めません。&#13;
#3c8dbc、rgb(60 141 188)、rebeccapurple、oklch(62% 0.12 240) のように書いてください。</source>
        <translation>"%1" cannot be read as a color.&#13;
Write it like #3c8dbc, rgb(60 141 188), rebeccapurple or oklch(62% 0.12 240).</translation>
    </message>
    <message>
        <source>背景色を #rrggbb や rgb()、hsl()、oklch()、色の名前など、CSS の書き方で入れられます。&#13;Enter か、ほかへ移ると変わります。|</source>
        <translation>Type or paste the background color as CSS writes it: #rrggbb, rgb(), hsl(), oklch(), a color name and so on.&#13;It applies on Enter or when you leave the field.|</translation>
    </message>
    <message>
        <source>文字色を #rrggbb や rgb()、hsl()、oklch()、色の名前など、CSS の書き方で入れられます。&#13;Enter か、ほかへ移ると変わります。|</source>
        <translation>Type or paste the text color as CSS writes it: #rrggbb, rgb(), hsl(), oklch(), a color name and so on.&#13;It applies on Enter or when you leave the field.|</translation>
    </message>
    <message>
        <source>&#13;
何も変えていません。</source>
        <translation>&#13;
Nothing was changed.</translation>
    </message>
    <message>
        <source>暗い配色にする (メインフォームで)</source>
        <translation>Dark scheme (in the main window)</translation>
    </message>
    <message>
        <source>色詳細フォームの色の欄に書いた色にする (ほかへ移っても同じ)</source>
        <translation>Take the color written in a color field of the Color Details window (leaving the field does the same)</translation>
    </message>
    <message>
        <source>暗い配色(&amp;N)</source>
        <translation>Dark Sche&amp;me</translation>
    </message>
    <message>
        <source>明るさを逆にした組にします。コントラスト比は、生成の比か、今の組が満たす 7、4.5、3 を保ちます</source>
        <translation>Turns the pair into its dark counterpart, lightness reversed. It keeps the minimum ratio for drawing, or the 7, 4.5 or 3 the pair reaches now</translation>
    </message>
    <message>
        <source>背景色 %1、文字色 %2 の暗い配色で、コントラスト比が %3 以上になる文字色はありません。&#13;
何も変えていません。</source>
        <translation>In the dark scheme of background %1 and text color %2, no text color reaches a contrast ratio of %3.&#13;
Nothing was changed.</translation>
    </message>
</context>
</TS>
