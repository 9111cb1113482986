// The contrast grid page, read back with libxml2's HTML parser.
#include "export/contrast_grid.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/export/export_test_support.h"

namespace pigmix {
namespace {

// The parsed page, queried by XPath.
class Page {
  public:
    explicit Page(const std::string& html)
        : doc_(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                              HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
               xmlFreeDoc) {}
    bool parsed() const { return doc_ != nullptr; }
    std::vector<std::string> texts(const char* xpath) const { return values(xpath, false); }
    std::vector<std::string> attributes(const char* xpath) const { return values(xpath, true); }

  private:
    std::vector<std::string> values(const char* xpath, bool attribute) const {
        std::vector<std::string> out;
        std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
            xmlXPathNewContext(doc_.get()), xmlXPathFreeContext);
        std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), context.get()),
            xmlXPathFreeObject);
        if (!result || !result->nodesetval) return out;
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNode* node = result->nodesetval->nodeTab[i];
            xmlChar* text = attribute ? xmlNodeGetContent(node->children) : xmlNodeGetContent(node);
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            xmlFree(text);
        }
        return out;
    }
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc_;
};

FavList favourites(const std::vector<std::pair<std::string, std::string>>& pairs) {
    FavList list;
    for (const auto& [background, text] : pairs) list.push_back(background, text, "name");
    return list;
}

TEST(ContrastGrid, EveryBackgroundAgainstEveryTextColour) {
    const FavList list = favourites({
        {"#ffffff", "#767676"},
        {"#FFFFFF", "#000000"},  // the same background in upper case
        {"#000000", "#777777"},
        {"xyz", "#000000"},      // no colour: left out
        {"#ffffff", "#777777"},
    });
    const ContrastGrid grid = contrastGridOf(list);
    EXPECT_EQ(grid.backgrounds, (std::vector<ColorValue>{0xFFFFFF, 0x000000}));
    EXPECT_EQ(grid.texts, (std::vector<ColorValue>{0x767676, 0x000000, 0x777777}));
    EXPECT_FALSE(grid.cut);

    const Page page(contrastGridPage(grid));
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ(page.texts("/html/head/title"), std::vector<std::string>{"コントラスト表"});
    EXPECT_EQ(page.attributes("/html/head/meta/@charset"), std::vector<std::string>{"utf-8"});
    EXPECT_EQ(page.texts("//thead/tr/th"),
              (std::vector<std::string>{"背景色 ＼ 文字色", "#767676", "#000000", "#777777"}));
    EXPECT_EQ(page.texts("//tbody/tr/th"), (std::vector<std::string>{"#ffffff", "#000000"}));
    // Row by row, the verdicts as contrastRatioText shows the ratios (published: #767676 on
    // white 4.54, #777777 on white 4.47).
    EXPECT_EQ(page.texts("//tbody/tr/td/span[@class='verdict']"),
              (std::vector<std::string>{"4.54:1 AA ✓ AAA ✗", "21.00:1 AA ✓ AAA ✓",
                                        "4.47:1 AA ✗ AAA ✗ 不合格", "4.62:1 AA ✓ AAA ✗",
                                        "1.00:1 AA ✗ AAA ✗ 不合格", "4.68:1 AA ✓ AAA ✗"}));  // 4.6895 cut
    EXPECT_EQ(page.attributes("//tbody/tr/td[@class='fail']/@style"),
              (std::vector<std::string>{"background:#ffffff;color:#777777",
                                        "background:#000000;color:#000000"}));
}

TEST(ContrastGrid, TheTemporaryListCountsUpToTheLimit) {
    PairList list;
    char text[8];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(text, sizeof text, "#%06x", i);
        list.push_back(text, "#ffffff");
    }
    const ContrastGrid grid = contrastGridOf(list);
    EXPECT_EQ(grid.backgrounds.size(), kContrastGridMaxColors);
    EXPECT_EQ(grid.backgrounds.back(), hexToColor("#00003f"));
    EXPECT_TRUE(grid.cut);
    const Page page(contrastGridPage(grid));
    EXPECT_EQ(page.texts("//p[@class='cut']"),
              std::vector<std::string>{"色が多いため、先頭からそれぞれ 64 色までを表にしています。"});
    EXPECT_EQ(page.texts("//tbody/tr").size(), kContrastGridMaxColors);
}

TEST(ContrastGrid, NoColoursGiveAPageThatSaysSo) {
    const Page page(contrastGridPage(contrastGridOf(favourites({{"abc", "#12"}}))));
    ASSERT_TRUE(page.parsed());
    EXPECT_TRUE(page.texts("//table").empty());
    EXPECT_EQ(page.texts("//p[@class='empty']"),
              std::vector<std::string>{"表にできる色の組み合わせがありません。"});
}

TEST(ContrastGrid, WrittenWholeOrNotAtAll) {
    testing::TempFolder folder;
    const ContrastGrid grid = contrastGridOf(favourites({{"#ffffff", "#000000"}}));
    ContrastGridTexts english;
    english.title = "Contrast grid <all>";
    const auto file = folder / "grid.html";
    std::string problem;
    ASSERT_TRUE(writeContrastGrid(file, grid, english, &problem)) << problem;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, contrastGridPage(grid, english));
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "LF only";
    EXPECT_EQ(Page(bytes).texts("/html/head/title"), std::vector<std::string>{"Contrast grid <all>"});

    EXPECT_FALSE(writeContrastGrid(folder / "missing" / "grid.html", grid, {}, &problem));
    EXPECT_NE(problem.find("を作成できません"), std::string::npos) << problem;
}

}  // namespace
}  // namespace pigmix
