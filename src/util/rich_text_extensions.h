#pragma once
// The tag operations in two forms: on a plain text, which starts a new builder, and on a
// builder, which adds to it and returns the same builder. Either way the result chains with
// the builder's own methods:
//
//     std::string hi = RichText::Bold("hi").Red().ToString();  // <b><color=red>hi</color></b>
//     RichText::Italic(builder);                                  // same as builder.Italic()
//
// RichText is a short alias of RichTextExtensions.

#include <string_view>

#include "util/formatted_string_builder.h"

namespace linkfall {
namespace RichTextExtensions {

/// A builder around text with Size(n).
inline FormattedStringBuilder Size(std::string_view text, int n) {
    return FormattedStringBuilder(text).Size(n);
}
/// builder.Size(n); returns the same builder.
inline FormattedStringBuilder& Size(FormattedStringBuilder& builder, int n) {
    return builder.Size(n);
}
/// A builder around text with Bold().
inline FormattedStringBuilder Bold(std::string_view text) {
    return FormattedStringBuilder(text).Bold();
}
/// builder.Bold(); returns the same builder.
inline FormattedStringBuilder& Bold(FormattedStringBuilder& builder) {
    return builder.Bold();
}
/// A builder around text with Italic().
inline FormattedStringBuilder Italic(std::string_view text) {
    return FormattedStringBuilder(text).Italic();
}
/// builder.Italic(); returns the same builder.
inline FormattedStringBuilder& Italic(FormattedStringBuilder& builder) {
    return builder.Italic();
}
/// A builder around text with Color(name).
inline FormattedStringBuilder Color(std::string_view text, std::string_view name) {
    return FormattedStringBuilder(text).Color(name);
}
/// builder.Color(name); returns the same builder.
inline FormattedStringBuilder& Color(FormattedStringBuilder& builder, std::string_view name) {
    return builder.Color(name);
}

/// A builder around text with Color("aqua").
inline FormattedStringBuilder Aqua(std::string_view text) {
    return FormattedStringBuilder(text).Aqua();
}
/// builder.Aqua(); returns the same builder.
inline FormattedStringBuilder& Aqua(FormattedStringBuilder& builder) {
    return builder.Aqua();
}
/// A builder around text with Color("black").
inline FormattedStringBuilder Black(std::string_view text) {
    return FormattedStringBuilder(text).Black();
}
/// builder.Black(); returns the same builder.
inline FormattedStringBuilder& Black(FormattedStringBuilder& builder) {
    return builder.Black();
}
/// A builder around text with Color("blue").
inline FormattedStringBuilder Blue(std::string_view text) {
    return FormattedStringBuilder(text).Blue();
}
/// builder.Blue(); returns the same builder.
inline FormattedStringBuilder& Blue(FormattedStringBuilder& builder) {
    return builder.Blue();
}
/// A builder around text with Color("brown").
inline FormattedStringBuilder Brown(std::string_view text) {
    return FormattedStringBuilder(text).Brown();
}
/// builder.Brown(); returns the same builder.
inline FormattedStringBuilder& Brown(FormattedStringBuilder& builder) {
    return builder.Brown();
}
/// A builder around text with Color("cyan").
inline FormattedStringBuilder Cyan(std::string_view text) {
    return FormattedStringBuilder(text).Cyan();
}
/// builder.Cyan(); returns the same builder.
inline FormattedStringBuilder& Cyan(FormattedStringBuilder& builder) {
    return builder.Cyan();
}
/// A builder around text with Color("darkblue").
inline FormattedStringBuilder DarkBlue(std::string_view text) {
    return FormattedStringBuilder(text).DarkBlue();
}
/// builder.DarkBlue(); returns the same builder.
inline FormattedStringBuilder& DarkBlue(FormattedStringBuilder& builder) {
    return builder.DarkBlue();
}
/// A builder around text with Color("fuchsia").
inline FormattedStringBuilder Fuchsia(std::string_view text) {
    return FormattedStringBuilder(text).Fuchsia();
}
/// builder.Fuchsia(); returns the same builder.
inline FormattedStringBuilder& Fuchsia(FormattedStringBuilder& builder) {
    return builder.Fuchsia();
}
/// A builder around text with Color("green").
inline FormattedStringBuilder Green(std::string_view text) {
    return FormattedStringBuilder(text).Green();
}
/// builder.Green(); returns the same builder.
inline FormattedStringBuilder& Green(FormattedStringBuilder& builder) {
    return builder.Green();
}
/// A builder around text with Color("grey").
inline FormattedStringBuilder Grey(std::string_view text) {
    return FormattedStringBuilder(text).Grey();
}
/// builder.Grey(); returns the same builder.
inline FormattedStringBuilder& Grey(FormattedStringBuilder& builder) {
    return builder.Grey();
}
/// A builder around text with Color("lightblue").
inline FormattedStringBuilder LightBlue(std::string_view text) {
    return FormattedStringBuilder(text).LightBlue();
}
/// builder.LightBlue(); returns the same builder.
inline FormattedStringBuilder& LightBlue(FormattedStringBuilder& builder) {
    return builder.LightBlue();
}
/// A builder around text with Color("lime").
inline FormattedStringBuilder Lime(std::string_view text) {
    return FormattedStringBuilder(text).Lime();
}
/// builder.Lime(); returns the same builder.
inline FormattedStringBuilder& Lime(FormattedStringBuilder& builder) {
    return builder.Lime();
}
/// A builder around text with Color("magenta").
inline FormattedStringBuilder Magenta(std::string_view text) {
    return FormattedStringBuilder(text).Magenta();
}
/// builder.Magenta(); returns the same builder.
inline FormattedStringBuilder& Magenta(FormattedStringBuilder& builder) {
    return builder.Magenta();
}
/// A builder around text with Color("maroon").
inline FormattedStringBuilder Maroon(std::string_view text) {
    return FormattedStringBuilder(text).Maroon();
}
/// builder.Maroon(); returns the same builder.
inline FormattedStringBuilder& Maroon(FormattedStringBuilder& builder) {
    return builder.Maroon();
}
/// A builder around text with Color("navy").
inline FormattedStringBuilder Navy(std::string_view text) {
    return FormattedStringBuilder(text).Navy();
}
/// builder.Navy(); returns the same builder.
inline FormattedStringBuilder& Navy(FormattedStringBuilder& builder) {
    return builder.Navy();
}
/// A builder around text with Color("olive").
inline FormattedStringBuilder Olive(std::string_view text) {
    return FormattedStringBuilder(text).Olive();
}
/// builder.Olive(); returns the same builder.
inline FormattedStringBuilder& Olive(FormattedStringBuilder& builder) {
    return builder.Olive();
}
/// A builder around text with Color("orange").
inline FormattedStringBuilder Orange(std::string_view text) {
    return FormattedStringBuilder(text).Orange();
}
/// builder.Orange(); returns the same builder.
inline FormattedStringBuilder& Orange(FormattedStringBuilder& builder) {
    return builder.Orange();
}
/// A builder around text with Color("purple").
inline FormattedStringBuilder Purple(std::string_view text) {
    return FormattedStringBuilder(text).Purple();
}
/// builder.Purple(); returns the same builder.
inline FormattedStringBuilder& Purple(FormattedStringBuilder& builder) {
    return builder.Purple();
}
/// A builder around text with Color("red").
inline FormattedStringBuilder Red(std::string_view text) {
    return FormattedStringBuilder(text).Red();
}
/// builder.Red(); returns the same builder.
inline FormattedStringBuilder& Red(FormattedStringBuilder& builder) {
    return builder.Red();
}
/// A builder around text with Color("silver").
inline FormattedStringBuilder Silver(std::string_view text) {
    return FormattedStringBuilder(text).Silver();
}
/// builder.Silver(); returns the same builder.
inline FormattedStringBuilder& Silver(FormattedStringBuilder& builder) {
    return builder.Silver();
}
/// A builder around text with Color("teal").
inline FormattedStringBuilder Teal(std::string_view text) {
    return FormattedStringBuilder(text).Teal();
}
/// builder.Teal(); returns the same builder.
inline FormattedStringBuilder& Teal(FormattedStringBuilder& builder) {
    return builder.Teal();
}
/// A builder around text with Color("white").
inline FormattedStringBuilder White(std::string_view text) {
    return FormattedStringBuilder(text).White();
}
/// builder.White(); returns the same builder.
inline FormattedStringBuilder& White(FormattedStringBuilder& builder) {
    return builder.White();
}
/// A builder around text with Color("yellow").
inline FormattedStringBuilder Yellow(std::string_view text) {
    return FormattedStringBuilder(text).Yellow();
}
/// builder.Yellow(); returns the same builder.
inline FormattedStringBuilder& Yellow(FormattedStringBuilder& builder) {
    return builder.Yellow();
}

}  // namespace RichTextExtensions

namespace RichText = RichTextExtensions;

}  // namespace linkfall
