#include "platform/device/mail_file.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/crypto.h"

namespace platform {
namespace {

// Base64 lines of a MIME part are at most 76 characters.
constexpr std::size_t kBase64Line = 76;

std::tm Utc(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

// A header value on one line: line breaks and other control bytes become spaces, so a text
// can never start a header of its own.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return line;
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// A header text; non-ASCII text as one encoded word, as mail readers expect.
std::string HeaderText(std::string_view text) {
    const std::string line = OneLine(text);
    if (IsAscii(line)) return line;
    return "=?UTF-8?B?" + engine::Base64Encode(engine::AsBytes(line)) + "?=";
}

// Every line end as CRLF, whatever the text used.
std::string CrlfLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A file name for the Content-Disposition header: quotes and backslashes would end or
// escape the quoted text, so they are replaced.
std::string QuotedFileName(const std::filesystem::path& file) {
    std::string name = OneLine(file.filename().string());
    for (char& c : name) {
        if (c == '"' || c == '\\') c = '_';
    }
    return HeaderText(name);
}

}  // namespace

bool LooksLikeMailAddress(std::string_view text) {
    if (text.empty() || text.size() > 254 || text.front() == '-') return false;
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= text.size()) return false;
    if (text.find('@', at + 1) != std::string_view::npos) return false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
        if (std::string_view("\"'<>()[]\\,;:`").find(c) != std::string_view::npos) return false;
    }
    const std::string_view host = text.substr(at + 1);
    const std::size_t dot = host.find('.');
    return dot != std::string_view::npos && dot != 0 && host.back() != '.';
}

std::string MailFileName(std::chrono::system_clock::time_point when, int n) {
    const std::tm utc = Utc(when);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return "support-mail-" + std::string(stamp) + "-" + std::to_string(n) + ".eml";
}

std::string BuildMailFile(const EmailMessage& message, std::chrono::system_clock::time_point when,
                          std::vector<std::string>* skipped) {
    std::vector<std::pair<std::string, std::string>> parts;  // file name, Base64 text
    for (const std::filesystem::path& file : message.attachments) {
        std::optional<std::string> bytes = ReadWhole(file);
        if (!bytes) {
            if (skipped) skipped->push_back(file.string());
            continue;
        }
        parts.emplace_back(QuotedFileName(file), engine::Base64Encode(engine::AsBytes(*bytes)));
    }

    const std::string body = CrlfLines(message.body);
    // Base64 never holds '_' and the body is checked, so the boundary cannot occur in a part.
    std::string boundary = "=_linkfall_part";
    while (body.find(boundary) != std::string::npos) boundary += "_";

    const std::tm utc = Utc(when);
    char date[64] = {};
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);

    std::string out;
    out += "To: " + OneLine(message.recipient) + "\r\n";
    out += "Subject: " + HeaderText(message.subject) + "\r\n";
    out += std::string("Date: ") + date + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    out += "\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    out += body;
    if (!body.ends_with("\r\n")) out += "\r\n";
    for (const auto& [name, base64] : parts) {
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/octet-stream\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        for (std::size_t at = 0; at < base64.size(); at += kBase64Line) {
            out += base64.substr(at, kBase64Line) + "\r\n";
        }
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace platform
