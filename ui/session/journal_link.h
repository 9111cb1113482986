#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "lists/journal_writer.h"
#include "ui/session/session_types.h"

namespace pigmix {

class Session;

// Feeds the journal of unsaved work (lists/journal_writer.h) from a session: the list models'
// own signals tell the edits, the session's state signals the flags and the file name, and
// explicit calls the files read and written. Made once the start-up has read fav.csv, so the
// lists as they stand then are the bases; destroyed without finish() (a crash, in effect) it
// leaves the journal on disk.
class JournalLink : public QObject {
    Q_OBJECT
  public:
    // Work given back from an earlier journal, which the session's lists now hold.
    using GivenBack = RestoredWork;

    // `restored` is journaled at once.
    JournalLink(Session& session, std::filesystem::path file,
                std::optional<GivenBack> restored = std::nullopt);
    ~JournalLink() override;

    JournalLink(const JournalLink&) = delete;
    JournalLink& operator=(const JournalLink&) = delete;

    // Model changes made while one lives are not recorded: a file read into a list is told by
    // the call that follows instead. A null link is allowed.
    class Quiet {
      public:
        explicit Quiet(JournalLink* link) : link_(link) {
            if (link_) ++link_->quiet_;
        }
        ~Quiet() {
            if (link_) --link_->quiet_;
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

      private:
        JournalLink* link_;
    };

    // A file is about to be read into the temporary list: its description (size, check sum) is
    // made on another thread while the list is read, and taken by the call that follows.
    void describeAhead(const QString& path);
    // The temporary list is now the file's entries, nothing unsaved (opened, saved, overwritten).
    void tempListIsFile(const QString& path);
    // The temporary list is the first `count` entries of a file whose reading failed, bound to
    // no file.
    void tempListIsPartOf(const QString& path, int count);
    // `count` entries of the file were appended to the temporary list.
    void tempFileAppended(const QString& path, int count);
    // The favourites are now fav.csv's items, nothing unsaved (read, reloaded, written).
    void favouritesAreFile();

    // A clear that can be undone, told by the edit with the model quiet: its entries are kept
    // aside in the journal, so that the undo and the redo cost a record of constant size.
    // tempListSetAside returns the id tempListPutBack takes, for the `count` entries now at
    // the list's front.
    std::uint64_t tempListSetAside();
    void tempListPutBack(int count, std::uint64_t id);

    // A normal end: nothing left is to be offered back. The journal goes; nothing more is
    // recorded.
    void finish();

    const JournalWriter& writer() const { return *writer_; }
    JournalWriter& writer() { return *writer_; }

  private:
    void connectModels();
    JournalView view() const;
    // Records the whole temporary list as its new content.
    void recordWholeTempList();

    void tempRowsInserted(int first, int last);
    void tempRowsRemoved(int first, int last);
    void tempRowsChanged(int first, int last);
    void favRowsInserted(int first, int last);
    void favRowsRemoved(int first, int last);
    void favRowsChanged(int first, int last);

    // The file's description, the one made ahead where it is of this path.
    std::optional<FileRef> described(const QString& path, std::size_t count);

    Session& session_;
    std::unique_ptr<JournalWriter> writer_;
    int quiet_ = 0;
    QString aheadPath_;
    std::future<std::optional<FileRef>> ahead_;
};

}  // namespace pigmix
