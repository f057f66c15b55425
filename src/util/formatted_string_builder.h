#pragma once
// Wraps a text in the markup tags our text labels understand. Tags nest in call order: the
// first tag added is the outermost pair. The builder form chains:
//
//     FormattedStringBuilder title("Level 5");
//     title.Size(48).Bold().Red();             // adds to `title`, returns it
//     label.text = title.ToString();            // "<size=48><b><color=red>Level 5</color>..."

#include <string>
#include <string_view>
#include <vector>

namespace linkfall {

/// A text plus a list of tag pairs; Apply wraps any text in the same tags.
class FormattedStringBuilder {
public:
    /// A builder around `text`.
    explicit FormattedStringBuilder(std::string_view text) : m_String(text) {}

    /// Adds an opening tag after the ones already added.
    FormattedStringBuilder& Append(std::string_view tag);
    /// Pushes a closing tag; the last one pushed closes first.
    FormattedStringBuilder& PushToEnd(std::string_view tag);

    /// Opening tags, value, then closing tags from the last pushed; the builder is unchanged.
    std::string Apply(std::string_view value) const;
    /// Apply of the text the builder was made with.
    std::string ToString() const { return Apply(m_String); }

    /// Adds "<size=n>" ... "</size>".
    FormattedStringBuilder& Size(int n);
    /// Adds "<b>" ... "</b>".
    FormattedStringBuilder& Bold();
    /// Adds "<i>" ... "</i>".
    FormattedStringBuilder& Italic();
    /// Adds "<color=name>" ... "</color>"; the name goes in unchecked, so pass only names or
    /// "#rrggbb" texts of our own, never outside input.
    FormattedStringBuilder& Color(std::string_view name);

    /// Color("red").
    FormattedStringBuilder& Red() { return Color("red"); }

private:
    std::string m_String;
    std::string m_OpeningTagsBuilder;
    std::vector<std::string> m_ClosingTagsStack;
};

}  // namespace linkfall
