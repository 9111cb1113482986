#include "lists/fav_file.h"

#include <algorithm>

#include "lists/comma_text.h"
#include "lists/fav_list.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"
#include "text/line_block_reader.h"

namespace pigmix {

namespace {

// Calls add(background, textColor, name) for each line of `text` that has a field; missing
// fields are empty, fields after the name are ignored. The views last during the call only.
template <class Add>
void readItems(std::string_view text, CommaFields& fields, std::string& background,
               std::string& textColor, Add&& add) {
    forEachLine(text, [&](std::string_view line) {
        fields.reset(line);
        std::string_view field;
        // A line with no field at all (empty or blanks only) is no favourite.
        if (!fields.next(field)) return;
        // Each next field may reuse the reader's buffer.
        background.assign(field);
        textColor.clear();
        std::string_view name;
        if (fields.next(field)) {
            textColor.assign(field);
            if (fields.next(field)) name = field;
        }
        add(std::string_view(background), std::string_view(textColor), name);
    });
}

// As for the temporary list: a cell the file could not give back is refused.
void checkItemCells(const std::filesystem::path& path, std::size_t row, std::string_view background,
                    std::string_view textColor, std::string_view name) {
    const bool b = breaksListLine(background), t = breaksListLine(textColor),
               n = breaksListLine(name);
    if (b || t || n) [[unlikely]] {
        const ListCell cell = b ? ListCell::Background : t ? ListCell::TextColor : ListCell::Name;
        throw FileError("ファイル " + path.string() + " を作成できません。" +
                        unwritableCellReason(row, cell));
    }
}

template <class Out>
void appendItemLine(Out& out, std::string& line, std::string_view background,
                    std::string_view textColor, std::string_view name) {
    line.clear();
    appendQuotedField(line, background);
    line += ',';
    appendQuotedField(line, textColor);
    line += ',';
    appendQuotedField(line, name);
    line += "\r\n";
    out.append(std::string_view(line));
}

}  // namespace

bool readFavFile(const std::filesystem::path& path, std::vector<FavItem>& items) {
    if (isMissingFile(path)) return false;
    const std::string bytes = readFileBytes(path);

    const auto lf = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (items.size() + lf + 1 > items.capacity()) items.reserve(items.size() + lf + 1);

    CommaFields fields;
    std::string background, textColor;
    readItems(
        bytes, fields, background, textColor,
        [&](std::string_view b, std::string_view t, std::string_view n) {
            items.push_back(FavItem{ColorPair{std::string(b), std::string(t)}, std::string(n)});
        });
    return isCutAtNul(bytes);
}

bool readFavFile(const std::filesystem::path& path, FavList& items) {
    if (isMissingFile(path)) return false;
    const std::size_t before = items.size();
    try {
        LineBlockReader reader(path);
        // The names take less than the file: room reserved and never touched costs nothing,
        // and the arena then grows without copying itself.
        items.reserve(before, reader.sizeHint());
        CommaFields fields;
        std::string background, textColor;
        std::string_view lines;
        while (reader.next(lines)) {
            readItems(lines, fields, background, textColor,
                      [&](std::string_view b, std::string_view t, std::string_view n) {
                          items.push_back(b, t, n);
                      });
        }
        return reader.cutAtNul();
    } catch (const FileError&) {
        items.truncate(before);  // a file that cannot be read adds nothing
        throw;
    }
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

void writeFavFile(const std::filesystem::path& path, const std::vector<FavItem>& items,
                  NewFileAccess access) {
    const std::string text = formatFavFile(items);
    // Only a text that holds a stray break is searched for the cell to name.
    if (!holdsOnlyLineEnds(text, items.size())) [[unlikely]] {
        for (std::size_t row = 0; row < items.size(); ++row) {
            const FavItem& item = items[row];
            checkItemCells(path, row, item.colors.background, item.colors.textColor, item.name);
        }
    }
    writeFileAtomic(path, text, access);
}

std::string formatFavList(const FavList& items) {
    std::string out;
    std::string line;
    items.forEach([&](std::string_view b, std::string_view t, std::string_view n) {
        appendItemLine(out, line, b, t, n);
    });
    return out;
}

void writeFavList(const std::filesystem::path& path, const FavList& items, NewFileAccess access) {
    AtomicFileWriter out(path, AtomicFileWriter::kDefaultBufferSize, access);
    std::string line;
    std::size_t row = 0;
    items.forEach([&](std::string_view b, std::string_view t, std::string_view n) {
        checkItemCells(path, row++, b, t, n);
        appendItemLine(out, line, b, t, n);
    });
    out.commit();
}

}  // namespace pigmix
