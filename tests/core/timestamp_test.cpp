/*
 * Checks that timeStampText pads the year and the last field to four digits and the others to two,
 * so a last field of 45 is written 0045.
 */
#include "core/timestamp.h"

#include <gtest/gtest.h>

namespace pigmix {
namespace {

TEST(TimeStampText, PadsEveryFieldToItsWidth) {
    const struct {
        LocalDateTime when;
        const char* text;
    } cases[] = {
        {{2004, 3, 5, 14, 7, 9, 45}, "20040305_1407090045"},
        {{1970, 1, 1, 0, 0, 0, 0}, "19700101_0000000000"},
        {{2099, 12, 31, 23, 59, 59, 999}, "20991231_2359590999"},
        {{987, 1, 2, 3, 4, 5, 6}, "09870102_0304050006"},
    };
    for (const auto& c : cases) EXPECT_EQ(timeStampText(c.when), c.text);
}

}  // namespace
}  // namespace pigmix
