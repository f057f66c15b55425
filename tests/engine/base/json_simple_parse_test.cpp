/*
 * Holds the quick JSON reader ParseSimple to the full reader Parse. For text within the simple
 * form both must build the same value, down to the kind of each number; for anything else
 * ParseSimple must give no value, so that a caller can turn to Parse. The two tests cover these
 * two halves with tables of texts.
 */
#include "engine/base/json_simple_parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::json::Json;

TEST(JsonSimpleParse, SimpleTextReadsExactlyAsParseReadsIt) {
    // The texts lean on the edges of the form: mixed white space, negative zero, integers of up to
    // 18 digits, a repeated key, empty containers and bare values at the top level.
    const char* texts[] = {
        R"([{"Grid_Width":6,"Tiles":"rrr/NNN","AvailableColors":[3,1,0],"levelDraw":{"listBallInfo":[]}}])",
        "{\n  \"a\": -1,\r\n\t\"b\": 0, \"c\": -0, \"d\": 18446744073709551,\"e\": "
        "-922337203685477580}",
        R"({"x": 1.5, "y": -0.0, "z": 0.1000000000000000055511151231257827, "w": 123456789.125})",
        R"([true, false, null, "", " ~!#$%&'()*+,-./:;<=>?@[]^_`{|}", [], {}, [[[]]]])",
        R"({"k": 1, "j": 2, "k": {"again": [3]}})",
        "  7  ",
        R"("text")",
    };
    for (const char* text : texts) {
        const std::optional<Json> simple = engine::json::ParseSimple(text);
        std::string error;
        const std::optional<Json> full = engine::json::Parse(text, &error);
        // Both results are asserted before they are dereferenced below.
        ASSERT_TRUE(full) << text << ": " << error;
        ASSERT_TRUE(simple) << text;
        EXPECT_TRUE(engine::json::SameValueAndKinds(*simple, *full))
            << text << "\n"
            << engine::json::Dump(*simple) << "\n"
            << engine::json::Dump(*full);
    }
}

// Valid JSON beyond the simple form and every broken text are left to Parse, whose messages
// name the fault.
TEST(JsonSimpleParse, OtherTextIsLeftToParse) {
    const std::string deep = std::string(257, '[') + std::string(257, ']');
    // Some of these are valid JSON, such as the 19-digit integers, which would still fit in 64
    // bits.
    const std::string text[] = {
        R"(["a\"b"])",
        R"(["\u00e9"])",
        "[\"\xc3\xa9\"]",
        "[\"tab\there\"]",
        "\xef\xbb\xbf[1]",
        "[1e3]",
        "[1.5E-2]",
        "[1234567890123456789]",
        "[-1234567890123456789]",
        deep,
        "",
        "   ",
        "[1,]",
        "[01]",
        "[-]",
        "[1.]",
        "[.5]",
        "[+1]",
        R"({"a" 1})",
        R"({"a": 1,})",
        R"({a: 1})",
        "[1] [2]",
        "[1",
        "[tru]",
        "nul",
        "[\"open",
        "[1]\n// note",
    };
    for (const std::string& t : text) EXPECT_FALSE(engine::json::ParseSimple(t)) << t;
    // Nesting of 256 is the last depth accepted; `deep` above has one level more.
    EXPECT_TRUE(engine::json::ParseSimple(std::string(256, '[') + std::string(256, ']')));
}

}  // namespace
