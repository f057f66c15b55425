/*
 * Feeds a table of raw response bodies to ReadWorldTimeAnswer and compares each result with its
 * row. A success row must give the exact time and an empty error, while a failure row must give
 * its outcome and a message containing the row's phrase. The phrase matters because several
 * different faults share the outcomes BadTime and Garbled.
 */
#include "services/time/world_time_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkfall {
namespace {

TEST(WorldTimeAnswer, ReadsOnlyAWholeTimeWithinRangeAndSaysWhatWasWrong) {
    struct Row {
        std::string body;
        WorldTimeOutcome outcome;
        long long unixtime;  // with Time
        const char* error;   // part of the message otherwise
    };
    // Both ends of the range count as valid: 1577836800 and 3471292800 are read, while one second
    // below or above is "outside". An unquoted 18446744073709551615 is also "outside", but the
    // longer quoted 99999999999999999999 is "whole number". Spaces, signs, trailing letters and
    // fractions are refused, not trimmed or rounded. The last row is valid JSON with a good time,
    // so only its length can fail it.
    const std::vector<Row> rows = {
        {R"({"unixtime":"1777888999","timezone":"Asia/Bangkok"})", WorldTimeOutcome::Time,
         1777888999, ""},
        {R"({"unixtime":1777888999})", WorldTimeOutcome::Time, 1777888999, ""},
        {R"({"unixtime":"1577836800"})", WorldTimeOutcome::Time, 1577836800, ""},
        {R"({"unixtime":"3471292800"})", WorldTimeOutcome::Time, 3471292800, ""},
        {R"({"unixtime":"1577836799"})", WorldTimeOutcome::BadTime, 0, "outside"},
        {R"({"unixtime":"3471292801"})", WorldTimeOutcome::BadTime, 0, "outside"},
        {R"({"unixtime":0})", WorldTimeOutcome::BadTime, 0, "outside"},
        {R"({"unixtime":-1777888999})", WorldTimeOutcome::BadTime, 0, "outside"},
        {R"({"unixtime":18446744073709551615})", WorldTimeOutcome::BadTime, 0, "outside"},
        {R"({"unixtime":"99999999999999999999"})", WorldTimeOutcome::BadTime, 0, "whole number"},
        {R"({"unixtime":1777888999.5})", WorldTimeOutcome::BadTime, 0, "whole number"},
        {R"({"unixtime":" 1777888999"})", WorldTimeOutcome::BadTime, 0, "whole number"},
        {R"({"unixtime":"+1777888999"})", WorldTimeOutcome::BadTime, 0, "whole number"},
        {R"({"unixtime":"1777888999x"})", WorldTimeOutcome::BadTime, 0, "whole number"},
        {R"({"unixtime":null})", WorldTimeOutcome::BadTime, 0, "whole number"},
        {R"({"unixtime":["1777888999"]})", WorldTimeOutcome::BadTime, 0, "whole number"},
        {R"({"datetime":"2026-05-04T10:00:00"})", WorldTimeOutcome::NoUnixTime, 0, "no unixtime"},
        {R"(["unixtime",1777888999])", WorldTimeOutcome::Garbled, 0, "not a JSON object"},
        {R"({"unixtime":"1777888999")", WorldTimeOutcome::Garbled, 0, "not a JSON object"},
        {"", WorldTimeOutcome::Garbled, 0, "not a JSON object"},
        {"<html>502 Bad Gateway</html>", WorldTimeOutcome::Garbled, 0, "not a JSON object"},
        {std::string(300, '[') + std::string(300, ']'), WorldTimeOutcome::Garbled, 0, "nested"},
        {R"({"unixtime":"1777888999","pad":")" + std::string(70'000, 'x') + "\"}",
         WorldTimeOutcome::Garbled, 0, "too long"},
    };
    for (const Row& row : rows) {
        // Cuts the body in the trace, since one row holds over 70,000 characters.
        SCOPED_TRACE(row.body.substr(0, 80));
        const WorldTimeAnswer answer = ReadWorldTimeAnswer(row.body);
        EXPECT_EQ(answer.outcome, row.outcome);
        if (row.outcome == WorldTimeOutcome::Time) {
            EXPECT_EQ(answer.unixtime, row.unixtime);
            EXPECT_TRUE(answer.error.empty()) << answer.error;
        } else {
            EXPECT_NE(answer.error.find(row.error), std::string::npos) << answer.error;
        }
    }
}

}  // namespace
}  // namespace linkfall
