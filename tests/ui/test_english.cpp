// The English interface: every window's texts, the prompts, the default panel text, and the
// language choice of the settings dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <set>

#include "tests/ui/window_set_fixture.h"
#include "text/cp932.h"
#include "ui/controls/color_list_view.h"
#include "ui/services/file_names.h"
#include "ui/main_gui/help_window.h"
#include "ui/services/interface_language.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::installTranslators;

// Decodes the bytes as UTF-8, so the Japanese literals below can be compared with widget texts.
QString u(const char* text) { return QString::fromUtf8(text); }

// The cast is unchecked: the running application object has to be a QApplication.
QApplication& app() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// The folder comes from a macro set at build time, and each installTranslators call below reads
// its catalogue from it.
const QString kFolder = QStringLiteral(PIGMIX_TRANSLATIONS_DIR);

// Kana, CJK ideographs and punctuation, and full-width forms: what an English reader cannot read.
bool isJapaneseCharacter(char32_t c) {
    // The ranges are inclusive: あ (U+3042) falls in the first, 語 (U+8A9E) in the third and
    // full-width Ａ (U+FF21) in the last, while ASCII and accented Latin letters match none.
    // Ideographs above U+FFFF are not counted.
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool holdsJapanese(const QString& text) {
    // toUcs4 joins surrogate pairs, so each step sees a whole code point and not half of one.
    for (const char32_t c : text.toUcs4())
        if (isJapaneseCharacter(c)) return true;
    return false;
}

// Texts that read the same in both languages: the language choice names each language in its
// own, and font family names are names.
const std::set<QString>& allowedTexts() {
    // Texts are compared whole, so a longer caption that merely contains one of these still counts
    // as Japanese.
    static const std::set<QString> allowed = {u("日本語"), u("言語 / Language"),
                                              u("ＭＳ Ｐゴシック"), u("ＭＳ ゴシック")};
    return allowed;
}

// Every Japanese text found, each with where it was.
class TextSweep {
  public:
    // Collects and does not fail, so one run lists all leftovers together and the test asserts on
    // the finished list.
    void check(const QString& where, const QString& text) {
        if (holdsJapanese(text) && !allowedTexts().count(text))
            found_.push_back(where + QStringLiteral(": ") + text);
    }

    // Walks submenus recursively and adds each action's object name to the path, so a finding in a
    // submenu shows the whole way down to it.
    void menu(const QString& where, const QMenu* menu) {
        check(where + QStringLiteral(" title"), menu->title());
        for (const QAction* action : menu->actions()) {
            const QString at = where + QStringLiteral("/") + action->objectName();
            check(at, action->text());
            check(at + QStringLiteral(" tip"), action->toolTip());
            // The parameter hides the method of the same name, so the recursive call needs this->.
            if (action->menu()) this->menu(at, action->menu());
        }
    }

    void widgetTree(const QWidget* top) {
        // findChildren returns descendants but not the widget itself, so the top one is put in by
        // hand.
        QList<const QWidget*> widgets{top};
        for (const QWidget* w : top->findChildren<QWidget*>()) widgets.push_back(w);
        for (const QWidget* w : widgets) {
            const QString at = top->objectName() + QStringLiteral("/") + w->objectName();
            // A title is read just for windows, because an embedded widget never displays its own.
            if (w->isWindow()) check(at + QStringLiteral(" title"), w->windowTitle());
            check(at + QStringLiteral(" tip"), w->toolTip());
            // Each cast gives null for a widget of another class, so a widget adds just the texts
            // its class has.
            if (auto* b = qobject_cast<const QAbstractButton*>(w)) check(at, b->text());
            if (auto* l = qobject_cast<const QLabel*>(w)) check(at, l->text());
            if (auto* g = qobject_cast<const QGroupBox*>(w)) check(at, g->title());
            if (auto* e = qobject_cast<const QLineEdit*>(w)) check(at, e->placeholderText());
            if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) check(at, p->toPlainText());
            if (auto* t = qobject_cast<const QTextBrowser*>(w)) check(at, t->toPlainText());
            if (auto* m = qobject_cast<const QMenu*>(w)) menu(at, m);
            // All items are read, not just the current one, since the others appear when the list
            // drops down.
            if (auto* c = qobject_cast<const QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) check(at, c->itemText(i));
            if (auto* tabs = qobject_cast<const QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i) check(at, tabs->tabText(i));
            // Header texts belong to the model, so a view that has none yet is passed over.
            if (auto* view = qobject_cast<const pigmix::ColorListView*>(w); view && view->model())
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    check(at, view->model()->headerData(c, Qt::Horizontal).toString());
            // Catches actions attached to a widget directly, outside any menu. A QMenu is a widget
            // too, so its actions are read here as well as in menu(), and one text can be found
            // more than once.
            for (const QAction* action : w->actions()) {
                check(at + QStringLiteral("/") + action->objectName(), action->text());
                check(at + QStringLiteral("/") + action->objectName() + QStringLiteral(" tip"),
                      action->toolTip());
            }
        }
    }

    // The same fields are checked for each record, whichever kind of prompt it was; a field left
    // empty holds no Japanese and passes.
    void prompts(const pigmix::ScriptedPrompts& prompts) {
        for (const auto& r : prompts.records) {
            check(r.what + QStringLiteral(" caption"), r.caption);
            check(r.what, r.text);
            check(r.what + QStringLiteral(" filter"), r.request.filter);
            check(r.what + QStringLiteral(" title"), r.request.title);
        }
    }

    const QStringList& found() const { return found_; }

  private:
    QStringList found_;
};

// The window set built after the English catalogue is installed, as main() does with
// --lang en.
class EnglishWindows : public WindowSetFixture {
  protected:
    void SetUp() override {
        // A failed install ends SetUp before the base class does its part, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(installTranslators(app(), QStringLiteral("en"), kFolder));
        WindowSetFixture::SetUp();
    }
    void TearDown() override {
        WindowSetFixture::TearDown();
        // The translators belong to the application, which outlives the fixture, so Japanese is
        // put back for the tests that follow.
        installTranslators(app(), QStringLiteral("ja"), kFolder);
    }

    QAction* action(const char* name) const {
        return mainForm()->findChild<QAction*>(QLatin1String(name));
    }
};

TEST_F(EnglishWindows, NoWindowShowsJapanese) {
    action("helpMainMenuItem")->trigger();
    QApplication::processEvents();
    auto* help = mainForm()->findChild<pigmix::HelpWindow*>();
    ASSERT_NE(help, nullptr);
    // An empty help text would pass the sweep without proving anything, so there must be something
    // to read.
    EXPECT_FALSE(help->findChild<QTextBrowser*>()->toPlainText().isEmpty());

    TextSweep sweep;
    sweep.widgetTree(mainForm());
    for (QWidget* window :
         std::initializer_list<QWidget*>{favForm(), colorForm(), configForm(), aboutForm(), help})
        sweep.widgetTree(window);
    EXPECT_TRUE(sweep.found().isEmpty()) << sweep.found().join(u("\n")).toStdString();

    // The sweep reads what it should: the same walk finds the Japanese source texts.
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("ja"), kFolder));
    // A new main window is built after the switch, so its captions are made with the Japanese
    // catalogue in force; the fixture's own windows were made in English.
    TMainGUIForm japanese(session());
    TextSweep control;
    control.widgetTree(&japanese);
    EXPECT_GT(control.found().size(), 50) << "the walk misses the captions";
}

TEST_F(EnglishWindows, PromptsAndFileDialogsSpeakEnglish) {
    mainForm()->findChild<QPushButton*>(QStringLiteral("registToTempButton"))->click();
    mainForm()->findChild<QPushButton*>(QStringLiteral("registToFavButton"))->click();
    // Each asks or tells something; every prompt is answered as a cancel would.
    for (const char* name :
         {"OpenMainMenuItem", "appendFileMainMenuItem", "SaveMainMenuItem",
          "clearTmpListMainMenuItem", "changeStringPopupItem", "generateTempCSSMainMenuItem"})
        action(name)->trigger();
    favForm()->findChild<QAction*>(QStringLiteral("deleteFavPopupItems"))->trigger();
    favForm()->findChild<QAction*>(QStringLiteral("reloadFavMenuItem"))->trigger();
    QApplication::processEvents();
    // Gathered for the failure message, so a run with too few prompts shows which ones did appear.
    QStringList asked;
    for (const auto& r : prompts.records) asked << r.what + u(": ") + r.text;
    // With no prompts recorded the sweep below would pass on nothing, so a minimum is required
    // first.
    ASSERT_GE(prompts.records.size(), 7U) << asked.join(u("\n")).toStdString();

    TextSweep sweep;
    sweep.prompts(prompts);
    EXPECT_TRUE(sweep.found().isEmpty()) << sweep.found().join(u("\n")).toStdString();
    // Being free of Japanese would also be true of an empty text, so one exact English message is
    // checked as well.
    EXPECT_TRUE(prompts.messages().contains(u("The CSS file has been created.")))
        << prompts.messages().join(u("\n")).toStdString();
}

TEST_F(EnglishWindows, TheDefaultPanelTextShowsInEnglishAndStaysJapaneseInTheFile) {
    auto* panel = mainForm()->findChild<QLabel*>(QStringLiteral("coloredPanel"));
    EXPECT_EQ(panel->text(), u("Just some text."));
    auto* edit = configForm()->findChild<QLineEdit*>(QStringLiteral("panelsStringEdit"));
    EXPECT_EQ(edit->text(), u("Just some text."));

    // Untouched, or emptied and so completed with the default, the file keeps the Japanese one.
    for (const QString typed : {edit->text(), QString()}) {
        // The first round types back the English text the dialog showed, the second leaves the
        // field empty; both go through the dialog as a user's change would.
        editSettings([typed](TconfigForm& d) {
            d.findChild<QLineEdit*>(QStringLiteral("panelsStringEdit"))->setText(typed);
        });
        // The setting holds CP932 bytes, so the expected text is encoded before the comparison.
        // The English wording is for display and must not reach the stored value.
        EXPECT_EQ(session().settings().panelString, pigmix::encodeCp932("適当な文字列です。"));
    }
    // Another text is the user's own.
    editSettings([](TconfigForm& d) {
        d.findChild<QLineEdit*>(QStringLiteral("panelsStringEdit"))->setText(u("Hello"));
    });
    // These letters have the same bytes in ASCII and CP932, so no encoding is needed here.
    EXPECT_EQ(session().settings().panelString, "Hello");
}

TEST_F(EnglishWindows, MessagesFromBelowKeepTheirReasonAndTheCallersLine) {
    // The parts that vary must come through as they are while the wording around them changes:
    // /p/a.ini stays the path and error 71 stays 71. In the case with a line break the second line
    // is English already and is passed on untouched.
    const struct {
        const char* japanese;
        const char* english;
    } cases[] = {
        {"ファイル /p/a.ini を作成できません。ディスクがいっぱいです。",
         "Cannot create the file /p/a.ini. The disk is full."},
        {"ファイル /p/a.ini を作成できません。システムのエラー 71 です。",
         "Cannot create the file /p/a.ini. System error 71."},
        {"ファイル /p/fav.css を作成できません。pigmix 自身のファイル fav.csv です。",
         "Cannot create the file /p/fav.css. It is pigmix's own file fav.csv."},
        {"ファイル /p/x.csv は途中に NUL 文字があるため、その手前までしか読み込めませんでした。",
         "The file /p/x.csv holds a NUL character; only the part before it could be read."},
        {"ファイル /p/fav.csv を作成できません\r\nThe favorites cannot be saved.",
         "Cannot create the file /p/fav.csv\r\nThe favorites cannot be saved."},
        // An unknown reason leaves the whole line as it came.
        {"ファイル /p/a を作成できません。未知の理由。",
         "ファイル /p/a を作成できません。未知の理由。"},
        {"名前が空です。", "The name is empty."},
    };
    // This pass runs under the English catalogue installed by SetUp.
    for (const auto& c : cases) EXPECT_EQ(pigmix::uiMessage(u(c.japanese)), u(c.english));
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("ja"), kFolder));
    // With Japanese in force the same calls must give back their input, the line of mixed
    // languages included.
    for (const auto& c : cases) EXPECT_EQ(pigmix::uiMessage(u(c.japanese)), u(c.japanese));
}

// Unlike EnglishWindows this installs no catalogue, so its tests begin with the interface in
// Japanese.
class LanguageSetting : public WindowSetFixture {
  protected:
    QAction* action(const char* name) const {
        return mainForm()->findChild<QAction*>(QLatin1String(name));
    }
};

TEST_F(LanguageSetting, TheChoiceIsTheLanguageKeyAndCancelForgetsIt) {
    auto* combo = configForm()->findChild<QComboBox*>(QStringLiteral("languageComboBox"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), u("日本語"));
    EXPECT_FALSE(
        configForm()->findChild<QLabel*>(QStringLiteral("languageNoteLabel"))->text().isEmpty());

    // The zero timer fires once an event loop runs, which is while the dialog opened by the
    // trigger below is waiting. It has to be queued first, as nothing after the trigger could
    // press Cancel in time.
    QTimer::singleShot(0, configForm(), [this] {
        configForm()->findChild<QComboBox*>(QStringLiteral("languageComboBox"))->setCurrentIndex(1);
        configForm()->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    action("configMainMenuItem")->trigger();
    EXPECT_EQ(session().settings().additions.language, pigmix::InterfaceLanguage::Japanese);
    // Index 0 shows that the cancelled choice of 1 was also dropped from the combo box, not just
    // kept out of the settings.
    EXPECT_EQ(combo->currentIndex(), 0);

    editSettings([](TconfigForm& d) {
        d.findChild<QComboBox*>(QStringLiteral("languageComboBox"))->setCurrentIndex(1);
    });
    EXPECT_EQ(session().settings().additions.language, pigmix::InterfaceLanguage::English);
    session().saveSettings(mainForm());
    // The bytes of the file are searched, which proves that the choice was written and is not just
    // held in memory.
    EXPECT_NE(readProgramFile(u("pigmix.ini")).find("language=en"), std::string::npos);
    // The next start reads it, unless --lang says otherwise for that run.
    const auto file = session().folder().settingsFile();
    EXPECT_EQ(pigmix::startLanguage(QString(), file), u("en"));
    EXPECT_EQ(pigmix::startLanguage(u("ja"), file), u("ja"));

    editSettings([](TconfigForm& d) {
        d.findChild<QComboBox*>(QStringLiteral("languageComboBox"))->setCurrentIndex(0);
    });
    session().saveSettings(mainForm());
    // Japanese is stored by leaving the key out, so the search is for the bare word and must find
    // nothing. The earlier language=en has to be gone as well.
    EXPECT_EQ(readProgramFile(u("pigmix.ini")).find("language"), std::string::npos);
    EXPECT_EQ(pigmix::startLanguage(QString(), file), u("ja"));
}

TEST(StartLanguage, CommandLineThenSettingsThenJapanese) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // No such file is ever made, so the settings give no language and just the first argument can
    // change the result.
    const auto missing = pigmix::toPath(folder.filePath(u("none.ini")));
    EXPECT_EQ(pigmix::startLanguage(QString(), missing), u("ja"));
    // A full locale name is accepted and cut to its language: en_GB.UTF-8 gives en.
    EXPECT_EQ(pigmix::startLanguage(u("en_GB.UTF-8"), missing), u("en"));
    // An unsupported --lang is no choice: the settings decide.
    EXPECT_EQ(pigmix::startLanguage(u("fr"), missing), u("ja"));
}

TEST(TranslationsFolder, BesideThePortableProgramElseInShare) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(u("bin")));
    const QString program = root.filePath(u("bin/pigmix"));
    // Neither folder exists yet and the share path is still returned, so it is the fallback and no
    // proof that the folder is there.
    EXPECT_EQ(pigmix::translationsFolderFor(program),
              root.filePath(u("share/pigmix/translations")));
    // With the folder beside the program in place, the same program path gives the other answer.
    ASSERT_TRUE(QDir(root.path()).mkpath(u("bin/translations")));
    EXPECT_EQ(pigmix::translationsFolderFor(program), root.filePath(u("bin/translations")));
}

}  // namespace

namespace {

// Captions cut by their control's width: the text, plus what the style puts beside it.
QStringList cutCaptions(QWidget* root) {
    // Gets one line for each caption that does not fit, with the width needed and the width there
    // is; an empty list means that all the measured ones fit.
    QStringList cut;
    auto check = [&](QWidget* w, const QString& caption, int besides) {
        QString text = caption;
        // A single & marks the shortcut letter and is not drawn, so it must not be measured. The
        // lookahead skips the first of a pair: "&Save" becomes "Save", and "A && B" becomes "A &
        // B", as it is drawn.
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        // isHidden() is true for a control hidden on its own account. isVisible() would be false
        // for all controls of a window not yet shown, and they would go unmeasured.
        if (text.isEmpty() || w->isHidden()) return;
        // A text of 70 pixels with 20 beside it needs 90: a control 90 wide passes and one of 89
        // is reported.
        const int needed = w->fontMetrics().horizontalAdvance(text) + besides;
        if (needed > w->width())
            cut << QStringLiteral("%1 \"%2\": %3 > %4")
                       .arg(w->objectName(), text)
                       .arg(needed)
                       .arg(w->width());
    };
    for (auto* box : root->findChildren<QAbstractButton*>()) {
        // The style is asked for the sizes, so the result follows the style in use. Buttons of
        // other classes match neither branch and are not measured.
        QStyle* style = box->style();
        if (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
            check(box, box->text(),
                  style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box));
        else if (qobject_cast<QPushButton*>(box))
            check(box, box->text(),
                  (box->icon().isNull() ? 0 : box->iconSize().width() + 4) +
                      2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, box) / 2);
    }
    // A wrapping label can go on to another line, and the tags of rich text would be measured as
    // if they were drawn, so both are passed over.
    for (auto* label : root->findChildren<QLabel*>())
        if (!label->wordWrap() && label->textFormat() != Qt::RichText)
            check(label, label->text(), 0);
    return cut;
}

}  // namespace

// Every window is a child of the main window, shown or not.
TEST_F(EnglishWindows, CaptionsFitTheirControls) {
    // Searching from the main window therefore reaches the controls of the dialogs too.
    const QStringList cut = cutCaptions(mainForm());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u("\n")).toStdString();
}

using JapaneseWindows = WindowSetFixture;

// The same measurement on windows built without the English catalogue, since a control widened for
// one language still has to fit the other.
TEST_F(JapaneseWindows, CaptionsFitTheirControls) {
    const QStringList cut = cutCaptions(mainForm());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u("\n")).toStdString();
}
