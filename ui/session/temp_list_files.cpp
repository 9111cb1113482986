#include "ui/session/temp_list_files.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <filesystem>
#include <system_error>

#include "lists/pair_list.h"
#include "lists/temp_file.h"
#include "text/file_io.h"
#include "ui/services/file_names.h"
#include "ui/session/journal_link.h"
#include "ui/session/pair_history.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {

namespace {

const char kFavFileName[] = "fav.csv";

// Throws the file error, saying why, for a file that is not there or cannot be read, before the
// list is touched: a mistyped name must not empty the list. Only a plain file is opened: opening
// a FIFO would wait for a writer.
void ensureReadable(const QString& path) { ensureReadableFile(toPath(path)); }

}  // namespace

TempListFiles::TempListFiles(Session& session) : QObject(&session), session_(session) {
    // A new state of the list is saved afresh by the next close.
    TempListModel* list = &session_.tempList();
    auto changed = [this] { savedAtClose_ = false; };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(list, signal, this, changed);
    connect(list, &QAbstractItemModel::modelReset, this, changed);
    connect(list, &QAbstractItemModel::dataChanged, this, changed);
}

bool TempListFiles::isProgramFavFile(const QString& path) const {
    const QString own = session_.folder().favFilePath();
    std::error_code error;
    if (std::filesystem::equivalent(toPath(path), toPath(own), error)) return true;
    // Before fav.csv exists, the folders are compared with their links resolved.
    if (QFileInfo::exists(own)) return false;
    const QFileInfo chosen(path), favFile(own);
    const QString chosenFolder = QFileInfo(chosen.absolutePath()).canonicalFilePath();
    return !chosenFolder.isEmpty() && chosen.fileName() == favFile.fileName() &&
           chosenFolder == QFileInfo(favFile.absolutePath()).canonicalFilePath();
}

bool TempListFiles::isNamedFavFile(const QString& path) {
    return QFileInfo(path).fileName() == QLatin1String(kFavFileName);
}

bool TempListFiles::holdsColours(const QString& path) const {
    ensureReadable(path);
    return tempFileMayHoldColours(toPath(path));
}

TempListFiles::Read TempListFiles::open(const QString& path) {
    // The old entries go before the new ones are read, so a large list is never held twice.
    ensureReadable(path);
    TempListModel& list = session_.tempList();
    std::exception_ptr failure;
    Read read;
    // The journal's check sum of the file is made beside the read, not after it.
    if (JournalLink* journal = session_.journal()) journal->describeAhead(path);
    {
        JournalLink::Quiet quiet(session_.journal());  // told below, as the file read
        list.clear();
        // The old entries are gone, and the edits of them with them.
        session_.history().dropTempListEdits();
        PairList entries;
        try {
            read.cutAtNul = readTempFile(toPath(path), entries);
        } catch (...) {
            failure = std::current_exception();
        }
        list.append(std::move(entries));
    }
    if (failure) {
        if (JournalLink* journal = session_.journal())
            journal->tempListIsPartOf(path, list.count());
        // The list holds at most the lines before the faulty one: bound to no file, so that
        // neither the old file nor this one is overwritten with it by accident.
        session_.setTempFilePath(QString());
        session_.markTempListModified();
        std::rethrow_exception(failure);
    }
    bind(path);
    return read;
}

TempListFiles::Read TempListFiles::append(const QString& path) {
    ensureReadable(path);
    TempListModel& list = session_.tempList();
    const int before = list.count();
    PairList entries;
    // A short line ends the reading; the entries before it are kept all the same.
    std::exception_ptr shortLine;
    Read read;
    try {
        read.cutAtNul = readTempFile(toPath(path), entries);
    } catch (const ListIndexError&) {
        shortLine = std::current_exception();
    }
    const int count = static_cast<int>(entries.size());
    {
        JournalLink::Quiet quiet(session_.journal());
        list.append(std::move(entries));
    }
    if (JournalLink* journal = session_.journal()) journal->tempFileAppended(path, count);
    session_.history().dropUndoneTempListEdits();
    if (shortLine) {
        // The entries read before the faulty line are unsaved additions all the same.
        if (list.count() != before) session_.markTempListModified();
        std::rethrow_exception(shortLine);
    }
    session_.markTempListModified();
    session_.noteRecentFile(path);
    return read;
}

void TempListFiles::saveAs(const QString& path) {
    write(path);
    bind(path);
}

void TempListFiles::overwrite() {
    const QString path = session_.tempFilePath();
    write(path);
    if (JournalLink* journal = session_.journal()) journal->tempListIsFile(path);
    session_.markTempListSaved();
}

void TempListFiles::saveAtClose() {
    if (savedAtClose_) return;
    // A bare time-stamp name: the file lands in the current working folder.
    write(QString::fromStdString(session_.timeStampNow()));
    savedAtClose_ = true;
}

void TempListFiles::write(const QString& path) const {
    writeTempFile(toPath(path), session_.tempList().entries());
}

void TempListFiles::bind(const QString& path) {
    if (JournalLink* journal = session_.journal()) journal->tempListIsFile(path);
    session_.setTempFilePath(path);
    session_.markTempListSaved();
    session_.noteRecentFile(path);
}

}  // namespace pigmix
