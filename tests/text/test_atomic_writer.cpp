#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

std::string cannotCreate(const fs::path& path, const std::string& reason) {
    return "ファイル " + path.string() + " を作成できません。" + reason;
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

// For a caller that syncs on its own: what writeOut() handed over is in the temporary file,
// the unsynced commit renames it over the target keeping the target's mode, and the descriptor
// it returns appends to the renamed file.
TEST(AtomicFileWriter, AnUnsyncedCommitHandsOverTheRenamedFile) {
    Folder dir;
    const fs::path target = dir / "pigmix.journal";
    spit(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    AtomicFileWriter out(target, 4);
    out.append("snapshot");
    out.writeOut();
    ASSERT_GE(out.descriptor(), 0);
    struct stat st {};
    ASSERT_EQ(::fstat(out.descriptor(), &st), 0);
    EXPECT_EQ(st.st_size, 8) << "written out, though not synced";
    EXPECT_EQ(slurp(target), "old");
    const int fd = out.commitUnsynced();
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "+more", 5), 5);
    ::close(fd);
    EXPECT_EQ(slurp(target), "snapshot+more");
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pigmix.journal"});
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
                        bool streamed, bool relative, NewFileAccess access) {
        Folder dir;
        setUp(dir);
        const fs::path before = fs::current_path();
        fs::current_path(dir.path());
        const fs::path path = relative ? fs::path(name) : dir / name;
        if (streamed) {
            AtomicFileWriter out(path, 2, access);
            out.append("new");
            out.commit();
        } else {
            writeFileAtomic(path, "new", access);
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
        NewFileAccess access = NewFileAccess::Umask;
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
        {"a new file for its owner only is 0600 whatever the umask",
         [](const Folder&) {},
         "pigmix.ini",
         false,
         {"new", 0600, false, {"pigmix.ini"}},
         NewFileAccess::OwnerOnly},
        {"an existing file keeps its mode, also where new ones are its owner's only",
         [](const Folder& d) {
             spit(d / "fav.csv", "old");
             ::chmod((d / "fav.csv").c_str(), 0644);
         },
         "fav.csv",
         false,
         {"new", 0644, false, {"fav.csv"}},
         NewFileAccess::OwnerOnly},
    };
    for (const Case& c : cases) {
        for (const bool streamed : {false, true}) {
            const Result got = run(c.setUp, c.name, streamed, c.relative, c.access);
            EXPECT_EQ(got.bytes, c.expected.bytes) << c.what << " streamed=" << streamed;
            EXPECT_EQ(got.mode, c.expected.mode) << c.what << " streamed=" << streamed;
            EXPECT_EQ(got.link, c.expected.link) << c.what << " streamed=" << streamed;
            EXPECT_EQ(got.names, c.expected.names) << c.what << " streamed=" << streamed;
        }
    }
    ::umask(umaskWas);
}

// While the bytes are written, the temporary file lets no one read them who may not read the
// file it becomes.
TEST(AtomicFileWriter, TheTemporaryFileIsNoMoreReadableThanItsTarget) {
    const mode_t umaskWas = ::umask(0);
    struct Case {
        const char* what;
        mode_t existing;  // 0: none
        NewFileAccess access;
        mode_t whileWritten;
    };
    const Case cases[] = {
        {"a private file replaced", 0600, NewFileAccess::Umask, 0600},
        {"a file others may read replaced", 0644, NewFileAccess::Umask, 0644},
        {"a new file for its owner only", 0, NewFileAccess::OwnerOnly, 0600},
        {"a new file as the umask has it", 0, NewFileAccess::Umask, 0666},
    };
    for (const Case& c : cases) {
        Folder dir;
        if (c.existing != 0) {
            spit(dir / "file", "old");
            ::chmod((dir / "file").c_str(), c.existing);
        }
        AtomicFileWriter out(dir / "file", 2, c.access);
        out.append("secret");
        std::optional<mode_t> tempMode;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().filename() == "file") continue;
            struct stat st {};
            ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
            tempMode = st.st_mode & 07777;
        }
        ASSERT_TRUE(tempMode) << c.what;
        EXPECT_EQ(*tempMode, c.whileWritten) << c.what;
        out.commit();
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

    const std::string tooLarge = cannotCreate(target, "ファイルが大きすぎます。");
    EXPECT_EQ(first, tooLarge);
    EXPECT_EQ(again, tooLarge);
    EXPECT_EQ(commit, tooLarge);
    EXPECT_EQ(slurp(target), "old page");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"fav.html"});
}

TEST(AtomicFileWriter, TargetsThatCannotBeReplacedAreRefusedBeforeAnyByte) {
    Folder dir;
    const fs::path noFolder = dir / "missing" / "a.css";
    EXPECT_EQ(errorOf([&] { AtomicFileWriter out(noFolder); }),
              cannotCreate(noFolder, "フォルダがありません。"));

    const fs::path isFolder = dir / "sub";
    fs::create_directory(isFolder);
    EXPECT_EQ(errorOf([&] { AtomicFileWriter out(isFolder); }),
              cannotCreate(isFolder, "フォルダです。"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"sub"});

    // A write-protected file and a folder without write access, in a child running as an
    // ordinary user (root may write anywhere).
    ::chmod(dir.path().c_str(), 0777);
    const fs::path target = dir / "kept.css";
    const fs::path closed = dir / "closed";
    fs::create_directory(closed);
    ::chmod(closed.c_str(), 0555);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            spit(target, "old");
            ::chmod(target.c_str(), 0444);
            const bool reported = errorOf([&] { AtomicFileWriter out(target); }) ==
                                  cannotCreate(target, "読み取り専用です。");
            const bool denied = errorOf([&] { AtomicFileWriter out(closed / "new.css"); }) ==
                                cannotCreate(closed / "new.css", "アクセス権がありません。");
            ::_exit(reported && denied && slurp(target) == "old" && dir.names().size() == 3 ? 0
                                                                                            : 1);
        },
        testing::ExitedWithCode(0), "");
    ::chmod(closed.c_str(), 0755);
}

TEST(FileErrorReason, NamesTheSystemsReason) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOSPC, "ディスクがいっぱいです。"},     {EROFS, "読み取り専用です。"},
        {EACCES, "アクセス権がありません。"},     {EIO, "読み書きのエラーです。"},
        {12345, "システムのエラー 12345 です。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemErrorReason(c.error), c.reason) << c.error;
        EXPECT_EQ(errorOf([&] { throwCannotCreate("a.csv", c.error); }),
                  cannotCreate("a.csv", c.reason));
    }
}

// The id of a process that has ended: no leftover of it can still be in use.
pid_t endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::string tempName(const std::string& target, pid_t pid, const std::string& tail) {
    return "." + target + ".pigmix-tmp-" + std::to_string(pid) + "-" + tail;
}

TEST(AtomicFileWriter, TheTemporaryFileIsNamedAfterItsTargetAndThisProcess) {
    Folder dir;
    AtomicFileWriter out(dir / "fav.csv");
    const std::vector<std::string> names = dir.names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with(tempName("fav.csv", ::getpid(), ""))) << names[0];
}

TEST(AtomicFileWriter, ASuccessfulSaveRemovesLeftoversOfEndedSavesOfTheSameTarget) {
    Folder dir;
    const pid_t ended = endedProcessId();
    const std::string deadLeftover = tempName("fav.csv", ended, "0-123456");
    // This process's id on a file it is not writing: left by an earlier process with that id.
    const std::string ownIdLeftover = tempName("fav.csv", ::getpid(), "99-1");
    const std::string runningProcess = tempName("fav.csv", ::getppid(), "0-1");
    const std::string otherTarget = tempName("hoge.csv", ended, "0-1");
    const std::string notATempName = tempName("fav.csv", ended, "x");
    for (const auto& name :
         {deadLeftover, ownIdLeftover, runningProcess, otherTarget, notATempName})
        spit(dir.path() / name, "half a save");

    // A save of the same target still under way in this process keeps its file.
    AtomicFileWriter underWay(dir / "fav.csv");
    underWay.append("second");
    // A save given up removes nothing but its own file.
    { AtomicFileWriter abandoned(dir / "fav.csv"); }
    EXPECT_EQ(dir.names().size(), 6u);

    writeFileAtomic(dir / "fav.csv", "first");
    const std::vector<std::string> names = dir.names();
    // fav.csv, the three kept and the save under way.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(std::count(names.begin(), names.end(), deadLeftover), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), ownIdLeftover), 0);
    for (const auto& kept : {runningProcess, otherTarget, notATempName})
        EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;
    underWay.commit();
    EXPECT_EQ(slurp(dir / "fav.csv"), "second");
    EXPECT_EQ(dir.names().size(), 4u);
}

}  // namespace
}  // namespace pigmix
