#pragma once
// A mail kept as a file the player can open in any mail program and send: plain headers, the
// body as UTF-8 text and every attachment as a Base64 MIME part, with CRLF line ends.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/device_services.h"

namespace platform {

/// Whether `text` reads as one plain mail address ("name@host.example"): printable ASCII with
/// no spaces, quotes, brackets or separators, one '@' with text on both sides, a dot in the
/// host, and no leading '-' (so it can never be taken as a program's option).
bool LooksLikeMailAddress(std::string_view text);

/// The mail as the text of an .eml file. An attachment that cannot be read is left out and
/// named in `skipped` (may be null), so the rest of the mail still goes out.
std::string BuildMailFile(const EmailMessage& message, std::chrono::system_clock::time_point when,
                          std::vector<std::string>* skipped);

/// "support-mail-<yyyyMMdd-HHmmss>-<n>.eml", the time in UTC.
std::string MailFileName(std::chrono::system_clock::time_point when, int n);

}  // namespace platform
