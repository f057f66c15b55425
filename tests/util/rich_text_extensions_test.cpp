/*
 * Checks the free functions that start or extend a tagged text. Called on a text, they return a
 * new builder; called on a builder, they add to it and return the same object, so both kinds
 * chain. The tag added first ends up outermost. A table then runs the named colours through both
 * the free function and the builder's own method.
 */
#include "util/rich_text_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace linkfall {
namespace {

TEST(RichTextExtensions, FirstCallIsTheOutermostPair) {
    EXPECT_EQ(RichText::Bold("hi").Red().ToString(), "<b><color=red>hi</color></b>");
    // An empty text still gets its full pair of tags.
    EXPECT_EQ(RichText::Size("", 24).Italic().ToString(), "<size=24><i></i></size>");
    EXPECT_EQ(RichText::Color("t", "#ff00aa").Size(-3).ToString(),
              "<color=#ff00aa><size=-3>t</size></color>");
}

TEST(RichTextExtensions, BuilderFormsAddToTheSameBuilder) {
    FormattedStringBuilder builder("go");
    FormattedStringBuilder& same = RichTextExtensions::Italic(builder);
    // The address is compared because a returned copy would hold equal text, yet later calls on it
    // would not reach the caller's builder.
    EXPECT_EQ(&same, &builder);
    EXPECT_EQ(&RichText::Size(builder, 10), &builder);
    EXPECT_EQ(&RichText::Color(builder, "pink"), &builder);
    EXPECT_EQ(&RichText::Lime(builder), &builder);
    EXPECT_EQ(&RichText::Bold(builder), &builder);
    // The five calls above all added to one builder, so their tags nest in call order. Lime sits
    // inside pink because a second colour does not replace the first.
    EXPECT_EQ(builder.ToString(),
              "<i><size=10><color=pink><color=lime><b>go</b></color></color></size></i>");
}

TEST(RichTextExtensions, NamedColoursUseTheirExactNames) {
    using Named = FormattedStringBuilder (*)(std::string_view);
    // A colour name can also take a builder, as Lime does above, so the type of textForm is what
    // selects the overload for a text.
    struct Case {
        Named textForm;
        FormattedStringBuilder& (FormattedStringBuilder::*memberForm)();
        const char* name;
    };
    using B = FormattedStringBuilder;
    namespace R = RichTextExtensions;
    const Case cases[] = {
        {R::Aqua, &B::Aqua, "aqua"},          {R::Black, &B::Black, "black"},
        {R::Blue, &B::Blue, "blue"},          {R::Brown, &B::Brown, "brown"},
        {R::Cyan, &B::Cyan, "cyan"},          {R::DarkBlue, &B::DarkBlue, "darkblue"},
        {R::Fuchsia, &B::Fuchsia, "fuchsia"}, {R::Green, &B::Green, "green"},
        {R::Grey, &B::Grey, "grey"},          {R::LightBlue, &B::LightBlue, "lightblue"},
        {R::Lime, &B::Lime, "lime"},          {R::Magenta, &B::Magenta, "magenta"},
        {R::Maroon, &B::Maroon, "maroon"},    {R::Navy, &B::Navy, "navy"},
        {R::Olive, &B::Olive, "olive"},       {R::Orange, &B::Orange, "orange"},
        {R::Purple, &B::Purple, "purple"},    {R::Red, &B::Red, "red"},
        {R::Silver, &B::Silver, "silver"},    {R::Teal, &B::Teal, "teal"},
        {R::White, &B::White, "white"},       {R::Yellow, &B::Yellow, "yellow"},
    };
    for (const Case& c : cases) {
        // The expected tag is built from the name column, so a function wired to the wrong colour
        // fails and the name is printed.
        const std::string expected = std::string("<color=") + c.name + ">x</color>";
        EXPECT_EQ(c.textForm("x").ToString(), expected) << c.name;
        FormattedStringBuilder builder("x");
        // The inner parentheses are required, since a call binds tighter than the .* operator.
        EXPECT_EQ((builder.*c.memberForm)().ToString(), expected) << c.name;
    }
}

}  // namespace
}  // namespace linkfall
