// Sample panel: the generate buttons, the panel's pop-up, the HTML snippet and the copy.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>

#include "core/random.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/textcodec.h"
#include "ui/session/temp_list_model.h"

namespace {

using SamplePanel = WindowSetFixture;

// Reads a colour back from the label's palette as a ColorValue, so that what is displayed can be
// compared directly with what the forms report.
pigmix::ColorValue shown(QLabel* panel, QPalette::ColorRole role) {
    const QColor c = panel->palette().color(role);
    return pigmix::makeColor(c.red(), c.green(), c.blue());
}

TEST_F(SamplePanel, GenerateButtonsDrawFromTheSharedSourceInOrder) {
    struct Case {
        const char* button;
        bool background;
        bool text;
    };
    const Case cases[] = {{"generateBothButton", true, true},
                          {"generateBGColorButton", true, false},
                          {"generateColorButton", false, true}};
    TMainGUIForm* main = mainForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        colorForm()->setBGColor(0x123456);
        colorForm()->setFontColor(0x654321);
        // The same draws, made from a copy of the source: background first, then text colour.
        pigmix::RandomSource expected(random.seed());
        const pigmix::ColorValue bg =
            c.background ? pigmix::randomColor(expected, session().generateLimits().background) : 0x123456;
        const pigmix::ColorValue text =
            c.text ? pigmix::randomColor(expected, session().generateLimits().text) : 0x654321;

        child<QPushButton>(main, c.button)->click();
        EXPECT_EQ(colorForm()->getBGColor(), bg);
        EXPECT_EQ(colorForm()->getFontColor(), text);
        EXPECT_EQ(random.seed(), expected.seed());
        EXPECT_EQ(main->panelBGColor(), bg);
        EXPECT_EQ(main->panelFontColor(), text);
        EXPECT_EQ(shown(child<QLabel>(main, "coloredPanel"), QPalette::Window), bg);
        EXPECT_EQ(shown(child<QLabel>(main, "coloredPanel"), QPalette::WindowText), text);
        EXPECT_EQ(main->tempList()->rowCount(), 0);
    }
}

// The HSV page's spin edits as they stand.
std::vector<int> hsvSpins(TcolorForm* color) {
    std::vector<int> values;
    for (const char* name :
         {"HSVBGColorHSpinEditEx", "HSVBGColorSSpinEditEx", "HSVBGColorVSpinEditEx",
          "HSVfontColorHSpinEditEx", "HSVfontColorSSpinEditEx", "HSVfontColorVSpinEditEx"}) {
        // A spin edit that is not found gives -1 in its place, so the list keeps its six
        // positions.
        auto* spin = child<TSpinEditEx>(color, name);
        values.push_back(spin ? spin->value() : -1);
    }
    return values;
}

TEST_F(SamplePanel, GenerateButtonsRefreshTheHsvPageOnlyWhileItIsTheActivePage) {
    TMainGUIForm* main = mainForm();
    // A precondition of the test: with the form hidden, only the active page can decide whether
    // the spins are refreshed.
    ASSERT_FALSE(colorForm()->isVisible());
    // Index 1 is the HSV page. Page 0 comes first, so that the spins are seen to lag behind before
    // they are seen to follow.
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        child<QTabWidget>(colorForm(), "colorPageControl")->setCurrentIndex(page);
        for (QPushButton* button : {child<QPushButton>(main, "generateBothButton"),
                                    child<QPushButton>(main, "generateBGColorButton"),
                                    child<QPushButton>(main, "generateColorButton")}) {
            button->click();
            // The spins just after the click are set against those after an explicit refresh.
            // Equal lists mean that the click had already refreshed them; on page 0 they must
            // differ, so the explicit refresh has something to catch up with. It also brings the
            // page up to date for the next button.
            const std::vector<int> after = hsvSpins(colorForm());
            colorForm()->refreshHSVPage();
            // Refreshed already exactly when the HSV page is the active one, hidden or not.
            EXPECT_EQ(after == hsvSpins(colorForm()), page == 1)
                << button->objectName().toStdString();
        }
    }
}

struct TextQuery {
    // Used as the test's name, so it must be unique and free of blanks.
    const char* what;
    // No value means the query was cancelled; an empty string means it was confirmed with nothing
    // in it, which is a different case.
    std::optional<QString> answer;
    QString panel;  // expected afterwards
    // Whether panelsStringEdit must take the panel's new text; if not, it must keep the one it
    // had.
    bool settingChanged;
};

// The case's name, for test names and failure messages.
void PrintTo(const TextQuery& q, std::ostream* os) { *os << q.what; }

class SamplePanelText : public WindowSetFixture, public ::testing::WithParamInterface<TextQuery> {};

TEST_P(SamplePanelText, TheTextQueryChangesPanelAndSetting) {
    const TextQuery& q = GetParam();
    TMainGUIForm* main = mainForm();
    const QString before = main->panelString();
    const QString settingBefore = child<QLineEdit>(configForm(), "panelsStringEdit")->text();
    // The answer must be queued before the trigger, because the query is answered while trigger()
    // runs.
    prompts.texts.push_back(q.answer);
    child<QAction>(main, "changeStringPopupItem")->trigger();

    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(prompts.records.empty());
    const auto& asked = prompts.records.front();
    EXPECT_EQ(asked.what, QStringLiteral("input"));
    EXPECT_EQ(asked.caption, QStringLiteral("表示される文字列"));
    EXPECT_EQ(asked.text, QStringLiteral("なんか入れやがってください"));
    EXPECT_EQ(asked.request.fileName, before);  // the query starts from the panel's text

    EXPECT_EQ(main->panelString(), q.panel);
    // Panel and setting are given the same string. In the case "empty" the edit therefore holds
    // "なんか入れてよ……" too, not an empty text.
    EXPECT_EQ(child<QLineEdit>(configForm(), "panelsStringEdit")->text(),
              q.settingChanged ? q.panel : settingBefore);
}

// Cancelling and confirming the text unchanged must end alike. Only the empty answer is replaced
// by another text; "new" is taken as entered.
INSTANTIATE_TEST_SUITE_P(
    Answers, SamplePanelText,
    ::testing::Values(TextQuery{"cancelled", std::nullopt, "適当な文字列です。", false},
                      TextQuery{"unchanged", QString("適当な文字列です。"), "適当な文字列です。",
                                false},
                      TextQuery{"empty", QString(""), "なんか入れてよ……", true},
                      TextQuery{"new", QString("見本の文字列"), "見本の文字列", true}),
    ::testing::PrintToStringParamName());

// The breaks are dropped without a blank in their place: "x\r\ny\nz\r" becomes "xyz". In the last
// case nothing is left after that, so it is handled like an empty answer; the stripping must come
// before the check for empty text.
TEST_F(SamplePanel, TextQueryKeepsPanelAndSettingAlikeForPastedLines) {
    struct Case {
        QString entered;
        QString stored;
    };
    // A line break or NUL would end the value in the settings file; they go as in the edit.
    const Case cases[] = {
        {QStringLiteral("x\r\ny\nz\r"), QStringLiteral("xyz")},
        {QStringLiteral("n") + QChar(0) + QStringLiteral("ul"), QStringLiteral("nul")},
        {QStringLiteral("\r\n"), QStringLiteral("なんか入れてよ……")},
    };
    TMainGUIForm* main = mainForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        prompts.texts.push_back(c.entered);
        child<QAction>(main, "changeStringPopupItem")->trigger();
        EXPECT_EQ(main->panelString(), c.stored);
        EXPECT_EQ(child<QLineEdit>(configForm(), "panelsStringEdit")->text(), c.stored);
        // Also compares the value the form hands out for storing, which is in the settings file's
        // encoding, hence toFileText on the expected text.
        EXPECT_EQ(configForm()->settings().panelString, pigmix::toFileText(c.stored));
    }
}

// One character without a place in the code page refuses the whole text. Dropping just that
// character would leave "caf" in the panel, and the checks below rule this out.
TEST_F(SamplePanel, TextThatTheSettingsFileCannotHoldIsRefused) {
    TMainGUIForm* main = mainForm();
    prompts.texts.push_back(QString::fromUtf8("caf\xC3\xA9"));  // "café": no é in the code page
    child<QAction>(main, "changeStringPopupItem")->trigger();
    EXPECT_EQ(main->panelString(), QStringLiteral("適当な文字列です。"));
    EXPECT_EQ(child<QLineEdit>(configForm(), "panelsStringEdit")->text(),
              QStringLiteral("適当な文字列です。"));
    const QStringList messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1);
    // The message has to name the character at fault, so that the user knows what to remove.
    EXPECT_TRUE(messages.front().contains(QString::fromUtf8("\xC3\xA9")));
}

TEST_F(SamplePanel, FontDialogChangesTheFaceButNotTheTextColour) {
    TMainGUIForm* main = mainForm();
    // A text colour set beforehand; applying the chosen font must not reset it.
    colorForm()->setFontColor(0x00FF00);
    QFont chosen;
    chosen.setFamilies({QStringLiteral("IPAGothic")});
    chosen.setPointSize(20);
    chosen.setBold(true);
    prompts.fonts.push_back(chosen);
    child<QAction>(main, "changeFontPopupItem")->trigger();
    EXPECT_EQ(child<QLabel>(main, "coloredPanel")->font().pointSize(), 20);
    EXPECT_TRUE(child<QLabel>(main, "coloredPanel")->font().bold());
    EXPECT_EQ(shown(child<QLabel>(main, "coloredPanel"), QPalette::WindowText), 0x00FF00u);

    prompts.fonts.push_back(std::nullopt);  // cancelled: nothing changes
    child<QAction>(main, "changeFontPopupItem")->trigger();
    EXPECT_EQ(child<QLabel>(main, "coloredPanel")->font().pointSize(), 20);

    // Sizes outside 6 to 24 points come to the nearest bound.
    for (auto [asked, given] : {std::pair{40, 24}, std::pair{3, 6}, std::pair{24, 24}}) {
        // 40 comes down to 24 and 3 goes up to 6; 24 itself is allowed and stays, so the upper
        // bound is inclusive.
        chosen.setPointSize(asked);
        prompts.fonts.push_back(chosen);
        child<QAction>(main, "changeFontPopupItem")->trigger();
        EXPECT_EQ(child<QLabel>(main, "coloredPanel")->font().pointSize(), given) << asked;
    }
}

TEST_F(SamplePanel, FontDialogStartsAtThePanelsFont) {
    TMainGUIForm* main = mainForm();
    // The query is cancelled, as only the font it was opened with matters here.
    prompts.fonts.push_back(std::nullopt);
    child<QAction>(main, "changeFontPopupItem")->trigger();
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].font, child<QLabel>(main, "coloredPanel")->font());

    // The panel's font set another way (as a future setting might) is where the dialog starts.
    QFont other = child<QLabel>(main, "coloredPanel")->font();
    // A size in pixels leaves pointSize() at -1. The query must therefore be handed the font
    // itself; one rebuilt from a point size would not compare equal.
    other.setPixelSize(20);
    child<QLabel>(main, "coloredPanel")->setFont(other);
    prompts.fonts.push_back(std::nullopt);
    child<QAction>(main, "changeFontPopupItem")->trigger();
    // The second query's record: its starting font is read from the label at that time, not
    // remembered from the first.
    EXPECT_EQ(prompts.records.back().font, other);
}

// The real dialog, confirmed at once: it shows the panel's face and size, and OK keeps the font.
TEST_F(SamplePanel, TheRealFontDialogConfirmedUnchangedKeepsThePanelsFont) {
    TMainGUIForm* main = mainForm();
    const QFont before = child<QLabel>(main, "coloredPanel")->font();
    pigmix::QtPrompts real;
    // From here on the real dialogs are used. The pointer refers to a local object and so is set
    // back to null as soon as the action returns.
    prompts.dialogs = &real;
    QString family;
    double points = 0;
    // The real dialog blocks inside trigger(), so nothing after that call could confirm it. The
    // timer is started first and fires from the event loop that runs while the dialog is open.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        // Ticks before the dialog is up find no modal font dialog and just wait for the next one.
        if (!dialog) return;
        // Stopped before accept(), so that no further tick acts on a dialog that is already
        // closing.
        driver.stop();
        family = dialog->currentFont().family();
        points = dialog->currentFont().pointSizeF();
        dialog->accept();
    });
    driver.start();
    child<QAction>(main, "changeFontPopupItem")->trigger();
    prompts.dialogs = nullptr;

    // The dialog lists the fonts that exist, while the label's font may ask for a family that is
    // substituted. QFontInfo gives the family and size really used, which is what the dialog can
    // show.
    const QFontInfo shownFont(before);
    EXPECT_EQ(family, shownFont.family());
    EXPECT_DOUBLE_EQ(points, shownFont.pointSizeF());
    // Although the dialog works with the substituted font, confirming it must leave the font as
    // requested before, not write the substitute into the label.
    EXPECT_EQ(child<QLabel>(main, "coloredPanel")->font(), before);
}

TEST_F(SamplePanel, SnippetIsTwoLinesFromThePanelColours) {
    struct Case {
        pigmix::ColorValue background, text;
        // The first line of the snippet; the second is "</span>" in both cases.
        const char* first;
    };
    // The second case covers padding: 10, 11 and 12 must come out as "0a0b0c", two lower-case
    // digits for each part.
    const Case cases[] = {
        {0xFFFFFF, 0x000000, "<span style=\"background-color : #ffffff; color : #000000;\">"},
        {pigmix::makeColor(10, 11, 12), 0xFFFFFF,
         "<span style=\"background-color : #0a0b0c; color : #ffffff;\">"},
    };
    TMainGUIForm* main = mainForm();
    for (const Case& c : cases) {
        colorForm()->setBGColor(c.background);
        colorForm()->setFontColor(c.text);
        // Text left in the memo must be replaced, not added to, as the comparison below takes in
        // the whole memo.
        child<QPlainTextEdit>(main, "aPieceHTMLMemo")
            ->setPlainText(QStringLiteral("typed by the user"));
        child<QPushButton>(main, "outputButton")->click();
        EXPECT_EQ(child<QPlainTextEdit>(main, "aPieceHTMLMemo")->toPlainText(),
                  QString::fromUtf8(c.first) + QStringLiteral("\n</span>"));
    }
}

// The snippet is written as QPlainTextEdit's own clear and appendPlainText write it, so that
// Ctrl+Z and Ctrl+Y in the memo step through the same texts, whatever the user typed before.
TEST_F(SamplePanel, SnippetUndoesStepByStepAsTheMemosOwnAppendDoes) {
    TMainGUIForm* main = mainForm();
    auto* memo = child<QPlainTextEdit>(main, "aPieceHTMLMemo");
    colorForm()->setBGColor(pigmix::makeColor(10, 11, 12));
    colorForm()->setFontColor(0xFFFFFF);
    for (const QString& typed : {QString(), QStringLiteral("typed by the user\n二行目")}) {
        memo->setPlainText(typed);
        child<QPushButton>(main, "outputButton")->click();

        QPlainTextEdit reference;
        reference.setPlainText(typed);
        reference.clear();
        const QStringList lines = memo->toPlainText().split(u'\n');
        ASSERT_EQ(lines.size(), 2);
        for (const QString& line : lines) reference.appendPlainText(line);

        EXPECT_EQ(memo->textCursor().position(), reference.textCursor().position());
        EXPECT_EQ(memo->document()->availableUndoSteps(),
                  reference.document()->availableUndoSteps());
        QStringList undone, expected;
        for (int step = 0; step < 4; ++step) {
            memo->undo();
            reference.undo();
            undone << memo->toPlainText();
            expected << reference.toPlainText();
        }
        for (int step = 0; step < 4; ++step) {
            memo->redo();
            reference.redo();
            undone << memo->toPlainText();
            expected << reference.toPlainText();
        }
        EXPECT_EQ(undone.join(u'|').toStdString(), expected.join(u'|').toStdString())
            << typed.toStdString();
    }
}

// The second text never came from outputButton, so the copy has to take what stands in the memo
// rather than build the snippet anew.
TEST_F(SamplePanel, CopyPutsTheMemoOnTheClipboardAndLeavesNothingSelected) {
    TMainGUIForm* main = mainForm();
    for (const QString& text : {QStringLiteral("<span>\n</span>"), QStringLiteral("手で書いた")}) {
        child<QPlainTextEdit>(main, "aPieceHTMLMemo")->setPlainText(text);
        child<QAction>(main, "copyText2ClipboardMainMenuItem")->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), text);
        // Copying by way of selecting everything would leave the text marked, and the next key
        // typed would replace it.
        EXPECT_FALSE(child<QPlainTextEdit>(main, "aPieceHTMLMemo")->textCursor().hasSelection());
        EXPECT_EQ(child<QPlainTextEdit>(main, "aPieceHTMLMemo")->toPlainText(), text);
    }
}

}  // namespace
