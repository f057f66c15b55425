#pragma once
// Keys, tokens and identifiers go into the log masked: enough to tell two apart, never enough
// to use one.

#include <string>
#include <string_view>

namespace linkfall {

/// "lf-d…(27)": the first four characters (none for texts of eight or fewer) and the length.
/// An empty text stays empty.
std::string MaskSecret(std::string_view secret);

}  // namespace linkfall
