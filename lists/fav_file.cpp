#include "lists/fav_file.h"

#include <algorithm>

#include "lists/comma_text.h"
#include "text/file_io.h"

namespace pigmix {

bool readFavFile(const std::filesystem::path& path, std::vector<FavItem>& items) {
    if (isMissingFile(path)) return false;
    const std::string bytes = readFileBytes(path);

    const auto lf = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (items.size() + lf + 1 > items.capacity()) items.reserve(items.size() + lf + 1);

    CommaFields fields;
    forEachLine(bytes, [&](std::string_view line) {
        fields.reset(line);
        std::string_view field;
        // A line with no field at all (empty or blanks only) is no favourite.
        if (!fields.next(field)) return;
        FavItem& item = items.emplace_back();
        item.colors.background.assign(field);
        // Missing fields stay empty; fields after the name are ignored.
        if (!fields.next(field)) return;
        item.colors.textColor.assign(field);
        if (!fields.next(field)) return;
        item.name.assign(field);
    });
    return isCutAtNul(bytes);
}

std::string formatFavFile(const std::vector<FavItem>& items) {
    std::size_t size = 0;
    for (const auto& item : items) {
        size +=
            item.colors.background.size() + item.colors.textColor.size() + item.name.size() + 10;
    }
    std::string out;
    out.reserve(size);
    for (const auto& item : items) {
        appendQuotedField(out, item.colors.background);
        out += ',';
        appendQuotedField(out, item.colors.textColor);
        out += ',';
        appendQuotedField(out, item.name);
        out += "\r\n";
    }
    return out;
}

void writeFavFile(const std::filesystem::path& path, const std::vector<FavItem>& items) {
    writeFileAtomic(path, formatFavFile(items));
}

}  // namespace pigmix
