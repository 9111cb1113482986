#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <string>

#include "export/ini_store.h"
#include "text/cp932.h"
#include "text/file_io.h"
#include "ui/services/recent_files.h"

namespace {

using pigmix::IniStore;
using pigmix::RecentFiles;

QString u(const char* text) { return QString::fromUtf8(text); }

std::filesystem::path toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A file that can't be opened reads as empty, the same as an empty file, so a comparison with
// non-empty bytes also shows that the file exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves just this helper, not the calling test. WriteOnly
// truncates, so a shorter text leaves nothing of a longer one, and the QFile destructor flushes
// the bytes before the caller goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(RecentFiles, MostRecentFirstWithoutRepeatsAndAtMostTen) {
    RecentFiles recent;
    // Twelve adds with room for ten drop 0 and 1, leaving 11 down to 2. Adding 5 again moves it to
    // the front without pushing out another entry, and the relative path is ignored, so the order
    // is 5, 11, 10, 9, 8, 7, 6, 4, 3, 2.
    for (int i = 0; i < 12; ++i) recent.add(u("/lists/%1.csv").arg(i));
    recent.add(u("/lists/5.csv"));
    recent.add(u("relative.csv"));
    QStringList expected{u("/lists/5.csv")};
    for (int i = 11; i >= 2; --i)
        if (i != 5) expected.append(u("/lists/%1.csv").arg(i));
    EXPECT_EQ(recent.entries(), expected);
    // 11 stands second, behind 5, so taking it out moves 10 up to index 1.
    recent.remove(u("/lists/11.csv"));
    EXPECT_EQ(recent.entries().size(), 9);
    EXPECT_EQ(recent.entries().at(1), u("/lists/10.csv"));
}

TEST(RecentFiles, PathsAreCp932TextWhenTheyCanBeAndUrlsWhenNot) {
    struct Case {
        const char* path;
        const char* stored;  // the value's bytes as UTF-8 (CP932 texts are decoded for this)
    };
    // The first two paths are stored as they stand, and the bare percent sign stays unescaped. A
    // character CP932 lacks, a trailing blank or a line break turns the whole path into a
    // percent-encoded file URL: the emoji's UTF-8 bytes F0 9F 98 80 become %F0%9F%98%80.
    const Case cases[] = {
        {"/home/太郎/色 リスト.csv", "/home/太郎/色 リスト.csv"},
        {"/tmp/100%.csv", "/tmp/100%.csv"},
        {"/tmp/😀.csv", "file:///tmp/%F0%9F%98%80.csv"},
        {"/tmp/ends in blank ", "file:///tmp/ends%20in%20blank%20"},
        {"/tmp/two\nlines.csv", "file:///tmp/two%0Alines.csv"},
    };
    RecentFiles recent;
    for (const Case& c : cases) recent.add(u(c.path));
    IniStore store = IniStore::fromText("[ALL]\r\nx=1\r\n");
    recent.writeTo(store);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // The last path added is the most recent, so File1 holds cases[4] and File5 holds
        // cases[0].
        const Case& c = cases[std::size(cases) - 1 - i];
        const auto value = store.value("RecentFiles", "File" + std::to_string(i + 1));
        ASSERT_TRUE(value) << c.path;
        EXPECT_EQ(pigmix::decodeCp932(*value), c.stored) << c.path;
    }
    // Through the file's text, as the settings file carries it.
    RecentFiles back;
    back.readFrom(IniStore::fromText(store.text()));
    EXPECT_EQ(back.entries(), recent.entries());
}

TEST(RecentFiles, ReadingTakesTheFileKeysInOrderSkippingWhatIsNotAnAbsolutePath) {
    RecentFiles recent;
    recent.readFrom(IniStore::fromText(pigmix::encodeCp932(
        "[recentfiles]\r\nFile3=http://x/c.csv\r\nFile1=/a.csv\r\nFile2=b.csv\r\nFile4=\r\n"
        "File5=/a.csv\r\nfile7=/色.csv\r\nFile7=/shadowed.csv\r\nFile07=/not-a-key.csv\r\n"
        "File=/x.csv\r\nFile11=/d.csv\r\nFile99999999999999999999=/e.csv\r\nFoo=/f.csv\r\n")));
    EXPECT_EQ(recent.entries(), (QStringList{u("/a.csv"), u("/色.csv"), u("/d.csv")}));

    // At most ten, the lowest keys first.
    std::string many = "[RecentFiles]\r\n";
    for (int i = 12; i >= 1; --i)
        many += "File" + std::to_string(i) + "=/" + std::to_string(i) + "\r\n";
    recent.readFrom(IniStore::fromText(many));
    QStringList ten;
    for (int i = 1; i <= 10; ++i) ten << u("/%1").arg(i);
    EXPECT_EQ(recent.entries(), ten);
}

TEST(RecentFiles, TheSettingsFileHoldsTheSectionOnlyWhileTheListIsUsed) {
    QTemporaryDir folder;
    const QString ini = folder.filePath(u("pigmix.ini"));
    const QByteArray original = "[ALL]\r\nbaseSelectorName=dumName\r\n\r\n[Mine]\r\nk=v\r\n\r\n";
    writeAll(ini, original);

    RecentFiles recent;
    // The list is empty and the file has no section to remove, so the bytes must stay exactly as
    // they were.
    recent.save(toPath(ini));
    EXPECT_EQ(readAll(ini), original) << "rewritten without anything to keep";

    // Added in this order, /a.csv is the newer one and becomes File1.
    recent.add(u("/b.csv"));
    recent.add(u("/a.csv"));
    recent.save(toPath(ini));
    // The new section goes after the existing text, which keeps its bytes, and ends with a blank
    // line of its own.
    EXPECT_EQ(readAll(ini), original + "[RecentFiles]\r\nFile1=/a.csv\r\nFile2=/b.csv\r\n\r\n");
    RecentFiles loaded;
    loaded.load(toPath(ini));
    EXPECT_EQ(loaded.entries(), recent.entries());

    // Fewer entries leave no stale keys behind; none leave no section.
    recent.remove(u("/b.csv"));
    recent.save(toPath(ini));
    EXPECT_EQ(readAll(ini), original + "[RecentFiles]\r\nFile1=/a.csv\r\n\r\n");
    recent.clear();
    recent.save(toPath(ini));
    // Removing the section takes its trailing blank line along, which brings back the starting
    // bytes exactly.
    EXPECT_EQ(readAll(ini), original);

    // A settings file that is not there yet is not made for an empty list.
    const QString none = folder.filePath(u("none.ini"));
    recent.save(toPath(none));
    EXPECT_FALSE(QFile::exists(none));
    // This object still holds two entries from the earlier load, so the empty result shows that
    // loading a missing file clears the list and does not throw.
    loaded.load(toPath(none));
    EXPECT_TRUE(loaded.isEmpty());
}

// What the section holds beside the list (a key of someone else's, an entry that is not an
// absolute path, one that repeats another) stays as and where it was, and so does the section.
TEST(RecentFiles, WritingKeepsWhatTheListDoesNotUseWhereItStands) {
    QTemporaryDir folder;
    const QString ini = folder.filePath(u("pigmix.ini"));
    const QByteArray fixture =
        readAll(QStringLiteral(PIGMIX_TEST_DATA_DIR "/settings_recent_files.ini"));
    ASSERT_FALSE(fixture.isEmpty());
    writeAll(ini, fixture);
    const QByteArray head = "[ALL]\r\nbaseSelectorName=dumName\r\n\r\n[RecentFiles]\r\n";
    const QByteArray tail = "\r\n[Mine]\r\nk=v\r\n\r\n";

    RecentFiles recent;
    recent.load(toPath(ini));
    EXPECT_EQ(recent.entries(), (QStringList{u("/home/u/a.csv"), u("/home/u/b.csv")}));
    recent.save(toPath(ini));
    EXPECT_EQ(readAll(ini), fixture) << "the list as read writes the section as it was";

    // A new first entry: the list's own lines are rewritten in place, numbered around the keys
    // that stay, and the one more goes after them.
    recent.add(u("/home/u/c.csv"));
    recent.save(toPath(ini));
    EXPECT_EQ(readAll(ini), head +
                                "File1=/home/u/c.csv\r\nFoo=bar\r\nFile2=relative.csv\r\n"
                                "File3=/home/u/a.csv\r\nFile5=/home/u/b.csv\r\n"
                                "File4=/home/u/a.csv\r\n" +
                                tail);
    RecentFiles loaded;
    loaded.load(toPath(ini));
    EXPECT_EQ(loaded.entries(), recent.entries());

    // Fewer entries drop only the list's own lines, and a line repeating an entry the list
    // dropped (it would bring it back); none leave the rest of the section.
    recent.remove(u("/home/u/b.csv"));
    recent.save(toPath(ini));
    EXPECT_EQ(readAll(ini), head +
                                "File1=/home/u/c.csv\r\nFoo=bar\r\nFile2=relative.csv\r\n"
                                "File3=/home/u/a.csv\r\nFile4=/home/u/a.csv\r\n" +
                                tail);
    recent.remove(u("/home/u/a.csv"));
    recent.save(toPath(ini));
    EXPECT_EQ(readAll(ini),
              head + "File1=/home/u/c.csv\r\nFoo=bar\r\nFile2=relative.csv\r\n" + tail);
    loaded.load(toPath(ini));
    EXPECT_EQ(loaded.entries(), recent.entries());
    recent.clear();
    recent.save(toPath(ini));
    EXPECT_EQ(readAll(ini), head + "Foo=bar\r\nFile2=relative.csv\r\n" + tail);

    // Ten entries still fit beside the keys that stay.
    for (int i = 10; i >= 1; --i) recent.add(u("/l/%1.csv").arg(i));
    recent.save(toPath(ini));
    QByteArray ten = "Foo=bar\r\nFile2=relative.csv\r\nFile1=/l/1.csv\r\n";
    for (int i = 2; i <= 10; ++i)
        ten += QStringLiteral("File%1=/l/%2.csv\r\n").arg(i + 1).arg(i).toUtf8();
    EXPECT_EQ(readAll(ini), head + ten + tail);
    loaded.load(toPath(ini));
    EXPECT_EQ(loaded.entries(), recent.entries());
}

TEST(RecentFiles, ASettingsFileThatCannotBeWrittenIsReported) {
    RecentFiles recent;
    recent.add(u("/a.csv"));
    // The parent folder does not exist and is not created here. The failure reaches the caller as
    // an exception, not as a silently lost list.
    EXPECT_THROW(recent.save("/nonexistent-folder/pigmix.ini"), pigmix::FileError);
}

// Gives each test its own bookmark file path, in a "share" subfolder that does not exist until the
// test or the registration makes it.
class DesktopRecentFiles : public ::testing::Test {
  protected:
    // Must be declared before xbel_, whose initializer asks it for the path.
    QTemporaryDir folder_;
    QString xbel_ = folder_.filePath(u("share/recently-used.xbel"));
    const QDateTime first_ = QDateTime(QDate(2026, 12, 23), QTime(10, 0), Qt::UTC);

    QDomDocument document() const {
        QDomDocument doc;
        // The second argument turns on namespace processing, without which the lookups by
        // namespace in child() would find nothing.
        EXPECT_TRUE(doc.setContent(readAll(xbel_), true));
        return doc;
    }
    // Finds the first matching descendant at any depth, not just a direct child. Matching by
    // namespace URI keeps the tests independent of the prefixes in the file. With no match the
    // element is null and its attributes read as empty, so the comparison fails without a crash.
    static QDomElement child(const QDomElement& parent, const char* ns, const char* name) {
        return parent.firstChildElement().isNull()
                   ? QDomElement()
                   : parent.elementsByTagNameNS(QString::fromLatin1(ns), QString::fromLatin1(name))
                         .item(0)
                         .toElement();
    }
};

constexpr char kBookmarkNs[] = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char kMimeNs[] = "http://www.freedesktop.org/standards/shared-mime-info";

TEST_F(DesktopRecentFiles, ANewFileIsPrivateAndNamesTheListAndPigmix) {
    const QString list = u("/home/太郎/色 リスト.csv");
    // Nothing has made the "share" folder yet, so success here also covers creating it.
    ASSERT_TRUE(RecentFiles::registerWithDesktop(list, xbel_, first_));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(xbel_).constData(), &info), 0);
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const QDomDocument doc = document();
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), u("xbel"));
    EXPECT_EQ(root.attribute(u("version")), u("1.0"));
    const QDomElement bookmark = root.firstChildElement(u("bookmark"));
    EXPECT_EQ(bookmark.attribute(u("href")),
              u("file:///home/%E5%A4%AA%E9%83%8E/%E8%89%B2%20%E3%83%AA%E3%82%B9%E3%83%88.csv"));
    // Decoding the URL must give back the same path, blank and Japanese characters included.
    EXPECT_EQ(QUrl(bookmark.attribute(u("href"))).toLocalFile(), list);
    EXPECT_EQ(bookmark.attribute(u("added")), u("2026-12-23T10:00:00.000Z"));
    EXPECT_EQ(child(bookmark, kMimeNs, "mime-type").attribute(u("type")), u("text/csv"));
    const QDomElement app = child(bookmark, kBookmarkNs, "application");
    EXPECT_EQ(app.attribute(u("name")), u("pigmix"));
    EXPECT_EQ(app.attribute(u("exec")), u("'pigmix %u'"));
    EXPECT_EQ(app.attribute(u("count")), u("1"));
}

TEST_F(DesktopRecentFiles, OpeningAgainUpdatesTheEntryAndKeepsOtherProgramsEntries) {
    // writeAll() does not create folders.
    QDir().mkpath(folder_.filePath(u("share")));
    // As GLib writes it, with prefixes of its own choosing.
    writeAll(xbel_, R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bm="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mi="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/u/notes.txt" added="2026-01-01T00:00:00.000000Z" modified="2026-01-01T00:00:00.000000Z" visited="2026-01-01T00:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mi:mime-type type="text/plain"/>
        <bm:applications>
          <bm:application name="gedit" exec="&apos;gedit %u&apos;" modified="2026-01-01T00:00:00Z" count="4"/>
        </bm:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)");
    const QString list = u("/home/u/a.csv");
    ASSERT_TRUE(RecentFiles::registerWithDesktop(list, xbel_, first_));
    // The same path a minute later must update the existing bookmark: added stays at 10:00,
    // modified moves to 10:01 and the count goes from 1 to 2.
    ASSERT_TRUE(RecentFiles::registerWithDesktop(list, xbel_, first_.addSecs(60)));
    const QDomDocument doc = document();
    const QDomNodeList bookmarks = doc.documentElement().elementsByTagName(u("bookmark"));
    // One foreign bookmark and one of ours; a third would mean the second call had appended a
    // duplicate.
    ASSERT_EQ(bookmarks.count(), 2);
    const QDomElement other = bookmarks.item(0).toElement();
    EXPECT_EQ(other.attribute(u("href")), u("file:///home/u/notes.txt"));
    EXPECT_EQ(child(other, kBookmarkNs, "application").attribute(u("count")), u("4"));
    const QDomElement ours = bookmarks.item(1).toElement();
    EXPECT_EQ(ours.attribute(u("added")), u("2026-12-23T10:00:00.000Z"));
    EXPECT_EQ(ours.attribute(u("modified")), u("2026-12-23T10:01:00.000Z"));
    EXPECT_EQ(child(ours, kMimeNs, "mime-type").attribute(u("type")), u("text/csv"));
    EXPECT_EQ(child(ours, kBookmarkNs, "application").attribute(u("count")), u("2"));
    // The file's own prefixes are used, none declared twice.
    EXPECT_FALSE(doc.documentElement().hasAttribute(u("xmlns:bookmark")));
}

TEST_F(DesktopRecentFiles, AFileThatIsNotABookmarkFileIsLeftAlone) {
    QDir().mkpath(folder_.filePath(u("share")));
    // Covers text that is not XML, well-formed XML with another root element, and a bookmark file
    // cut off before its end tags. Each must be refused with its bytes untouched, since rewriting
    // it could destroy another program's data.
    for (const QByteArray& bytes :
         {QByteArray("not xml at all"), QByteArray("<?xml version=\"1.0\"?><html/>"),
          QByteArray("<xbel><bookmark>")}) {
        writeAll(xbel_, bytes);
        EXPECT_FALSE(RecentFiles::registerWithDesktop(u("/a.csv"), xbel_, first_)) << bytes.data();
        EXPECT_EQ(readAll(xbel_), bytes);
    }
    EXPECT_FALSE(RecentFiles::registerWithDesktop(u("a.csv"), xbel_, first_));
}

}  // namespace
