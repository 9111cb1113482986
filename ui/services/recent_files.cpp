/*
 * Keeps a bounded list of absolute paths, newest first and without duplicates, and moves it in and
 * out of one section of an INI store. On the way out a path becomes CP932 text if that reads back
 * unchanged, else an encoded file URL; reading accepts both forms. load() and save() wrap
 * readFrom() and writeTo() with a store opened from a file. Registering with the desktop does not
 * touch the list: it edits the XML bookmark file in memory and replaces it as the last step.
 */
#include "ui/services/recent_files.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <string>

#include "export/ini_store.h"
#include "text/cp932.h"

namespace pigmix {

namespace {

constexpr char kBookmarkNamespace[] = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char kMimeNamespace[] = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr char kFreedesktopOwner[] = "http://freedesktop.org";
constexpr char kApplicationName[] = "pigmix";
constexpr char kApplicationExec[] = "'pigmix %u'";
constexpr char kListMimeType[] = "text/csv";
// Far beyond any real history; a bigger file is left alone rather than read into memory.
constexpr qint64 kMaxBookmarkFileBytes = 32 * 1024 * 1024;

// Keys count from 1 while the list counts from 0, so entry 0 is stored as File1.
std::string keyName(int index) { return "File" + std::to_string(index + 1); }

bool isAbsolute(const QString& path) { return path.startsWith(QLatin1Char('/')); }

// The INI form trims a value's end and splits at line breaks: such a path cannot be a text value.
bool survivesAsText(const QString& path) {
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return !path.isEmpty() && !path.back().isSpace();
}

std::string toValue(const QString& path) {
    const std::string utf8 = path.toStdString();
    if (survivesAsText(path) && isCp932Encodable(utf8)) {
        std::string bytes = encodeCp932(utf8);
        if (decodeCp932(bytes) == utf8) return bytes;
    }
    return QUrl::fromLocalFile(path).toEncoded().toStdString();
}

// A malformed or non-local URL gives an empty string, which readFrom() then drops because it is
// not absolute.
QString fromValue(std::string_view value) {
    if (value.substr(0, 5) == "file:") {
        const QUrl url =
            QUrl::fromEncoded(QByteArray(value.data(), qsizetype(value.size())), QUrl::StrictMode);
        return url.isLocalFile() ? url.toLocalFile() : QString();
    }
    return QString::fromStdString(decodeCp932(value));
}

QString timeText(const QDateTime& when) { return when.toUTC().toString(Qt::ISODateWithMs); }

// The prefix the document's root declares for `uri`; declared as `preferred` when missing.
QString prefixFor(QDomElement& root, const QString& uri, const QString& preferred) {
    const QDomNamedNodeMap attributes = root.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        // The prefix is free for a document to choose: xmlns:m with this URI gives m, the name
        // after the six characters of "xmlns:".
        if (attribute.name().startsWith(QLatin1String("xmlns:")) && attribute.value() == uri)
            return attribute.name().mid(6);
    }
    // A preferred prefix already bound to another URI gets underscores until it is free, so mime
    // becomes mime_.
    QString prefix = preferred;
    while (root.hasAttribute(QStringLiteral("xmlns:") + prefix)) prefix += QLatin1Char('_');
    root.setAttribute(QStringLiteral("xmlns:") + prefix, uri);
    return prefix;
}

QDomElement childNamed(const QDomElement& parent, const QString& name) {
    return parent.firstChildElement(name);
}

// The parent is taken by value, but a QDomElement is a handle to a shared node, so the child is
// added to the document itself.
QDomElement ensureChild(QDomDocument& document, QDomElement parent, const QString& name) {
    QDomElement child = childNamed(parent, name);
    if (child.isNull()) child = parent.appendChild(document.createElement(name)).toElement();
    return child;
}

}  // namespace

void RecentFiles::add(const QString& path) {
    if (!isAbsolute(path)) return;
    // Removing the path first moves a known file to the front instead of listing it twice.
    entries_.removeAll(path);
    entries_.prepend(path);
    while (entries_.size() > kMaxEntries) entries_.removeLast();
}

void RecentFiles::remove(const QString& path) { entries_.removeAll(path); }

void RecentFiles::readFrom(const IniStore& store) {
    entries_.clear();
    // Missing or unusable keys are skipped without ending the loop, so File1 and File3 still load
    // when File2 is absent. Of duplicates, the one with the lower number stays.
    for (int i = 0; i < kMaxEntries; ++i) {
        const auto value = store.value(kSection, keyName(i));
        if (!value) continue;
        const QString path = fromValue(*value);
        if (isAbsolute(path) && !entries_.contains(path)) entries_.append(path);
    }
}

void RecentFiles::writeTo(IniStore& store) const {
    // Without this, a list that shrank from 5 entries to 3 would leave the old File4 and File5
    // behind.
    store.removeSection(kSection);
    for (int i = 0; i < entries_.size(); ++i)
        store.writeString(kSection, keyName(i), toValue(entries_[i]));
}

void RecentFiles::load(const std::filesystem::path& iniPath) { readFrom(IniStore::open(iniPath)); }

void RecentFiles::save(const std::filesystem::path& iniPath) const {
    // The store is read again from disk before the change, so the save starts from the file's
    // present contents.
    IniStore store = IniStore::open(iniPath);
    // An empty list does not create a file or section, but it does go on to clear a section that
    // exists.
    if (entries_.isEmpty() && !store.hasSection(kSection)) return;
    writeTo(store);
    store.save(iniPath);
}

QString RecentFiles::desktopRecentFilesPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("recently-used.xbel"));
}

bool RecentFiles::registerWithDesktop(const QString& file, const QString& bookmarkFile,
                                      const QDateTime& when) {
    if (!isAbsolute(file) || bookmarkFile.isEmpty()) return false;
    QDomDocument document;
    const QFileInfo existing(bookmarkFile);
    const bool isNew = !existing.exists();
    if (!isNew) {
        if (existing.size() > kMaxBookmarkFileBytes) return false;
        QFile in(bookmarkFile);
        if (!in.open(QIODevice::ReadOnly)) return false;
        // Namespaces are left as written: the prefixes are looked up on the root below.
        if (!document.setContent(&in, false)) return false;
        if (document.documentElement().tagName() != QLatin1String("xbel")) return false;
    } else {
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement root = document.createElement(QStringLiteral("xbel"));
        root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        document.appendChild(root);
    }
    QDomElement root = document.documentElement();
    // The tags below are built from these prefixes as plain text, so both must be known before any
    // namespaced element is looked up or created.
    const QString bookmark =
        prefixFor(root, QLatin1String(kBookmarkNamespace), QStringLiteral("bookmark"));
    const QString mime = prefixFor(root, QLatin1String(kMimeNamespace), QStringLiteral("mime"));
    const QString now = timeText(when);

    QDomElement entry;
    for (QDomElement e = root.firstChildElement(QStringLiteral("bookmark")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("bookmark"))) {
        // Decoded paths are compared, not the href texts, so an entry written with other escapes,
        // such as %7E for a tilde, is still found and not duplicated.
        if (QUrl(e.attribute(QStringLiteral("href"))).toLocalFile() == file) {
            entry = e;
            break;
        }
    }
    if (entry.isNull()) {
        entry = root.appendChild(document.createElement(QStringLiteral("bookmark"))).toElement();
        entry.setAttribute(QStringLiteral("href"),
                           QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded()));
        entry.setAttribute(QStringLiteral("added"), now);
    }
    // These change on each registration, while the time of adding is set only when the entry is
    // created.
    entry.setAttribute(QStringLiteral("modified"), now);
    entry.setAttribute(QStringLiteral("visited"), now);

    QDomElement info = ensureChild(document, entry, QStringLiteral("info"));
    QDomElement metadata;
    // Metadata blocks of other owners are passed over and left as they are.
    for (QDomElement e = info.firstChildElement(QStringLiteral("metadata")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("metadata")))
        if (e.attribute(QStringLiteral("owner")) == QLatin1String(kFreedesktopOwner)) metadata = e;
    if (metadata.isNull()) {
        metadata = info.appendChild(document.createElement(QStringLiteral("metadata"))).toElement();
        metadata.setAttribute(QStringLiteral("owner"), QLatin1String(kFreedesktopOwner));
    }
    QDomElement type = ensureChild(document, metadata, mime + QStringLiteral(":mime-type"));
    // A type already recorded for the file is kept.
    if (!type.hasAttribute(QStringLiteral("type")))
        type.setAttribute(QStringLiteral("type"), QLatin1String(kListMimeType));
    QDomElement applications =
        ensureChild(document, metadata, bookmark + QStringLiteral(":applications"));
    const QString applicationTag = bookmark + QStringLiteral(":application");
    QDomElement application;
    for (QDomElement e = applications.firstChildElement(applicationTag); !e.isNull();
         e = e.nextSiblingElement(applicationTag))
        if (e.attribute(QStringLiteral("name")) == QLatin1String(kApplicationName)) application = e;
    if (application.isNull()) {
        application = applications.appendChild(document.createElement(applicationTag)).toElement();
        application.setAttribute(QStringLiteral("name"), QLatin1String(kApplicationName));
    }
    application.setAttribute(QStringLiteral("exec"), QLatin1String(kApplicationExec));
    application.setAttribute(QStringLiteral("modified"), now);
    // A missing, unreadable or negative count is taken as 0 and becomes 1; a count of 4 becomes 5.
    application.setAttribute(
        QStringLiteral("count"),
        QString::number(qMax(0, application.attribute(QStringLiteral("count")).toInt()) + 1));

    if (isNew && !QDir().mkpath(existing.absolutePath())) return false;
    // QSaveFile writes to a temporary file and puts it in place only in commit(), so a failure
    // before that leaves the existing bookmarks intact.
    QSaveFile out(bookmarkFile);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // The history of what the user opened is nobody else's business.
    if (isNew) out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = document.toByteArray(2);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace pigmix
