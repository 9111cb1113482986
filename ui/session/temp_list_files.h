#pragma once

#include <QObject>
#include <QString>

namespace pigmix {

class Session;

// The temporary list's files: read into the list (in its place, or after its entries), written
// from it, and the automatic save at close. Each operation leaves the list's file, its modified
// flag, the recently used files, the history and the journal as its command describes; the
// windows only choose the files and tell the user. A file that cannot be read or written throws
// FileError, a line with fewer than two fields ListIndexError, after the list and its state are
// left as that failure leaves them.
class TempListFiles : public QObject {
    Q_OBJECT
  public:
    explicit TempListFiles(Session& session);

    // What a read leaves to be told: a NUL byte cut the file short, the rest was not read.
    struct Read {
        bool cutAtNul = false;
    };

    // The program's own fav.csv, however the path reaches it (a linked folder, a hard link).
    bool isProgramFavFile(const QString& path) const;
    // A file named fav.csv in any folder.
    static bool isNamedFavFile(const QString& path);
    // False for a file with rows none of which holds a colour in its first two fields (a
    // spreadsheet, say); true for any other, an empty one included. Throws FileError for a file
    // that is missing or cannot be read.
    bool holdsColours(const QString& path) const;

    // "開く(&O)" once the file is chosen: the file's entries in place of the list's, bound to
    // the file, not modified. A file that cannot be read leaves the list as it was; a faulty
    // line leaves the entries before it, bound to no file and modified.
    Read open(const QString& path);
    // "追加で開く(&A)": the file's entries after the list's, modified; the list's file stays.
    Read append(const QString& path);
    // "保存(&S)" once the name is chosen (fav.csv already refused): bound to it, not modified.
    void saveAs(const QString& path);
    // "上書き保存(&U)" with a current file: written back to it, not modified.
    void overwrite();
    // The close query's "適当に名前を付けて終了": the list under a time-stamp name in the
    // current folder, flag and file unchanged. Written once per state of the list, so a close
    // refused later and tried again leaves no second copy.
    void saveAtClose();

  private:
    void write(const QString& path) const;
    // The file written or read is now the list's, nothing unsaved.
    void bind(const QString& path);

    Session& session_;
    // The list as it stands has been written by saveAtClose; any change of it clears this.
    bool savedAtClose_ = false;
};

}  // namespace pigmix
