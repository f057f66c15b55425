/*
 * Checks how a Label turns its text into placed pieces and what it then draws, using a measurer
 * with fixed metrics so that expected numbers can be worked out by hand. The fixture installs the
 * measurer, builds a label under a canvas and offers Pieces(), which flattens the laid-out pieces
 * into short strings. Tests change the label or its rect and read the layout back; one goes
 * further and draws the canvas into a DrawList. The measurer and the screen size are global state,
 * so they are set before a test and put back after it.
 */
#include "engine/ui/ui_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"

namespace engine {
namespace {

// Every character is half an em wide and a line is one em high, so positions are easy to
// work out by hand.
class HalfEmMeasurer final : public ITextMeasurer {
public:
    // UTF-8 continuation bytes, whose top two bits are 10, are not counted, so a two-byte letter
    // is as wide as an ASCII one. At size 20 the bytes C3 A9 measure 10, not 20.
    Vector2 Measure(std::string_view utf8, const TextStyle& style) const override {
        float count = 0;
        for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return {count * style.size * 0.5f, style.size};
    }
    float LineHeight(const TextStyle& style) const override { return style.size; }
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The installed measurer is a member of the fixture, so TearDown has to remove it before
        // the fixture goes away.
        TextMeasure::Install(&measurer);
        // At this size one canvas unit is one screen pixel.
        Screen::SetSize(1080, 1920);
        rect.sizeDelta = {200, 100};
        label.fontSize = 20;  // 10 units per character
    }
    void TearDown() override {
        TextMeasure::Install(nullptr);
        Screen::SetSize(1080, 1920);
    }

    // The text of each piece with its place: "text@x,y".
    std::vector<std::string> Pieces() {
        std::vector<std::string> out;
        for (const TextPiece& piece : label.Layout().pieces) {
            // Offset and length are bytes into the raw label text, tags included, so a piece can
            // be cut straight out of it. A sprite has no characters to show and gets a fixed name.
            std::string text =
                piece.spriteIndex >= 0 ? "[sprite]" : label.text.substr(piece.offset, piece.length);
            // The cast drops fractions, so the expected strings suit layouts that land on whole
            // units.
            out.push_back(text + "@" + std::to_string(static_cast<int>(piece.x)) + "," +
                          std::to_string(static_cast<int>(piece.y)));
        }
        return out;
    }

    HalfEmMeasurer measurer;
    // Members are built in order of declaration: the scene first, then the canvas node, then the
    // label node that needs it as its parent.
    Scene scene;
    Node& canvasNode = scene.CreateNode("canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    Node& node = scene.CreateNode("label", &canvasNode);
    RectTransform& rect = node.AddComponent<RectTransform>();
    Label& label = node.AddComponent<Label>();
};

using Strings = std::vector<std::string>;

TEST_F(LabelTest, AlignmentPlacesTheTextInsideTheRect) {
    struct Row {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        const char* expected;
    };
    // The text is 4 x 10 = 40 wide and 20 high in a 200 x 100 rect, which leaves 160 by 80 free.
    // Left and top use none of that, centre and middle half (80, 40), right and bottom the whole
    // (160, 80).
    const Row rows[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, "abcd@0,0"},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, "abcd@80,40"},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, "abcd@160,80"},
        {HorizontalAlignment::Right, VerticalAlignment::Top, "abcd@160,0"},
    };
    label.text = "abcd";
    for (const Row& row : rows) {
        label.horizontalAlignment = row.horizontal;
        label.verticalAlignment = row.vertical;
        EXPECT_EQ(Pieces(), Strings{row.expected}) << row.expected;
    }
}

TEST_F(LabelTest, WordWrapBreaksAtSpacesAndKeepsExplicitLineBreaks) {
    // Ten characters fit in a line. "hello world" has eleven, so it breaks at the space, and lines
    // follow one another 20 apart.
    rect.sizeDelta = {100, 200};
    label.text = "hello world again";
    EXPECT_EQ(Pieces(), (Strings{"hello@0,0", "world@0,20", "again@0,40"}));
    EXPECT_EQ(label.Layout().lines.size(), 3u);
    EXPECT_FLOAT_EQ(label.Layout().lines[1].width, 50.0f);  // no trailing space

    label.text = "ab cd\n  ef";  // leading spaces after a newline stay
    EXPECT_EQ(Pieces(), (Strings{"ab cd@0,0", "  ef@0,20"}));

    label.text = "hello world again";
    label.wordWrap = false;
    EXPECT_EQ(Pieces(), Strings{"hello world again@0,0"});
    // Seventeen characters of 10 units run past the 100 wide rect: without wrapping the line
    // overflows and its full width is reported.
    EXPECT_FLOAT_EQ(label.Layout().width, 170.0f);

    label.wordWrap = true;
    label.horizontalAlignment = HorizontalAlignment::Center;
    // Centring ignores the space at the break: "abc" is 30 wide and starts at (100 - 30) / 2 = 35,
    // where counting the space would give 30.
    label.text = "abc defghij";
    EXPECT_EQ(Pieces(), (Strings{"abc@35,0", "defghij@15,20"}));
}

TEST_F(LabelTest, WordTooLongForALineBreaksBetweenCharacters) {
    rect.sizeDelta = {100, 200};
    // The first ten letters fill the 100 units exactly. The rest of the word then shares its line
    // with "mn", as "kl mn" needs just 50.
    label.text = "abcdefghijkl mn";
    EXPECT_EQ(Pieces(), (Strings{"abcdefghij@0,0", "kl mn@0,20"}));
    EXPECT_TRUE(label.Layout().brokeWord);
    label.text =
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9";  // eleven two-byte letters: never split inside one
    EXPECT_EQ(label.Layout().pieces.size(), 2u);
    // The length is in bytes: ten letters of two bytes fill the first line.
    EXPECT_EQ(label.Layout().pieces[0].length, 20u);
}

TEST_F(LabelTest, StylesFromTagsShareTheFootOfTheLine) {
    label.text = "a<size=40><b>B</b></size><color=red>c</color>";
    const TextLayoutResult& layout = label.Layout();
    // Stops the test here on a wrong count, since the lines below index the pieces directly.
    ASSERT_EQ(layout.pieces.size(), 3u);
    // The tallest piece sets the height of the line. The size 20 text is then pushed down by 40 -
    // 20 = 20 to share its foot.
    EXPECT_EQ(layout.lines[0].height, 40.0f);
    EXPECT_EQ(layout.pieces[0].y, 20.0f);  // the small "a" sits at the foot
    EXPECT_EQ(layout.pieces[1].y, 0.0f);
    EXPECT_EQ(layout.pieces[1].x, 10.0f);
    EXPECT_TRUE(layout.pieces[1].style.bold);
    EXPECT_EQ(layout.pieces[1].style.size, 40.0f);
    // "a" takes 10 and the size 40 "B" takes 20, so "c" starts at 30.
    EXPECT_EQ(layout.pieces[2].x, 30.0f);
    EXPECT_TRUE(layout.pieces[2].hasColor);
}

TEST_F(LabelTest, InlineSpriteTakesItsAspectAtTheTextSize) {
    TextureId coins = TextureRegistry::Register("test.coin", Bitmap(64, 32));
    // The table is static, shared between labels, and index 0 is the number that the tag below
    // names.
    Label::SetInlineSprite(0, {coins, 0, 0, 64, 32});
    label.text = "10<sprite=0> left";
    // A 64 x 32 sprite is twice as wide as high, so at text size 20 it takes 40 units: from 20,
    // after "10", to 60.
    EXPECT_EQ(Pieces(), (Strings{"10@0,0", "[sprite]@20,0", " left@60,0"}));
    EXPECT_EQ(label.Layout().pieces[1].width, 40.0f);

    label.text = "10<sprite=9>!";  // not in the table: an em square of room, nothing drawn
    EXPECT_EQ(Pieces(), (Strings{"10@0,0", "[sprite]@20,0", "!@40,0"}));
}

TEST_F(LabelTest, AutoSizePicksTheLargestSizeThatFits) {
    struct Row {
        const char* text;
        Vector2 box;
        float expected;
    };
    const Row rows[] = {
        {"abcdefgh", {100, 30}, 25},   // width-bound: 8 letters of half an em
        {"abcd efgh", {100, 30}, 22},  // one line at 22; wrapping would need 30+ of height
        {"ab", {100, 30}, 30},         // height-bound
        {"ab", {1000, 1000}, 40},      // capped by the maximum
        {"abcdefghijklmnopqrstuvwxyz", {100, 30}, 10},  // the minimum even though it overflows
    };
    label.enableAutoSizing = true;
    label.fontSizeMin = 10;
    label.fontSizeMax = 40;
    for (const Row& row : rows) {
        label.text = row.text;
        rect.sizeDelta = row.box;
        // The layout runs first so that EffectiveFontSize reports the size chosen for this row.
        label.Layout();
        EXPECT_EQ(label.EffectiveFontSize(), row.expected) << row.text;
    }

    // Tag sizes shrink together with the label: at 30 both runs are 30 high.
    label.text = "<size=40>ab</size><b>cd</b>";
    // Height decides here, as four characters at 30 are just 60 wide. The tag's 40 times the
    // chosen size over the maximum, 30 / 40, gives 30.
    rect.sizeDelta = {100, 30};
    label.Layout();
    EXPECT_EQ(label.EffectiveFontSize(), 30.0f);
    EXPECT_EQ(label.Layout().pieces[0].style.size, 30.0f);
    EXPECT_EQ(label.Layout().pieces[1].style.size, 30.0f);
}

TEST_F(LabelTest, LayoutIsRebuiltOnlyWhenTextSizeOrRectChange) {
    label.text = "cached";
    label.Layout();
    label.Layout();
    EXPECT_EQ(label.LayoutBuilds(), 1);
    // Neither a new colour nor setting the same text again moves a glyph, so the cached layout
    // stays.
    label.color = Color::Black();
    label.SetText("cached");
    label.Layout();
    EXPECT_EQ(label.LayoutBuilds(), 1);

    label.text = "changed";
    label.Layout();
    EXPECT_EQ(label.LayoutBuilds(), 2);
    rect.sizeDelta = {300, 100};
    label.Layout();
    EXPECT_EQ(label.LayoutBuilds(), 3);
    label.fontSize = 30;
    label.Layout();
    EXPECT_EQ(label.LayoutBuilds(), 4);
    // Its metrics equal those of the fixture's measurer, so the rebuild comes from the
    // installation itself and not from different widths.
    HalfEmMeasurer fontLoaded;
    TextMeasure::Install(&fontLoaded);
    label.Layout();
    EXPECT_EQ(label.LayoutBuilds(), 5);
    // The local measurer is about to be destroyed, so the fixture's one goes back in first.
    TextMeasure::Install(&measurer);
}

TEST_F(LabelTest, DrawsPiecesAtScreenScaleWithTagColoursUnderItsAlpha) {
    Screen::SetSize(540, 960);  // half the reference: half-size glyphs
    rect.anchoredPosition = {0, 0};
    label.text = "ab <color=red>cd</color>";
    label.color = {1, 1, 1, 0.5f};
    DrawList list;
    canvas.Draw(list, {Screen::Size(), nullptr});
    ASSERT_EQ(list.Commands().size(), 2u);
    const DrawCommand& plain = list.Commands()[0];
    const DrawCommand& red = list.Commands()[1];
    EXPECT_EQ(list.TextOf(plain), "ab ");
    EXPECT_EQ(list.TextOf(red), "cd");
    // Font size 20 times the screen scale of 0.5.
    EXPECT_EQ(plain.textStyle.size, 10.0f);
    EXPECT_EQ(plain.color, (Color{1, 1, 1, 0.5f}));
    // The red comes from the tag, while the alpha is the tag's 1 times the label's 0.5.
    EXPECT_EQ(red.color, (Color{1, 0, 0, 0.5f}));
    // The rect's top-left corner is at canvas (440, 1010): screen (220, 455).
    EXPECT_FLOAT_EQ(plain.textPosition.x, 220.0f);
    EXPECT_FLOAT_EQ(plain.textPosition.y, 455.0f);
    // The three characters of "ab ", space included, are 5 pixels wide each at the scaled size.
    EXPECT_FLOAT_EQ(red.textPosition.x, 220.0f + 15.0f);
}

TEST_F(LabelTest, RichTextOffShowsTagsAsTyped) {
    label.richText = false;
    label.text = "<b>x</b>";
    EXPECT_EQ(Pieces(), Strings{"<b>x</b>@0,0"});
}

}  // namespace
}  // namespace engine
