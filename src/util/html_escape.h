#pragma once
// Text made safe for the HTML pages the tools write.

#include <string>
#include <string_view>

namespace linkfall {

/// `text` safe inside HTML text and attribute values (quoted with " or ').
std::string EscapeHtml(std::string_view text);

}  // namespace linkfall
