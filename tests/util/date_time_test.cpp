/*
 * Checks that local date and time texts are read strictly in the form MM/DD/YYYY HH:MM:SS and
 * formatted back unchanged.
 */
#include "util/date_time.h"

#include <gtest/gtest.h>

namespace linkfall {
namespace {

TEST(DateTime, FormatsAndReadsBackTheStoredForm) {
    auto parsed = ParseLocalDateTime("02/29/2024 23:59:58");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(FormatLocalDateTime(*parsed), "02/29/2024 23:59:58");
}

TEST(DateTime, RejectsAnythingButTheExactForm) {
    // The rows include missing padding, a day its month lacks, a wrong separator and a trailing
    // blank.
    for (const char* text :
         {"", "2/29/2024 23:59:58", "02/30/2023 10:00:00", "13/01/2024 10:00:00",
          "01/01/2024 24:00:00", "01/01/2024 10:60:00", "01/01/2024T10:00:00",
          "01/01/2024 10:00:00 ", "aa/bb/cccc dd:ee:ff", "00/10/2024 10:00:00"}) {
        EXPECT_FALSE(ParseLocalDateTime(text)) << "'" << text << "'";
    }
}

TEST(DateTime, ReadsOnlyYearsTheClockCanHold) {
    // A clock counting nanoseconds in 64 bits ends in April 2262 and begins in September 1677.
    // Years outside must be refused, or they would wrap round to a wrong date.
    const std::pair<const char*, bool> rows[] = {
        {"12/31/2261 23:59:59", true},  {"01/01/2263 00:00:00", false},
        {"12/23/2602 00:30:00", false}, {"01/01/1678 00:00:00", true},
        {"01/01/1677 00:00:00", false}, {"01/01/0000 00:00:00", false}};
    for (const auto& [text, readable] : rows) {
        const auto parsed = ParseLocalDateTime(text);
        EXPECT_EQ(parsed.has_value(), readable) << text;
        if (parsed) {
            // Formatting back shows that the accepted edge years did not overflow.
            EXPECT_EQ(FormatLocalDateTime(*parsed), text);
        }
    }
}

}  // namespace
}  // namespace linkfall
