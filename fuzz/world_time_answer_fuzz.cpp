// Fuzzes the reader of the world-time service's answer. The input is the answer's body. A
// time must lie within the range taken as a clock, every other outcome must say what was
// wrong, and a time written back as the service writes it must read as the same time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "services/answer_text.h"
#include "services/time/world_time_answer.h"

namespace {

using linkfall::WorldTimeAnswer;
using linkfall::WorldTimeOutcome;
using linkfall::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    const std::string_view body = linkfall::fuzz::AsText(data, size);
    const WorldTimeAnswer answer = linkfall::ReadWorldTimeAnswer(body);

    const std::string logged = linkfall::LoggedAnswer(body);
    Check(logged.size() <= 512 * 4 + 6, "a logged answer stays short");
    for (const char c : logged) {
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
              "a logged answer holds no control characters");
    }

    if (answer.outcome != WorldTimeOutcome::Time) {
        Check(!answer.error.empty(), "an answer that gives no time says why");
        return 0;
    }
    Check(answer.error.empty(), "a time comes without an error");
    Check(answer.unixtime >= linkfall::kEarliestUnixTime &&
              answer.unixtime <= linkfall::kLatestUnixTime,
          "a time lies within the range taken as a clock");
    Check(body.size() <= linkfall::kMaxAnswerBytes, "a time never comes from an oversized body");

    const WorldTimeAnswer again =
        linkfall::ReadWorldTimeAnswer(R"({"unixtime":")" + std::to_string(answer.unixtime) + "\"}");
    Check(again.outcome == WorldTimeOutcome::Time && again.unixtime == answer.unixtime,
          "a time written back reads the same");
    return 0;
}
