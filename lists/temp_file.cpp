#include "lists/temp_file.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#include "lists/comma_text.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"
#include "text/line_block_reader.h"

namespace pigmix {

ListIndexError::ListIndexError(int index)
    : std::runtime_error("リストのインデックスが範囲を超えています (" + std::to_string(index) +
                         ")") {}

namespace {

// A close estimate of the line count, so a large list is allocated once.
std::size_t estimateLines(std::string_view bytes) {
    const auto lf = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (lf > 0) return lf + 1;
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')) + 1;
}

// A list of a million entries fills some 64 MB at once. Backing the unused part with huge
// pages, where the system allows it, saves most of the page faults of filling it. Advice
// only: where it is refused the list fills as usual.
void adviseHugePages(const void* begin, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * kHugePage) return;
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + kHugePage - 1) & ~(kHugePage - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

// The line the program and pigline write, "A","B" with plain ASCII texts, read without the
// general rule: that rule gives the same two fields for it. Returns false for any other
// line. On a match `next` is where the following line starts.
bool matchPlainPair(const char* p, const char* end, std::string_view& a, std::string_view& b,
                    const char*& next) {
    auto plain = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"';
    };
    if (p == end || *p != '"') return false;
    const char* q = ++p;
    while (q < end && plain(*q)) ++q;
    if (end - q < 3 || q[0] != '"' || q[1] != ',' || q[2] != '"') return false;
    a = std::string_view(p, static_cast<std::size_t>(q - p));
    p = q + 3;
    q = p;
    while (q < end && plain(*q)) ++q;
    if (q == end || *q != '"') return false;
    b = std::string_view(p, static_cast<std::size_t>(q - p));
    ++q;
    if (q == end) {
        next = q;
    } else if (*q == '\n') {
        next = q + 1;
    } else if (*q == '\r') {
        next = q + 1 < end && q[1] == '\n' ? q + 2 : q + 1;
    } else {
        return false;
    }
    return true;
}

// No quote and nothing outside printable ASCII: what matchPlainPair accepts inside quotes.
inline bool isPlainText(const char* p, std::size_t n) {
    bool plain = true;
    for (std::size_t i = 0; i < n; ++i) {
        const auto u = static_cast<unsigned char>(p[i]);
        plain &= u >= 0x20 && u < 0x80 && u != '"';
    }
    return plain;
}

// Reads every line of `text` (already cut at a NUL) as a pair, calling add(background,
// textColor) with views valid during the call; throws ListIndexError on a short line.
template <class Add>
void readPairs(std::string_view text, CommaFields& fields, std::string& background, Add&& add) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        std::string_view a, b;
        const char* next;
        // Nearly every line is "#rrggbb","#rrggbb" and a CR LF: 21 bytes, checked in one go.
        if (end - p >= 21 && p[0] == '"' && p[8] == '"' && p[9] == ',' && p[10] == '"' &&
            p[18] == '"' && p[19] == '\r' && p[20] == '\n' && isPlainText(p + 1, 7) &&
            isPlainText(p + 11, 7)) {
            add(std::string_view(p + 1, 7), std::string_view(p + 11, 7));
            p += 21;
            continue;
        }
        if (matchPlainPair(p, end, a, b, next)) {
            add(a, b);
            p = next;
            continue;
        }
        // Any other line goes through the comma-text rule; lines end as forEachLine has it.
        const char* e = p;
        while (e < end && *e != '\n' && *e != '\r') ++e;
        fields.reset(std::string_view(p, static_cast<std::size_t>(e - p)));
        std::string_view field;
        if (!fields.next(field)) throw ListIndexError(0);
        background.assign(field);  // the next field may reuse the reader's buffer
        if (!fields.next(field)) throw ListIndexError(1);
        add(std::string_view(background), field);
        p = e;
        if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    }
}

// A cell the file could not give back is refused before the target is touched: written
// quoted, it would end its line there and the file would no longer read.
void checkPairCells(const std::filesystem::path& path, std::size_t row, std::string_view background,
                    std::string_view textColor) {
    if (breaksListLine(background) || breaksListLine(textColor)) [[unlikely]] {
        const ListCell cell =
            breaksListLine(background) ? ListCell::Background : ListCell::TextColor;
        throw FileError("ファイル " + path.string() + " を作成できません。" +
                        unwritableCellReason(row, cell));
    }
}

// Appends one quoted background,text line.
template <class Out>
void appendPairLine(Out& out, std::string& line, std::string_view background,
                    std::string_view textColor) {
    line.clear();
    appendQuotedField(line, background);
    line += ',';
    appendQuotedField(line, textColor);
    line += "\r\n";
    out.append(std::string_view(line));
}

}  // namespace

bool readTempFile(const std::filesystem::path& path, std::vector<ColorPair>& entries) {
    if (isMissingFile(path)) return false;  // read as an empty file
    const std::string bytes = readFileBytes(path);
    std::string_view text = bytes;
    const bool cut = isCutAtNul(text);
    text = text.substr(0, text.find('\0'));  // a NUL ends the text

    const std::size_t wanted = entries.size() + estimateLines(text);
    if (wanted > entries.capacity()) {
        entries.reserve(wanted);
        adviseHugePages(entries.data() + entries.size(),
                        (entries.capacity() - entries.size()) * sizeof(ColorPair));
    }

    CommaFields fields;
    std::string background;
    readPairs(text, fields, background, [&](std::string_view a, std::string_view b) {
        entries.push_back(ColorPair{std::string(a), std::string(b)});
    });
    return cut;
}

bool readTempFile(const std::filesystem::path& path, PairList& entries) {
    if (isMissingFile(path)) return false;  // read as an empty file
    const std::size_t before = entries.size();
    try {
        LineBlockReader reader(path);
        // The program's own lines are 21 bytes each.
        entries.reserve(before + reader.sizeHint() / 21 + 1);
        CommaFields fields;
        std::string background;
        std::string_view lines;
        while (reader.next(lines)) {
            readPairs(lines, fields, background,
                      [&](std::string_view a, std::string_view b) { entries.push_back(a, b); });
        }
        return reader.cutAtNul();
    } catch (const FileError&) {
        entries.truncate(before);  // a file that cannot be read adds nothing
        throw;
    }
}

bool tempFileMayHoldColours(const std::filesystem::path& path) {
    if (isMissingFile(path)) return true;
    LineBlockReader reader(path);
    CommaFields fields;
    bool anyLine = false;
    std::string_view lines;
    while (reader.next(lines)) {
        const char* p = lines.data();
        const char* const end = p + lines.size();
        while (p < end) {
            const char* e = p;
            while (e < end && *e != '\n' && *e != '\r') ++e;
            anyLine = true;
            fields.reset(std::string_view(p, static_cast<std::size_t>(e - p)));
            std::string_view field;
            for (int i = 0; i < 2 && fields.next(field); ++i)
                if (isColorText(field)) return true;
            p = e;
            if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
        }
    }
    return !anyLine;
}

std::string formatTempFile(const std::vector<ColorPair>& entries) {
    std::size_t size = 0;
    for (const auto& e : entries) size += e.background.size() + e.textColor.size() + 7;
    std::string out;
    out.reserve(size);
    for (const auto& e : entries) {
        appendQuotedField(out, e.background);
        out += ',';
        appendQuotedField(out, e.textColor);
        out += "\r\n";
    }
    return out;
}

void writeTempFile(const std::filesystem::path& path, const std::vector<ColorPair>& entries) {
    const std::string text = formatTempFile(entries);
    // Only a text that holds a stray break is searched for the cell to name.
    if (!holdsOnlyLineEnds(text, entries.size())) [[unlikely]] {
        for (std::size_t row = 0; row < entries.size(); ++row)
            checkPairCells(path, row, entries[row].background, entries[row].textColor);
    }
    writeFileAtomic(path, text);
}

std::string formatTempList(const PairList& entries) {
    std::string out;
    out.reserve(entries.size() * 21 + entries.otherTextCount() * 16);
    entries.forEach([&](std::string_view background, std::string_view textColor) {
        appendQuotedField(out, background);
        out += ',';
        appendQuotedField(out, textColor);
        out += "\r\n";
    });
    return out;
}

void writeTempList(const std::filesystem::path& path, const PairList& entries) {
    // Through the writer's buffer: a list of ten million entries needs no 200 MB text first.
    AtomicFileWriter out(path);
    std::string line;
    std::size_t row = 0;
    entries.forEach([&](std::string_view background, std::string_view textColor) {
        checkPairCells(path, row++, background, textColor);
        appendPairLine(out, line, background, textColor);
    });
    out.commit();
}

}  // namespace pigmix
