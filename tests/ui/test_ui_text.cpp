#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include "ui/services/ui_text.h"

namespace {

using pigmix::installTranslators;
using pigmix::uiMessage;
using pigmix::uiText;

QString u(const char* text) { return QString::fromUtf8(text); }

// Needs a QApplication to exist before the first test runs; the cast does not check its type.
QApplication& app() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// The macro has to expand to a string literal, because QStringLiteral accepts nothing else.
const QString kFolder = QStringLiteral(PIGMIX_TRANSLATIONS_DIR);

// The disambiguation separates entries that share one source text: 背景色 is "Background" without it
// and "BG" with "short".
struct Text {
    const char* japanese;
    const char* disambiguation;
    const char* english;
};

// Captions, an accelerator, a short form, a hint with line breaks and its bar, a filter, a
// format with a placeholder and a message with CR LF.
const Text kTexts[] = {
    {"両方変更", nullptr, "New Pair"},
    {"開く(&O)", nullptr, "&Open..."},
    {"背景色", nullptr, "Background"},
    {"背景色", "short", "BG"},
    {"適当に生成する個数を指定。\r5 ～ 500 まで。|", nullptr,
     "How many pairs to generate,\rfrom 5 to 500.|"},
    {"CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*", nullptr,
     "CSV files (*.csv)|*.csv|All files (*.*)|*.*"},
    {"登録%1(&%1)", nullptr, "Browser &%1"},
    {"保存されてないデータがあるけど、やめちゃっていいの？", nullptr,
     "There is unsaved data. Quit anyway?"},
    {"色んな事情が絡んでまして、\r\nfav.csv を開くのは、ご勘弁願いたい。", nullptr,
     "For various reasons,\r\nfav.csv cannot be opened as a list."},
};

class UiText : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so a test that stops early in English does not change the
    // language for the next one.
    void TearDown() override { installTranslators(app(), QStringLiteral("ja"), kFolder); }
};

// A locale name with country and encoding has to select the same language as the bare code.
TEST_F(UiText, JapaneseIsTheSourceTextItself) {
    for (const QString& language : {QStringLiteral("ja"), QStringLiteral("ja_JP.UTF-8")}) {
        EXPECT_TRUE(installTranslators(app(), language, kFolder));
        for (const Text& t : kTexts)
            EXPECT_EQ(uiText(t.japanese, t.disambiguation), u(t.japanese)) << t.japanese;
    }
}

TEST_F(UiText, EnglishComesFromTheBuiltCatalogue) {
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("en"), kFolder));
    for (const Text& t : kTexts)
        EXPECT_EQ(uiText(t.japanese, t.disambiguation), u(t.english)) << t.japanese;
    // arg() fills every occurrence of %1, so the source may use it twice and the translation once.
    EXPECT_EQ(uiText("登録%1(&%1)").arg(3), QStringLiteral("Browser &3"));
    EXPECT_EQ(uiText("「%1」は Shift_JIS で保存できない文字です").arg(u("♥")),
              u("\"♥\" is a character that cannot be saved in Shift_JIS"));
    // A text the catalogue does not hold stays as written.
    EXPECT_EQ(uiText("目録にない文"), u("目録にない文"));
}

// Japanese comes last on purpose: an English translator left installed would still answer "Keep"
// for the Japanese source text.
TEST_F(UiText, ChoosingAgainReplacesTheEarlierLanguage) {
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("en"), kFolder));
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("en_GB"), kFolder));
    EXPECT_EQ(uiText("一時登録"), QStringLiteral("Keep"));
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("ja"), kFolder));
    EXPECT_EQ(uiText("一時登録"), u("一時登録"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

// Both failures return false and leave Japanese in force, for the texts and for the default locale
// alike.
TEST_F(UiText, WithoutItsCatalogueOrForAnUnknownLanguageTheTextsStayJapanese) {
    EXPECT_FALSE(installTranslators(app(), QStringLiteral("en"), QDir::tempPath() + u("/無い")));
    EXPECT_EQ(uiText("一時登録"), u("一時登録"));
    EXPECT_FALSE(installTranslators(app(), QStringLiteral("fr"), kFolder));
    EXPECT_EQ(uiText("一時登録"), u("一時登録"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

TEST_F(UiText, QtsOwnDialogsFollowTheLanguage) {
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The Japanese catalogue for Qt's own texts is installed separately, so its absence skips the
    // test and does not fail it.
    if (!QFile::exists(qtFolder + u("/qtbase_ja.qm")))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    const char* source = "Look in:";
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("ja"), kFolder));
    const QString japanese = QCoreApplication::translate("QFileDialog", source);
    // Checks only that the text was translated, so the test does not depend on Qt's exact wording.
    // Back in English the source text returns, which also shows that the Japanese catalogue is
    // gone.
    EXPECT_NE(japanese, QString::fromLatin1(source));
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("en"), kFolder));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", source), QString::fromLatin1(source));
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

TEST_F(UiText, MessagesFromBelowTheInterfaceAreReworded) {
    struct Case {
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {"ファイル /tmp/a b.csv は開けません", "Cannot open the file /tmp/a b.csv"},
        {"ファイル /tmp/x.html を作成できません", "Cannot create the file /tmp/x.html"},
        {"ファイル /tmp/無い.csv は開けません。ファイルがありません。",
         "Cannot open the file /tmp/無い.csv. The file does not exist."},
        {"ファイル /tmp は開けません。フォルダです。", "Cannot open the file /tmp. It is a folder."},
        {"ファイル /tmp/b.css を作成できません。ベースとなる CSS ファイルと同じファイルです。",
         "Cannot create the file /tmp/b.css: it is the base CSS file itself."},
        {"リストのインデックスが範囲を超えています (7)", "List index out of range (7)"},
        {"ファイル /tmp/f.csv を作成できません。12 件目の名前に、ファイルに書けない改行か NUL "
         "文字が入っています。",
         "Cannot create the file /tmp/f.csv. The name of entry 12 holds a line break or a NUL "
         "character, which the file cannot hold."},
        {"「♥」は Shift_JIS で保存できない文字です",
         "\"♥\" is a character that cannot be saved in Shift_JIS"},
        {"見知らぬ失敗", "見知らぬ失敗"},
    };
    for (const Case& c : cases) EXPECT_EQ(uiMessage(u(c.japanese)), u(c.japanese)) << c.japanese;
    ASSERT_TRUE(installTranslators(app(), QStringLiteral("en"), kFolder));
    for (const Case& c : cases) EXPECT_EQ(uiMessage(u(c.japanese)), u(c.english)) << c.japanese;
}

// Case, surrounding spaces and anything from the underscore on do not matter, but the language
// part must match whole: "eng" gives an empty code just as "fr" does.
TEST(LanguageCode, SupportedLanguagesAndTheirLocaleNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "ja"},    {"JA_jp.UTF-8", "ja"}, {"en", "en"},
        {"en_US", "en"}, {" en ", "en"},        {"fr", ""},
        {"", ""},        {"eng", ""},
    };
    for (const auto& [requested, code] : cases)
        EXPECT_EQ(pigmix::languageCode(u(requested)), u(code)) << requested;
}

}  // namespace
