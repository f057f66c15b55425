/*
 * Checks that the builder nests its tags properly: openers gather in front of the text and closers
 * behind it, with Apply wrapping a text passed in and ToString the one given at construction.
 */
#include "util/formatted_string_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace linkfall {
namespace {

TEST(FormattedStringBuilder, ApplyWrapsInOpeningThenReversedClosingTags) {
    FormattedStringBuilder builder("x");
    // Closers are pushed in the same order as their openers, yet each push lands before the
    // earlier ones, so </b> comes out ahead of </a>.
    builder.Append("<a>").Append("<b>").PushToEnd("</a>").PushToEnd("</b>");
    EXPECT_EQ(builder.Apply("v"), "<a><b>v</b></a>");
    EXPECT_EQ(builder.ToString(), "<a><b>x</b></a>");
}

TEST(FormattedStringBuilder, ApplyingToSeveralTextsAddsNoTags) {
    FormattedStringBuilder style("");
    style.Bold().Italic();
    EXPECT_EQ(style.Apply("one"), "<b><i>one</i></b>");
    EXPECT_EQ(style.Apply("two"), "<b><i>two</i></b>");
    EXPECT_EQ(style.ToString(), "<b><i></i></b>");
}

TEST(FormattedStringBuilder, EachTagNestsInsideTheOnesBeforeIt) {
    EXPECT_EQ(FormattedStringBuilder("go").Size(48).Bold().Red().ToString(),
              "<size=48><b><color=red>go</color></b></size>");
    EXPECT_EQ(FormattedStringBuilder("go").Color("#ff8800").Italic().Size(-3).ToString(),
              "<color=#ff8800><i><size=-3>go</size></i></color>");
}

}  // namespace
}  // namespace linkfall
