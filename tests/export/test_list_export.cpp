#include <gtest/gtest.h>

#include "export/css_writer.h"
#include "export/export_names.h"
#include "export/html_writer.h"
#include "export/list_export.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "export_test_support.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using testing::fileBytes;
using testing::sj;
using Names = std::vector<std::string>;

// A program folder holding the side files as shipped.
class ListExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"emb.txt", "base.css"})
            std::filesystem::copy_file(std::filesystem::path(PIGMIX_RESOURCES_DIR) / name,
                                       folder_ / name);
        // The folder, the stem of the class names and a fixed date, which makes the output the
        // same on each run.
        context_ = {folder_.path(), "dumName", "2026/12/23 19:23:07"};
    }

    std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // Going on one byte past each hit also counts overlapping matches. An empty pattern would
        // match everywhere.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    testing::TempFolder folder_;
    ExportContext context_;
    // Three entries against one favourite, so a count of blocks or rules tells which list was
    // used.
    const std::vector<ColorPair> temp_ = {
        {"#ff0000", "#ffffff"}, {"#003366", "#cccccc"}, {"#123456", "#654321"}};
    const std::vector<FavItem> favourites_ = {{{"#ffffff", "#000000"}, "20030129_1011120123"}};
};

TEST_F(ListExportTest, TemporaryListTogetherWritesTheSheetAndAPageOfItsClasses) {
    generateCSSAndHTML(context_, temp_, favourites_, "hoge.css", "hoge.html");
    const std::string css = fileBytes(folder_ / "hoge.css");
    EXPECT_EQ(css, formatCSS(temp_, "dumName", "2026/12/23 19:23:07"));
    const Names expected = generatedSelectorNames("dumName", 3);
    EXPECT_EQ(readSelectorNames(folder_ / "hoge.css"), expected);

    const PageSideTexts side = readPageSideTexts(folder_.path());
    // If the shipped texts were empty, the comparison below couldn't show that they reach the
    // page.
    EXPECT_FALSE(side.blockText.empty());
    EXPECT_FALSE(side.styleText.empty());
    EXPECT_EQ(fileBytes(folder_ / "hoge.html"),
              formatHTML(expected, "hoge.css", "2026/12/23 19:23:07", side, nullptr));
}

// The command line's page goes wherever --output says, with the bytes the menu writes.
TEST_F(ListExportTest, APageWrittenElsewhereHasTheBytesOfTheMenusPage) {
    context_.contrastLines = true;
    const PairList temp(temp_);
    const FavList favourites(favourites_);
    generateCSSAndHTML(context_, temp, favourites, "hoge.css", "hoge.html");
    generatePage(context_, temp, favourites, "hoge.css", folder_ / "temp-elsewhere.html");
    EXPECT_EQ(fileBytes(folder_ / "temp-elsewhere.html"), fileBytes(folder_ / "hoge.html"));
    // The favourites' page, as their own menu writes it.
    generateCSSAndHTML(context_, favourites);
    generatePage(context_, temp, favourites, "fav.css", folder_ / "fav-elsewhere.html");
    EXPECT_EQ(fileBytes(folder_ / "fav-elsewhere.html"), fileBytes(folder_ / "fav.html"));
}

TEST_F(ListExportTest, TheNameFavCssMeansTheFavouritesEvenFromTheTemporaryList) {
    generateCSSAndHTML(context_, temp_, favourites_, "fav.css", "hoge.html");
    EXPECT_EQ(fileBytes(folder_ / "fav.css"), formatCSS(favourites_, "dumName", context_.dateText));
    // One block per temporary entry; the favourites' one name, then nothing.
    const std::string page = fileBytes(folder_ / "hoge.html");
    EXPECT_EQ(count(page, "<blockquote "), 3u);
    EXPECT_EQ(count(page, sj("名前：") + "20030129_1011120123<br /><br />"), 1u);
    // The label directly followed by the breaks is an empty name: three blocks less the one named
    // leave two.
    EXPECT_EQ(count(page, sj("名前：") + "<br /><br />"), 2u);

    // With no favourites the sheet comes out without entries; the temporary list doesn't step in.
    generateTempCSS(context_, "fav.css", temp_, {});
    EXPECT_EQ(fileBytes(folder_ / "fav.css"),
              formatCSS(std::vector<FavItem>{}, "dumName", context_.dateText));
}

TEST_F(ListExportTest, AnyListUnderAnyNamesTheSheetsNamePicksItsEntries) {
    // The favourites under other names: the sheet holds what its name selects (the temporary
    // entries), the page one block per favourite, without favourites mode.
    const auto page =
        generateCSSAndHTML(context_, temp_, favourites_, "x.css", "x.html", favourites_.size());
    EXPECT_EQ(page, folder_ / "x.html");
    EXPECT_EQ(fileBytes(folder_ / "x.css"), formatCSS(temp_, "dumName", context_.dateText));
    // The size passed last sets the number of blocks, so the page names only dumName00001 while
    // the sheet has three classes.
    EXPECT_EQ(fileBytes(page),
              formatHTML(generatedSelectorNames("dumName", 1), "x.css", context_.dateText,
                         readPageSideTexts(folder_.path()), nullptr));
}

TEST_F(ListExportTest, FavouritesTogetherAndThePageOfAStaleSheet) {
    const std::vector<FavItem> three = {{{"#111111", "#eeeeee"}, "one"},
                                        {{"#222222", "#dddddd"}, "two"},
                                        {{"#333333", "#cccccc"}, "three"}};
    generateCSSAndHTML(context_, three);
    EXPECT_EQ(fileBytes(folder_ / "fav.css"), formatCSS(three, "dumName", context_.dateText));
    std::string page = fileBytes(folder_ / "fav.html");
    for (const char* name : {"one", "two", "three"})
        EXPECT_EQ(count(page, sj("名前：") + name + "<br /><br />"), 1u) << name;

    // The list shrank since fav.css was written: the page still has three blocks.
    const std::vector<FavItem> one(three.begin(), three.begin() + 1);
    // The selectors come from the fav.css on disk and the names from the list passed in, so the
    // second and third blocks have empty names.
    generateFavHTML(context_, one);
    page = fileBytes(folder_ / "fav.html");
    EXPECT_EQ(count(page, "<blockquote "), 3u);
    EXPECT_EQ(count(page, sj("名前：") + "one<br /><br />"), 1u);
    EXPECT_EQ(count(page, sj("名前：") + "<br /><br />"), 2u);

    generateFavCSS(context_, one);
    EXPECT_EQ(readSelectorNames(folder_ / "fav.css"), generatedSelectorNames("dumName", 1));
}

TEST_F(ListExportTest, PageForAChosenSheetGoesBesideItWithoutFavouritesMode) {
    std::filesystem::create_directory(folder_ / "elsewhere");
    const auto chosen = folder_ / "elsewhere" / "fav.css";
    // The rules stand in the order b, a; the page is expected sorted, a before b.
    testing::putFile(chosen, ".b {\r\n}\r\n.a {\r\n}\r\n");
    // The page takes the sheet's folder and stem, while the side texts still come from the
    // context's folder. The sheet is named by its full path, which isn't the exact name fav.css,
    // so no favourite names appear.
    const auto page = generateHTMLForStyleSheet(context_, chosen, chosen.string());
    EXPECT_EQ(page, folder_ / "elsewhere" / "fav.html");
    const std::string html = fileBytes(page);
    EXPECT_EQ(html, formatHTML({"a", "b"}, chosen.string(), context_.dateText,
                               readPageSideTexts(folder_.path()), nullptr));
    EXPECT_NE(html.find(R"(href="fav.css")"), std::string::npos);
    EXPECT_EQ(html.find(sj("名前：")), std::string::npos);

    EXPECT_THROW(generateHTMLForStyleSheet(context_, folder_ / "none.css", "none.css"), FileError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "none.html"));

    // A page chosen as the sheet, or a sheet that links to its own page, is never replaced.
    const std::string pageText = "<html>\r\n.a {\r\n</html>\r\n";
    testing::putFile(folder_ / "own.html", pageText);
    std::filesystem::create_symlink("own.html", folder_ / "own.css");
    // The page for either name is own.html, which is also the file that both sheet names lead to.
    // Writing it would destroy the sheet being read, so the bytes are compared afterwards.
    for (const char* name : {"own.html", "own.css"}) {
        try {
            generateHTMLForStyleSheet(context_, folder_ / name, name);
            ADD_FAILURE() << name;
        } catch (const FileError& error) {
            EXPECT_TRUE(std::string(error.what())
                            .starts_with("ファイル " + (folder_ / "own.html").string() +
                                         " を作成できません"))
                << error.what();
        }
        EXPECT_EQ(fileBytes(folder_ / "own.html"), pageText) << name;
    }
}

TEST_F(ListExportTest, FailuresStopTheExportWhereTheyHappen) {
    // The sheet cannot be written: no page either.
    EXPECT_THROW(generateCSSAndHTML(context_, temp_, favourites_, "missing/hoge.css", "hoge.html"),
                 FileError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "hoge.html"));

    // A side file is missing: the sheet is written, the page is not.
    std::filesystem::remove(folder_ / "emb.txt");
    try {
        generateCSSAndHTML(context_, temp_, favourites_, "hoge.css", "hoge.html");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "ファイル " + (folder_ / "emb.txt").string() + " は開けません");
    }
    // The finished sheet isn't taken back when the page fails.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "hoge.css"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "hoge.html"));
}

TEST(ExportNameTest, OnlyPlainNamesOfFilesThatAreNotTheProgramsOwn) {
    // The settings path adds two names to the fixed ones: mixer.ini and, without its extension,
    // mixer.
    const std::vector<std::string> own = programOwnFileNames("/opt/tool/mixer.ini");
    for (const char* name : {"pigmix", "pigline", "pigmix.ini", "fav.csv", "emb.txt", "base.css",
                             "mixer", "mixer.ini"})
        EXPECT_EQ(exportNameProblem(name, own), "pigmix 自身のファイルの名前です。") << name;
    // The backslash is refused as well, though it's an ordinary character in Linux file names.
    for (const char* name : {"../x.css", "sub/x.css", "/tmp/x.css", "..\\x.css", "a/"})
        EXPECT_EQ(exportNameProblem(name, own), "名前にフォルダの区切りが入っています。") << name;
    for (const char* name : {".", ".."})
        EXPECT_EQ(exportNameProblem(name, own), "「.」と「..」はファイルの名前に使えません。");
    EXPECT_EQ(exportNameProblem("", own), "名前が空です。");
    // An empty answer means the name is accepted. Case counts, so Pigmix passes, and only the
    // exact dot names are refused, not "..x". The second byte of 表 is 0x5C, which must not be
    // taken for a backslash.
    for (const std::string& name : Names{"hoge.css", "fav.css", "fav.html", "Pigmix", "..x", "x..",
                                         ".hidden.css", sj("表.html")})
        EXPECT_EQ(exportNameProblem(name, own), "") << name;
}

TEST_F(ListExportTest, ARefusedNameFromTheSettingsWritesNothing) {
    testing::putFile(folder_ / "pigmix", "the program");
    testing::putFile(folder_ / "fav.csv", "favourites");
    // A plain name that leads to one of the program's files; only following the link shows it.
    std::filesystem::create_symlink("fav.csv", folder_ / "link.html");
    // The field refused is the name the message must give. In three rows the sheet's name is fine
    // and the page's isn't, so both have to be checked before the sheet is written; hoge.css must
    // not exist at the end.
    const struct {
        std::string css, html, refused, why;
    } cases[] = {
        {"hoge.css", "pigmix", "pigmix", "pigmix 自身のファイルの名前です。"},
        {"../x.css", "hoge.html", "../x.css", "名前にフォルダの区切りが入っています。"},
        {"hoge.css", "..", "..", "「.」と「..」はファイルの名前に使えません。"},
        {"hoge.css", "link.html", "link.html", "pigmix 自身のファイル fav.csv です。"},
    };
    for (const auto& c : cases) {
        try {
            generateCSSAndHTML(context_, temp_, favourites_, c.css, c.html);
            ADD_FAILURE() << c.refused;
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "ファイル " + (folder_ / c.refused).string() + " を作成できません。" + c.why);
        }
    }
    EXPECT_THROW(generateTempCSS(context_, "pigline", temp_, favourites_), FileError);
    EXPECT_EQ(fileBytes(folder_ / "pigmix"), "the program");
    EXPECT_EQ(fileBytes(folder_ / "fav.csv"), "favourites");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "hoge.css"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "hoge.html"));
    // The name ../x.css would have landed beside the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(folder_.path().parent_path() / "x.css"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "pigline"));
}

TEST_F(ListExportTest, SettingsFileNamesAreCp932AndLandAsUtf8Names) {
    generateCSSAndHTML(context_, temp_, favourites_, sj("色.css"), sj("色.html"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "色.css"));
    const std::string page = fileBytes(folder_ / "色.html");
    // On disk the name is UTF-8, but the link keeps the CP932 bytes, as the page is Shift_JIS.
    EXPECT_NE(page.find("href=\"" + sj("色.css") + "\""), std::string::npos);
}

}  // namespace
}  // namespace pigmix
