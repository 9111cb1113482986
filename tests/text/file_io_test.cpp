#include "text/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "text_test_support.h"

namespace pigmix {
namespace {

namespace fs = std::filesystem;

const fs::path kData = PIGMIX_TEST_DATA_DIR;

using text_test::errorOf;
using text_test::slurp;
using text_test::spit;
using TempFolder = text_test::TempFolder;

using Lines = std::vector<std::string_view>;

TEST(SplitLines, AcceptsEveryLineEndAndStopsAtNul) {
    struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},  // a final line end adds no empty line
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends, not one
        {"a\r\r\nb", {"a", "", "b"}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {std::string("\0a", 2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(splitLines(c.text), c.lines);
        Lines seen;
        // Both ways of walking the text must agree. The lines are views into c.text, not copies,
        // so the text has to outlive them.
        forEachLine(c.text, [&](std::string_view l) { seen.push_back(l); });
        EXPECT_EQ(seen, c.lines);
    }
}

TEST(ReadFileBytes, ReadsFixturesWhole) {
    const std::string mixed = readFileBytes(kData / "text_mixed_line_ends.txt");
    // The NUL and what follows it are still read; only the split stops there.
    EXPECT_EQ(mixed.size(), fs::file_size(kData / "text_mixed_line_ends.txt"));
    EXPECT_EQ(splitLines(mixed), (Lines{"first", "second", "third", "fourth"}));

    const std::string sjis = readFileBytes(kData / "text_cp932_no_final_end.txt");
    EXPECT_EQ(splitLines(sjis), (Lines{"\x95\x5C\x8E\xA6", "\x81\x60"}));
}

TEST(ReadFileBytes, UnreadablePathsNameThePathAsGiven) {
    TempFolder dir;
    const fs::path fifo = dir.path() / "fifo.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO without a writer and an endless device must be refused, not waited on.
    ::alarm(20);
    // A missing file, a folder, a FIFO and a device all give the same message. The alarm above
    // ends the process after 20 seconds if a read hangs, and it is turned off after the loop.
    for (const fs::path& path :
         {dir.path() / "無い.csv", dir.path(), fifo, fs::path("/dev/zero")}) {
        EXPECT_EQ(errorOf([&] { readFileBytes(path); }),
                  "ファイル " + path.string() + " は開けません");
    }
    ::alarm(0);
    EXPECT_FALSE(readFileBytes("/proc/self/comm").empty());  // reports size 0, yet has data
}

TEST(EnsureReadableFile, SaysWhyAFileCannotBeOpened) {
    TempFolder dir;
    const fs::path fifo = dir.path() / "fifo.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    spit(dir.path() / "plain.csv", "x");
    const auto cannotOpen = [](const fs::path& path, const std::string& why) {
        return "ファイル " + path.string() + " は開けません。" + why;
    };
    ::alarm(20);
    const struct {
        fs::path path;
        std::string why;
    } cases[] = {
        {dir.path() / "無い.csv", "ファイルがありません。"},
        {dir.path() / "無い" / "a.csv", "ファイルがありません。"},
        {dir.path() / "plain.csv" / "a.csv", "途中にフォルダでないものがあります。"},
        {dir.path(), "フォルダです。"},
        {fifo, "普通のファイルではありません。"},
        {"/dev/zero", "普通のファイルではありません。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { ensureReadableFile(c.path); }), cannotOpen(c.path, c.why));
    ::alarm(0);
    EXPECT_EQ(errorOf([&] { ensureReadableFile(dir.path() / "plain.csv"); }), "(no FileError)");

    // In a child process, as an ordinary user: root may read any file.
    ::chmod(dir.path().c_str(), 0755);
    const fs::path secret = dir.path() / "secret.csv";
    spit(secret, "x");
    ::chmod(secret.c_str(), 0);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            const bool said = errorOf([&] { ensureReadableFile(secret); }) ==
                              cannotOpen(secret, "アクセス権がありません。");
            ::_exit(said ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(WriteFileAtomic, CreatesAndReplacesWithoutLeftovers) {
    TempFolder dir;
    const fs::path target = dir.path() / "list.csv";
    writeFileAtomic(target, "old");
    EXPECT_EQ(slurp(target), "old");
    writeFileAtomic(target, std::string("new\0bytes", 9));
    EXPECT_EQ(slurp(target), std::string("new\0bytes", 9));
    writeFileAtomic(target, "");
    EXPECT_EQ(slurp(target), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"list.csv"});

    // A name near the file-name limit (83 three-byte characters) leaves no room for a
    // temporary name built from all of it.
    std::string longName;
    for (int i = 0; i < 83; ++i) longName += "表";
    longName += ".csv";
    // The name is 83 * 3 + 4 = 253 bytes, two below the usual Linux limit of 255. It is written
    // twice to cover both creating and replacing.
    ASSERT_EQ(longName.size(), 253u);
    writeFileAtomic(dir.path() / longName, "first");
    writeFileAtomic(dir.path() / longName, "second");
    EXPECT_EQ(slurp(dir.path() / longName), "second");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"list.csv", longName}));
}

TEST(WriteFileAtomic, ABareNameLandsInTheWorkingFolder) {
    // The automatic save at exit writes a time-stamp name without any folder.
    TempFolder dir;
    const fs::path before = fs::current_path();
    // A name without a folder resolves against the working folder, so the test moves there just
    // for the write.
    fs::current_path(dir.path());
    writeFileAtomic("20040305_1407090045", "\"#ffffff\",\"#000000\"\r\n");
    fs::current_path(before);
    EXPECT_EQ(slurp(dir.path() / "20040305_1407090045"), "\"#ffffff\",\"#000000\"\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"20040305_1407090045"});
}

TEST(WriteFileAtomic, KeepsTheModeOfAnExistingFileAndUsesTheUmaskForANewOne) {
    TempFolder dir;
    const fs::path existing = dir.path() / "kept.csv";
    spit(existing, "x");
    ::chmod(existing.c_str(), 0640);
    writeFileAtomic(existing, "y");
    struct stat st {};
    ASSERT_EQ(::stat(existing.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // With 027 the result 0640 differs from 0600, the mode mkstemp gives, so a temporary file
    // whose mode was never widened would be caught.
    const mode_t old = ::umask(027);
    writeFileAtomic(dir.path() / "new.csv", "z");
    ::umask(old);
    ASSERT_EQ(::stat((dir.path() / "new.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // 0666 & ~027
}

TEST(WriteFileAtomic, WritesThroughALinkInsteadOfReplacingIt) {
    TempFolder dir;
    spit(dir.path() / "real.csv", "old");
    fs::create_symlink("real.csv", dir.path() / "link.csv");
    writeFileAtomic(dir.path() / "link.csv", "new");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.csv"));
    EXPECT_EQ(slurp(dir.path() / "real.csv"), "new");
}

TEST(WriteFileAtomic, FailureLeavesTheTargetUntouchedAndNoTemporaryFile) {
    TempFolder dir;
    const fs::path target = dir.path() / "fav.csv";
    const std::string old = "\"#000000\",\"#ffffff\",\"keep me\"\r\n";
    spit(target, old);

    // A file-size limit makes the write itself fail part way, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, since a process without privileges may not raise a hard
    // limit again. The 100000 bytes run out of room at 4096, and with SIGXFSZ ignored the write
    // fails with an error instead of killing the process.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string message = errorOf([&] { writeFileAtomic(target, std::string(100000, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit is lifted before the default action returns; the other way round, a large write in
    // between could end the process.
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(message,
              "ファイル " + target.string() + " を作成できません。ファイルが大きすぎます。");
    EXPECT_EQ(slurp(target), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"fav.csv"});
}

// The folder is open to everyone, so a rename over the file would succeed, and the refusal has to
// come from the file's own mode.
TEST(WriteFileAtomic, AWriteProtectedFileIsReportedAndKept) {
    TempFolder dir;
    ::chmod(dir.path().c_str(), 0777);
    // The child drops its group before its user, because after setuid it may no longer change the
    // group. Exit code 2 means that dropping failed and 1 that a check did. _exit runs no
    // destructors, so the child does not tear down dir.
    const fs::path target = dir.path() / "kept.csv";
    // In a child process, as an ordinary user: root may write any file.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            spit(target, "old");
            ::chmod(target.c_str(), 0444);
            const std::string message = errorOf([&] { writeFileAtomic(target, "new"); });
            const bool reported =
                message == "ファイル " + target.string() + " を作成できません。読み取り専用です。";
            ::_exit(reported && slurp(target) == "old" && dir.names().size() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(WriteFileAtomic, UnwritablePlacesReportTheTargetPath) {
    TempFolder dir;
    const fs::path noFolder = dir.path() / "missing" / "a.csv";
    EXPECT_EQ(errorOf([&] { writeFileAtomic(noFolder, "x"); }),
              "ファイル " + noFolder.string() + " を作成できません。フォルダがありません。");

    const fs::path isFolder = dir.path() / "sub";
    fs::create_directory(isFolder);
    // The file inside shows that the folder is kept with its contents, not replaced.
    spit(isFolder / "inside", "x");
    EXPECT_EQ(errorOf([&] { writeFileAtomic(isFolder, "x"); }),
              "ファイル " + isFolder.string() + " を作成できません。フォルダです。");
    EXPECT_EQ(slurp(isFolder / "inside"), "x");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"sub"});
}

TEST(WriteLinesAtomic, EndsEveryLineWithCrLf) {
    TempFolder dir;
    const fs::path target = dir.path() / "out.txt";
    struct {
        std::vector<std::string> lines;
        std::string bytes;
    } cases[] = {
        {{}, ""},
        {{""}, "\r\n"},
        {{"a", "表示"}, "a\r\n表示\r\n"},
    };
    // The cases share one target, so each write replaces the last. No lines give an empty file,
    // while one empty line gives just CR LF.
    for (const auto& c : cases) {
        writeLinesAtomic(target, c.lines);
        EXPECT_EQ(slurp(target), c.bytes);
    }
}

}  // namespace
}  // namespace pigmix
