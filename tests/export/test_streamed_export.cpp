// The exports as streamed to disk: the numbering counted in place, the page of a counted list,
// and files written through the atomic writer's buffer, all byte for byte as the in-memory
// texts.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "export/css_writer.h"
#include "export/html_writer.h"
#include "export/list_export.h"
#include "export_test_support.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using testing::fileBytes;
using testing::sj;

// The reference is selectorName with an empty base. Stepping one counter through 120000 numbers
// takes the text from one digit to six, so carries of every length up to that point happen in
// place. ASSERT stops at the first mismatch, which would otherwise repeat for the numbers after
// it.
TEST(SelectorNumberTextTest, CountsAsSelectorNameNumbers) {
    SelectorNumberText counted;
    for (std::size_t i = 1; i <= 120000; ++i) {
        ASSERT_EQ(counted.text(), selectorName("", i));
        counted.next();
    }
    // These starts put a step on a growing text: 9 becomes 10, 99999 becomes 100000 and 999999
    // becomes 1000000. The last is 2^64 - 2, so one step reaches the largest 64-bit value and
    // first + 1 still does not wrap to zero.
    for (const std::size_t first : {std::size_t{9}, std::size_t{99999}, std::size_t{999999},
                                    std::size_t{18446744073709551614u}}) {
        SelectorNumberText number(first);
        EXPECT_EQ(number.text(), selectorName("", first));
        number.next();
        EXPECT_EQ(number.text(), selectorName("", first + 1));
    }
}

TEST(XmlEscapeTest, EscapesAtTheEdgesOfPlainRuns) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"&start", "&amp;start"},
        {"end>", "end&gt;"},
        {"<<\"\"", "&lt;&lt;&quot;&quot;"},
        {"name\x81", "name?"},                // a lead byte cut off at the end
        {std::string("\x81") + "1x", "?1x"},  // a digit is no trail byte
        {sj("表") + "&" + sj("ソ"), sj("表") + "&amp;" + sj("ソ")},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(xmlEscaped(c.text), c.expected) << c.text;
}

// A program folder with short side files, so that pages are small.
class StreamedExportTest : public ::testing::Test {
  protected:
    // The files must exist before side_ is read from the folder. generateHTML is later given the
    // same folder, so its page can be compared with one made from side_.
    void SetUp() override {
        testing::putFile(folder_ / "emb.txt", "Hello\r\n" + sj("見本") + "\r\n");
        testing::putFile(folder_ / "base.css", "p { }\r\n");
        side_ = readPageSideTexts(folder_.path());
    }

    // GoogleTest builds a new fixture for each test, so the folder starts with just the two files
    // from SetUp. The directory listing in the last test depends on that.
    testing::TempFolder folder_;
    PageSideTexts side_;
    const std::vector<ColorPair> entries_ = {
        {"#ff0000", "#ffffff"}, {"#003366", "#cccccc"}, {"#123456", "#654321"}};
    // The names hold a comment end, markup characters, quotes and a lone lead byte, so a writer
    // that escapes differently from its in-memory twin shows up in the comparison.
    const std::vector<FavItem> favourites_ = {{{"#ffffff", "#000000"}, "a */ <b> & \"c\""},
                                              {{"#111111", "#222222"}, sj("名前") + "\x81"}};
};

TEST_F(StreamedExportTest, CountedPageIsThePageOfTheGeneratedNames) {
    struct Case {
        std::string base;
        std::size_t count;
        const char* cssName;
    };
    const Case cases[] = {
        {"dumName", 0, "hoge.css"},
        {"dumName", 3, "hoge.css"},
        {"", 2, "x.css"},
        {R"(a&"<)" + sj("色") + "\x81", 2, "hoge.css"},  // escaped once, before the numbers
        {"dumName", 5, "fav.css"},                       // more blocks than favourites
    };
    for (const Case& c : cases) {
        // The left side gets a base and a count, the right side a ready vector of names. A count
        // of 0 must give the same page as an empty vector.
        EXPECT_EQ(formatHTML(c.base, c.count, c.cssName, "D", side_, &favourites_),
                  formatHTML(generatedSelectorNames(c.base, c.count), c.cssName, "D", side_,
                             &favourites_))
            << c.base << " " << c.count << " " << c.cssName;
    }
}

TEST_F(StreamedExportTest, FilesThroughATinyBufferHoldTheSameBytes) {
    // The 5 keeps the writer's buffer far shorter than the texts, so pieces longer than the buffer
    // and pieces that straddle its end both occur. commit() has to come before the read, since the
    // comparison is with the finished file.
    const auto written = [&](const char* name, const std::function<void(AtomicFileWriter&)>& f) {
        AtomicFileWriter out(folder_ / name, 5);
        f(out);
        out.commit();
        return fileBytes(folder_ / name);
    };
    EXPECT_EQ(written("t.css", [&](auto& out) { writeCSS(out, entries_, "dumName", "D"); }),
              formatCSS(entries_, "dumName", "D"));
    EXPECT_EQ(written("f.css", [&](auto& out) { writeCSS(out, favourites_, "fav", "D"); }),
              formatCSS(favourites_, "fav", "D"));
    const std::vector<std::string> given = {"b", "a&b", sj("名")};
    EXPECT_EQ(
        written("g.html",
                [&](auto& out) { writeHTML(out, given, "fav.css", "D", side_, &favourites_); }),
        formatHTML(given, "fav.css", "D", side_, &favourites_));
    EXPECT_EQ(written("n.html",
                      [&](auto& out) {
                          // A style sheet name with a folder in front and a null favourites
                          // pointer are both valid here, and must be treated alike by the streamed
                          // and the in-memory form.
                          writeHTML(out, "dumName", 4, "/x/hoge.css", "D", side_, nullptr);
                      }),
              formatHTML("dumName", 4, "/x/hoge.css", "D", side_, nullptr));

    // This call takes the folder instead of side texts and writes straight to a path, so it covers
    // the whole route from the side files to the page on disk.
    generateHTML("dumName", 3, "hoge.css", folder_ / "hoge.html", folder_.path(), "D", nullptr);
    EXPECT_EQ(fileBytes(folder_ / "hoge.html"),
              formatHTML(generatedSelectorNames("dumName", 3), "hoge.css", "D", side_, nullptr));
}

// The sheet runs out of room part way: the old files stay as they were, no page is written and
// no temporary file is left.
TEST_F(StreamedExportTest, ASheetFailingPartWayKeepsTheOldFilesAndWritesNoPage) {
    const ExportContext context{folder_.path(), "dumName", "D"};
    // Only the sheet has an older version. A page written in spite of the failure would therefore
    // appear as an extra name in the listing below.
    testing::putFile(folder_ / "hoge.css", "old sheet");
    // At about 70 bytes an entry, 200000 entries go far past the 1 MiB limit, so the failure comes
    // after much of the sheet has been written, not at the first write.
    const std::vector<ColorPair> many(200000, ColorPair{"#000000", "#ffffff"});

    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, and that can surface as a FileError.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered. An unprivileged process could not raise the hard limit again
    // afterwards.
    small.rlim_cur = 1 << 20;  // the sheet is about 14 MB
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The marker stays in place if nothing is thrown, so the comparison below fails, and does so
    // after the limit has been put back.
    std::string message = "(no FileError)";
    try {
        generateCSSAndHTML(context, many, {}, "hoge.css", "hoge.html");
    } catch (const FileError& error) {
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit is restored before the signal gets its default action, and both before the checks,
    // because they apply to the whole process and would affect later writes.
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(message, "ファイル " + (folder_ / "hoge.css").string() +
                           " を作成できません。ファイルが大きすぎます。");
    EXPECT_EQ(fileBytes(folder_ / "hoge.css"), "old sheet");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        names.push_back(entry.path().filename());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"base.css", "emb.txt", "hoge.css"}));
}

}  // namespace
}  // namespace pigmix
