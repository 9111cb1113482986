#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "text/file_io.h"

namespace pigmix {

class IniStore;

// The recently used list files for "最近使ったファイル": absolute paths, the most recent first, no
// path twice, at most kMaxEntries. A file that has gone stays until opening it fails (remove()).
//
// In the settings file they are keys File1, File2, … of their own section [RecentFiles], there
// only while the list holds something. What else the section holds (other keys, entries that are
// not an absolute path or repeat one) is kept as and where it stands, and its keys are left to it.
// A path is kept as CP932 text like every other value when it can be; one CP932 cannot hold (or
// that the INI form would change: control characters, blanks at its end) is kept as a file: URL,
// which is ASCII.
class RecentFiles {
  public:
    static constexpr int kMaxEntries = 10;
    static constexpr char kSection[] = "RecentFiles";

    const QStringList& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

    // Puts `path` first (moving it up when listed); the oldest beyond kMaxEntries drops out. A
    // path that is not absolute is ignored.
    void add(const QString& path);
    void remove(const QString& path);
    void clear() { entries_.clear(); }

    // The list from the section (empty without it): the File<n> keys in the order of n, skipping
    // values that are not an absolute path or repeat one, the first kMaxEntries of them.
    void readFrom(const IniStore& store);
    // Rewrites the lines the list reads from with the list, where the section stands; a new
    // section goes after the others, and one left with no line at all is dropped.
    void writeTo(IniStore& store) const;

    // The same on the settings file: load() throws FileError "ファイル %s は開けません" when it
    // exists and cannot be read; save() rewrites it (FileError "ファイル %s を作成できません"
    // when that fails), and leaves it untouched when neither the list nor the file has entries.
    void load(const std::filesystem::path& iniPath);
    void save(const std::filesystem::path& iniPath,
              NewFileAccess access = NewFileAccess::Umask) const;

    // Adds `file` to the desktop's recently used files, the freedesktop.org bookmark file that
    // GTK, GNOME and KDE Plasma read (Qt has no call for it), as opened by pigmix at `when`.
    // Other programs' entries are kept; the file is replaced atomically, and made private when
    // new. Returns false, leaving it untouched, when it exists but is not such a file (or is
    // unreasonably large), or cannot be written.
    static bool registerWithDesktop(const QString& file,
                                    const QString& bookmarkFile = desktopRecentFilesPath(),
                                    const QDateTime& when = QDateTime::currentDateTimeUtc());
    // $XDG_DATA_HOME/recently-used.xbel (~/.local/share when unset).
    static QString desktopRecentFilesPath();

  private:
    QStringList entries_;
};

}  // namespace pigmix
