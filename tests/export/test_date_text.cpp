/*
 * Table-driven checks of turning a local time into date text and of finding the locale name that
 * decides its form. The first test hands the locale over as an argument and so needs no
 * environment; the second changes the process environment and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "export/date_text.h"

namespace pigmix {
namespace {

TEST(DateTextTest, JapaneseAndOtherLocalesAndMidnight) {
    struct Case {
        LocalDateTime when;
        const char* locale;
        const char* expected;
    };
    // A time of day of zero drops the time part, and the last field can't bring it back. In
    // Japanese locales the hour has no leading zero, so 9:05:03 stands against 09:05:03 elsewhere.
    const Case cases[] = {
        {{2026, 12, 23, 19, 23, 7, 0}, "ja_JP.UTF-8", "2026/12/23 19:23:07"},
        {{2026, 1, 5, 9, 5, 3, 999}, "ja_JP.eucJP", "2026/01/05 9:05:03"},
        {{2026, 1, 5, 0, 0, 0, 0}, "ja", "2026/01/05"},
        {{2026, 1, 5, 0, 0, 0, 999}, "ja_JP", "2026/01/05"},  // only what is shown counts
        {{2026, 1, 5, 0, 0, 1, 0}, "ja@x", "2026/01/05 0:00:01"},
        {{2026, 12, 23, 19, 23, 7, 0}, "en_GB.UTF-8", "2026-12-23 19:23:07"},
        {{2026, 1, 5, 9, 5, 3, 0}, "C", "2026-01-05 09:05:03"},
        {{2026, 1, 5, 0, 0, 0, 0}, "", "2026-01-05"},
        {{2026, 1, 5, 0, 0, 0, 500}, "C", "2026-01-05"},
        {{2026, 1, 5, 0, 1, 0, 0}, "C", "2026-01-05 00:01:00"},
        {{999, 3, 4, 23, 59, 59, 0}, "jam", "0999-03-04 23:59:59"},  // not Japanese
    };
    for (const Case& c : cases) EXPECT_EQ(dateTimeText(c.when, c.locale), c.expected) << c.locale;
}

TEST(DateTextTest, LocaleNameFollowsTheEnvironmentsPrecedence) {
    struct Case {
        const char* all;
        const char* time;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "en_US.UTF-8", "de_DE", "ja_JP.UTF-8"},
        {"", "ja_JP", "de_DE", "ja_JP"},
        {nullptr, nullptr, "de_DE", "de_DE"},
        {nullptr, nullptr, nullptr, "C"},
    };
    const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        if (had[i]) saved[i] = value;
    }
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.time, c.lang};
        for (int i = 0; i < 3; ++i) {
            // A null unsets the variable while an empty string sets it empty; row two shows that
            // an empty LC_ALL is passed over too.
            if (values[i] != nullptr)
                ::setenv(names[i], values[i], 1);
            else
                ::unsetenv(names[i]);
        }
        EXPECT_EQ(timeLocaleName(), c.expected);
    }
    // A variable that was unset must be unset again, not left empty.
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            ::setenv(names[i], saved[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}

}  // namespace
}  // namespace pigmix
