#include "ui/services/recent_files.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/byte_text.h"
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

// n of a key "File<n>" (any letter case, n from 1 without leading zeros), or 0 for any other
// line: the keys the list is kept under.
std::uint64_t fileKeyNumber(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq < 5) return 0;
    if (!equalsIgnoringAsciiCase(line.substr(0, 4), "File") || line[4] == '0') return 0;
    std::uint64_t n = 0;
    const char* const end = line.data() + eq;
    const auto [stop, error] = std::from_chars(line.data() + 4, end, n);
    return error == std::errc() && stop == end ? n : 0;
}

// What the list reads from the section's lines: the File<n> keys in the order of n (the first
// line of a key, as the store reads it), each value that is an absolute path not read before,
// up to kMaxEntries. `taken` are the indexes of the lines read, in the list's order; every
// other line is none of the list's business.
struct SectionReading {
    QStringList entries;
    std::vector<std::size_t> taken;
};

SectionReading readSection(const std::vector<std::string>& lines, int maxEntries) {
    std::vector<std::pair<std::uint64_t, std::size_t>> keyed;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const std::uint64_t n = fileKeyNumber(lines[i])) keyed.emplace_back(n, i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    SectionReading read;
    std::uint64_t previous = 0;
    for (const auto& [n, index] : keyed) {
        if (n == previous) continue;
        previous = n;
        if (read.entries.size() == maxEntries) break;
        const std::string_view line = lines[index];
        const QString path = fromValue(line.substr(line.find('=') + 1));
        if (!isAbsolute(path) || read.entries.contains(path)) continue;
        read.entries.append(path);
        read.taken.push_back(index);
    }
    return read;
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
    entries_ = readSection(store.sectionLines(kSection), kMaxEntries).entries;
}

void RecentFiles::writeTo(IniStore& store) const {
    // The lines the list was read from are rewritten in place; every other line of the section
    // (keys of others, entries the list could not take) stays as and where it was, and keeps its
    // key: the list's entries are numbered around the keys those lines hold.
    // A line repeating an entry goes with that entry when the list drops it (the file is gone):
    // kept, it would bring the entry back at the next start.
    const std::vector<std::string> lines = store.sectionLines(kSection);
    const SectionReading read = readSection(lines, kMaxEntries);
    enum class Line { Kept, Ours, Dropped };
    std::vector<Line> kind(lines.size(), Line::Kept);
    for (const std::size_t index : read.taken) kind[index] = Line::Ours;
    std::set<std::uint64_t> held;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::uint64_t n = fileKeyNumber(lines[i]);
        if (kind[i] == Line::Ours || n == 0) continue;
        const QString path = fromValue(std::string_view(lines[i]).substr(lines[i].find('=') + 1));
        if (read.entries.contains(path) && !entries_.contains(path))
            kind[i] = Line::Dropped;
        else
            held.insert(n);
    }
    std::vector<std::string> entryLines;
    std::uint64_t n = 0;
    for (const QString& path : entries_) {
        ++n;
        while (held.contains(n)) ++n;
        entryLines.push_back("File" + std::to_string(n) + "=" + toValue(path));
    }

    std::vector<std::string> out;
    std::size_t placed = 0;
    std::size_t afterOurs = std::string::npos;  // where entries beyond the old ones go
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (kind[i] == Line::Dropped) continue;
        if (kind[i] == Line::Kept) {
            out.push_back(lines[i]);
            continue;
        }
        if (placed < entryLines.size()) out.push_back(std::move(entryLines[placed++]));
        afterOurs = out.size();
    }
    if (afterOurs == std::string::npos) afterOurs = out.size();
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(afterOurs),
               std::make_move_iterator(entryLines.begin() + static_cast<std::ptrdiff_t>(placed)),
               std::make_move_iterator(entryLines.end()));
    if (out.empty())
        store.removeSection(kSection);
    else
        store.replaceSectionLines(kSection, std::move(out));
}

void RecentFiles::load(const std::filesystem::path& iniPath) { readFrom(IniStore::open(iniPath)); }

void RecentFiles::save(const std::filesystem::path& iniPath, NewFileAccess access) const {
    IniStore store = IniStore::open(iniPath);
    if (entries_.isEmpty() && !store.hasSection(kSection)) return;
    writeTo(store);
    store.save(iniPath, access);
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
