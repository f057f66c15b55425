#pragma once
// Limits, log form and address check shared by the clients of outside web services.

#include <cstddef>
#include <string>
#include <string_view>

namespace linkfall {

/// Longest answer body a web-service client reads; the services we ask answer in well under
/// a kilobyte, so anything near this is not an answer of theirs.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

/// An answer body as it goes into the log: at most 512 bytes, marked when cut, and control
/// characters written as \xNN so a body cannot forge lines of the captured log.
std::string LoggedAnswer(std::string_view body);

/// Whether `url` starts with "https://" (any case): the clients ask only over TLS.
bool IsHttpsAddress(std::string_view url);

}  // namespace linkfall
