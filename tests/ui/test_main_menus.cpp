// The main menu's items and the rules computed as each menu opens; the browser items.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/config/config.h"
#include "ui/main_gui/main_gui.h"
#include "ui/main_gui/temp_list_model.h"
#include "ui/services/textcodec.h"

namespace {

using MainMenus = WindowSetFixture;

// A name "-" stands for a separator.
struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
};

void expectItems(QMenu* menu, const std::vector<Item>& expected) {
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actual = menu->actions();
    ASSERT_EQ(actual.size(), static_cast<qsizetype>(expected.size()))
        << menu->objectName().toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(menu->objectName().toStdString() + " item " + std::to_string(i));
        const QAction* a = actual[static_cast<qsizetype>(i)];
        if (std::string_view(expected[i].name) == "-") {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_EQ(a->objectName(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(a->text(), QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(a->shortcut().toString(), QString::fromUtf8(expected[i].shortcut));
    }
}

TEST_F(MainMenus, MenuBarHoldsEveryItemInOrder) {
    TMainGUIForm* main = mainForm();
    std::vector<QString> titles;
    for (QAction* a : main->menuBar()->actions()) titles.push_back(a->text());
    EXPECT_EQ(titles,
              (std::vector<QString>{"ファイル(&F)", "編集(&E)", "その他(&O)", "ヘルプ(&H)"}));

    expectItems(main->FileMainMenu, {{"OpenMainMenuItem", "開く(&O)", ""},
                                     {"appendFileMainMenuItem", "追加で開く(&A)", ""},
                                     {"-", "", ""},
                                     {"SaveMainMenuItem", "保存(&S)", ""},
                                     {"overwriteMainMenuItem", "上書き保存(&U)", ""},
                                     {"-", "", ""},
                                     {"favSaveMainMenuItem", "お気に入りを保存(&F)", ""},
                                     {"-", "", ""},
                                     {"ExitMainMenuItem", "終了(&X)", ""}});
    expectItems(main->EditMainMenu,
                {{"eraseTmpSelectedItemMainMenuItem", "一時領域の選択アイテムを削除(&E)", ""},
                 {"clearTmpListMainMenuItem", "一時領域リストをクリア(&D)", ""},
                 {"-", "", ""},
                 {"copyText2ClipboardMainMenuItem", "エディットの内容をコピー(&C)", ""},
                 {"-", "", ""},
                 {"setFoucsMainForm", "フォーカスをメインフォームへ(&T)", "F10"},
                 {"showFavFormMainMenuItem", "お気に入りフォームを表示(&F)", "F11"},
                 {"showColFormMainMenuItem", "色詳細フォームの表示(&O)", "F12"}});
    expectItems(main->otherMainMenu, {{"tempMainMenuItem", "一時領域(&T)", ""},
                                      {"favMainMenuItem", "お気に入り(&F)", ""},
                                      {"-", "", ""},
                                      {"stayOnTopMainMenuItem", "常に全面表示(&P)", ""},
                                      {"-", "", ""},
                                      {"configMainMenuItem", "設定(&S)", ""}});
    expectItems(main->tempMainMenuItem,
                {{"generateTempCSSHTMLMainMenuItem", "CSS, HTML を同時生成(&B)", ""},
                 {"-", "", ""},
                 {"generateTempCSSMainMenuItem", "CSS を生成(&C)", ""},
                 {"generateTempHTMLMainMenuItem", "HTML を生成(&H)", ""},
                 {"-", "", ""},
                 {"openTempBrowser", "ブラウザで開く(&O)", ""}});
    expectItems(main->favMainMenuItem,
                {{"generateFavCSSHTMLMainMenuItem", "CSS, HTML を同時生成(&B)", ""},
                 {"-", "", ""},
                 {"generateFavCSSMainMenuItem", "CSS を生成(&C)", ""},
                 {"generateFavHTMLMainMenuItem", "HTML を生成(&H)", ""},
                 {"-", "", ""},
                 {"openFav", "ブラウザで開く(&O)", ""}});
    expectItems(main->openTempBrowser, {{"tempOpenBrowser1", "登録1(&1)", ""},
                                        {"tempOpenBrowser2", "登録2(&2)", ""},
                                        {"tempOpenBrowser3", "登録3(&3)", ""},
                                        {"tempOpenBrowser4", "登録4(&4)", ""},
                                        {"tempOpenBrowser5", "登録5(&5)", ""}});
    expectItems(main->openFav, {{"favOpenBrowser1", "登録1(&1)", ""},
                                {"favOpenBrowser2", "登録2(&2)", ""},
                                {"favOpenBrowser3", "登録3(&3)", ""},
                                {"favOpenBrowser4", "登録4(&4)", ""},
                                {"favOpenBrowser5", "登録5(&5)", ""}});
    expectItems(main->HelpMainMenu, {{"helpMainMenuItem", "ヘルプ(&H)", ""},
                                     {"-", "", ""},
                                     {"aboutMainMenuItem", "バージョン情報(&V)", ""}});
    expectItems(main->listViewPopupMenu, {{"countPopupItem", "0 / 0 ", ""},
                                          {"-", "", ""},
                                          {"AddFavPopupItem", "お気に入りに追加(&F)", "Shift+Ins"},
                                          {"-", "", ""},
                                          {"ErasePopupItem", "選択アイテムを削除(&E)", "Del"},
                                          {"clearPopupItem", "リストをクリア(&D)", ""}});
    expectItems(main->panelPopupMenu, {{"changeStringPopupItem", "文字列を変える(&C)", ""},
                                       {"changeFontPopupItem", "フォントを変える(&F)", ""}});
}

// What the list and memo hold when the menus open, and what each rule must then say.
struct MenuState {
    const char* what;
    int entries;
    bool saved;    // markTempListSaved after filling
    int selected;  // -1 none
    bool snippet;  // "HTML片出力" pressed
    bool save, overwrite, erase, clear, copy, tempSubMenu;
};

// The case's name, for test names and failure messages.
void PrintTo(const MenuState& s, std::ostream* os) { *os << s.what; }

class MainMenuRules : public WindowSetFixture, public ::testing::WithParamInterface<MenuState> {};

TEST_P(MainMenuRules, ItemsAreEnabledAsTheMenuOpens) {
    const MenuState& s = GetParam();
    TMainGUIForm* main = mainForm();
    for (int i = 0; i < s.entries; ++i) main->registToTempButton->click();
    if (s.saved) main->markTempListSaved();
    main->selectTempItem(s.selected);
    if (s.snippet) main->outputButton->click();

    emit main->FileMainMenu->aboutToShow();
    emit main->EditMainMenu->aboutToShow();
    emit main->otherMainMenu->aboutToShow();
    EXPECT_EQ(main->SaveMainMenuItem->isEnabled(), s.save);
    EXPECT_EQ(main->overwriteMainMenuItem->isEnabled(), s.overwrite);
    EXPECT_EQ(main->eraseTmpSelectedItemMainMenuItem->isEnabled(), s.erase);
    EXPECT_EQ(main->clearTmpListMainMenuItem->isEnabled(), s.clear);
    EXPECT_EQ(main->copyText2ClipboardMainMenuItem->isEnabled(), s.copy);
    EXPECT_EQ(main->tempMainMenuItem->menuAction()->isEnabled(), s.tempSubMenu);
    // Favourites: none yet, so the favourites items stay disabled.
    EXPECT_FALSE(main->favSaveMainMenuItem->isEnabled());
    EXPECT_FALSE(main->favMainMenuItem->menuAction()->isEnabled());
    // Always enabled.
    for (QAction* a : {main->OpenMainMenuItem, main->appendFileMainMenuItem, main->ExitMainMenuItem,
                       main->stayOnTopMainMenuItem, main->configMainMenuItem,
                       main->helpMainMenuItem, main->aboutMainMenuItem, main->setFoucsMainForm})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Opening, MainMenuRules,
    ::testing::Values(
        MenuState{"empty", 0, false, -1, false, false, false, false, false, false, false},
        MenuState{"registered", 2, false, -1, false, true, true, false, true, false, true},
        // Selecting writes the snippet, so copying is possible then.
        MenuState{"saved_one_selected", 2, true, 1, false, true, false, true, true, true, true},
        MenuState{"snippet_only", 0, false, -1, true, false, false, false, false, true, false}),
    ::testing::PrintToStringParamName());

TEST_F(MainMenus, TypedTextInTheMemoEnablesCopy) {
    TMainGUIForm* main = mainForm();
    main->aPieceHTMLMemo->setPlainText(QStringLiteral("x"));
    emit main->EditMainMenu->aboutToShow();
    EXPECT_TRUE(main->copyText2ClipboardMainMenuItem->isEnabled());
    main->aPieceHTMLMemo->clear();
    emit main->EditMainMenu->aboutToShow();
    EXPECT_FALSE(main->copyText2ClipboardMainMenuItem->isEnabled());
}

TEST_F(MainMenus, BrowserItemsFollowTheFiveDisplayNames) {
    struct Case {
        std::array<const char*, 5> names;
        std::array<const char*, 5> captions;
        std::array<bool, 5> enabled;
    };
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
        pigmix::AppSettings settings = configForm()->settings();
        for (int i = 0; i < 5; ++i)
            settings.browsers[i].showBrowserName =
                pigmix::toFileText(QString::fromUtf8(c.names[i]));
        configForm()->setSettings(settings);
        main->refreshBrowserMenus();
        for (int i = 0; i < 5; ++i) {
            for (QAction* item : {main->tempOpenBrowser[i], main->favOpenBrowser[i]}) {
                SCOPED_TRACE(item->objectName().toStdString());
                EXPECT_EQ(item->text(), QString::fromUtf8(c.captions[i]));
                EXPECT_EQ(item->isEnabled(), c.enabled[i]);
            }
        }
    }
}

class MainMenusWithBrowsers : public WindowSetFixture {
  protected:
    void prepareProgramFolder() override {
        writeProgramFile(QStringLiteral("pigmix.ini"),
                         "[Browser]\r\nshowBrowserName2=Lynx\r\nBrowserPath2=/usr/bin/lynx\r\n");
    }
};

TEST_F(MainMenusWithBrowsers, BrowserNamesFromTheSettingsFileReachTheMenusAtStartUp) {
    TMainGUIForm* main = mainForm();
    EXPECT_EQ(main->tempOpenBrowser[1]->text(), QStringLiteral("Lynx"));
    EXPECT_TRUE(main->tempOpenBrowser[1]->isEnabled());
    EXPECT_EQ(main->favOpenBrowser[1]->text(), QStringLiteral("Lynx"));
    EXPECT_FALSE(main->favOpenBrowser[0]->isEnabled());
}

}  // namespace
