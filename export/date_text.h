#pragma once

#include <string>
#include <string_view>

#include "core/timestamp.h"

namespace pigmix {

// The export banners' date and time: the short date, a blank and the long time of the user's
// time locale, the time left out when it reads 0:00:00 (the milliseconds are not shown, so
// they do not count: the text never ends in a bare "0:00:00").
//
// Linux has no per-user short-date/long-time pictures like the ones this text imitates, so
// the locale name picks one of two fixed forms:
//   a Japanese locale ("ja", "ja_JP", "ja_JP.UTF-8", ...): "yyyy/MM/dd H:mm:ss",
//       e.g. "2026/12/23 19:23:07" and "2026/01/05 9:05:03";
//   any other locale, "C" and an unset one: ISO 8601 "yyyy-MM-dd HH:mm:ss",
//       e.g. "2026-12-23 19:23:07" and "2026-01-05 09:05:03".
// The text is always ASCII.
std::string dateTimeText(const LocalDateTime& when, std::string_view localeName);

// dateTimeText in the locale the environment names (timeLocaleName).
std::string dateTimeText(const LocalDateTime& when);

// The name of the locale that governs dates and times, as setlocale would choose it from the
// environment: LC_ALL, else LC_TIME, else LANG (the first one set and not empty), else "C".
std::string timeLocaleName();

}  // namespace pigmix
