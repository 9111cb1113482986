/*
 * Formats a local date and time in one of two fixed layouts, chosen by the locale name alone,
 * without calling setlocale. The one-argument form looks the name up in the environment on each
 * call, so a changed variable takes effect at once.
 */
#include "export/date_text.h"

#include <cstdio>
#include <cstdlib>

namespace pigmix {

namespace {

bool isJapaneseLocale(std::string_view name) {
    // This guarantees two characters, and the size test below comes before name[2] is read.
    // "ja_JP" passes, while "jam" and "ja-JP" do not.
    if (!name.starts_with("ja")) return false;
    return name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@';
}

}  // namespace

std::string dateTimeText(const LocalDateTime& when, std::string_view localeName) {
    const bool japanese = isJapaneseLocale(localeName);
    const bool midnight = when.hour == 0 && when.minute == 0 && when.second == 0;
    char text[64];
    int length;
    if (japanese) {
        length = midnight
                     ? std::snprintf(text, sizeof text, "%04d/%02d/%02d", when.year, when.month,
                                     when.day)
                     : std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", when.year,
                                     when.month, when.day, when.hour, when.minute, when.second);
    } else {
        length = midnight
                     ? std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month,
                                     when.day)
                     : std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.year,
                                     when.month, when.day, when.hour, when.minute, when.second);
    }
    // snprintf returns the untruncated length, so this relies on the text fitting the buffer; a
    // four-digit year gives at most 19 characters.
    return std::string(text, static_cast<std::size_t>(length));
}

std::string dateTimeText(const LocalDateTime& when) { return dateTimeText(when, timeLocaleName()); }

std::string timeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

}  // namespace pigmix
