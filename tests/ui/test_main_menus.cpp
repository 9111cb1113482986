// The main menu's items and the rules computed as each menu opens; the browser items.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/config/config.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/textcodec.h"
#include "ui/session/temp_list_model.h"

namespace {

using MainMenus = WindowSetFixture;

// A name "-" stands for a separator.
struct Item {
    // The object name, which for a submenu entry is the name its action carries in the parent
    // menu.
    const char* name;
    // The text as set, with the "&" mnemonic left in, since QAction::text() returns it unstripped.
    const char* caption;
    // The shortcut in Qt's portable form, such as "Ctrl+Z" or "Del"; an empty string demands that
    // the item has no shortcut.
    const char* shortcut;
};

// Compares a menu with its expected items position by position, so a swapped pair fails as surely
// as a missing item. The ASSERTs here leave this helper but not the calling test, so one broken
// menu does not hide the state of those after it.
void expectItems(QMenu* menu, const std::vector<Item>& expected) {
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actual = menu->actions();
    // Separators are actions too and count here. The check must be fatal, because the loop below
    // indexes the actual list by the positions of the expected one.
    ASSERT_EQ(actual.size(), static_cast<qsizetype>(expected.size()))
        << menu->objectName().toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(menu->objectName().toStdString() + " item " + std::to_string(i));
        const QAction* a = actual[static_cast<qsizetype>(i)];
        // The string_view makes this a comparison of contents; two const char pointers would be
        // compared by address.
        if (std::string_view(expected[i].name) == "-") {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_EQ(a->objectName(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(a->text(), QString::fromUtf8(expected[i].caption));
        // toString() gives portable text by default, so the expected strings do not depend on the
        // language of the desktop.
        EXPECT_EQ(a->shortcut().toString(), QString::fromUtf8(expected[i].shortcut));
    }
}

TEST_F(MainMenus, MenuBarHoldsEveryItemInOrder) {
    TMainGUIForm* main = mainForm();
    std::vector<QString> titles;
    for (QAction* a : main->menuBar()->actions()) titles.push_back(a->text());
    EXPECT_EQ(titles,
              (std::vector<QString>{"ファイル(&F)", "編集(&E)", "その他(&O)", "ヘルプ(&H)"}));

    expectItems(child<QMenu>(main, "FileMainMenu"),
                {{"OpenMainMenuItem", "開く(&O)", "Ctrl+O"},
                 {"appendFileMainMenuItem", "追加で開く(&A)", ""},
                 {"recentFilesMainMenu", "最近使ったファイル(&R)", ""},
                 {"-", "", ""},
                 {"SaveMainMenuItem", "保存(&S)", "Ctrl+Shift+S"},
                 {"overwriteMainMenuItem", "上書き保存(&U)", "Ctrl+S"},
                 {"-", "", ""},
                 {"favSaveMainMenuItem", "お気に入りを保存(&F)", ""},
                 {"-", "", ""},
                 {"checkStylesheetMainMenuItem", "スタイルシートを調べる(&Y)…", ""},
                 {"-", "", ""},
                 {"ExitMainMenuItem", "終了(&X)", "Ctrl+Q"}});
    expectItems(child<QMenu>(main, "EditMainMenu"),
                {{"undoMainMenuItem", "元に戻す(&U)", "Ctrl+Z"},
                 {"redoMainMenuItem", "やり直し(&R)", "Ctrl+Y"},
                 {"-", "", ""},
                 {"eraseTmpSelectedItemMainMenuItem", "一時領域の選択アイテムを削除(&E)", ""},
                 {"clearTmpListMainMenuItem", "一時領域リストをクリア(&D)", ""},
                 {"-", "", ""},
                 {"copyText2ClipboardMainMenuItem", "エディットの内容をコピー(&C)", ""},
                 {"-", "", ""},
                 {"setFoucsMainForm", "フォーカスをメインフォームへ(&T)", "F10"},
                 {"showFavFormMainMenuItem", "お気に入りフォームを表示(&F)", "F11"},
                 {"showColFormMainMenuItem", "色詳細フォームの表示(&O)", "F12"},
                 {"-", "", ""},
                 {"visionMenu", "見え方(&V)", ""},
                 {"-", "", ""},
                 {"darkSchemeMainMenuItem", "暗い配色(&N)", "Ctrl+D"},
                 // With the contrast bar (shown by default); without it the menu ends above.
                 {"-", "", ""},
                 {"makeContrastPassMainMenuItem", "コントラストを合格させる(&K)", "Ctrl+K"}});
    expectItems(child<QMenu>(main, "otherMainMenu"),
                {{"tempMainMenuItem", "一時領域(&T)", ""},
                 {"favMainMenuItem", "お気に入り(&F)", ""},
                 {"handoffExportMenu", "エクスポート(&E)", ""},
                 {"-", "", ""},
                 {"stayOnTopMainMenuItem", "常に全面表示(&P)", ""},
                 {"-", "", ""},
                 {"configMainMenuItem", "設定(&S)", ""}});
    expectItems(child<QMenu>(main, "tempMainMenuItem"),
                {{"generateTempCSSHTMLMainMenuItem", "CSS, HTML を同時生成(&B)", ""},
                 {"-", "", ""},
                 {"generateTempCSSMainMenuItem", "CSS を生成(&C)", ""},
                 {"generateTempHTMLMainMenuItem", "HTML を生成(&H)", ""},
                 {"-", "", ""},
                 {"openTempBrowser", "ブラウザで開く(&O)", ""}});
    expectItems(child<QMenu>(main, "favMainMenuItem"),
                {{"generateFavCSSHTMLMainMenuItem", "CSS, HTML を同時生成(&B)", ""},
                 {"-", "", ""},
                 {"generateFavCSSMainMenuItem", "CSS を生成(&C)", ""},
                 {"generateFavHTMLMainMenuItem", "HTML を生成(&H)", ""},
                 {"-", "", ""},
                 {"openFav", "ブラウザで開く(&O)", ""}});
    expectItems(child<QMenu>(main, "openTempBrowser"), {{"tempOpenBrowser1", "登録1(&1)", ""},
                                                        {"tempOpenBrowser2", "登録2(&2)", ""},
                                                        {"tempOpenBrowser3", "登録3(&3)", ""},
                                                        {"tempOpenBrowser4", "登録4(&4)", ""},
                                                        {"tempOpenBrowser5", "登録5(&5)", ""}});
    expectItems(child<QMenu>(main, "openFav"), {{"favOpenBrowser1", "登録1(&1)", ""},
                                                {"favOpenBrowser2", "登録2(&2)", ""},
                                                {"favOpenBrowser3", "登録3(&3)", ""},
                                                {"favOpenBrowser4", "登録4(&4)", ""},
                                                {"favOpenBrowser5", "登録5(&5)", ""}});
    expectItems(child<QMenu>(main, "HelpMainMenu"),
                {{"helpMainMenuItem", "ヘルプ(&H)", "F1"},
                 {"-", "", ""},
                 {"aboutMainMenuItem", "バージョン情報(&V)", ""}});
    expectItems(child<QMenu>(main, "listViewPopupMenu"),
                {{"countPopupItem", "0 / 0 ", ""},
                 {"-", "", ""},
                 {"AddFavPopupItem", "お気に入りに追加(&F)", "Shift+Ins"},
                 {"-", "", ""},
                 {"ErasePopupItem", "選択アイテムを削除(&E)", "Del"},
                 {"clearPopupItem", "リストをクリア(&D)", ""},
                 // With the contrast bar (shown by default); without it the menu ends above.
                 {"-", "", ""},
                 {"passingOnlyPopupItem", "合格のみ表示(&P)", ""},
                 {"tempSortMenu", "並べ替え(&O)", ""}});
    expectItems(child<QMenu>(main, "panelPopupMenu"),
                {{"changeStringPopupItem", "文字列を変える(&C)", ""},
                 {"changeFontPopupItem", "フォントを変える(&F)", ""},
                 {"-", "", ""},
                 {"visionMenu", "見え方(&V)", ""},
                 {"-", "", ""},
                 {"darkSchemeMainMenuItem", "暗い配色(&N)", "Ctrl+D"}});
    expectItems(child<QMenu>(main, "visionMenu"),
                {{"visionNormalItem", "通常(&N)", "Ctrl+0"},
                 {"visionProtanItem", "1型 P(&P)", "Ctrl+1"},
                 {"visionDeutanItem", "2型 D(&D)", "Ctrl+2"},
                 {"visionTritanItem", "3型 T(&T)", "Ctrl+3"},
                 {"visionAchromatItem", "全色盲(&A)", "Ctrl+4"},
                 {"-", "", ""},
                 {"visionSeverityMenu", "強さ(&S) 100%", ""}});
}

// What the list and memo hold when the menus open, and what each rule must then say.
struct MenuState {
    // Becomes part of the test's name through PrintTo, so it must be unique among the cases and
    // made of letters, digits and underscores.
    const char* what;
    // How often registToTempButton is clicked; the list gets its entries as a user would make
    // them.
    int entries;
    bool saved;    // markTempListSaved after filling
    int selected;  // -1 none
    bool snippet;  // "HTML片出力" pressed
    // The expected enabled states after the menus open. The first five are for items of the File
    // and Edit menus, the last for the submenu entry in otherMainMenu.
    bool save, overwrite, erase, clear, copy, tempSubMenu;
};

// The case's name, for test names and failure messages.
void PrintTo(const MenuState& s, std::ostream* os) { *os << s.what; }

// The fixture is a plain test class, so the parameter comes in through WithParamInterface as a
// second base.
class MainMenuRules : public WindowSetFixture, public ::testing::WithParamInterface<MenuState> {};

// Brings list, selection and memo into the state of the case, lets the menus compute their rules,
// then reads the items. In the case "registered", two unsaved entries allow saving, overwriting
// and clearing, but with no selection there is nothing to erase.
TEST_P(MainMenuRules, ItemsAreEnabledAsTheMenuOpens) {
    const MenuState& s = GetParam();
    TMainGUIForm* main = mainForm();
    for (int i = 0; i < s.entries; ++i) child<QPushButton>(main, "registToTempButton")->click();
    // Has to come after the clicks, since fresh entries are what makes overwriting possible. With
    // the mark set, "saved_one_selected" expects save on and overwrite off.
    if (s.saved) main->markTempListSaved();
    // Comes after the mark on purpose: selecting an entry must not count as a change, or overwrite
    // would be enabled in "saved_one_selected".
    main->selectTempItem(s.selected);
    if (s.snippet) child<QPushButton>(main, "outputButton")->click();

    // Emitting the signal by hand runs what is connected to the opening of the menu without a
    // pop-up that would wait for input. Items read before this would still show the state of an
    // earlier moment.
    emit child<QMenu>(main, "FileMainMenu")->aboutToShow();
    emit child<QMenu>(main, "EditMainMenu")->aboutToShow();
    emit child<QMenu>(main, "otherMainMenu")->aboutToShow();
    EXPECT_EQ(child<QAction>(main, "SaveMainMenuItem")->isEnabled(), s.save);
    EXPECT_EQ(child<QAction>(main, "overwriteMainMenuItem")->isEnabled(), s.overwrite);
    EXPECT_EQ(child<QAction>(main, "eraseTmpSelectedItemMainMenuItem")->isEnabled(), s.erase);
    EXPECT_EQ(child<QAction>(main, "clearTmpListMainMenuItem")->isEnabled(), s.clear);
    EXPECT_EQ(child<QAction>(main, "copyText2ClipboardMainMenuItem")->isEnabled(), s.copy);
    // A submenu appears in its parent through menuAction(), so that action is what the user sees
    // greyed out or not.
    EXPECT_EQ(child<QMenu>(main, "tempMainMenuItem")->menuAction()->isEnabled(), s.tempSubMenu);
    // Favourites: none yet, so the favourites items stay disabled.
    EXPECT_FALSE(child<QAction>(main, "favSaveMainMenuItem")->isEnabled());
    EXPECT_FALSE(child<QMenu>(main, "favMainMenuItem")->menuAction()->isEnabled());
    // Always enabled.
    for (QAction* a :
         {child<QAction>(main, "OpenMainMenuItem"), child<QAction>(main, "appendFileMainMenuItem"),
          child<QAction>(main, "ExitMainMenuItem"), child<QAction>(main, "stayOnTopMainMenuItem"),
          child<QAction>(main, "configMainMenuItem"), child<QAction>(main, "helpMainMenuItem"),
          child<QAction>(main, "aboutMainMenuItem"), child<QAction>(main, "setFoucsMainForm")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// PrintToStringParamName names each test after its case, for example
// "Opening/MainMenuRules.ItemsAreEnabledAsTheMenuOpens/empty".
INSTANTIATE_TEST_SUITE_P(
    Opening, MainMenuRules,
    ::testing::Values(
        MenuState{"empty", 0, false, -1, false, false, false, false, false, false, false},
        MenuState{"registered", 2, false, -1, false, true, true, false, true, false, true},
        // Selecting writes the snippet, so copying is possible then.
        MenuState{"saved_one_selected", 2, true, 1, false, true, false, true, true, true, true},
        MenuState{"snippet_only", 0, false, -1, true, false, false, false, false, true, false}),
    ::testing::PrintToStringParamName());

// The keys go through the application's shortcut handling, from the window made active.
void pressKey(QWidget* window, QKeyCombination key) {
    QApplication::processEvents();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(window, &release);
    QApplication::processEvents();
}

// The File menu's keys act where its items would act with the menu open.
TEST_F(MainMenus, FileKeysRunTheirItemsWhereTheItemsCouldRun) {
    TMainGUIForm* main = mainForm();
    auto asked = [this] {
        QStringList what;
        for (const auto& r : prompts.records) what << r.what;
        prompts.clear();
        return what.join(',').toStdString();
    };
    pressKey(main, Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(asked(), "open");
    // Nothing to save: neither key does anything.
    pressKey(main, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    pressKey(main, Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(asked(), "");

    // An entry and no file yet: both ask for a name.
    child<QPushButton>(main, "registToTempButton")->click();
    pressKey(main, Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(asked(), "save");
    const QString path = QDir(workingFolder.path()).filePath(QStringLiteral("keys.csv"));
    prompts.texts.push_back(path);
    pressKey(main, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(asked(), "save");
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_FALSE(session().isTempListModified());
    // Saved and unchanged: Ctrl+S does nothing; changed: it writes the file without asking.
    QFile::remove(path);
    pressKey(main, Qt::CTRL | Qt::Key_S);
    EXPECT_FALSE(QFile::exists(path));
    child<QPushButton>(main, "registToTempButton")->click();
    pressKey(main, Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(asked(), "");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(session().isTempListModified());

    pressKey(main, Qt::CTRL | Qt::Key_Q);
    EXPECT_FALSE(main->isVisible());
}

// F1 opens the help window from every window of the program.
TEST_F(MainMenus, F1ShowsTheHelpFromAnyWindow) {
    TMainGUIForm* main = mainForm();
    favForm()->show();
    for (QWidget* window : {static_cast<QWidget*>(favForm()), static_cast<QWidget*>(main)}) {
        if (QWidget* help = main->findChild<QWidget*>(QStringLiteral("helpWindow"))) help->close();
        pressKey(window, Qt::Key_F1);
        QWidget* help = main->findChild<QWidget*>(QStringLiteral("helpWindow"));
        ASSERT_NE(help, nullptr) << window->objectName().toStdString();
        EXPECT_TRUE(help->isVisible()) << window->objectName().toStdString();
    }
}

// The copy rule goes by the memo's contents, not by whether outputButton was pressed. The menu is
// opened again after each change, because the rule is computed at that moment, and clearing the
// memo must turn the item off again.
TEST_F(MainMenus, TypedTextInTheMemoEnablesCopy) {
    TMainGUIForm* main = mainForm();
    child<QPlainTextEdit>(main, "aPieceHTMLMemo")->setPlainText(QStringLiteral("x"));
    emit child<QMenu>(main, "EditMainMenu")->aboutToShow();
    EXPECT_TRUE(child<QAction>(main, "copyText2ClipboardMainMenuItem")->isEnabled());
    child<QPlainTextEdit>(main, "aPieceHTMLMemo")->clear();
    emit child<QMenu>(main, "EditMainMenu")->aboutToShow();
    EXPECT_FALSE(child<QAction>(main, "copyText2ClipboardMainMenuItem")->isEnabled());
}

TEST_F(MainMenus, BrowserItemsFollowTheFiveDisplayNames) {
    struct Case {
        // Index 0 belongs to the items ending in 1, index 4 to those ending in 5; the two arrays
        // below follow the same order.
        std::array<const char*, 5> names;
        std::array<const char*, 5> captions;
        std::array<bool, 5> enabled;
    };
    // The cases run one after the other on the same window. The third therefore also checks that
    // slot 3, named 火狐 by the second, returns to "登録3(&3)" and is disabled.
    const Case cases[] = {
        {{"", "", "", "", ""},
         {"登録1(&1)", "登録2(&2)", "登録3(&3)", "登録4(&4)", "登録5(&5)"},
         {false, false, false, false, false}},
        {{"", "", "火狐", "", ""},
         {"登録1(&1)", "登録2(&2)", "火狐", "登録4(&4)", "登録5(&5)"},
         {false, false, true, false, false}},
        // A name goes in unchanged, "&" and all; clearing it gives the numbered caption back.
        {{"&Opera", "", "", "", "W3m"},
         {"&Opera", "登録2(&2)", "登録3(&3)", "登録4(&4)", "W3m"},
         {true, false, false, false, true}},
    };
    TMainGUIForm* main = mainForm();
    for (const Case& c : cases) {
        // A copy of the present settings, of which only the display names are replaced; everything
        // else goes back as it was.
        pigmix::AppSettings settings = session().settings();
        for (int i = 0; i < 5; ++i)
            settings.browsers[i].showBrowserName =
                pigmix::toFileText(QString::fromUtf8(c.names[i]));
        // Both the configuration form and the session receive the new settings, so the two do not
        // disagree while the menus are read.
        configForm()->setSettings(settings);
        session().applySettings(settings);
        for (int i = 0; i < 5; ++i) {
            // One name serves two items, one in the temporary list's browser menu and one in the
            // favourites' menu, and both must follow it.
            for (QAction* item :
                 {child<QAction>(main, QStringLiteral("tempOpenBrowser%1").arg((i) + 1)),
                  child<QAction>(main, QStringLiteral("favOpenBrowser%1").arg((i) + 1))}) {
                SCOPED_TRACE(item->objectName().toStdString());
                EXPECT_EQ(item->text(), QString::fromUtf8(c.captions[i]));
                EXPECT_EQ(item->isEnabled(), c.enabled[i]);
            }
        }
    }
}

// Its own fixture, because the settings file has to lie in the program folder before the program's
// windows read it.
class MainMenusWithBrowsers : public WindowSetFixture {
  protected:
    void prepareProgramFolder() override {
        // The suffix in the file counts from 1: showBrowserName2 is the second slot, index 1 in
        // memory and tempOpenBrowser2 in the menu. The other slots are left out and so keep having
        // no name.
        writeProgramFile(QStringLiteral("pigmix.ini"),
                         "[Browser]\r\nshowBrowserName2=Lynx\r\nBrowserPath2=/usr/bin/lynx\r\n");
    }
};

// No settings are applied in this test, so the name can reach the menus only by way of the file
// read at the start.
TEST_F(MainMenusWithBrowsers, BrowserNamesFromTheSettingsFileReachTheMenusAtStartUp) {
    TMainGUIForm* main = mainForm();
    EXPECT_EQ(child<QAction>(main, QStringLiteral("tempOpenBrowser%1").arg((1) + 1))->text(),
              QStringLiteral("Lynx"));
    EXPECT_TRUE(
        child<QAction>(main, QStringLiteral("tempOpenBrowser%1").arg((1) + 1))->isEnabled());
    EXPECT_EQ(child<QAction>(main, QStringLiteral("favOpenBrowser%1").arg((1) + 1))->text(),
              QStringLiteral("Lynx"));
    // The neighbouring slot stays disabled, which would fail if the number in the file were taken
    // as an index from 0.
    EXPECT_FALSE(
        child<QAction>(main, QStringLiteral("favOpenBrowser%1").arg((0) + 1))->isEnabled());
}

}  // namespace
