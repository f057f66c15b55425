#include "util/formatted_string_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace linkfall {
namespace {

TEST(FormattedStringBuilder, ApplyWrapsInOpeningThenReversedClosingTags) {
    FormattedStringBuilder builder("x");
    builder.Append("<a>").Append("<b>").PushToEnd("</a>").PushToEnd("</b>");
    EXPECT_EQ(builder.Apply("v"), "<a><b>v</b></a>");
    EXPECT_EQ(builder.ToString(), "<a><b>x</b></a>");
    EXPECT_EQ(builder.String(), "x");
}

TEST(FormattedStringBuilder, ApplyingToSeveralTextsAddsNoTags) {
    FormattedStringBuilder style;
    style.Bold().Italic();
    EXPECT_EQ(style.Apply("one"), "<b><i>one</i></b>");
    EXPECT_EQ(style.Apply("two"), "<b><i>two</i></b>");
    EXPECT_EQ(style.ToString(), "<b><i></i></b>");
}

TEST(FormattedStringBuilder, ConvertsFromAndToText) {
    const FormattedStringBuilder fromText = std::string("plain");
    const std::string text = fromText;
    EXPECT_EQ(text, "plain");
    const FormattedStringBuilder fromLiteral = "lit";
    EXPECT_EQ(fromLiteral.String(), "lit");
}

}  // namespace
}  // namespace linkfall
