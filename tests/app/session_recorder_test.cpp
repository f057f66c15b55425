/*
 * Writes a recording's header line and reads it back, then gives the reader hand-written lines to
 * settle which level fields it takes. A header may leave the level out, but a level it does carry
 * has to be a whole number above 0.
 */
#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace linkfall {
namespace {

TEST(RecordHeader, TheLevelARecordingBeganOnIsWrittenAndReadBack) {
    const std::optional<RecordedHeader> written = ReadRecordHeader(RecordHeader(42, 540, 960, 7));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->format, kRecordFormat);
    EXPECT_EQ(written->seed, 42u);
    EXPECT_EQ(written->level, 7);

    struct Row {
        const char* line;
        bool isHeader;
        std::optional<int> level;
    } rows[] = {
        {"# linkfall-record format=2 seed=1 size=540x960", true, std::nullopt},
        {"# linkfall-record format=2 seed=1 level=3 size=540x960", true, 3},
        {"# linkfall-record format=2 seed=1 size=540x960 level=0", false, std::nullopt},
        {"# linkfall-record format=2 seed=1 size=540x960 level=3x", false, std::nullopt},
        {"# linkfall-record format=2 seed=1 size=540x960 level=", false, std::nullopt},
        {"# a comment", false, std::nullopt},
    };
    // A bad level refuses the whole line: "level=3x" yields no header at all, not a header with
    // level 3 or with none.
    for (const Row& row : rows) {
        const std::optional<RecordedHeader> header = ReadRecordHeader(row.line);
        ASSERT_EQ(header.has_value(), row.isHeader) << row.line;
        if (header) {
            EXPECT_EQ(header->level, row.level) << row.line;
        }
    }
}

}  // namespace
}  // namespace linkfall
