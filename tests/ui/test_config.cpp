/*
 * Drives the settings dialog inside a full set of windows, with the prompts recorded and their
 * answers queued beforehand. Values enter through setSettings(), through a pigmix.ini in the
 * program folder or through the controls, and are read back from the dialog, the main window, its
 * menus or the written file. OK checks the input and applies it, Cancel and Esc go back to the
 * opening state, and the close box keeps the edits. Text is Unicode in the controls but CP932
 * bytes in the settings and the file, so it is tested on both sides.
 */
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>

#include "ui/config/config.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/textcodec.h"
#include "ui_test_support.h"
#include "window_set_fixture.h"

namespace {

// Hands the events straight to the widget, whatever holds the keyboard focus. A key the widget
// ignores goes on to its parents, which is how Esc sent to an edit reaches the dialog.
void pressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Shown when just one of a row's name and path is filled in.
const QString kMismatch = QStringLiteral("ブラウザの表示名とパス名とで、不整合があるようです。");

class ConfigFormTest : public WindowSetFixture {
  protected:
    TconfigForm& dialog() { return *configForm(); }

    // Shown the way the menu shows it, minus the nested loop, so a test can press its buttons.
    void openDialog() {
        dialog().show();
        QApplication::processEvents();
    }

    // Rows count from 1 here, the browsers array from 0: nameEdit(1) and pathEdit(1) show
    // browsers[0].
    QLineEdit* nameEdit(int row) {
        return child<QLineEdit>(&dialog(), QStringLiteral("showBrowserName%1Edit").arg(row));
    }
    QLineEdit* pathEdit(int row) {
        return child<QLineEdit>(&dialog(), QStringLiteral("browserPath%1Edit").arg(row));
    }

    // The browser entries checked here sit in the main window, those for the favourites too.
    QAction* menuItem(const char* name) { return child<QAction>(mainForm(), name); }
};

TEST_F(ConfigFormTest, IsCreatedHiddenHoldingTheDefaultsOnTheBrowserPage) {
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(dialog().settings(), pigmix::defaultAppSettings());
    EXPECT_EQ(child<QLineEdit>(&dialog(), "panelsStringEdit")->text(),
              QStringLiteral("適当な文字列です。"));
    // 2 is the last of the three exit choices; -1 would mean none is selected.
    EXPECT_EQ(dialog().autoSaveTempDataItemIndex(), 2);
    EXPECT_EQ(child<QTabWidget>(&dialog(), "configPageControl")->currentWidget(),
              child<QWidget>(&dialog(), "browserTabSheet"));
    EXPECT_EQ(dialog().size(), QSize(464, 287));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("pigmix の設定"));
}

// Hints are stored exactly as written, line breaks and bars included; the tool bar check boxes
// and the two buttons keep theirs to themselves.
TEST_F(ConfigFormTest, StoresEveryHintAndSilencesTheFourThatAreNotShown) {
    struct Case {
        const char* control;
        QString hint;
        bool shown;
    };
    const Case cases[] = {
        {"OKButton", QStringLiteral("よければクリック"), false},
        {"CancelButton", QStringLiteral("だめならクリック"), false},
        {"showFavToolbarAddItemCheckBox",
         QStringLiteral("お気に入りフォームにツールバーを表示する"), false},
        {"showFavToolbarWidhFlatAddItemCheckBox", QStringLiteral("ツールバーをフラット表示"),
         false},
        {"showColFormFromInitCheckBox", QStringLiteral("読んで字の如く|"), true},
        {"showFavFormAddItemCheckBox",
         QStringLiteral("お気に入りにアイテムが追加される時に、\rお気に入りフォームが表示されて"
                        "いなければ、勝手に表示します。|"),
         true},
        {"autoSaveTempDataRadioGroup",
         QStringLiteral("終了時に、未保存のデータがある場合の処理\r「保存の確認をする」……確認の"
                        "ダイアログが出る\r「適当に～」……時刻をファイル名にして保存します\r"
                        "「保存しないで終了」……保存しないで終了|"),
         true},
        {"setBrowserPath3BitBtn",
         QStringLiteral("クリックで、実行ファイルが選べたり選べなかったり。\r|"), true},
        {"setBrowserPath4BitBtn",
         QStringLiteral("クリックで、実行ファイルが選べたり選べなかったり。|"), true},
    };
    for (const Case& c : cases) {
        QWidget* control = child<QWidget>(&dialog(), c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->toolTip(), c.hint) << c.control;
        // A control without the property counts as showing its hint. isValid() is needed for that,
        // as a missing property reads as false through toBool().
        EXPECT_EQ(
            control->property("showHint").toBool() || !control->property("showHint").isValid(),
            c.shown)
            << c.control;
    }
}

TEST_F(ConfigFormTest, TabOrderRunsAsDesigned) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"setBrowserPath5BitBtn", "OKButton"},
        {"OKButton", "CancelButton"},
        {"showFavFormAddItemCheckBox", "autoSaveTempDataRadioGroupItem0"},
        {"autoSaveTempDataRadioGroupItem2", "baseSelectorNameEdit"},
        {"panelsStringEdit", "showFavToolbarAddItemCheckBox"},
        {"showFavToolbarAddItemCheckBox", "showFavToolbarWidhFlatAddItemCheckBox"},
        {"showBrowserName2Edit", "browserPath2Edit"},
        {"browserPath2Edit", "setBrowserPath2BitBtn"},
        {"setBrowserPath2BitBtn", "showBrowserName3Edit"},
    };
    for (const Case& c : cases) {
        QWidget* from = child<QWidget>(&dialog(), c.from);
        ASSERT_NE(from, nullptr);
        // The focus chain also holds widgets that Tab skips, so the walk goes on to the next one
        // that takes Tab focus. Coming back to the start ends it, and the name check then fails.
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName().toStdString(), c.to) << c.from;
    }
}

// Fills the switches, the exit choice, the text values and all five browser rows. The text fields
// hold CP932 bytes, hence the escapes.
pigmix::AppSettings allChanged() {
    pigmix::AppSettings s;
    s.showFavFormAppliRun = true;
    s.showColFormAppliRun = true;
    s.autoSaveFavItemOnExit = false;
    s.showFavFormAddItem = false;
    s.showFavToolbar = false;
    s.showFavToolbarWithFlat = true;
    s.autoSaveTempDataRadioGroup = 0;
    s.baseSelectorName = "base";
    s.dafaultCSSName = "a b.css";
    s.defaultHTMLName = "\x83\x65\x83\x58\x83\x67.html";                 // テスト.html
    s.panelString = "\x8C\xA9\x96\x7B\x82\xCC\x95\xB6\x8E\x9A\x81\x60";  // 見本の文字～
    for (int i = 0; i < 5; ++i) {
        // The "&" would mark a shortcut key in a menu text; here it must come back as a plain
        // character.
        s.browsers[i].showBrowserName = "B&" + std::to_string(i);
        s.browsers[i].BrowserPath = "/opt/b" + std::to_string(i) + "/run";
    }
    return s;
}

TEST_F(ConfigFormTest, SettingsComeBackAsTheyWereSet) {
    struct Case {
        const char* what;
        std::function<void(pigmix::AppSettings&)> change;
    };
    const Case cases[] = {
        {"defaults", [](pigmix::AppSettings&) {}},
        {"every value changed", [](pigmix::AppSettings& s) { s = allChanged(); }},
        {"no exit item selected",
         [](pigmix::AppSettings& s) { s.autoSaveTempDataRadioGroup = -1; }},
        {"save under a time-stamped name",
         [](pigmix::AppSettings& s) { s.autoSaveTempDataRadioGroup = 1; }},
        // Bytes that are no CP932 text still go back to the file as read.
        {"undecodable bytes kept", [](pigmix::AppSettings& s) { s.panelString = "ab\x81"; }},
        {"name without path accepted",
         [](pigmix::AppSettings& s) { s.browsers[1].showBrowserName = "only"; }},
    };
    for (const Case& c : cases) {
        // Fresh defaults per case, so a mismatch can be put down to the one change.
        pigmix::AppSettings values = pigmix::defaultAppSettings();
        c.change(values);
        // Nothing is shown or pressed: the values go into the controls and straight back out.
        dialog().setSettings(values);
        EXPECT_EQ(dialog().settings(), values) << c.what;
    }
}

TEST_F(ConfigFormTest, ExitChoiceIsClampedToTheRadioItems) {
    // Stored value, then the item selected: above 2 becomes 2, below -1 becomes -1, and -1 means
    // no item.
    const std::pair<int, int> cases[] = {{7, 2}, {3, 2}, {-1, -1}, {-3, -1}, {0, 0}};
    for (const auto& [stored, selected] : cases) {
        pigmix::AppSettings values = pigmix::defaultAppSettings();
        values.autoSaveTempDataRadioGroup = stored;
        dialog().setSettings(values);
        EXPECT_EQ(dialog().autoSaveTempDataItemIndex(), selected) << stored;
        // The -1 case follows one that checked item 2, so this also shows that an earlier check
        // mark is taken away.
        EXPECT_EQ(
            child<QButtonGroup>(&dialog(), "autoSaveTempDataButtons")->checkedButton() == nullptr,
            selected == -1);
    }
}

TEST_F(ConfigFormTest, OkFillsEmptiedValuesAndSetsThePanel) {
    openDialog();
    // Emptied, not merely changed: OK puts the default text back into these four edits.
    for (QLineEdit* edit : {child<QLineEdit>(&dialog(), "generatingCSSNameEdit"),
                            child<QLineEdit>(&dialog(), "generatingHTMLNameEdit"),
                            child<QLineEdit>(&dialog(), "baseSelectorNameEdit"),
                            child<QLineEdit>(&dialog(), "panelsStringEdit")})
        edit->clear();
    child<QPushButton>(&dialog(), "OKButton")->click();

    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(child<QLineEdit>(&dialog(), "generatingCSSNameEdit")->text(),
              QStringLiteral("hoge.css"));
    EXPECT_EQ(child<QLineEdit>(&dialog(), "generatingHTMLNameEdit")->text(),
              QStringLiteral("hoge.html"));
    EXPECT_EQ(child<QLineEdit>(&dialog(), "baseSelectorNameEdit")->text(),
              QStringLiteral("dumName"));
    EXPECT_EQ(child<QLineEdit>(&dialog(), "panelsStringEdit")->text(),
              QStringLiteral("適当な文字列です。"));
    EXPECT_EQ(mainForm()->panelString(), QStringLiteral("適当な文字列です。"));
    // Filling in a default is done without a message.
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(ConfigFormTest, OkStopsAtTheFirstInconsistentBrowserRow) {
    openDialog();
    // Row 2 has a name without a path, row 4 a path without a name. OK reports the lower row
    // first, so it takes two repairs to get through.
    nameEdit(2)->setText(QStringLiteral("only a name"));
    pathEdit(4)->setText(QStringLiteral("/only/a/path"));
    nameEdit(5)->setText(QStringLiteral(" "));  // blanks count as filled
    pathEdit(5)->setText(QStringLiteral(" "));

    struct Step {
        std::function<void()> fix;  // before pressing OK
        int focusedRow;             // 0: the dialog closes
    };
    // The fixes move the first bad row along: 2, then 4, then none.
    const Step steps[] = {
        {[] {}, 2},
        {[&] { pathEdit(2)->setText(QStringLiteral("/usr/bin/b2")); }, 4},
        {[&] { nameEdit(4)->setText(QStringLiteral("B4")); }, 0},
    };
    for (const Step& step : steps) {
        prompts.clear();
        step.fix();
        child<QPushButton>(&dialog(), "OKButton")->click();
        if (step.focusedRow == 0) {
            EXPECT_TRUE(prompts.records.empty());
            EXPECT_FALSE(dialog().isVisible());
            continue;
        }
        // One message although row 4 is wrong as well in the first step: the check stops at row 2.
        ASSERT_EQ(prompts.messages(), QStringList{kMismatch}) << step.focusedRow;
        EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Information);
        EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::Ok);
        EXPECT_TRUE(dialog().isVisible());
        // The focus goes to the name edit, even in row 2 where the path is what is missing.
        EXPECT_EQ(dialog().focusWidget(), nameEdit(step.focusedRow)) << step.focusedRow;
    }
    // After the checks pass, the menus follow the display names.
    EXPECT_EQ(menuItem("tempOpenBrowser2")->text(), QStringLiteral("only a name"));
    EXPECT_TRUE(menuItem("favOpenBrowser4")->isEnabled());
    // A row with no name keeps its placeholder text and stays disabled.
    EXPECT_EQ(menuItem("tempOpenBrowser1")->text(), QStringLiteral("登録1(&1)"));
    EXPECT_FALSE(menuItem("tempOpenBrowser1")->isEnabled());
}

// The row's name edit lies on the hidden page when OK is pressed from the general page: the
// browser page comes forward so the focus can land there.
TEST_F(ConfigFormTest, FailedRowCheckFromTheGeneralPageBringsTheBrowserPageForward) {
    child<QTabWidget>(&dialog(), "configPageControl")
        ->setCurrentWidget(child<QWidget>(&dialog(), "wholeTabSheet"));
    openDialog();
    // A path without a name makes row 3 the one that fails.
    pathEdit(3)->setText(QStringLiteral("/usr/bin/b3"));
    child<QLineEdit>(&dialog(), "panelsStringEdit")->setText(QStringLiteral("新しい"));
    child<QPushButton>(&dialog(), "OKButton")->click();

    EXPECT_EQ(prompts.messages(), QStringList{kMismatch});
    EXPECT_EQ(child<QTabWidget>(&dialog(), "configPageControl")->currentWidget(),
              child<QWidget>(&dialog(), "browserTabSheet"));
    EXPECT_EQ(dialog().focusWidget(), nameEdit(3));
    // The panel was set before the check and stays set, even after a Cancel.
    child<QPushButton>(&dialog(), "CancelButton")->click();
    EXPECT_EQ(child<QLineEdit>(&dialog(), "panelsStringEdit")->text(),
              QStringLiteral("適当な文字列です。"));
    EXPECT_EQ(mainForm()->panelString(), QStringLiteral("新しい"));
}

TEST_F(ConfigFormTest, OkRefusesExportNamesOutsideTheFolderOrOfTheProgramsOwn) {
    // Common end of the refusals; the case adds the start, which names the value and the reason.
    const QString notHere =
        QStringLiteral("\r\npigmix のフォルダに置くファイルの名前だけにしてください。");
    struct Case {
        const char* css;
        const char* html;
        bool refusesCSS;
        QString message;
    };
    // In each case one name is the default and the other is bad, so message and focus must both
    // point at the bad one.
    const Case cases[] = {
        {"../x.css", "hoge.html", true,
         QStringLiteral(
             "生成する CSS の名前「../x.css」は使えません。名前にフォルダの区切りが入って"
             "います。") +
             notHere},
        {"hoge.css", "pigmix", false,
         QStringLiteral("生成する HTML の名前「pigmix」は使えません。pigmix 自身のファイルの名前で"
                        "す。") +
             notHere},
        {"fav.csv", "hoge.html", true,
         QStringLiteral("生成する CSS の名前「fav.csv」は使えません。pigmix 自身のファイルの名前で"
                        "す。") +
             notHere},
        {"hoge.css", "..", false,
         QStringLiteral(
             "生成する HTML の名前「..」は使えません。「.」と「..」はファイルの名前に使え"
             "ません。") +
             notHere},
        {"hoge.css", "pigmix.ini", false,
         QStringLiteral("生成する HTML の名前「pigmix.ini」は使えません。pigmix 自身のファイルの名"
                        "前です。") +
             notHere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css + std::string(" ") + c.html);
        // Starts on the browser page, so that the general page can come forward only through the
        // refusal.
        child<QTabWidget>(&dialog(), "configPageControl")
            ->setCurrentWidget(child<QWidget>(&dialog(), "browserTabSheet"));
        openDialog();
        prompts.clear();
        child<QLineEdit>(&dialog(), "generatingCSSNameEdit")->setText(QString::fromUtf8(c.css));
        child<QLineEdit>(&dialog(), "generatingHTMLNameEdit")->setText(QString::fromUtf8(c.html));
        child<QPushButton>(&dialog(), "OKButton")->click();

        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(child<QTabWidget>(&dialog(), "configPageControl")->currentWidget(),
                  child<QWidget>(&dialog(), "wholeTabSheet"));
        EXPECT_EQ(dialog().focusWidget(),
                  c.refusesCSS ? child<QLineEdit>(&dialog(), "generatingCSSNameEdit")
                               : child<QLineEdit>(&dialog(), "generatingHTMLNameEdit"));
        // Closes the dialog and puts the names back for the next case.
        child<QPushButton>(&dialog(), "CancelButton")->click();
    }
    // Plain names pass, also names that merely look odd.
    openDialog();
    prompts.clear();
    // "..x.css" begins with two dots but is not the name ".." and holds no separator, so it
    // passes.
    child<QLineEdit>(&dialog(), "generatingCSSNameEdit")->setText(QStringLiteral("..x.css"));
    child<QLineEdit>(&dialog(), "generatingHTMLNameEdit")->setText(QStringLiteral("見本.html"));
    child<QPushButton>(&dialog(), "OKButton")->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ConfigFormTest, ValuesLongerThanAnEditsUsualLimitAreKeptWhole) {
    // QLineEdit takes 32767 characters unless told otherwise; both lengths lie above that.
    const std::string longText(40000, 'x');
    const std::string longPath = "/opt/" + std::string(50000, 'p');
    writeProgramFile(QStringLiteral("pigmix.ini"), "[ALL]\r\npanelString=" + longText +
                                                       "\r\n[Browser]\r\nshowBrowserName1=b\r\n"
                                                       "BrowserPath1=" +
                                                       longPath + "\r\n");
    loadSettingsAsAtStart();
    EXPECT_EQ(child<QLineEdit>(&dialog(), "panelsStringEdit")->text().size(), 40000);
    openDialog();
    // Moves the cursor to the end without selecting, so the insert adds one character: 40000
    // becomes 40001.
    child<QLineEdit>(&dialog(), "panelsStringEdit")->end(false);
    child<QLineEdit>(&dialog(), "panelsStringEdit")
        ->insert(QStringLiteral("y"));  // edited, so no bytes are kept aside
    child<QPushButton>(&dialog(), "OKButton")->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(mainForm()->panelString().size(), 40001);
    // The file has to hold the edited text and the untouched path, both in full up to the line
    // end.
    session().saveSettings(mainForm());

    const std::string file = readProgramFile(QStringLiteral("pigmix.ini"));
    EXPECT_NE(file.find("panelString=" + longText + "y\r\n"), std::string::npos);
    EXPECT_NE(file.find("BrowserPath1=" + longPath + "\r\n"), std::string::npos);
}

TEST_F(ConfigFormTest, ASettingsFileCutAtANulIsRewrittenOnlyWithConsent) {
    // The length is given because the text holds a NUL, at which a plain literal would end: 7
    // bytes for the section line, 23 for the value line and the NUL make 31. The browser section
    // after it is the part that gets lost.
    const std::string cut = std::string("[ALL]\r\nbaseSelectorName=kept\r\n\0", 31) +
                            "[Browser]\r\nshowBrowserName1=lost\r\n";
    const QString question =
        QStringLiteral(
            "設定ファイル %1 は途中に NUL 文字があるため、その手前までしか読み込めません"
            "でした。\r\n書き直すと、NUL 文字から後ろは失われます。\r\n\r\n書き直しま"
            "すか？")
            .arg(programFilePath(QStringLiteral("pigmix.ini")));
    writeProgramFile(QStringLiteral("pigmix.ini"), cut);

    // Start-up: read up to the NUL, asked, declined.
    prompts.answers = {pigmix::Answer::No};
    // The answer had to be queued first, since the question comes up during the load.
    loadSettingsAsAtStart();
    EXPECT_EQ(child<QLineEdit>(&dialog(), "baseSelectorNameEdit")->text(), QStringLiteral("kept"));
    ASSERT_EQ(prompts.messages(), QStringList{question});
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Warning);
    EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNo);
    // Declined, so the file must be the same byte for byte, the part behind the NUL included.
    EXPECT_EQ(readProgramFile(QStringLiteral("pigmix.ini")), cut);

    // Exit: asked again; declined, then allowed.
    prompts.clear();
    // The No given at the start does not carry over to the save.
    prompts.answers = {pigmix::Answer::No};
    session().saveSettings(mainForm());
    EXPECT_EQ(prompts.messages(), QStringList{question});
    EXPECT_EQ(readProgramFile(QStringLiteral("pigmix.ini")), cut);
    prompts.clear();
    prompts.answers = {pigmix::Answer::Yes};
    session().saveSettings(mainForm());
    EXPECT_EQ(prompts.messages(), QStringList{question});
    const std::string written = readProgramFile(QStringLiteral("pigmix.ini"));
    // The rewrite ends the cut: the value before the NUL is kept and no NUL goes into the new
    // file.
    EXPECT_EQ(written.find('\0'), std::string::npos);
    EXPECT_NE(written.find("baseSelectorName=kept\r\n"), std::string::npos);

    // A whole file is rewritten without a word.
    prompts.clear();
    // Reads the rewritten file back; with no NUL left, neither the load nor the save has anything
    // to ask.
    loadSettingsAsAtStart();
    session().saveSettings(mainForm());
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(ConfigFormTest, CancelAndEscRestoreTheOpeningStateTheCloseBoxKeepsTheEdits) {
    struct Case {
        const char* way;
        std::function<void(TconfigForm&)> close;
        bool restored;
        int openingPage;  // the page showing when the dialog opens; the edit shows the other
    };
    // Cancel is tried with the dialog opened on either page, so a return to one fixed page would
    // show up.
    const Case cases[] = {
        {"Cancel", [](TconfigForm& d) { child<QPushButton>(&d, "CancelButton")->click(); }, true,
         0},
        {"Cancel", [](TconfigForm& d) { child<QPushButton>(&d, "CancelButton")->click(); }, true,
         1},
        {"Esc",
         [](TconfigForm& d) { pressKey(child<QLineEdit>(&d, "panelsStringEdit"), Qt::Key_Escape); },
         true, 1},
        // Enter presses the focused button, not the default one.
        {"Enter on Cancel",
         [](TconfigForm& d) { pressKey(child<QPushButton>(&d, "CancelButton"), Qt::Key_Return); },
         true, 0},
        {"close box", [](TconfigForm& d) { d.close(); }, false, 0},
    };
    for (const Case& c : cases) {
        // Brings back the defaults, so no edit of an earlier case is taken for the opening state.
        dialog().setSettings(pigmix::defaultAppSettings());
        child<QTabWidget>(&dialog(), "configPageControl")->setCurrentIndex(c.openingPage);
        // Taken before the dialog is shown: the state Cancel has to bring back.
        const pigmix::AppSettings opening = dialog().settings();
        openDialog();

        child<QCheckBox>(&dialog(), "showColFormFromInitCheckBox")->setChecked(true);
        child<QButtonGroup>(&dialog(), "autoSaveTempDataButtons")->button(0)->setChecked(true);
        child<QLineEdit>(&dialog(), "generatingCSSNameEdit")->setText(QStringLiteral("x.css"));
        // A complete row: had it been applied, the menu item checked below would read B1.
        nameEdit(1)->setText(QStringLiteral("B1"));
        pathEdit(1)->setText(QStringLiteral("/b1"));
        // With two pages, 1 - openingPage is the other one: 0 gives 1 and 1 gives 0.
        child<QTabWidget>(&dialog(), "configPageControl")->setCurrentIndex(1 - c.openingPage);
        // What the close box must leave in the controls.
        const pigmix::AppSettings edited = dialog().settings();

        c.close(dialog());
        EXPECT_FALSE(dialog().isVisible()) << c.way;
        EXPECT_EQ(dialog().settings(), c.restored ? opening : edited) << c.way;
        EXPECT_EQ(child<QTabWidget>(&dialog(), "configPageControl")->currentIndex(),
                  c.restored ? c.openingPage : 1 - c.openingPage)
            << c.way;
        // Neither way applies anything to the menus.
        EXPECT_EQ(menuItem("tempOpenBrowser1")->text(), QStringLiteral("登録1(&1)")) << c.way;
    }
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(ConfigFormTest, FolderButtonFillsOnlyItsPathEdit) {
    struct Case {
        const char* what;
        // What the file dialog returns; no value means it was cancelled.
        std::optional<QString> answer;
        QString path;  // expected afterwards
        QStringList messages;
        bool byEnter = false;  // the focused button pressed with Enter instead of a click
    };
    // The last two paths are refused: CP932 has no "é", and a line break would end the value in
    // the settings file. The old path then stays.
    const Case cases[] = {
        {"picked",
         QStringLiteral("/opt/web browser/run.exe"),
         QStringLiteral("/opt/web browser/run.exe"),
         {}},
        {"picked with Enter",
         QStringLiteral("/usr/bin/b5"),
         QStringLiteral("/usr/bin/b5"),
         {},
         true},
        {"cancelled", std::nullopt, QStringLiteral("/old"), {}},
        {"path the file cannot hold",
         QStringLiteral("/opt/é/run.exe"),
         QStringLiteral("/old"),
         {pigmix::unencodableMessage(QStringLiteral("é"))}},
        {"path with a line break",
         QStringLiteral("/opt/two\nlines/run"),
         QStringLiteral("/old"),
         {QStringLiteral("改行を含むパスは設定できません")}},
    };
    openDialog();
    for (const Case& c : cases) {
        prompts.clear();
        // Known contents before the press, so a path left alone reads "/old".
        nameEdit(5)->setText(QStringLiteral("B5"));
        pathEdit(5)->setText(QStringLiteral("/old"));
        // Queued first, because the press asks for it at once.
        prompts.texts.push_back(c.answer);
        auto* button = child<QPushButton>(&dialog(), "setBrowserPath5BitBtn");
        if (c.byEnter) {
            button->setFocus();
            pressKey(button, Qt::Key_Return);
        } else {
            button->click();
        }

        ASSERT_FALSE(prompts.records.empty()) << c.what;
        // The request for a file is recorded too, but is not among messages(), which stays empty
        // when the pick succeeds.
        EXPECT_EQ(prompts.records[0].what, QStringLiteral("open"));
        EXPECT_EQ(prompts.records[0].request.filter, QStringLiteral("*.exe|*.exe"));
        EXPECT_TRUE(prompts.records[0].request.programsOnly);
        EXPECT_EQ(pathEdit(5)->text(), c.path) << c.what;
        EXPECT_EQ(nameEdit(5)->text(), QStringLiteral("B5"));
        EXPECT_EQ(prompts.messages(), c.messages) << c.what;
        // The neighbouring row shows that the button writes to its own row.
        EXPECT_EQ(pathEdit(4)->text(), QString());
        EXPECT_TRUE(dialog().isVisible()) << c.what;
    }
}

// Typing goes through the edit's own checks, as QLineEdit::insert does for the keyboard.
TEST_F(ConfigFormTest, TypedCharactersTheFileCannotHoldAreRefusedWithAMessage) {
    struct Case {
        QString typed;
        QString shown;    // the edit's text afterwards
        QString refused;  // the character named in the message
    };
    // A text with one bad character is refused whole: "café" leaves "abc", not "abccaf". The emoji
    // takes two UTF-16 units and must be named as one character.
    const Case cases[] = {
        {QStringLiteral("日本語～"), QStringLiteral("abc日本語～"), {}},
        {QStringLiteral("café"), QStringLiteral("abc"), QStringLiteral("é")},
        {QStringLiteral("a😀"), QStringLiteral("abc"), QStringLiteral("😀")},
        // Pasted lines become one: a line break or a NUL would end the value in the file and
        // leave the rest as a stray line (or cut off every setting after it).
        {QStringLiteral("x\r\ny\nz\r"), QStringLiteral("abcxyz"), {}},
        {QStringLiteral("n") + QChar(0) + QStringLiteral("ul"), QStringLiteral("abcnul"), {}},
    };
    for (const Case& c : cases) {
        prompts.clear();
        child<QLineEdit>(&dialog(), "panelsStringEdit")->setText(QStringLiteral("abc"));
        // insert() puts the text at the cursor, so the cursor goes behind "abc" first.
        child<QLineEdit>(&dialog(), "panelsStringEdit")->end(false);
        child<QLineEdit>(&dialog(), "panelsStringEdit")->insert(c.typed);
        EXPECT_EQ(child<QLineEdit>(&dialog(), "panelsStringEdit")->text(), c.shown)
            << c.typed.toStdString();
        // An empty refused field means that no message is expected.
        const QStringList expected = c.refused.isEmpty()
                                         ? QStringList{}
                                         : QStringList{pigmix::unencodableMessage(c.refused)};
        EXPECT_EQ(prompts.messages(), expected) << c.typed.toStdString();
    }

    // A value read from the file that did not decode cleanly can still be edited around, and
    // the edited value can still be stored: the byte that was no character becomes "?". The
    // untouched value beside it keeps its bytes.
    pigmix::AppSettings values = pigmix::defaultAppSettings();
    // 0x81 opens a two-byte character in CP932 and nothing follows it, so the byte cannot be
    // decoded.
    values.browsers[0].BrowserPath = "/b\x81";
    values.browsers[1].BrowserPath = "/c\x81";
    prompts.clear();
    dialog().setSettings(values);
    pathEdit(1)->end(false);
    pathEdit(1)->insert(QStringLiteral("x"));
    EXPECT_TRUE(pathEdit(1)->text().endsWith(QStringLiteral("x")));
    // The typed "x" is fine by itself; the odd character already there must not bring up the
    // message.
    EXPECT_TRUE(prompts.records.empty());
    pigmix::AppSettings stored;
    ASSERT_NO_THROW(stored = dialog().settings());
    // Once edited, the row is encoded from its text: 0x81 comes out as "?" and the x follows.
    EXPECT_EQ(stored.browsers[0].BrowserPath, "/b?x");
    EXPECT_EQ(stored.browsers[1].BrowserPath, "/c\x81");
    // The save has to get through as well, with one repaired value and one kept as raw bytes.
    session().commitSettings(stored);
    EXPECT_NO_THROW(session().saveSettings());
}

TEST_F(ConfigFormTest, OkAppliesTheToolBarChoicesToTheFavouritesWindow) {
    auto* bar = favForm()->findChild<QToolBar*>(QStringLiteral("favToolBar"));
    if (!bar) {
        // Until the favourites window builds its own, a stand-in under the same name.
        bar = new QToolBar(favForm());
        bar->setObjectName(QStringLiteral("favToolBar"));
        bar->addAction(QStringLiteral("a"));
        bar->addAction(QStringLiteral("b"));
    }
    // With no buttons the loop over them below would check nothing.
    ASSERT_FALSE(bar->findChildren<QToolButton*>().isEmpty());
    // Visible and flat. The last pair takes flat away again after it was set, so going back is
    // tested too.
    const std::pair<bool, bool> cases[] = {{false, false}, {true, true}, {true, false}};
    for (const auto& [visible, flat] : cases) {
        openDialog();
        child<QCheckBox>(&dialog(), "showFavToolbarAddItemCheckBox")->setChecked(visible);
        child<QCheckBox>(&dialog(), "showFavToolbarWidhFlatAddItemCheckBox")->setChecked(flat);
        child<QPushButton>(&dialog(), "OKButton")->click();
        // isVisibleTo() asks whether the bar would show along with its window, which may itself be
        // hidden; isVisible() would then be false.
        EXPECT_EQ(bar->isVisibleTo(favForm()), visible);
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            EXPECT_EQ(button->autoRaise(), flat);
    }
}

TEST_F(ConfigFormTest, LoadSettingsFillsTheControlsThePanelAndTheMenus) {
    // The section and one key come in another case, one switch is in hex, the exit choice is below
    // its range and the panel text has blanks around it. A key left out takes its default.
    writeProgramFile(QStringLiteral("pigmix.ini"),
                     "[all]\r\n"
                     "showColFormAppliRun=1\r\n"
                     "showFavToolbar=0x0\r\n"
                     "autoSaveTempDataRadioGroup=-3\r\n"
                     "PANELSTRING=  \x8C\xA9\x96\x7B\x82\xCC\x95\xB6\x8E\x9A  \r\n"
                     "dafaultCSSName=\x83\x65\x83\x58\x83\x67.css\r\n"
                     "[Browser]\r\n"
                     "showBrowserName3=\x83\x75\x83\x89\x83\x45\x83\x55\r\n"
                     "BrowserPath3=/usr/bin/b3\r\n");
    // Steps 3 and 4 of the start: the file, then the windows given their start settings.
    session().loadSettings();
    mainForm()->applyStartSettings();

    EXPECT_TRUE(child<QCheckBox>(&dialog(), "showColFormFromInitCheckBox")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&dialog(), "showFavToolbarAddItemCheckBox")->isChecked());
    EXPECT_TRUE(
        child<QCheckBox>(&dialog(), "autoSaveOnExitCheckBox")->isChecked());  // missing: default
    // -3 is below the range and ends as -1, no item.
    EXPECT_EQ(dialog().autoSaveTempDataItemIndex(), -1);
    // The blanks on both sides are gone, and the bytes have become text.
    EXPECT_EQ(child<QLineEdit>(&dialog(), "panelsStringEdit")->text(),
              QStringLiteral("見本の文字"));
    EXPECT_EQ(child<QLineEdit>(&dialog(), "generatingCSSNameEdit")->text(),
              QStringLiteral("テスト.css"));
    EXPECT_EQ(nameEdit(3)->text(), QStringLiteral("ブラウザ"));
    EXPECT_EQ(pathEdit(3)->text(), QStringLiteral("/usr/bin/b3"));
    EXPECT_EQ(mainForm()->panelString(), QStringLiteral("見本の文字"));
    EXPECT_EQ(menuItem("tempOpenBrowser3")->text(), QStringLiteral("ブラウザ"));
    EXPECT_TRUE(menuItem("favOpenBrowser3")->isEnabled());
    // Row 2 has no name in the file, so its entry stays off.
    EXPECT_FALSE(menuItem("favOpenBrowser2")->isEnabled());
}

TEST_F(ConfigFormTest, SaveSettingsWritesTheControlsAsCp932) {
    child<QLineEdit>(&dialog(), "panelsStringEdit")->setText(QStringLiteral("見本の文字"));
    // Button 1 is the middle exit choice and goes to the file as the number 1.
    child<QButtonGroup>(&dialog(), "autoSaveTempDataButtons")->button(1)->setChecked(true);
    nameEdit(1)->setText(QStringLiteral("ブラウザ"));
    // However the dialog closes, its controls become the settings written at exit.
    openDialog();
    // No OK is pressed on the way out, and the save must still find the edited values.
    dialog().close();
    session().saveSettings();

    const std::string file = readProgramFile(QStringLiteral("pigmix.ini"));
    // The lines are compared as CP932 bytes and with their line end, so a longer value would not
    // match.
    for (const char* line : {"autoSaveTempDataRadioGroup=1\r\n",
                             "panelString=\x8C\xA9\x96\x7B\x82\xCC\x95\xB6\x8E\x9A\r\n",
                             "showBrowserName1=\x83\x75\x83\x89\x83\x45\x83\x55\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
}

// Settings added beyond the dialog's own controls survive the dialog and the exit's write.
class ConfigAddedKeysTest : public ConfigFormTest {
  protected:
    // The test never loads the settings itself, so the file must lie in the folder before the
    // windows are set up.
    void prepareProgramFolder() override {
        writeProgramFile(QStringLiteral("pigmix.ini"),
                         "[ALL]\r\nminContrastRatioOn=1\r\nminContrastRatio=7.0\r\nlanguage=en\r\n");
    }
};

TEST_F(ConfigAddedKeysTest, PassThroughTheDialogAndAreWrittenAtExit) {
    openDialog();
    dialog().close();
    session().saveSettings();
    const std::string file = readProgramFile(QStringLiteral("pigmix.ini"));
    // The ratio must come back as "7.0", not as "7".
    for (const char* line :
         {"minContrastRatioOn=1\r\n", "minContrastRatio=7.0\r\n", "language=en\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << file;
}

}  // namespace
