/*
 * Checks the parser that splits marked-up text into styled runs, together with its colour reader.
 * Describe() parses a text and writes each run as one readable string, which the two tables of
 * good and malformed markup compare against. A third test feeds generated scraps and checks just
 * that the runs stay within the text. Runs refer back to the source by byte offset and length, so
 * that text has to be kept while they are read.
 */
#include "engine/ui/ui_rich_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

// "text" followed by its style: b, i, size (value and unit), colour as #RRGGBBAA.
std::vector<std::string> Describe(std::string_view text) {
    std::vector<RichTextRun> runs;
    RichTextParser::Parse(text, runs);
    std::vector<std::string> out;
    for (const RichTextRun& run : runs) {
        // Sprite runs are told apart by an index of zero or more; other runs are cut from the
        // source text, where offsets count the tags too.
        std::string line = run.spriteIndex >= 0 ? "[sprite " + std::to_string(run.spriteIndex) + "]"
                                                : std::string(text.substr(run.offset, run.length));
        if (run.bold) line += " b";
        if (run.italic) line += " i";
        // Inherit means that no size tag applies. The "+" marks an offset whatever its sign, so -2
        // is written as "-2+".
        if (run.sizeUnit != RichSizeUnit::Inherit) {
            const char* unit = run.sizeUnit == RichSizeUnit::Percent  ? "%"
                               : run.sizeUnit == RichSizeUnit::Offset ? "+"
                                                                      : "";
            line += " size" + std::to_string(static_cast<int>(run.sizeValue)) + unit;
        }
        if (run.hasColor) {
            char hex[16];
            // ToArgb has alpha in the top byte. Rotating left by eight bits moves it to the end:
            // 0x8000FF00 prints as #00FF0080.
            std::snprintf(hex, sizeof hex, " #%08X",
                          (run.color.ToArgb() << 8) | (run.color.ToArgb() >> 24));
            line += hex;
        }
        out.push_back(line);
    }
    return out;
}

using Runs = std::vector<std::string>;

TEST(RichTextParser, SplitsTextIntoStyledRuns) {
    struct Row {
        const char* text;
        Runs expected;
    };
    // Closing a tag brings back the style around it: after the inner green closes, "c" is red
    // again, and "z" stays italic until the outer tag closes. A tag left open lasts to the end of
    // the text. Short hex colours double their digits, so #abc reads as AABBCC, and empty text
    // gives no run at all.
    const Row rows[] = {
        {"plain", {"plain"}},
        {"", {}},
        {"<b>bold</b> normal", {"bold b", " normal"}},
        {"<size=48><b><color=orange>Level 5</color></b></size>", {"Level 5 b size48 #FFA500FF"}},
        {"<color=red>a<color=#00FF0080>b</color>c</color>d",
         {"a #FF0000FF", "b #00FF0080", "c #FF0000FF", "d"}},
        {"<i>x<i>y</i>z</i>w", {"x i", "y i", "z i", "w"}},
        {"<B>caps</B><COLOR=Yellow>y</COLOR>", {"caps b", "y #FFFF00FF"}},
        {"<size=50%>half</size><size=+4>more</size><size=-2>less</size><size=30px>px",
         {"half size50%", "more size4+", "less size-2+", "px size30"}},
        {"<color=\"#abc\">q</color><color='navy'>n", {"q #AABBCCFF", "n #000080FF"}},
        {"250<sprite=0>", {"250", "[sprite 0]"}},
        {"<b>5<sprite=\"2\"></b>", {"5 b", "[sprite 2] b"}},
        {"line one\nline two", {"line one\nline two"}},
    };
    for (const Row& row : rows) EXPECT_EQ(Describe(row.text), row.expected) << row.text;
}

TEST(RichTextParser, MalformedTagsAreShownAsText) {
    struct Row {
        const char* text;
        Runs expected;
    };
    // A rejected tag neither changes the style nor splits the text, so a row with several bad tags
    // is still one run. In "<<b>x" the first bracket is text and the second still opens a valid
    // tag. Zero sizes are refused, and so is 1e39, which is beyond the range of a float.
    const Row rows[] = {
        {"a < b", {"a < b"}},
        {"a > b", {"a > b"}},
        {"<b", {"<b"}},
        {"<<b>x", {"<", "x b"}},
        {"<foo>x</foo>", {"<foo>x</foo>"}},
        {"<size=abc>x", {"<size=abc>x"}},
        {"<size=0>x<size=-0%>y", {"<size=0>x<size=-0%>y"}},
        {"<size=>x", {"<size=>x"}},
        {"<size=1e37em>x<size=1e39>y", {"<size=1e37em>x<size=1e39>y"}},
        {"<color=nope>x", {"<color=nope>x"}},
        {"<color=#12>x<color=#GGHHII>y", {"<color=#12>x<color=#GGHHII>y"}},
        {"<sprite=-1><sprite=x><sprite=123456>", {"<sprite=-1><sprite=x><sprite=123456>"}},
        {"<b >x", {"<b >x"}},
        {"<>x", {"<>x"}},
        // A known closing tag with nothing open is dropped, not shown.
        {"x</b>y</size>z", {"x", "y", "z"}},
    };
    for (const Row& row : rows) EXPECT_EQ(Describe(row.text), row.expected) << row.text;
}

TEST(RichTextParser, NoInputBreaksIt) {
    // Deterministic scraps of markup: every run must stay inside the text.
    const char pieces[] = "<>/=b i#sizecolr\"'0123%+-sprite\n";
    std::uint32_t seed = 12345;
    // Reused from round to round, so Parse has to replace the old runs: leftovers from a longer
    // text could fail the bounds check.
    std::vector<RichTextRun> runs;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int length = static_cast<int>(seed % 40);
        for (int k = 0; k < length; ++k) {
            // Unsigned arithmetic wraps on overflow by definition, so the sequence is the same on
            // every platform.
            seed = seed * 1103515245u + 12345u;
            // The higher bits are used because the low bits of such a generator repeat quickly.
            // The - 1 keeps the terminating zero of the array out of the text.
            text += pieces[(seed >> 16) % (sizeof pieces - 1)];
        }
        RichTextParser::Parse(text, runs);
        for (const RichTextRun& run : runs) {
            ASSERT_LE(run.offset + run.length, text.size()) << text;
            // Text runs must not be empty; sprite runs are exempt from that rule.
            if (run.spriteIndex < 0) {
                ASSERT_GT(run.length, 0u) << text;
            }
        }
    }
}

TEST(RichTextParser, ParsesNamedAndHexColours) {
    struct Row {
        const char* value;
        bool ok;
        std::uint32_t argb;
    };
    // Alpha is written last in the text but is the top byte of the value: #12345678 becomes
    // 0x78123456, and #0f08 doubles to 00FF00 with alpha 88. Without alpha digits the colour is
    // opaque. Seven digits or a name with an extra letter are refused.
    const Row rows[] = {
        {"red", true, 0xFFFF0000},
        {"Orange", true, 0xFFFFA500},
        {"purple", true, 0xFF800080},
        {"grey", true, 0xFF808080},
        {"darkblue", true, 0xFF0000A0},
        {"#0f0", true, 0xFF00FF00},
        {"#0f08", true, 0x8800FF00},
        {"#123456", true, 0xFF123456},
        {"#12345678", true, 0x78123456},
        {"#1234567", false, 0},
        {"", false, 0},
        {"redd", false, 0},
    };
    for (const Row& row : rows) {
        Color color;
        EXPECT_EQ(RichTextParser::ParseColor(row.value, color), row.ok) << row.value;
        // The number is compared only after success; in the refused rows it is just a filler.
        if (row.ok) {
            EXPECT_EQ(color.ToArgb(), row.argb) << row.value;
        }
    }
}

}  // namespace
}  // namespace engine
