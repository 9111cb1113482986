#include "lists/journal.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "list_test_support.h"
#include "lists/journal_format.h"
#include "lists/journal_writer.h"
#include "lists/temp_file.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using namespace pigmix::test;
namespace fs = std::filesystem;
using Pairs = std::vector<ColorPair>;
using Items = std::vector<FavItem>;

// The lists of a state, as a snapshot reads them.
JournalView viewOf(const JournalState& s) {
    return JournalView{{},         s.tempFilePath, s.tempModified,
                       s.favItems, s.favModified,  &s.tempEntries};
}

// Drives a journal and, beside it, the lists as the windows would hold them.
class Lists {
  public:
    explicit Lists(const fs::path& journal, JournalWriter::Options options = {})
        : writer(journal, options) {}

    void withSnapshots() {
        writer.setSnapshotSource([this] { return viewOf(s); });
    }

    void openFile(const fs::path& file) {
        s.tempEntries.clear();
        readTempFile(file, s.tempEntries);
        s.tempFilePath = file;
        s.tempModified = s.tempChanged = false;
        writer.tempBase(fileRefOf(file, s.tempEntries.size()), file);
    }
    void saveAs(const fs::path& file) {
        writeTempFile(file, s.tempEntries);
        s.tempFilePath = file;
        s.tempModified = s.tempChanged = false;
        writer.tempBase(fileRefOf(file, s.tempEntries.size()), file);
    }
    void appendFile(const fs::path& file) {
        const std::size_t before = s.tempEntries.size();
        readTempFile(file, s.tempEntries);
        s.tempChanged = true;
        writer.tempAppendFile(fileRefOf(file, s.tempEntries.size() - before));
    }
    void reg(const ColorPair& pair) {
        s.tempEntries.push_back(pair);
        s.tempChanged = true;
        writer.tempRegister(pair);
    }
    void batch(const Pairs& pairs) {
        s.tempEntries.append(pairs);
        s.tempChanged = true;
        writer.tempBatch(pairs);
    }
    void insert(std::size_t row, const Pairs& pairs) {
        s.tempEntries.insertAll(row, pairs);
        s.tempChanged = true;
        writer.tempInsert(row, pairs);
    }
    void amend(std::size_t row, const ColorPair& pair) {
        s.tempEntries.replace(row, pair);
        s.tempChanged = true;
        writer.tempAmend(row, pair);
    }
    void erase(std::size_t row) {
        s.tempEntries.erase(row);
        s.tempChanged = true;
        writer.tempErase(row);
    }
    void clear() {
        s.tempEntries.clear();
        s.tempChanged = true;
        writer.tempClear();
    }
    void tempState(const fs::path& file, bool modified) {
        s.tempFilePath = file;
        s.tempModified = modified;
        writer.tempState(file, modified);
    }
    void readFavs(const fs::path& file) {
        s.favItems.clear();
        readFavFile(file, s.favItems);
        s.favModified = s.favChanged = false;
        writer.favBase(fileRefOf(file, s.favItems.size()));
    }
    void favReg(const FavItem& item) {
        s.favItems.push_back(item);
        s.favChanged = true;
        writer.favRegister(item);
    }
    void favInsert(std::size_t row, const Items& items) {
        s.favItems.insert(s.favItems.begin() + static_cast<long>(row), items.begin(), items.end());
        s.favChanged = true;
        writer.favInsert(row, items);
    }
    void favAmend(std::size_t row, const FavItem& item) {
        s.favItems.at(row) = item;
        s.favChanged = true;
        writer.favAmend(row, item);
    }
    void favRename(std::size_t row, const std::string& name) {
        s.favItems.at(row).name = name;
        s.favChanged = true;
        writer.favRename(row, name);
    }
    void favDelete(std::size_t row) {
        s.favItems.erase(s.favItems.begin() + static_cast<long>(row));
        s.favChanged = true;
        writer.favDelete(row);
    }
    void favMove(std::size_t from, std::size_t to) {
        FavItem item = s.favItems.at(from);
        s.favItems.erase(s.favItems.begin() + static_cast<long>(from));
        s.favItems.insert(s.favItems.begin() + static_cast<long>(to), item);
        s.favChanged = true;
        writer.favMove(from, to);
    }
    void favState(bool modified) {
        s.favModified = modified;
        writer.favState(modified);
    }

    JournalWriter writer;
    JournalState s;
};

Pairs randomPairs(std::mt19937& random, int n) {
    Pairs pairs;
    char text[8];
    for (int i = 0; i < n; ++i) {
        // The "#", six digits and the terminating null fill the 8 bytes exactly. The mask keeps
        // the number within six digits, so nothing is cut off.
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        std::string background = text;
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        pairs.push_back({std::move(background), text});
    }
    return pairs;
}

// A journal recorded step by step, with the journal's size and the lists after every step.
struct Recording {
    std::string bytes;
    std::vector<std::size_t> ends;  // journal size after each step, from the first change on
    std::vector<JournalState> states;
    std::vector<std::size_t> records;  // records the journal holds by then
};

Recording recordSession(const TempFolder& dir) {
    std::mt19937 random(7);
    writeFavFile(dir / "fav.csv", {{{"#ffffff", "#000000"}, "20030129_1011120123"},
                                   {{"#123456", "#abcdef"}, "\x96\xBC\x91\x4F"},
                                   {{"#000000", "#ffffff"}, "three"}});
    writeTempFile(dir / "other.csv", randomPairs(random, 3));

    const fs::path journal = dir / "pigmix.journal";
    Lists lists(journal);
    Recording rec;
    std::size_t records = 3;  // the bases and the first change
    // Runs one change, forces it to disk and notes the file size and the lists at that moment. A
    // change must write exactly one record, since the counter goes up by one per step and the
    // tests use one index for ends, states and records. A failed ASSERT in here leaves just the
    // lambda, not recordSession.
    auto step = [&](auto&& change) {
        change();
        lists.writer.flush();
        ASSERT_TRUE(fs::exists(journal));
        if (!rec.ends.empty()) ++records;
        rec.ends.push_back(fs::file_size(journal));
        rec.states.push_back(lists.s);
        rec.records.push_back(records);
    };
    lists.readFavs(dir / "fav.csv");
    step([&] { lists.reg({"#ffffff", "#000000"}); });
    step([&] { lists.favRename(1, "\x90\x56\x82\xB5\x82\xA2 \"name\", too"); });
    step([&] { lists.batch(randomPairs(random, 500)); });
    step([&] { lists.amend(0, {"#ff0000", "#00ff00"}); });
    step([&] { lists.erase(1); });
    step([&] { lists.tempState({}, true); });
    step([&] { lists.favReg({{"#0000ff", "#ffff00"}, "20040305_1407090045"}); });
    // Row 2 is the favourite named "three". With it at the front, the amend of row 1 below hits
    // what was the first favourite in fav.csv, and the delete of row 0 takes "three" away. A
    // replay that mixed up the order of these records would end with other favourites.
    step([&] { lists.favMove(2, 0); });
    step([&] { lists.favAmend(1, {{"#010203", "#040506"}, "amended"}); });
    step([&] { lists.favDelete(0); });
    step([&] { lists.saveAs(dir / "saved.csv"); });  // the favourites keep the journal
    step([&] { lists.reg({"#abcdef", "#fedcba"}); });
    step([&] { lists.appendFile(dir / "other.csv"); });
    step([&] { lists.clear(); });
    step([&] { lists.reg({"abc", "#ABCDEF"}); });  // texts read from a file, kept as they are
    step([&] { lists.reg({"", "\x82\xA0\"x"}); });
    step([&] { lists.favState(true); });
    // Rows put back in the middle, at the front and at the end, one and a block at a time.
    step([&] { lists.batch(randomPairs(random, 6)); });
    // The version one test counts the six insert steps back from the end of the session, so a step
    // added after them, or another insert step, changes its numbers.
    step([&] { lists.insert(3, randomPairs(random, 4)); });
    step([&] { lists.insert(0, {{"#0a0b0c", "#0d0e0f"}}); });
    // There are 13 entries by now: 2 registered since the clear, 6 from the batch, then 4 and 1
    // inserted. Row 13 is thus the end itself.
    step([&] { lists.insert(lists.s.tempEntries.size(), {{"odd", ""}, {"#102030", "#405060"}}); });
    step([&] { lists.favInsert(1, {{{"#aaaaaa", "#bbbbbb"}, "¼"}}); });
    step([&] {
        lists.favInsert(0, {{{"#cccccc", "#dddddd"}, ""}, {{"x", "#eeeeee"}, "two, \"q\""}});
    });
    step([&] { lists.favInsert(lists.s.favItems.size(), {{{"#111111", "#222222"}, "last"}}); });
    rec.bytes = slurp(journal);
    return rec;
}

TEST(Journal, ACutAnywhereReplaysToTheLastWholeRecord) {
    TempFolder dir;
    const Recording rec = recordSession(dir);
    ASSERT_EQ(rec.bytes.size(), rec.ends.back());
    std::size_t step = 0;
    // Begins at the end of the first step because no earlier state was recorded. The inner loop
    // keeps step at the last record that fits whole, so a cut between ends[4] and ends[5] must
    // give states[4].
    for (std::size_t cut = rec.ends.front(); cut <= rec.bytes.size(); ++cut) {
        while (step + 1 < rec.ends.size() && rec.ends[step + 1] <= cut) ++step;
        const JournalReplay replay = replayJournalBytes(std::string_view(rec.bytes).substr(0, cut));
        ASSERT_EQ(replay.status, JournalStatus::Read) << cut;
        ASSERT_EQ(replay.state, rec.states[step]) << "cut at " << cut;
        ASSERT_EQ(replay.records, rec.records[step]) << cut;
        // A cut on a boundary loses nothing. A cut inside a record leaves one torn piece, even
        // within the batch of 500 pairs, which is a single record and is lost as a whole.
        ASSERT_EQ(replay.dropped, cut == rec.ends[step] ? 0u : 1u) << cut;
        ASSERT_EQ(replay.skipped, 0u);
        // The replay reads the list files in dir again, so they must still be as recordSession
        // left them.
        ASSERT_TRUE(replay.changedSources.empty());
    }
    // The whole file, as read at the next start.
    EXPECT_EQ(replayJournal(dir / "pigmix.journal").state, rec.states.back());
    EXPECT_TRUE(rec.states.back().tempChanged);
    EXPECT_TRUE(rec.states.back().favChanged);
}

TEST(Journal, ACorruptRecordIsDroppedWithEveryRecordAfterIt) {
    TempFolder dir;
    const Recording rec = recordSession(dir);
    const std::size_t steps = rec.ends.size();
    struct Case {
        std::size_t step;  // the step whose record is damaged
        std::size_t at;    // byte of that record
    };
    for (const Case c : {Case{1, 3}, Case{3, 0}, Case{7, 5}, Case{steps - 1, 2}, Case{2, 40}}) {
        std::string bytes = rec.bytes;
        // A record starts where the step before it ended, so a case needs a step of at least 1.
        // The first step's bytes hold the bases as well and cannot be picked out this way.
        const std::size_t start = rec.ends[c.step - 1];
        // Keeps the damage inside the chosen record. If a record became shorter than the offset,
        // the flipped bit would land in a later one and the expected state and count would not
        // fit.
        ASSERT_LT(start + c.at, rec.ends[c.step]);
        bytes[start + c.at] = static_cast<char>(bytes[start + c.at] ^ 0x20);
        const JournalReplay replay = replayJournalBytes(bytes);
        EXPECT_EQ(replay.status, JournalStatus::Read);
        EXPECT_EQ(replay.state, rec.states[c.step - 1]) << c.step;
        // Unlike after a cut, whole records follow the damage, and they count too: with 24 steps,
        // damage in step 7 gives states[6] and 17 dropped.
        EXPECT_EQ(replay.dropped, steps - c.step) << c.step;
    }
    // Bytes after the last record that are no record at all count as one dropped.
    const JournalReplay trailing = replayJournalBytes(rec.bytes + "garbage");
    EXPECT_EQ(trailing.state, rec.states.back());
    EXPECT_EQ(trailing.dropped, 1u);
}

TEST(Journal, AJournalThatCannotBeReadAtAllIsToldApart) {
    TempFolder dir;
    EXPECT_EQ(replayJournal(dir / "none").status, JournalStatus::Missing);

    const std::string newer = journalHeader(kJournalVersion + 1);
    const std::string older = journalHeader(0);
    std::string badHeaderCrc = journalHeader();
    badHeaderCrc[14] ^= 1;
    for (const std::string& bytes :
         {std::string(), std::string("PIGMIX"), journalHeader().substr(0, 15),
          std::string("\"#ffffff\",\"#000000\"\r\n"), newer, older, badHeaderCrc}) {
        spit(dir / "j", bytes);
        const JournalReplay replay = replayJournal(dir / "j");
        EXPECT_EQ(replay.status, JournalStatus::Unreadable) << bytes.size();
        EXPECT_FALSE(replay.problem.empty());
    }
    fs::create_directory(dir / "folder");
    EXPECT_EQ(replayJournal(dir / "folder").status, JournalStatus::Unreadable);

    // A header alone is a journal with nothing in it.
    spit(dir / "j", journalHeader());
    EXPECT_EQ(replayJournal(dir / "j").status, JournalStatus::Read);
}

// The size of a journal that holds the lists as snapshots and nothing else.
std::uintmax_t snapshotSize(const TempFolder& dir, const JournalState& s) {
    const fs::path path = dir / "snapshot.journal";
    JournalWriter writer(path);
    writer.tempClear();
    writer.favDelete(0);  // both lists changed, so both go whole into the snapshot
    writer.rewrite(viewOf(s));
    writer.flush();
    const auto size = fs::file_size(path);
    writer.discard();
    return size;
}

TEST(Journal, SnapshotsKeepItSmallAndReplayToTheSameLists) {
    TempFolder dir;
    std::mt19937 random(11);
    writeTempFile(dir / "big.csv", randomPairs(random, 2000));
    writeFavFile(dir / "fav.csv", {{{"#ffffff", "#000000"}, "a"}, {{"#000000", "#ffffff"}, "b"}});
    const fs::path journal = dir / "pigmix.journal";
    JournalWriter::Options options;
    options.rewriteFloor = 512;
    Lists lists(journal, options);
    lists.withSnapshots();
    lists.readFavs(dir / "fav.csv");
    lists.openFile(dir / "big.csv");

    for (int i = 0; i < 3000; ++i) {
        const auto n = lists.s.tempEntries.size();
        const auto m = lists.s.favItems.size();
        switch (random() % 10) {
            case 0:
                lists.reg(randomPairs(random, 1)[0]);
                break;
            case 1:
                if (n > 0) lists.amend(random() % n, randomPairs(random, 1)[0]);
                break;
            case 2:
                if (n > 0) lists.erase(random() % n);
                break;
            case 3:
                if (i % 500 == 3) lists.batch(randomPairs(random, 500));
                break;
            case 4:
                lists.favReg({randomPairs(random, 1)[0], "n" + std::to_string(i)});
                break;
            case 5:
                if (m > 0) lists.favRename(random() % m, "r" + std::to_string(i));
                break;
            case 6:
                if (m > 1) lists.favMove(random() % m, random() % m);
                break;
            case 7:
                if (m > 0) lists.favDelete(random() % m);
                break;
            case 8:  // rows erased, then put back by an undo
                if (n > 0) {
                    const std::size_t row = random() % n;
                    const std::size_t count = std::min<std::size_t>(n - row, 1 + random() % 3);
                    Pairs taken;
                    for (std::size_t k = row; k < row + count; ++k)
                        taken.push_back(lists.s.tempEntries[k]);
                    for (std::size_t k = 0; k < count; ++k) lists.erase(row);
                    lists.insert(row, taken);
                }
                break;
            case 9:
                if (m > 0) {
                    const std::size_t row = random() % m;
                    const FavItem item = lists.s.favItems[row];
                    lists.favDelete(row);
                    lists.favInsert(row, {item});
                }
                break;
        }
        if (i == 1500) lists.clear();
        if (i % 250 == 0) {
            lists.writer.flush();
            EXPECT_EQ(replayJournal(journal).state, lists.s) << i;
            // Never much more than twice the lists it describes.
            EXPECT_LE(fs::file_size(journal),
                      2 * snapshotSize(dir, lists.s) + options.rewriteFloor + 8192)
                << i;
        }
    }
    lists.writer.flush();
    const JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.state, lists.s);
    EXPECT_EQ(replay.dropped, 0u);
    const auto stats = lists.writer.stats();
    EXPECT_GT(stats.rewrites, 3u) << stats.rewrites;

    // A snapshot asked for by the owner replays the same too.
    lists.writer.rewrite(viewOf(lists.s));
    lists.writer.flush();
    EXPECT_EQ(replayJournal(journal).state, lists.s);
    EXPECT_EQ(replayJournal(journal).records, 2u);
}

TEST(Journal, TheFileExistsOnlyWhileSomethingIsUnsaved) {
    TempFolder dir;
    const fs::path journal = dir / "pigmix.journal";
    Lists lists(journal);
    // None of these three calls changes an entry, so the flush must not create a file, although a
    // base and two states were reported.
    lists.readFavs(dir / "fav.csv");  // none there
    lists.tempState({}, false);
    lists.favState(false);
    lists.writer.flush();
    EXPECT_FALSE(fs::exists(journal));

    lists.tempState(dir / "x.csv", false);  // a file name given with nothing changed yet
    lists.reg({"#ffffff", "#000000"});
    lists.writer.flush();
    EXPECT_TRUE(lists.writer.active());
    EXPECT_EQ(replayJournal(journal).state, lists.s);

    // The entries are now in the saved file and the favourites were never changed, so the journal
    // has nothing left to hold and goes away without a discard.
    lists.saveAs(dir / "saved.csv");  // nothing unsaved any more
    lists.writer.flush();
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(lists.writer.active());

    // Started again from the saved file as its base.
    lists.favReg({{"#ffffff", "#000000"}, "x"});
    lists.writer.flush();
    JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.state, lists.s);
    EXPECT_FALSE(replay.state.tempChanged);
    EXPECT_EQ(replay.state.tempFilePath, dir / "saved.csv");

    lists.writer.discard();
    lists.writer.close();
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(dir.fileCount(), 1u);  // saved.csv: no temporary file left behind
}

TEST(Journal, AListFileChangedSinceItWasReadIsReported) {
    TempFolder dir;
    writeTempFile(dir / "a.csv", {{"#111111", "#222222"}, {"#333333", "#444444"}});
    const fs::path journal = dir / "pigmix.journal";
    Lists lists(journal);
    lists.openFile(dir / "a.csv");
    lists.reg({"#555555", "#666666"});
    lists.writer.close();
    EXPECT_TRUE(replayJournal(journal).changedSources.empty());

    writeTempFile(dir / "a.csv", {{"#777777", "#888888"}});
    const JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.changedSources, std::vector<fs::path>{dir / "a.csv"});
    EXPECT_EQ(replay.state.tempEntries.toVector(),
              (Pairs{{"#777777", "#888888"}, {"#555555", "#666666"}}));
}

// A FIFO or a device named in the journal, for a list opened, appended or for fav.csv, is
// never opened so that the start waits on it: it counts as a file that changed and gives
// nothing. The journal itself must be a plain file too.
TEST(Journal, OnlyPlainFilesNamedInItAreRead) {
    TempFolder dir;
    const fs::path fifo = dir / "fifo.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path journal = dir / "pigmix.journal";
    const auto namedAs = [](const fs::path& path) {
        FileRef ref;
        ref.path = path;
        ref.exists = true;
        ref.size = 21;
        ref.count = 1;
        return ref;
    };
    {
        JournalWriter writer(journal);
        writer.favBase(namedAs(fifo));
        writer.tempBase(namedAs(fifo), fifo);
        writer.tempAppendFile(namedAs("/dev/zero"));
        writer.tempRegister({"#111111", "#222222"});
        writer.favRegister({{"#333333", "#444444"}, "x"});
    }
    const JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.status, JournalStatus::Read);
    EXPECT_EQ(replay.dropped, 0u);
    EXPECT_EQ(replay.changedSources, (std::vector<fs::path>{fifo, fifo, "/dev/zero"}));
    EXPECT_EQ(replay.state.tempEntries.toVector(), (Pairs{{"#111111", "#222222"}}));
    EXPECT_EQ(replay.state.favItems, (Items{{{"#333333", "#444444"}, "x"}}));

    for (const fs::path& notAFile : {fifo, fs::path("/dev/zero")}) {
        const JournalReplay read = replayJournal(notAFile);
        EXPECT_EQ(read.status, JournalStatus::Unreadable) << notAFile;
    }
}

TEST(Journal, RowsThatDoNotExistAreSkippedAndCounted) {
    TempFolder dir;
    writeTempFile(dir / "a.csv", {{"#111111", "#222222"}, {"#333333", "#444444"}});
    const fs::path journal = dir / "pigmix.journal";
    {
        Lists lists(journal);
        lists.openFile(dir / "a.csv");
        lists.amend(1, {"#555555", "#666666"});
        lists.reg({"#777777", "#888888"});
    }
    writeTempFile(dir / "a.csv", {{"#111111", "#222222"}});  // the amended row is gone
    const JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.skipped, 1u);
    EXPECT_EQ(replay.state.tempEntries.toVector(),
              (Pairs{{"#111111", "#222222"}, {"#777777", "#888888"}}));
}

TEST(Journal, InsertsBeyondTheEndAreSkippedAndCounted) {
    TempFolder dir;
    const fs::path journal = dir / "pigmix.journal";
    {
        JournalWriter writer(journal);
        writer.tempRegister({"#111111", "#222222"});
        writer.tempInsert(2, Pairs{{"#333333", "#444444"}});  // one past the end
        writer.tempInsert(1, Pairs{{"#555555", "#666666"}});  // the end itself appends
        writer.favInsert(1, Items{{{"#777777", "#888888"}, "x"}});
        writer.favInsert(0, Items{{{"#999999", "#aaaaaa"}, "y"}});
    }
    const JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.skipped, 2u);
    EXPECT_EQ(replay.dropped, 0u);
    EXPECT_EQ(replay.state.tempEntries.toVector(),
              (Pairs{{"#111111", "#222222"}, {"#555555", "#666666"}}));
    EXPECT_EQ(replay.state.favItems, (Items{{{"#999999", "#aaaaaa"}, "y"}}));
}

// Journals written before the insert records still replay; in one, an insert record is no
// record that version has, so it is taken as corrupt.
TEST(Journal, AVersionOneJournalStillReplays) {
    TempFolder dir;
    const Recording rec = recordSession(dir);
    // Only the header is swapped, so the offsets in rec.ends still fit just because the headers of
    // both versions have the same length.
    std::string v1 = journalHeader(1) + rec.bytes.substr(kJournalHeaderSize);
    // With 24 steps this is index 18, the insert at row 3. Cutting at ends[17] keeps everything up
    // to the batch of 6 before it.
    const std::size_t firstInsert = rec.states.size() - 6;  // the step of the first insert
    const std::string upToInserts = v1.substr(0, rec.ends[firstInsert - 1]);
    JournalReplay replay = replayJournalBytes(upToInserts);
    EXPECT_EQ(replay.status, JournalStatus::Read);
    EXPECT_EQ(replay.state, rec.states[firstInsert - 1]);
    EXPECT_EQ(replay.dropped, 0u);

    replay = replayJournalBytes(v1);
    EXPECT_EQ(replay.state, rec.states[firstInsert - 1]);
    // The first insert stops the replay, and the five records after it are inserts as well, so all
    // six count as dropped.
    EXPECT_EQ(replay.dropped, 6u);
    // The same records under the version that has them.
    EXPECT_EQ(replayJournalBytes(rec.bytes).state, rec.states.back());
}

TEST(Journal, KeptAsideUnderADatedNameNeverOverAnEarlierOne) {
    TempFolder dir;
    const fs::path journal = dir / "pigmix.journal";
    spit(journal, "first");
    EXPECT_EQ(keepJournalAside(journal, "20040305_1407090045"),
              dir / "pigmix.journal.20040305_1407090045");
    spit(journal, "second");
    EXPECT_EQ(keepJournalAside(journal, "20040305_1407090045"),
              dir / "pigmix.journal.20040305_1407090045-2");
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(slurp(dir / "pigmix.journal.20040305_1407090045"), "first");
    EXPECT_EQ(slurp(dir / "pigmix.journal.20040305_1407090045-2"), "second");
    // The call before moved the journal away, so there is nothing left to keep and this throws.
    EXPECT_THROW(keepJournalAside(journal, "x"), FileError);
}

TEST(Journal, AFailedWriteIsReportedAndMendedByTheNextSnapshot) {
    TempFolder dir;
    const fs::path journal = dir / "pigmix.journal";
    std::mt19937 random(3);
    JournalWriter::Options options;
    options.syncInterval = std::chrono::milliseconds(0);  // a repair is tried at every change
    Lists lists(journal, options);
    // The repair depends on this source: the batch that fails below reaches the file only in part,
    // and s is where the next snapshot gets it whole.
    lists.withSnapshots();
    lists.reg({"#ffffff", "#000000"});
    lists.writer.flush();
    {
        // Even at three bytes a colour, 100 pairs need 600 bytes, so the record runs into the
        // limit and the write fails part way.
        FileSizeLimit limit(fs::file_size(journal) + 100);
        lists.batch(randomPairs(random, 100));  // does not fit
        lists.writer.flush();
        EXPECT_TRUE(lists.writer.error().has_value());
    }
    // The limit ended with its scope. With a sync interval of 0 this change sets off the repair,
    // and the replay must then hold the lost batch as well as this pair.
    lists.reg({"#000000", "#ffffff"});
    lists.writer.flush();
    EXPECT_FALSE(lists.writer.error().has_value());
    const JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.state, lists.s);
    EXPECT_EQ(replay.dropped, 0u);
}

}  // namespace
}  // namespace pigmix

namespace pigmix {
namespace {

// The compact lists go into a journal byte for byte as the same entries in vectors do, odd
// texts (kept as read) included.
TEST(Journal, CompactListsWriteTheSameRecordsAsVectors) {
    test::TempFolder dir;
    const std::vector<ColorPair> pairs = {{"#ffffff", "#000000"},
                                          {"abc", "#ABCDEF"},
                                          {"", "#AbCdEf"},
                                          {"#123456", "#654321"},
                                          {"#ff00ff", "x,\"y\""}};
    const std::vector<FavItem> items = {{{"#010203", "#040506"}, "名前"},
                                        {{"#Zz0000", "#000000"}, ""}};
    const PairList compactPairs(pairs);
    const FavList compactItems(items);
    JournalWriter plain(dir / "plain.journal");
    JournalWriter compact(dir / "compact.journal");
    auto same = [&](const char* what) {
        plain.flush();
        compact.flush();
        EXPECT_EQ(test::slurp(dir / "compact.journal"), test::slurp(dir / "plain.journal")) << what;
    };
    plain.tempClear();
    compact.tempClear();
    plain.tempBatch(std::span(pairs).subspan(1));
    compact.tempBatch(compactPairs, 1);
    same("a batch from the second entry on");
    plain.tempInsert(1, std::span(pairs).subspan(1, 3));
    compact.tempInsert(compactPairs, 1, 3);
    same("an insert of three entries");
    plain.favInsert(1, std::span(items).subspan(1));
    compact.favInsert(compactItems, 1, 1);
    same("an insert of one item");
    plain.favDelete(0);
    compact.favDelete(0);
    JournalView plainView{pairs, dir / "list.csv", true, items, true};
    JournalView compactView;
    compactView.tempList = &compactPairs;
    compactView.tempFilePath = dir / "list.csv";
    compactView.tempModified = true;
    compactView.favList = &compactItems;
    compactView.favModified = true;
    plain.rewrite(plainView);
    compact.rewrite(compactView);
    same("a snapshot of both lists");
    const JournalReplay replay = replayJournal(dir / "compact.journal");
    EXPECT_EQ(replay.state.tempEntries.toVector(), pairs);
    EXPECT_EQ(replay.state.favItems, items);
    plain.discard();
    compact.discard();
}

// A list file is checked a block at a time: the figures are the whole file's.
TEST(Journal, AFileRefDescribesTheWholeFileBeyondOneBlock) {
    test::TempFolder dir;
    std::string bytes;
    // A row is 21 bytes, so the loop stops after 174763 rows with 3670023 bytes, a little past
    // three and a half MiB. The numbers run from 100000 to 274762 and so keep six digits.
    for (int i = 0; bytes.size() < (std::size_t{7} << 19) + 3; ++i)
        bytes += "\"#" + std::to_string(100000 + i) + "\",\"#abcdef\"\r\n";
    test::spit(dir / "big.csv", bytes);
    const FileRef ref = fileRefOf(dir / "big.csv", 42);
    EXPECT_TRUE(ref.exists);
    EXPECT_EQ(ref.size, bytes.size());
    EXPECT_EQ(ref.crc, crc32(bytes));
    // The count is the caller's figure passed through, not a count of the file's rows, of which
    // there are far more than 42.
    EXPECT_EQ(ref.count, 42u);
}

// A clear that can be undone keeps the entries aside in the journal: the clear, its undo and
// its redo are records of a few bytes at any length, and replay gives back the same lists.
// Once the journal no longer keeps them (a rewrite, a base), the undo writes the block.
TEST(Journal, AClearUndoneAndRedoneIsAFewBytesEachTime) {
    // Framing, a count and the CRC.
    constexpr std::uintmax_t kFewBytes = 16;
    TempFolder dir;
    std::mt19937 random(5);
    writeTempFile(dir / "long.csv", randomPairs(random, 20000));
    const fs::path journal = dir / "pigmix.journal";
    Lists lists(journal);
    lists.openFile(dir / "long.csv");
    lists.reg({"#010203", "#040506"});

    PairList taken;
    std::uint64_t aside = 0;
    const auto clear = [&] {
        taken = std::move(lists.s.tempEntries);
        lists.s.tempEntries = PairList();
        aside = lists.writer.tempSetAside();
    };
    const auto undo = [&] {
        const std::size_t count = taken.size();
        taken.append(lists.s.tempEntries);
        lists.s.tempEntries = std::move(taken);
        taken = PairList();
        lists.writer.tempPutBack(lists.s.tempEntries, count, aside);
    };
    const auto grows = [&](auto&& change) {
        lists.writer.flush();
        const auto before = fs::exists(journal) ? fs::file_size(journal) : 0;
        change();
        lists.writer.flush();
        EXPECT_EQ(replayJournal(journal).state, lists.s);
        return fs::file_size(journal) - before;
    };
    for (int round = 0; round < 3; ++round) {
        EXPECT_LE(grows(clear), kFewBytes) << round;
        EXPECT_LE(grows(undo), kFewBytes) << round;
    }
    // Cleared, then registered into, the register undone and the clear too: back in front.
    EXPECT_LE(grows(clear), kFewBytes);
    grows([&] { lists.reg({"#111111", "#222222"}); });
    grows([&] { lists.erase(0); });
    EXPECT_LE(grows(undo), kFewBytes);
    EXPECT_EQ(lists.s.tempEntries.size(), 20001u);

    // Two clears, undone in turn.
    grows(clear);
    PairList first = std::move(taken);
    const std::uint64_t firstAside = aside;
    grows([&] { lists.reg({"#333333", "#444444"}); });
    EXPECT_LE(grows(clear), kFewBytes);
    EXPECT_LE(grows(undo), kFewBytes);
    grows([&] { lists.erase(0); });
    taken = std::move(first);
    aside = firstAside;
    EXPECT_LE(grows(undo), kFewBytes);
    EXPECT_EQ(lists.s.tempEntries.size(), 20001u);

    // A rewrite drops what was kept aside: the undo after it writes the entries.
    grows(clear);
    lists.writer.rewrite(viewOf(lists.s));
    EXPECT_GT(grows(undo), 20000u * 4);
}

// Run by ctest's journal.OnASlowDisk with tests/helpers/slow_sync preloaded: every sync waits
// while a gate file exists, and the records must reach the file all the same, the journal's
// creation and a snapshot rewrite included.
TEST(JournalOnASlowDisk, RecordsReachTheFileWhileEverySyncWaits) {
    if (!dlsym(RTLD_DEFAULT, "pigmix_slow_sync_active"))
        GTEST_SKIP() << "run with the slow-sync library preloaded";
    TempFolder dir;
    const fs::path gate = dir / "gate";
    spit(gate, "");
    ASSERT_EQ(::setenv("PIGMIX_SLOW_SYNC_GATE", gate.c_str(), 1), 0);
    const fs::path journal = dir / "pigmix.journal";
    JournalWriter::Options options;
    options.rewriteFloor = 256;
    Lists lists(journal, options);
    // Opened on any way out, before the writer's close would wait for it for ever.
    struct Opening {
        fs::path gate;
        ~Opening() {
            std::error_code ignored;
            fs::remove(gate, ignored);
        }
    } opening{gate};
    lists.withSnapshots();
    // Waits, with a generous deadline, for the journal to give back the lists as they are.
    const auto reaches = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(journal) && replayJournal(journal).state == lists.s) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    std::mt19937 random(3);
    lists.reg(randomPairs(random, 1)[0]);
    EXPECT_TRUE(reaches()) << "the journal is created only once synced";
    // Past the floor, so that a snapshot is written and waits for its sync.
    for (int i = 0; i < 60; ++i) {
        lists.reg(randomPairs(random, 1)[0]);
        ASSERT_TRUE(reaches()) << i;
    }
    lists.batch(randomPairs(random, 500));
    EXPECT_TRUE(reaches());
    EXPECT_EQ(dir.fileCount(), 3u) << "the journal, the gate and the snapshot waiting for its sync";

    fs::remove(gate);
    lists.writer.flush();
    const JournalReplay replay = replayJournal(journal);
    EXPECT_EQ(replay.state, lists.s);
    EXPECT_EQ(replay.dropped, 0u);
    EXPECT_GE(lists.writer.stats().rewrites, 2u);  // created, then snapshot
    EXPECT_EQ(dir.fileCount(), 1u);
    ::unsetenv("PIGMIX_SLOW_SYNC_GATE");
}

}  // namespace
}  // namespace pigmix
