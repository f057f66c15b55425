#pragma once
// Wraps a text in the markup tags our text labels understand. Tags nest in call order: the
// first tag added is the outermost pair. The builder form chains:
//
//     FormattedStringBuilder title("Level 5");
//     title.Size(48).Bold().Orange();          // adds to `title`, returns it
//     label.text = title.ToString();            // "<size=48><b><color=orange>Level 5</color>..."
//
// Starting from a plain text, see rich_text_extensions.h (RichText::Bold("hi").Red()).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linkfall {

/// A text plus a list of tag pairs; Apply wraps any text in the same tags.
class FormattedStringBuilder {
public:
    /// A builder around the empty text.
    FormattedStringBuilder() = default;
    /// A builder around `text`; plain texts convert to builders implicitly.
    FormattedStringBuilder(std::string text) : m_String(std::move(text)) {}
    /// A builder around `text`.
    FormattedStringBuilder(std::string_view text) : m_String(text) {}
    /// A builder around `text`.
    FormattedStringBuilder(const char* text) : m_String(text) {}

    /// The text to be wrapped.
    const std::string& String() const { return m_String; }

    /// Adds an opening tag after the ones already added.
    FormattedStringBuilder& Append(std::string_view tag);
    /// Pushes a closing tag; the last one pushed closes first.
    FormattedStringBuilder& PushToEnd(std::string_view tag);

    /// Opening tags, value, then closing tags from the last pushed; the builder is unchanged.
    std::string Apply(std::string_view value) const;
    /// Apply(String()).
    std::string ToString() const { return Apply(m_String); }
    /// ToString(); builders convert to text implicitly.
    operator std::string() const { return ToString(); }

    /// Adds "<size=n>" ... "</size>".
    FormattedStringBuilder& Size(int n);
    /// Adds "<b>" ... "</b>".
    FormattedStringBuilder& Bold();
    /// Adds "<i>" ... "</i>".
    FormattedStringBuilder& Italic();
    /// Adds "<color=name>" ... "</color>"; the name goes in unchecked, so pass only names or
    /// "#rrggbb" texts of our own, never outside input.
    FormattedStringBuilder& Color(std::string_view name);

    /// Color("aqua").
    FormattedStringBuilder& Aqua() { return Color("aqua"); }
    /// Color("black").
    FormattedStringBuilder& Black() { return Color("black"); }
    /// Color("blue").
    FormattedStringBuilder& Blue() { return Color("blue"); }
    /// Color("brown").
    FormattedStringBuilder& Brown() { return Color("brown"); }
    /// Color("cyan").
    FormattedStringBuilder& Cyan() { return Color("cyan"); }
    /// Color("darkblue").
    FormattedStringBuilder& DarkBlue() { return Color("darkblue"); }
    /// Color("fuchsia").
    FormattedStringBuilder& Fuchsia() { return Color("fuchsia"); }
    /// Color("green").
    FormattedStringBuilder& Green() { return Color("green"); }
    /// Color("grey").
    FormattedStringBuilder& Grey() { return Color("grey"); }
    /// Color("lightblue").
    FormattedStringBuilder& LightBlue() { return Color("lightblue"); }
    /// Color("lime").
    FormattedStringBuilder& Lime() { return Color("lime"); }
    /// Color("magenta").
    FormattedStringBuilder& Magenta() { return Color("magenta"); }
    /// Color("maroon").
    FormattedStringBuilder& Maroon() { return Color("maroon"); }
    /// Color("navy").
    FormattedStringBuilder& Navy() { return Color("navy"); }
    /// Color("olive").
    FormattedStringBuilder& Olive() { return Color("olive"); }
    /// Color("orange").
    FormattedStringBuilder& Orange() { return Color("orange"); }
    /// Color("purple").
    FormattedStringBuilder& Purple() { return Color("purple"); }
    /// Color("red").
    FormattedStringBuilder& Red() { return Color("red"); }
    /// Color("silver").
    FormattedStringBuilder& Silver() { return Color("silver"); }
    /// Color("teal").
    FormattedStringBuilder& Teal() { return Color("teal"); }
    /// Color("white").
    FormattedStringBuilder& White() { return Color("white"); }
    /// Color("yellow").
    FormattedStringBuilder& Yellow() { return Color("yellow"); }

private:
    std::string m_String;
    std::string m_OpeningTagsBuilder;
    std::vector<std::string> m_ClosingTagsStack;
};

}  // namespace linkfall
