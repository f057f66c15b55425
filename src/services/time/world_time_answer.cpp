/*
 * Checks a reply body in stages: size, JSON object, member, whole number, range. The first stage
 * that fails ends the reading with its outcome and a text saying why, and only a body that passes
 * them all yields Time. ParseSeconds brings the numeric and the text form to one signed number, so
 * a single range check serves both.
 */
#include "services/time/world_time_answer.h"

#include <charconv>
#include <optional>

#include "engine/base/json_util.h"
#include "services/answer_text.h"

namespace linkfall {
namespace {

// The failed answer keeps unixtime at its default of 0, so callers must look at the outcome before
// using it.
WorldTimeAnswer Fail(WorldTimeOutcome outcome, std::string error) {
    WorldTimeAnswer answer;
    answer.outcome = outcome;
    answer.error = std::move(error);
    return answer;
}

// Digits only, with an optional leading minus: no spaces, signs, fractions or exponents.
std::optional<long long> ParseSeconds(const engine::json::Json& value) {
    if (value.is_number_integer()) {
        // An unsigned value too large for long long would change when converted:
        // 18446744073709551615 would turn into -1. Anything above the limit becomes the limit plus
        // one instead, which the caller's range check refuses; its error text then shows
        // 3471292801, not the number received.
        if (value.is_number_unsigned() &&
            value.get<unsigned long long>() > static_cast<unsigned long long>(kLatestUnixTime)) {
            return kLatestUnixTime + 1;
        }
        return value.get<long long>();
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    long long parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check refuses trailing characters: "1600000000.5" stops at the dot with a valid
    // number already read.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

WorldTimeAnswer ReadWorldTimeAnswer(std::string_view body) {
    // Tested before parsing, so an oversized body costs no parse.
    if (body.size() > kMaxAnswerBytes) {
        return Fail(WorldTimeOutcome::Garbled,
                    "answer too long (" + std::to_string(body.size()) + " bytes)");
    }
    std::string parseError;
    const std::optional<engine::json::Json> parsed = engine::json::Parse(body, &parseError);
    if (!parsed || !parsed->is_object()) {
        return Fail(WorldTimeOutcome::Garbled,
                    "answer is not a JSON object" +
                        (parseError.empty() ? std::string() : ": " + parseError));
    }
    const auto member = parsed->find("unixtime");
    if (member == parsed->end())
        return Fail(WorldTimeOutcome::NoUnixTime, "answer has no unixtime");
    const std::optional<long long> seconds = ParseSeconds(*member);
    if (!seconds) {
        return Fail(WorldTimeOutcome::BadTime, "unixtime is not a whole number of seconds");
    }
    // Both limits are themselves accepted.
    if (*seconds < kEarliestUnixTime || *seconds > kLatestUnixTime) {
        return Fail(WorldTimeOutcome::BadTime, "unixtime " + std::to_string(*seconds) +
                                                   " is outside 2020-01-01 to 2080-01-01");
    }
    WorldTimeAnswer answer;
    answer.outcome = WorldTimeOutcome::Time;
    answer.unixtime = *seconds;
    return answer;
}

}  // namespace linkfall
