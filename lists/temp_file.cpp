#include "lists/temp_file.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#include "lists/comma_text.h"
#include "text/file_io.h"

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
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        std::string_view a, b;
        const char* next;
        if (matchPlainPair(p, end, a, b, next)) {
            entries.push_back(ColorPair{std::string(a), std::string(b)});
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
        entries.push_back(ColorPair{background, std::string(field)});
        p = e;
        if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    }
    return cut;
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
    writeFileAtomic(path, formatTempFile(entries));
}

}  // namespace pigmix
