#include "lists/temp_file.h"

#include <algorithm>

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

}  // namespace

void readTempFile(const std::filesystem::path& path, std::vector<ColorPair>& entries) {
    if (isMissingFile(path)) return;
    const std::string bytes = readFileBytes(path);

    const std::size_t wanted = entries.size() + estimateLines(bytes);
    if (wanted > entries.capacity()) entries.reserve(wanted);

    CommaFields fields;
    std::string background;
    forEachLine(bytes, [&](std::string_view line) {
        fields.reset(line);
        std::string_view field;
        if (!fields.next(field)) throw ListIndexError(0);
        background.assign(field);  // the next field may reuse the reader's buffer
        if (!fields.next(field)) throw ListIndexError(1);
        entries.push_back(ColorPair{background, std::string(field)});
    });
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
