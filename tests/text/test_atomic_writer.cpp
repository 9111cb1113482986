#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "text/atomic_writer.h"
#include "text/file_io.h"
#include "text_test_support.h"

namespace pigmix {
namespace {

namespace fs = std::filesystem;

using text_test::errorOf;
using text_test::slurp;
using text_test::spit;
using Folder = text_test::TempFolder;

std::string cannotCreate(const fs::path& path) {
    return "ファイル " + path.string() + " を作成できません";
}

// Every way of adding bytes, through a buffer far smaller than the text, crosses the buffer's
// end at every possible place.
TEST(AtomicFileWriter, StreamsEveryKindOfAppendInOrderAndShowsNothingUntilCommit) {
    Folder dir;
    const fs::path target = dir / "page.html";
    spit(target, "old");
    for (const std::size_t bufferSize : {1, 3, 7, 64, 4096}) {
        std::string expected;
        {
            AtomicFileWriter out(target, bufferSize);
            for (int round = 0; round < 20; ++round) {
                const std::string piece(static_cast<std::size_t>(round % 9), 'a' + round % 26);
                out.append(piece);
                out.append('|');
                expected += piece + "|";
            }
            const std::string large(10000, 'L');  // larger than most of the buffers
            out.append(large);
            out.append(std::string("nul\0byte", 8));
            expected += large + std::string("nul\0byte", 8);
            EXPECT_EQ(out.size(), expected.size());
            EXPECT_EQ(slurp(target), "old") << bufferSize;
            out.commit();
        }
        EXPECT_EQ(slurp(target), expected) << bufferSize;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"page.html"});
        spit(target, "old");
    }
}

TEST(AtomicFileWriter, LeftWithoutCommitRemovesItsFileAndLeavesTheTarget) {
    Folder dir;
    const fs::path kept = dir / "fav.css";
    spit(kept, "keep me");
    {
        AtomicFileWriter out(kept, 16);
        out.append(std::string(100, 'x'));  // some of it already handed to the file
        EXPECT_EQ(dir.names().size(), 2u);  // the target and the temporary file
    }
    EXPECT_EQ(slurp(kept), "keep me");
    {
        AtomicFileWriter out(dir / "new.css");
        out.append("never committed");
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"fav.css"});
}

// The writer must replace files exactly as writeFileAtomic does: the same mode, the same file
// behind a link, the same place for a bare name.
TEST(AtomicFileWriter, PlacesAndModesAsWriteFileAtomicDoes) {
    struct Result {
        std::string bytes;
        mode_t mode;
        bool link;
        std::vector<std::string> names;
    };
    // Lays out `setUp`, writes "new" to `name` one way or the other, reports what it made.
    const auto run = [](const std::function<void(const Folder&)>& setUp, const char* name,
                        bool streamed, bool relative) {
        Folder dir;
        setUp(dir);
        const fs::path before = fs::current_path();
        fs::current_path(dir.path());
        const fs::path path = relative ? fs::path(name) : dir / name;
        if (streamed) {
            AtomicFileWriter out(path, 2);
            out.append("new");
            out.commit();
        } else {
            writeFileAtomic(path, "new");
        }
        fs::current_path(before);
        const fs::path real = fs::canonical(dir / name);
        struct stat st {};
        ::stat(real.c_str(), &st);
        return Result{slurp(real), static_cast<mode_t>(st.st_mode & 07777),
                      fs::is_symlink(dir / name), dir.names()};
    };
    struct Case {
        const char* what;
        std::function<void(const Folder&)> setUp;
        const char* name;
        bool relative;
        Result expected;
    };
    const mode_t umaskWas = ::umask(027);
    const Case cases[] = {
        {"a new file gets the umask's mode",
         [](const Folder&) {},
         "new.csv",
         false,
         {"new", 0640, false, {"new.csv"}}},
        {"an existing file keeps its mode",
         [](const Folder& d) {
             spit(d / "kept.csv", "old");
             ::chmod((d / "kept.csv").c_str(), 0604);
         },
         "kept.csv",
         false,
         {"new", 0604, false, {"kept.csv"}}},
        {"a link's target is written, the link stays",
         [](const Folder& d) {
             spit(d / "real.csv", "old");
             ::chmod((d / "real.csv").c_str(), 0600);
             fs::create_symlink("real.csv", d / "link.csv");
         },
         "link.csv",
         false,
         {"new", 0600, true, {"link.csv", "real.csv"}}},
        {"a bare name lands in the working folder",
         [](const Folder&) {},
         "20040305_1407090045",
         true,
         {"new", 0640, false, {"20040305_1407090045"}}},
    };
    for (const Case& c : cases) {
        for (const bool streamed : {false, true}) {
            const Result got = run(c.setUp, c.name, streamed, c.relative);
            EXPECT_EQ(got.bytes, c.expected.bytes) << c.what << " streamed=" << streamed;
            EXPECT_EQ(got.mode, c.expected.mode) << c.what << " streamed=" << streamed;
            EXPECT_EQ(got.link, c.expected.link) << c.what << " streamed=" << streamed;
            EXPECT_EQ(got.names, c.expected.names) << c.what << " streamed=" << streamed;
        }
    }
    ::umask(umaskWas);
}

TEST(AtomicFileWriter, AWriteFailingPartWayReportsTheTargetAndLeavesNothing) {
    Folder dir;
    const fs::path target = dir / "fav.html";
    spit(target, "old page");

    // A file-size limit makes write(2) fail once the buffer goes out, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<AtomicFileWriter> out;
    out.emplace(target, 1024);
    const std::string first = errorOf([&] {
        for (int i = 0; i < 100; ++i) out->append(std::string(100, 'x'));
    });
    // The writer is finished: more bytes, or a commit, fail the same way.
    const std::string again = errorOf([&] { out->append(std::string(2000, 'y')); });
    const std::string commit = errorOf([&] { out->commit(); });
    out.reset();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(first, cannotCreate(target));
    EXPECT_EQ(again, cannotCreate(target));
    EXPECT_EQ(commit, cannotCreate(target));
    EXPECT_EQ(slurp(target), "old page");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"fav.html"});
}

TEST(AtomicFileWriter, TargetsThatCannotBeReplacedAreRefusedBeforeAnyByte) {
    Folder dir;
    const fs::path noFolder = dir / "missing" / "a.css";
    EXPECT_EQ(errorOf([&] { AtomicFileWriter out(noFolder); }), cannotCreate(noFolder));

    const fs::path isFolder = dir / "sub";
    fs::create_directory(isFolder);
    EXPECT_EQ(errorOf([&] { AtomicFileWriter out(isFolder); }), cannotCreate(isFolder));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"sub"});

    // A write-protected file, in a child running as an ordinary user (root may write any file).
    ::chmod(dir.path().c_str(), 0777);
    const fs::path target = dir / "kept.css";
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            spit(target, "old");
            ::chmod(target.c_str(), 0444);
            const bool reported =
                errorOf([&] { AtomicFileWriter out(target); }) == cannotCreate(target);
            ::_exit(reported && slurp(target) == "old" && dir.names().size() == 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pigmix
