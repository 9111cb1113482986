/*
 * Checks the way from a style sheet to an XHTML page. Class names are taken from the sheet's rule
 * lines, the block text and style text come from emb.txt and base.css, and formatHTML joins them
 * into one blockquote per name; generateHTML reads the side files itself and writes the result.
 * The data are Shift_JIS bytes, so sj() wraps expected Japanese text, while error messages are
 * compared with plain source literals. Whole pages are compared byte for byte, line ends included.
 */
#include <gtest/gtest.h>

#include "export/css_writer.h"
#include "export/html_writer.h"
#include "export_test_support.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using testing::crlf;
using testing::sj;
using Names = std::vector<std::string>;

TEST(SelectorNamesTest, SortsDropsCaseTwinsAndTakesNamesFromRuleLines) {
    struct Case {
        const char* what;
        std::string css;
        Names expected;
    };
    // A line counts if it starts with a dot. With trailing blanks gone, a line that ends in an
    // opening brace loses the dot and the brace; other lines stay whole, as .c does. Duplicates
    // and order are judged on the line, not the name, which is why ".a {" and ".a{" give a twice.
    // The NUL case needs an explicit length, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"sorted", ".b {\r\n.a {\r\n", {"a", "b"}},
        {"twins ignoring case, first spelling kept", ".Box {\n.box {\n.BOX {\n", {"Box"}},
        {"a blank before the brace makes another line", ".a {\n.a{\n", {"a", "a"}},
        {"one-line rule stays whole", ".a { color : red; }\n", {".a { color : red; }"}},
        {"indented and bare lines skipped", "  .a {\nb {\n\n{\n", {}},
        {"trailing blanks go", ".a \t{ \t\r.c\t\n", {"a", ".c"}},
        {"order folds letters to lower case",
         ".Zeta {\n.alpha {\n.Beta {\n.beta_2 {\n.1x {\n",
         {"1x", "alpha", "Beta", "beta_2", "Zeta"}},
        {"a NUL ends the text", std::string(".b {\n\0.a {\n", 12), {"b"}},
        {"trail byte that looks like a brace",
         "." + sj("ボ") + "\n." + sj("ソ") + "{\n",
         {sj("ソ"), "." + sj("ボ")}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(selectorNamesFromText(c.css), c.expected) << c.what;

    // A sheet of our own reads back as its class names in numeric order.
    std::vector<FavItem> favourites;
    // Twelve entries take the numbers past 9, where zero padding keeps 00010 behind 00009. Each
    // favourite's name looks like a rule line, yet must not come back as a class.
    for (int i = 0; i < 12; ++i) favourites.push_back({{"#000000", "#ffffff"}, ".x {"});
    EXPECT_EQ(selectorNamesFromText(formatCSS(favourites, "dumName", "D")),
              generatedSelectorNames("dumName", 12));
}

TEST(SelectorNamesTest, UnreadableSheetIsReported) {
    testing::TempFolder folder;
    const auto path = folder / "none.css";
    try {
        readSelectorNames(path);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + path.string() + " は開けません");
    }
}

TEST(XmlEscapeTest, MarkupCharactersControlsAndBrokenBytes) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // One unusable byte becomes one question mark; of the control characters shown only the tab
    // stays. A lead byte before < has no valid trail, so it alone is replaced and the < is still
    // escaped rather than swallowed. The length 10 keeps the final NUL in the string.
    const Case cases[] = {
        {"plain name_1", "plain name_1"},
        {R"(a<b>&"c")", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"it's", "it's"},
        {std::string("t\tab\x01\x1f\r\nx\0", 10), "t\tab????x?"},
        {sj("名前ソ表"), sj("名前ソ表")},  // trail bytes 0x5C stay
        {sj("ｱｲ"), sj("ｱｲ")},              // half-width katakana
        {"\x81", "?"},                     // a lead byte without its trail
        {"\x81<", "?&lt;"},
        {"\x80\xa0\xfd\xff", "????"},
    };
    for (const Case& c : cases) EXPECT_EQ(xmlEscaped(c.text), c.expected) << c.text;
}

TEST(PageSideTextsTest, ReadsBothFilesAtEveryExport) {
    testing::TempFolder folder;
    struct Case {
        std::string emb, base, block, style;
    };
    // Each emb line gets a break tag and the lines are joined by CRLF, whatever line ends came in;
    // a final line end adds no further line, so two bare line ends give two tags. Leading blanks
    // of the text go, blanks before the tag stay. The style text gets no tags and is trimmed at
    // both ends, which leaves the inner indent of b.
    const Case cases[] = {
        {"Hello\r\nWorld\r\n", "p { }\r\n", "Hello<br />\r\nWorld<br />", "p { }"},
        {"Hello\nWorld", "  a { }\n\n  b { }\n\n", "Hello<br />\r\nWorld<br />",
         "a { }\r\n\r\n  b { }"},
        {"", " \r\n\t\r\n", "", ""},
        {"\r\n\r\n", "", "<br />\r\n<br />", ""},
        {"  " + sj("見本") + "  \r", "x", sj("見本") + "  <br />", "x"},
    };
    for (const Case& c : cases) {
        // The same two files are rewritten for each case, so a text kept from an earlier read
        // would show up as a mismatch.
        testing::putFile(folder / "emb.txt", c.emb);
        testing::putFile(folder / "base.css", c.base);
        const PageSideTexts side = readPageSideTexts(folder.path());
        EXPECT_EQ(side.blockText, c.block) << c.emb;
        EXPECT_EQ(side.styleText, c.style) << c.base;
    }
    for (const char* missing : {"emb.txt", "base.css"}) {
        // Both files are put back first, so that only the one removed next can cause the error.
        testing::putFile(folder / "emb.txt", "x");
        testing::putFile(folder / "base.css", "x");
        std::filesystem::remove(folder / missing);
        try {
            readPageSideTexts(folder.path());
            ADD_FAILURE() << missing;
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "ファイル " + (folder / missing).string() + " は開けません");
        }
    }
}

// Gives the lines of a page down to the sheet's name, with the creation date fixed, so callers
// must export with that same date. The arguments go in unchanged and must already be escaped. href
// and cssText differ when the sheet is given by path: the link has hoge.css, the text the full
// path.
std::vector<std::string> pageHead(std::string_view href, std::string_view cssText,
                                  std::string_view style) {
    return {R"(<?xml version="1.0" encoding="Shift_JIS"?>)",
            R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN")",
            "\t\t\t\t\t  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
            R"(<html xmlns="http://www.w3.org/1999/xhtml" lang="ja" xml:lang="ja">)",
            "<head>",
            R"(  <meta http-equiv="content-type" content="text/html;CHARSET=Shift_JIS" />)",
            R"(  <meta http-equiv="content-style-type" content="text/css" />)",
            "  <title>" + sj("サンプルながめ") + "</title>",
            R"(  <link rel="stylesheet" type="text/css" href=")" + std::string(href) + R"(" />)",
            R"(  <style type="text/css">)",
            std::string(style),
            "  </style>",
            "</head>",
            "<body>",
            "<p>" + sj("作成日時：") + "2026/12/23 19:23:07</p>",
            "<p>" + sj("ベースとなる CSS ファイル：") + std::string(cssText) + "</p>"};
}

TEST(PageTest, OneBlockPerSelector) {
    const PageSideTexts side{"Hello<br />\r\nWorld<br />", "body { }"};
    std::vector<std::string> expected = pageHead("hoge.css", "/home/u/css/hoge.css", "body { }");
    for (const char* name : {"dumName00001", "dumName00002"}) {
        const std::vector<std::string> block = {
            std::string(R"(<blockquote class=")") + name + R"(">)",
            sj("セレクタ名 : ") + name + "<br />",
            "<br />",
            "Hello<br />",
            "World<br />",
            "</blockquote>",
            ""};
        expected.insert(expected.end(), block.begin(), block.end());
    }
    expected.push_back("</body>");
    expected.push_back("</html>");
    EXPECT_EQ(formatHTML({"dumName00001", "dumName00002"}, "/home/u/css/hoge.css",
                         "2026/12/23 19:23:07", side, nullptr),
              crlf(expected));

    // No selectors: head and the two paragraphs only; empty side texts give empty lines.
    expected = pageHead("hoge.css", "hoge.css", "");
    expected.push_back("</body>");
    expected.push_back("</html>");
    EXPECT_EQ(formatHTML({}, "hoge.css", "2026/12/23 19:23:07", {}, nullptr), crlf(expected));
}

TEST(PageTest, FavouritesModeShowsNamesAndNothingPastTheListsEnd) {
    const std::vector<FavItem> favourites = {{{"#000000", "#ffffff"}, sj("空色")},
                                             {{"#000000", "#ffffff"}, "<b>&\"x\""}};
    const PageSideTexts side{"T<br />", ""};
    std::vector<std::string> expected = pageHead("fav.css", "fav.css", "");
    // Three selectors meet two favourites, so the third name is empty; the second is expected in
    // escaped form.
    const std::string names[] = {sj("空色"), "&lt;b&gt;&amp;&quot;x&quot;", ""};
    for (int i = 0; i < 3; ++i) {
        const std::string selector = "f0000" + std::to_string(i + 1);
        const std::vector<std::string> block = {R"(<blockquote class=")" + selector + R"(">)",
                                                sj("セレクタ名 : ") + selector + "<br />",
                                                sj("名前：") + names[i] + "<br /><br />",
                                                "",
                                                "T<br />",
                                                "</blockquote>",
                                                ""};
        expected.insert(expected.end(), block.begin(), block.end());
    }
    expected.push_back("</body>");
    expected.push_back("</html>");
    const Names selectors = {"f00001", "f00002", "f00003"};
    EXPECT_EQ(formatHTML(selectors, "fav.css", "2026/12/23 19:23:07", side, &favourites),
              crlf(expected));

    // Without a list every name is empty; any other CSS name, even a path to a fav.css, or
    // another spelling, is no favourites page.
    EXPECT_NE(formatHTML(selectors, "fav.css", "D", side, nullptr).find(sj("名前：") + "<br />"),
              std::string::npos);
    for (const char* other : {"/tmp/fav.css", "Fav.css", "fav.css "})
        EXPECT_EQ(formatHTML(selectors, other, "D", side, &favourites).find(sj("名前：")),
                  std::string::npos)
            << other;
}

TEST(PageTest, LinkNamesTheSheetsFileSoABrowserFindsIt) {
    struct Case {
        std::string cssName, href;
    };
    // The link holds only the last part of the path. The characters %, #, ? and backslash are
    // percent-encoded because a browser would read them as something else: 100%#1?.css becomes
    // 100%25%231%3F.css. Ampersands and angle brackets are escaped as markup instead, and blanks
    // stay.
    const Case cases[] = {
        {"hoge.css", "hoge.css"},
        {"/home/u/my sheets/a b.css", "a b.css"},
        {"100%#1?.css", "100%25%231%3F.css"},
        {"a\\b.css", "a%5Cb.css"},
        {sj("ソ表.css"), sj("ソ表.css")},  // trail bytes 0x5C are no separators
        {"<&>.css", "&lt;&amp;&gt;.css"},
    };
    for (const Case& c : cases) {
        const std::string page = formatHTML({}, c.cssName, "D", {}, nullptr);
        // The line ends on both sides make the search match the whole link line.
        EXPECT_NE(page.find("\r\n  <link rel=\"stylesheet\" type=\"text/css\" href=\"" + c.href +
                            "\" />\r\n"),
                  std::string::npos)
            << c.cssName;
    }
}

TEST(PageTest, PageIsWellFormedWhateverTheDataHolds) {
    testing::TempFolder folder;
    // The side text is markup and goes in as it is: the parser must turn its entity into a single
    // ampersand, which double escaping would prevent.
    testing::putFile(folder / "emb.txt", sj("見本の文章です。") + "\r\n&amp; entities stay\r\n");
    testing::putFile(folder / "base.css", "blockquote { margin : 1em; }\r\n");
    const std::vector<FavItem> favourites = {
        {{"#000000", "#ffffff"}, R"(</blockquote><script>alert("x")</script>)"},
        {{"#000000", "#ffffff"}, std::string("bell\x07 & \x81", 9)},
        {{"#000000", "#ffffff"}, sj("～名前") + " ]]> -->"}};
    // Left unescaped, the quote and > of the first name would end the class attribute and the tag
    // early.
    const Names selectors = {R"(a"><x y=")", "b&c", "dumName00003"};
    const auto page = folder / "fav.html";
    // The two exports share their selectors; the first shows names because of fav.css and its
    // list, the second has neither.
    generateHTML(selectors, "fav.css", page, folder.path(), "2026/12/23 19:23:07", &favourites);
    const auto other = folder / "other.html";
    generateHTML(selectors, R"(/odd "dir"/<a&b>.css)", other, folder.path(), "D", nullptr);

    // Both pages are written before this check, so generateHTML runs even where Python is absent.
    if (!testing::havePython()) GTEST_SKIP() << "python3 is not installed";
    // expat has no multi-byte Shift_JIS: decode first, then parse the text.
    const auto printed = testing::runPython(folder.path(), R"(
import sys, xml.dom.minidom
sys.stdout.reconfigure(encoding="utf-8")
for path in sys.argv[1:]:
    text = open(path, encoding="cp932", newline="").read()
    text = text.replace('encoding="Shift_JIS"', "", 1)
    dom = xml.dom.minidom.parseString(text)
    link = dom.getElementsByTagName("link")[0]
    print("href", link.getAttribute("href"))
    print("css", dom.getElementsByTagName("p")[1].firstChild.data)
    for quote in dom.getElementsByTagName("blockquote"):
        print("class", quote.getAttribute("class"))
        texts = (n.data.strip() for n in quote.childNodes if n.nodeType == n.TEXT_NODE)
        print("text", "|".join(t for t in texts if t))
)",
                                            {page.string(), other.string()});
    // This has to be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(printed.has_value());
    // The script prints parsed text, so entities are resolved, and it prints UTF-8, so sj() isn't
    // needed. The bell and the broken lead byte come out as question marks.
    EXPECT_EQ(*printed,
              "href fav.css\n"
              "css ベースとなる CSS ファイル：fav.css\n"
              "class a\"><x y=\"\n"
              "text セレクタ名 : a\"><x y=\"|名前：</blockquote><script>alert(\"x\")</script>"
              "|見本の文章です。|& entities stay\n"
              "class b&c\n"
              "text セレクタ名 : b&c|名前：bell? & ?|見本の文章です。|& entities stay\n"
              "class dumName00003\n"
              "text セレクタ名 : dumName00003|名前：～名前 ]]> -->|見本の文章です。|"
              "& entities stay\n"
              "href <a&b>.css\n"
              "css ベースとなる CSS ファイル：/odd \"dir\"/<a&b>.css\n"
              "class a\"><x y=\"\n"
              "text セレクタ名 : a\"><x y=\"|見本の文章です。|& entities stay\n"
              "class b&c\n"
              "text セレクタ名 : b&c|見本の文章です。|& entities stay\n"
              "class dumName00003\n"
              "text セレクタ名 : dumName00003|見本の文章です。|& entities stay\n");
}

TEST(PageTest, MissingSideFileWritesNoPage) {
    testing::TempFolder folder;
    testing::putFile(folder / "base.css", "");
    const auto page = folder / "page.html";
    EXPECT_THROW(generateHTML({"a"}, "a.css", page, folder.path(), "D", nullptr), FileError);
    EXPECT_FALSE(std::filesystem::exists(page));

    // With both side files there, and empty ones will do, only the page's own path can fail.
    testing::putFile(folder / "emb.txt", "");
    const auto bad = folder / "no-folder" / "page.html";
    try {
        generateHTML({"a"}, "a.css", bad, folder.path(), "D", nullptr);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "ファイル " + bad.string() + " を作成できません。フォルダがありません。");
    }
}

}  // namespace
}  // namespace pigmix
