/*
 * Collects opening tags in one string and closing tags in a list, and Apply joins both around a
 * value. The two are kept apart and not matched against each other, so an opening tag added
 * through Append needs its own PushToEnd.
 */
#include "util/formatted_string_builder.h"

namespace linkfall {

FormattedStringBuilder& FormattedStringBuilder::Append(std::string_view tag) {
    m_OpeningTagsBuilder += tag;
    return *this;
}

FormattedStringBuilder& FormattedStringBuilder::PushToEnd(std::string_view tag) {
    m_ClosingTagsStack.emplace_back(tag);
    return *this;
}

std::string FormattedStringBuilder::Apply(std::string_view value) const {
    std::string result = m_OpeningTagsBuilder;
    result += value;
    // Walking backwards keeps the pairs nested: Size(48).Bold() ends in "</b></size>".
    for (auto tag = m_ClosingTagsStack.rbegin(); tag != m_ClosingTagsStack.rend(); ++tag) {
        result += *tag;
    }
    return result;
}

FormattedStringBuilder& FormattedStringBuilder::Size(int n) {
    Append("<size=" + std::to_string(n) + ">");
    return PushToEnd("</size>");
}

FormattedStringBuilder& FormattedStringBuilder::Bold() {
    return Append("<b>").PushToEnd("</b>");
}

FormattedStringBuilder& FormattedStringBuilder::Italic() {
    return Append("<i>").PushToEnd("</i>");
}

FormattedStringBuilder& FormattedStringBuilder::Color(std::string_view name) {
    // Three appends make up one opening tag, so only one closing tag is pushed.
    Append("<color=");
    Append(name);
    Append(">");
    return PushToEnd("</color>");
}

}  // namespace linkfall
