/*
 * Checks an answer from the location service and turns it into either a complete CountryInfoIP or
 * an error text. The record is filled in a local variable and handed over only after the last
 * check, so a failure never exposes half of it. UserLocationIP tells the two outcomes apart by
 * whether `info` is set.
 */
#include "services/location/country_info_ip.h"

#include "engine/base/json_util.h"
#include "services/answer_text.h"

namespace linkfall {
namespace {

CountryInfoAnswer Fail(std::string error) {
    CountryInfoAnswer answer;
    answer.error = std::move(error);
    return answer;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool HasControl(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20, so accented names would be refused without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return true;
    }
    return false;
}

}  // namespace

CountryInfoAnswer ReadCountryInfoAnswer(std::string_view body) {
    // Checked before parsing, so an oversized body costs no parse.
    if (body.size() > kMaxAnswerBytes) {
        return Fail("answer too long (" + std::to_string(body.size()) + " bytes)");
    }
    std::string parseError;
    const std::optional<engine::json::Json> parsed = engine::json::Parse(body, &parseError);
    if (!parsed || !parsed->is_object()) {
        return Fail("answer is not a JSON object" +
                    (parseError.empty() ? std::string() : ": " + parseError));
    }
    CountryInfoIP info;
    const std::pair<const char*, std::string*> members[] = {{"ipAddress", &info.ipAddress},
                                                            {"countryCode", &info.countryCode},
                                                            {"countryName", &info.countryName},
                                                            {"region", &info.region}};
    for (const auto& [name, field] : members) {
        const auto member = parsed->find(name);
        // An absent member stays empty, which only countryCode may not be; a JSON null is present
        // and fails the next test.
        if (member == parsed->end()) continue;
        if (!member->is_string()) return Fail(std::string(name) + " is not text");
        const std::string& text = member->get_ref<const std::string&>();
        if (text.size() > kMaxCountryInfoText) {
            return Fail(std::string(name) + " is longer than " +
                        std::to_string(kMaxCountryInfoText) + " bytes");
        }
        if (HasControl(text)) return Fail(std::string(name) + " holds control characters");
        *field = text;
    }
    const std::string& code = info.countryCode;
    // The size test comes first so that code[0] and code[1] exist: "VN" passes, "V1" and "VNM" do
    // not.
    if (code.size() != 2 || !IsAsciiLetter(code[0]) || !IsAsciiLetter(code[1])) {
        return Fail(code.empty() ? "answer has no countryCode" : "countryCode is not two letters");
    }
    CountryInfoAnswer answer;
    answer.info = std::move(info);
    return answer;
}

}  // namespace linkfall
