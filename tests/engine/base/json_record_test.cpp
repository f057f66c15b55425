/*
 * Checks how records described by JsonFields are written to JSON and read back, and how faults are
 * reported. Most tests read text into a default or Changed() record and compare the whole object,
 * so an unwanted change shows up too. Reading succeeds for a JSON object even if some members have
 * the wrong type; those keep their old value and are listed in a ReadReport, or logged when none
 * is given. Loading from a file is stricter, as one such problem fails it. Further tests cover
 * parse errors and random damage to valid text.
 */
#include "engine/base/json_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <random>

#include "engine/base/json_util.h"
#include "engine/base/log.h"

namespace {

using engine::json::FromJson;
using engine::json::FromJsonText;
using engine::json::Json;
using engine::json::ReadReport;
using engine::json::ToJsonText;

// The gap before C shows that the number itself is written, 5, and not the position in the list,
// 2.
enum class Kind { A = 0, B = 1, C = 5 };

struct Inner {
    int x = 1;
    std::string tag = "t";

    bool operator==(const Inner&) const = default;
    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("x", &Inner::x), Field("tag", &Inner::tag));
    }
};

// Has a member for each kind of value the tests exercise. A new member needs an entry in
// JsonFields and in kDefaultText, whose text is compared exactly, and a non-default value in
// Changed(), or the round trip won't notice when it is lost.
struct Example {
    int level = 1;
    std::optional<std::string> lastVersion;
    std::string name = "x";
    // Starts non-empty, so that a reader appending to the list instead of replacing it would leave
    // four items after reading [0,21].
    std::vector<int> listItemUnlock{0, 21};
    Kind kind = Kind::A;
    bool sound = true;
    std::int64_t bigNumber = 0;
    float ratio = 0.5f;
    double exact = 0.25;
    Inner inner;
    std::vector<Inner> inners;
    std::array<int, 3> slots{1, 2, 3};
    std::map<int, float> chances;
    std::map<std::string, int> counts;
    std::map<float, int> byScale;
    std::optional<int> maybeCount;

    // m_flag is private and reaches JSON through this getter and setter, under the key "IsFlag".
    bool IsFlag() const { return m_flag; }
    void SetFlag(bool value) { m_flag = value; }

    bool operator==(const Example&) const = default;
    static auto JsonFields() {
        using engine::json::Field;
        using engine::json::Property;
        return std::make_tuple(
            Field("level", &Example::level), Field("lastVersion", &Example::lastVersion),
            Field("name", &Example::name), Field("listItemUnlock", &Example::listItemUnlock),
            Field("kind", &Example::kind), Field("sound", &Example::sound),
            Field("bigNumber", &Example::bigNumber), Field("ratio", &Example::ratio),
            Field("exact", &Example::exact), Field("inner", &Example::inner),
            Field("inners", &Example::inners), Field("slots", &Example::slots),
            Field("chances", &Example::chances), Field("counts", &Example::counts),
            Field("byScale", &Example::byScale), Field("maybeCount", &Example::maybeCount),
            Property("IsFlag", &Example::IsFlag, &Example::SetFlag));
    }

private:
    bool m_flag = false;
};

constexpr const char* kDefaultText =
    R"({"level":1,"lastVersion":null,"name":"x","listItemUnlock":[0,21],"kind":0,"sound":true,)"
    R"("bigNumber":0,"ratio":0.5,"exact":0.25,"inner":{"x":1,"tag":"t"},"inners":[],)"
    R"("slots":[1,2,3],"chances":{},"counts":{},"byScale":{},"maybeCount":null,"IsFlag":false})";

// Gives every member a value other than its default, so a member that is not written or not read
// makes the round trip fail.
Example Changed() {
    Example e;
    e.level = 42;
    e.lastVersion = "1.2.3";
    e.name = "quote \" and \xC3\xA9";
    e.listItemUnlock = {3, 4, 5};
    e.kind = Kind::C;
    e.sound = false;
    e.bigNumber = 9007199254740993;  // not representable as a double
    e.ratio = 0.1f;
    e.exact = -1e-9;
    e.inner = {7, "seven"};
    e.inners = {{2, "a"}, {3, "b"}};
    e.slots = {9, 8, 7};
    e.chances = {{5, 0.25f}, {-3, 1.5f}};
    e.counts = {{"gold", 10}, {"", 0}};
    e.byScale = {{0.1f, 1}, {2.0f, 2}};
    e.maybeCount = 0;
    e.SetFlag(true);
    return e;
}

TEST(JsonRecord, WritesMembersInDeclarationOrderWithNullTextsAndEnumsAsIntegers) {
    EXPECT_EQ(ToJsonText(Example{}), kDefaultText);

    Example e;
    e.lastVersion = "2.0";
    e.kind = Kind::C;
    e.SetFlag(true);
    const Json json = engine::json::ToJson(e);
    EXPECT_EQ(json["lastVersion"], "2.0");
    EXPECT_EQ(json["kind"], 5);
    EXPECT_EQ(json["IsFlag"], true);
    // Sorted keys would put "IsFlag" first; "level" shows that the order of the fields is kept.
    EXPECT_EQ(json.items().begin().key(), "level");
}

TEST(JsonRecord, WritesMapKeysAsDecimalTextThatReadsBack) {
    Example e;
    e.chances = {{5, 0.25f}, {-12, 2.0f}};
    e.byScale = {{0.1f, 3}};
    const Json json = engine::json::ToJson(e);
    EXPECT_EQ(engine::json::Dump(json["chances"]), R"({"-12":2.0,"5":0.25})");
    // The key is the short text for the float 0.1; widened to a double first, it would read
    // 0.10000000149011612.
    EXPECT_EQ(engine::json::Dump(json["byScale"]), R"({"0.1":3})");

    Example back;
    ASSERT_TRUE(FromJson(json, back));
    EXPECT_EQ(back.chances, e.chances);
    EXPECT_EQ(back.byScale, e.byScale);
}

TEST(JsonRecord, RoundTripRestoresEveryMemberIncludingProperties) {
    const Example original = Changed();
    const std::string text = ToJsonText(original);
    Example back;
    ReadReport report;
    ASSERT_TRUE(FromJsonText(text, back, &report));
    EXPECT_TRUE(report.Ok()) << report.Text();
    EXPECT_EQ(back, original) << text;
    EXPECT_EQ(ToJsonText(back), text);
}

TEST(JsonRecord, ReadingKeepsAbsentMembersAndIgnoresUnknownOnes) {
    Example e;
    ReadReport report;
    // Names are matched with their case, so "LEVEL" is one more unknown member and level stays 1.
    // Unknown members are not problems.
    ASSERT_TRUE(FromJsonText(R"({"name":"y","nothing":[1,{"a":2}],"LEVEL":9})", e, &report));
    EXPECT_TRUE(report.Ok()) << report.Text();
    Example expected;
    expected.name = "y";
    EXPECT_EQ(e, expected);
}

TEST(JsonRecord, ReadingReplacesListsAndMapsInsteadOfAddingToThem) {
    Example e;
    e.chances = {{1, 1.0f}};
    ASSERT_TRUE(FromJsonText(R"({"listItemUnlock":[0,21],"chances":{"2":0.5}})", e));
    EXPECT_EQ(e.listItemUnlock, (std::vector<int>{0, 21}));
    EXPECT_EQ(e.chances, (std::map<int, float>{{2, 0.5f}}));
}

TEST(JsonRecord, NullClearsOptionalsAndLeavesPlainValuesAlone) {
    Example e = Changed();
    ReadReport report;
    // Starting from changed values tells "kept" from "reset to default": lastVersion loses
    // "1.2.3", while name keeps its changed text. None of these nulls counts as a problem.
    ASSERT_TRUE(FromJsonText(
        R"({"lastVersion":null,"maybeCount":null,"name":null,"listItemUnlock":null,"inner":null})",
        e, &report));
    EXPECT_TRUE(report.Ok()) << report.Text();
    EXPECT_EQ(e.lastVersion, std::nullopt);
    EXPECT_EQ(e.maybeCount, std::nullopt);
    EXPECT_EQ(e.name, Changed().name);
    EXPECT_EQ(e.listItemUnlock, Changed().listItemUnlock);
    EXPECT_EQ(e.inner, Changed().inner);
}

TEST(JsonRecord, NestedRecordsAreFilledMemberByMember) {
    Example e;
    // `inner` is filled in place and keeps x at 1. List items start as new records, so {} becomes
    // 1 and "t", and {"x":4} becomes 4 and "t".
    ASSERT_TRUE(FromJsonText(R"({"inner":{"tag":"z"},"inners":[{"x":4},{}]})", e));
    EXPECT_EQ(e.inner, (Inner{1, "z"}));
    EXPECT_EQ(e.inners, (std::vector<Inner>{{4, "t"}, {1, "t"}}));
}

TEST(JsonRecord, WrongTypesKeepTheValueAndNameTheMemberWhileTheRestLoads) {
    struct Row {
        const char* text;
        const char* report;  // empty: accepted
        // Applied to a default record to build the expected one, so whatever it doesn't touch must
        // still have its default.
        std::function<void(Example&)> expect;
    };
    const auto none = [](Example&) {};
    // A whole number may be written as 3.0, but 3.5 is refused, and so are values outside the
    // member's integer range. One bad item refuses a whole list of plain values: [1,2,"x"] leaves
    // {0,21}. In a list of records a bad member costs only that member, but an item that isn't an
    // object refuses the list. An array needs its exact length. A map key must be a number to its
    // last character, so "5 " with a space fails. Null is a problem for an integer, though not for
    // a text or a list.
    const Row rows[] = {
        {R"({"level":"abc","name":"ok"})", "level: expected an integer",
         [](Example& e) { e.name = "ok"; }},
        {R"({"level":3000000000})", "level: expected an integer from -2147483648 to 2147483647",
         none},
        {R"({"level":-2147483649})", "level: expected an integer from -2147483648 to 2147483647",
         none},
        {R"({"level":3.5})", "level: expected an integer", none},
        {R"({"level":3.0})", "", [](Example& e) { e.level = 3; }},
        {R"({"level":-2147483648})", "", [](Example& e) { e.level = INT32_MIN; }},
        {R"({"level":null})", "level: expected an integer", none},
        {R"({"level":true})", "level: expected an integer", none},
        {R"({"bigNumber":1e19})",
         "bigNumber: expected an integer from -9223372036854775808 to 9223372036854775807", none},
        {R"({"bigNumber":18446744073709551615})",
         "bigNumber: expected an integer from -9223372036854775808 to 9223372036854775807", none},
        {R"({"bigNumber":-9223372036854775808})", "", [](Example& e) { e.bigNumber = INT64_MIN; }},
        {R"({"listItemUnlock":[1,2,"x"],"sound":false})", "listItemUnlock[2]: expected an integer",
         [](Example& e) { e.sound = false; }},
        {R"({"listItemUnlock":{"0":1}})", "listItemUnlock: expected an array", none},
        {R"({"slots":[1,2]})", "slots: expected an array of 3 items", none},
        {R"({"slots":[1,2,"3"]})", "slots[2]: expected an integer", none},
        {R"({"inner":[1]})", "inner: expected an object", none},
        {R"({"inner":{"x":"no","tag":"ok"}})", "inner.x: expected an integer",
         [](Example& e) { e.inner.tag = "ok"; }},
        {R"({"inners":[{"x":2},{"x":true}]})", "inners[1].x: expected an integer",
         [](Example& e) {
             e.inners = {{2, "t"}, {1, "t"}};
         }},
        {R"({"inners":[{"x":2},7]})", "inners[1]: expected an object", none},
        {R"({"sound":1})", "sound: expected true or false", none},
        {R"({"sound":"true"})", "sound: expected true or false", none},
        {R"({"name":5})", "name: expected a text", none},
        {R"({"lastVersion":7})", "lastVersion: expected a text", none},
        {R"({"kind":"B"})", "kind: expected an integer", none},
        {R"({"kind":1})", "", [](Example& e) { e.kind = Kind::B; }},
        {R"({"ratio":"0.5"})", "ratio: expected a number", none},
        {R"({"ratio":1e300})", "ratio: number out of range for a float", none},
        {R"({"ratio":2})", "", [](Example& e) { e.ratio = 2.0f; }},
        {R"({"chances":{"x":1}})", R"(chances["x"]: expected an integer as the key)", none},
        {R"({"chances":{"5 ":1}})", R"(chances["5 "]: expected an integer as the key)", none},
        {R"({"chances":{"5":"a"}})", R"(chances["5"]: expected a number)", none},
        {R"({"chances":[]})", "chances: expected an object", none},
        {R"({"byScale":{"nan":1}})", R"(byScale["nan"]: expected a number as the key)", none},
        {R"({"counts":{"a":1.5}})", R"(counts["a"]: expected an integer)", none},
        {R"({"maybeCount":"z"})", "maybeCount: expected an integer", none},
        {R"({"IsFlag":0})", "IsFlag: expected true or false", none},
        {R"({"level":"a","sound":2})", "level: expected an integer; sound: expected true or false",
         none},
    };
    for (const Row& row : rows) {
        Example e;
        ReadReport report;
        // True in every row, as each text is an object; only the report tells whether a member was
        // refused.
        EXPECT_TRUE(FromJsonText(row.text, e, &report)) << row.text;
        EXPECT_EQ(report.Text(), row.report) << row.text;
        Example expected;
        row.expect(expected);
        EXPECT_EQ(e, expected) << row.text;
    }
}

TEST(JsonRecord, TextThatIsNotAnObjectFailsAndChangesNothing) {
    // Deep enough that a reader recursing once per bracket could exhaust the stack, so it has to
    // be refused for its depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string rows[] = {"",
                                " ",
                                "nul",
                                "null",
                                "5",
                                "\"s\"",
                                "[1]",
                                "{",
                                "{\"level\":1",
                                "{\"level\":1}}",
                                "{'a':1}",
                                "\xff\xfe",
                                "{\"name\":\"\xff\"}",
                                deep};
    for (const std::string& text : rows) {
        Example e = Changed();
        ReadReport report;
        EXPECT_FALSE(FromJsonText(text, e, &report)) << text.substr(0, 20);
        EXPECT_FALSE(report.Ok()) << text.substr(0, 20);
        // Comparing with Changed() and not with a default record also catches a reader that resets
        // the members before it fails.
        EXPECT_EQ(e, Changed()) << text.substr(0, 20);
    }
}

TEST(JsonRecord, ReportKeepsTheFirstProblemsAndCountsTheRest) {
    std::string text = R"({"inners":[)";
    for (int i = 0; i < 100; ++i) text += std::string(i ? "," : "") + R"({"x":"bad"})";
    text += "]}";
    Example e;
    ReadReport report;
    ASSERT_TRUE(FromJsonText(text, e, &report));
    EXPECT_EQ(report.problems.size(), ReadReport::kMaxProblems);
    EXPECT_EQ(report.problems.front(), "inners[0].x: expected an integer");
    EXPECT_EQ(report.moreProblems, 100 - ReadReport::kMaxProblems);
    // 36 more out of 100 means that 64 problems are kept.
    EXPECT_NE(report.Text().find("; and 36 more problems"), std::string::npos);
}

TEST(JsonRecord, ProblemsGoToTheLogWhenNoReportIsGiven) {
    std::vector<std::string> warnings;
    const int id = engine::Log::AddListener([&](engine::LogType type, std::string_view message) {
        if (type == engine::LogType::Warning) warnings.emplace_back(message);
    });
    engine::Log::SetStderrEnabled(false);
    Example e;
    FromJsonText(R"({"level":"abc"})", e);
    engine::Log::SetStderrEnabled(true);
    // Removed before the assertion below, which can leave the test while the listener still refers
    // to `warnings`.
    engine::Log::RemoveListener(id);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("level: expected an integer"), std::string::npos) << warnings[0];
}

// Every value inside `json`, the root included.
void CollectValues(Json& json, std::vector<Json*>& out) {
    out.push_back(&json);
    if (json.is_structured()) {
        for (auto& item : json) CollectValues(item, out);
    }
}

TEST(JsonRecord, MutatedDocumentsNeverCrashAndWhatLoadsWritesBackAsJson) {
    const std::string valid = ToJsonText(Changed());
    const char kAlphabet[] = "{}[]\":,0123456789.-+eE tfnul\\x\xff\x00";
    // The alphabet ends in a real NUL character, so its length comes from sizeof, less the
    // terminator; building from the pointer alone would stop before that NUL.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    const Json replacements[] = {"abc",
                                 3.5,
                                 -1,
                                 1e300,
                                 true,
                                 nullptr,
                                 Json::array(),
                                 Json::object(),
                                 Json::parse("[1,\"x\"]"),
                                 Json::parse(R"({"5":"a","x":1})"),
                                 4294967296LL,
                                 ""};
    // A fixed seed gives the same texts on each run, and taking remainders avoids the standard
    // distributions, whose results may differ between libraries.
    std::mt19937 random(1234);
    int loaded = 0;
    int loadedWithProblems = 0;
    engine::Log::SetStderrEnabled(false);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            // Byte edits: mostly broken syntax.
            text = valid;
            const int edits = 1 + static_cast<int>(random() % 6);
            // Erasing can empty the text, and the remainder by size() below needs at least one
            // byte.
            for (int i = 0; i < edits && !text.empty(); ++i) {
                const std::size_t at = random() % text.size();
                const char c = alphabet[random() % alphabet.size()];
                switch (random() % 3) {
                    case 0:
                        text[at] = c;
                        break;
                    case 1:
                        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                        break;
                    default:
                        text.erase(at, 1 + random() % 8);
                        break;
                }
            }
        } else {
            // Value swaps: valid JSON with members of the wrong shape.
            Json json = Json::parse(valid);
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < edits; ++i) {
                std::vector<Json*> values;
                // Collected afresh for each edit, because a swap can destroy a whole subtree and
                // leave earlier pointers dangling. The root is among the values, so a swap can
                // also turn the document into something that is not an object.
                CollectValues(json, values);
                *values[random() % values.size()] =
                    replacements[random() % std::size(replacements)];
            }
            text = engine::json::Dump(json);
        }
        Example e;
        ReadReport first;
        if (FromJsonText(text, e, &first)) {
            ++loaded;
            loadedWithProblems += first.Ok() ? 0 : 1;
            Example again;
            ReadReport report;
            // Whatever was accepted, even with problems, must write text that reads back without
            // any and gives an equal record. Texts that fail to load only have to return false.
            ASSERT_TRUE(FromJsonText(ToJsonText(e), again, &report)) << text;
            EXPECT_TRUE(report.Ok()) << text << " -> " << report.Text();
            EXPECT_EQ(again, e) << text;
        }
    }
    engine::Log::SetStderrEnabled(true);
    // The mutations must reach the member readers, not only the parser.
    EXPECT_GT(loaded, 500);
    EXPECT_GT(loadedWithProblems, 250);
}

TEST(JsonUtil, ParseSaysWhatIsWrongAndWhere) {
    std::string error;
    EXPECT_FALSE(engine::json::Parse("{\n  \"a\": 1,\n  \"b\": x\n}", &error));
    EXPECT_NE(error.find("line 3, column 8 (byte 19)"), std::string::npos) << error;

    // The 257th bracket is the first beyond 256 levels, and column 257 is where it stands.
    EXPECT_FALSE(engine::json::Parse(std::string(300, '[') + std::string(300, ']'), &error));
    EXPECT_NE(error.find("nested deeper than 256 levels at line 1, column 257"), std::string::npos)
        << error;

    // The broken token is not echoed: it may be a secret from a settings file.
    EXPECT_FALSE(engine::json::Parse("{\"key\": \"hunter2", &error));
    // The text ends after 16 bytes, so the missing quote is reported at byte 16, column 17.
    EXPECT_EQ(error,
              "syntax error while parsing value - invalid string: missing closing quote at "
              "line 1, column 17 (byte 16)");
    EXPECT_FALSE(engine::json::Parse("{\"hunter2\x01\": 1}", &error));
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    EXPECT_NE(error.find("; expected string literal"), std::string::npos) << error;

    // Brackets inside strings are not nesting.
    const std::string manyInString = "[\"" + std::string(1000, '[') + "\"]";
    EXPECT_TRUE(engine::json::Parse(manyInString, &error));
    // An escaped quote doesn't end the string, so the brackets after it still count as text. The
    // error pointer may be null.
    EXPECT_TRUE(engine::json::Parse("[\"\\\"[[\"]", nullptr));
}

TEST(JsonUtil, DumpIsCompactAndReplacesInvalidUtf8) {
    Json json = Json::object();
    json["b"] = 1;
    json["a"] = std::string("\xff");
    // The lone byte ff is not UTF-8 and becomes U+FFFD, written as EF BF BD; "b" stays ahead of
    // "a", as inserted.
    EXPECT_EQ(engine::json::Dump(json), "{\"b\":1,\"a\":\"\xEF\xBF\xBD\"}");
}

class JsonRecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string; the result is
        // a new folder for each test.
        std::string pattern = (std::filesystem::temp_directory_path() / "json_record_XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Each call overwrites the same record.json, and the stream is closed before the path is
    // returned.
    std::filesystem::path Write(const std::string& text) {
        const auto path = m_dir / "record.json";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path m_dir;
};

TEST_F(JsonRecordFile, LoadsAGoodFile) {
    const auto path = Write(R"({"level":7,"inner":{"tag":"q"}})");
    Example e;
    std::string error;
    ASSERT_TRUE(engine::json::LoadRecordFile(path, e, &error)) << error;
    EXPECT_EQ(e.level, 7);
    EXPECT_EQ(e.inner, (Inner{1, "q"}));
}

TEST_F(JsonRecordFile, AnyProblemFailsTheLoadNamingFileAndMember) {
    struct Row {
        std::string text;
        std::string error;  // after "FILE: "
    };
    const Row rows[] = {
        {R"({"level":7,"inners":[{"x":"a"}]})", "inners[0].x: expected an integer"},
        {"[1]", "expected an object"},
        {"{\"level\":", "syntax error while parsing value"},
        {" \n", "empty text"},
    };
    for (const Row& row : rows) {
        const auto path = Write(row.text);
        Example e;
        std::string error;
        EXPECT_FALSE(engine::json::LoadRecordFile(path, e, &error)) << row.text;
        // rfind with position 0 tests for a prefix, as the parser's message goes on after the part
        // given in the row.
        EXPECT_EQ(error.rfind(path.string() + ": " + row.error, 0), 0u) << error;
        // Even the valid level 7 of the first row is not applied: a failed load leaves the record
        // as it was.
        EXPECT_EQ(e, Example{}) << row.text;
    }

    Example e;
    std::string error;
    EXPECT_FALSE(engine::json::LoadRecordFile(m_dir / "absent.json", e, &error));
    EXPECT_EQ(error, (m_dir / "absent.json").string() + ": no such file");
    EXPECT_FALSE(engine::json::LoadRecordFile(m_dir, e, &error));
    EXPECT_EQ(error, m_dir.string() + ": not a regular file");
}

}  // namespace
