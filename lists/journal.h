#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lists/fav_file.h"
#include "lists/pair_list.h"

namespace pigmix {

// The unsaved work a journal describes (its format: lists/journal_format.h).
struct JournalState {
    PairList tempEntries;
    std::filesystem::path tempFilePath;  // empty: no current file
    bool tempModified = false;           // the flag as the window last showed it
    bool tempChanged = false;            // changed since the list was last opened or saved
    std::vector<FavItem> favItems;
    bool favModified = false;
    bool favChanged = false;  // changed since fav.csv was last read or written

    bool hasUnsaved() const { return tempChanged || favChanged; }
    bool operator==(const JournalState&) const = default;
};

enum class JournalStatus {
    Missing,     // no journal: nothing to offer
    Read,        // read up to its last good record
    Unreadable,  // not a journal this program can read at all; keep it aside, never delete it
};

struct JournalReplay {
    JournalStatus status = JournalStatus::Missing;
    JournalState state;       // as of the last good record
    std::size_t records = 0;  // records applied
    std::size_t dropped = 0;  // records from the first torn or corrupt one to the end
    std::size_t skipped = 0;  // good records naming a row the list did not have
    // Files the journal refers to that no longer hold the bytes that were read from them; the
    // entries they hold now were taken instead.
    std::vector<std::filesystem::path> changedSources;
    std::string problem;  // why the journal is unreadable, for the report
};

// Rebuilds the state from a journal file; the list files it refers to are read again (plain
// files only). The journal is read a block at a time: memory is what it rebuilds, plus the
// largest text or favourite name a record holds. Damage is judged in linear time.
JournalReplay replayJournal(const std::filesystem::path& journal);
// The same from the journal's bytes.
JournalReplay replayJournalBytes(std::string_view bytes);

// Renames the journal to "<name>.<stamp>" in its folder (with "-2", "-3", ... added if that
// name is taken), so that it is neither offered again nor lost. Returns the new path;
// throws FileError when it cannot be renamed.
std::filesystem::path keepJournalAside(const std::filesystem::path& journal,
                                       std::string_view stamp);

}  // namespace pigmix
