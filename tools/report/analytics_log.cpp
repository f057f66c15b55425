/*
 * Turns the analytics files of one folder into a single time-ordered list of calls.
 * ReadAnalyticsLog walks the SDK files and hands each non-empty line to ParseLine, which checks
 * the JSON members in turn and relies on ParseUtcTime for the instant. A line that fails any check
 * goes to the broken list with its file, number and reason, and reading goes on with the next one.
 * Sorting happens once at the end, over the calls of all files together, because the tally that
 * follows walks them as one timeline.
 */
#include "tools/report/analytics_log.h"

#include <algorithm>
#include <fstream>

namespace linkfall::report {
namespace {

using engine::json::Json;

// A line longer than this is not one call; reading it whole would only cost memory.
constexpr std::size_t kMaxLineBytes = 1 << 20;

// Reads exactly `count` decimal digits from `at`; none when the text ends too soon or another
// character, a sign or space included, stands among them. "07" gives 7. Callers ask for at most
// four digits, so the number cannot overflow.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int number = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    // Eras are blocks of 400 years, after which the calendar repeats. The shift by 399 makes the
    // division round down for negative years: year -1 falls in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March, 0 to 365; the 153/5 step reproduces the month lengths
    // from March on. For 1 January it gives (153 * 10 + 2) / 5 + 0 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves day 0 to 1970-01-01. That date itself has y 1969,
    // era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

// A file counts once it was found, even when it is empty or could not be opened.
bool AnalyticsLog::AnyFile() const {
    return std::any_of(files.begin(), files.end(), [](const FileRead& f) { return f.present; });
}

bool AnalyticsLog::HasSdk(std::string_view sdk) const {
    return std::any_of(files.begin(), files.end(),
                       [sdk](const FileRead& f) { return f.present && f.sdk == sdk; });
}

std::optional<long long> ParseUtcTime(std::string_view text) {
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    // The seconds reach to index 18, so passing this test also proves that the separators checked
    // next lie inside the text.
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const int monthDays = kMonthDays[*month - 1] + (*month == 2 && IsLeap(*year) ? 1 : 0);
    // Without this test 30 February would quietly become a day in March, since DaysFromCivil
    // checks nothing.
    if (*day > monthDays) return std::nullopt;
    std::size_t at = 19;
    int millis = 0;
    // The fraction is optional, but a dot needs one to nine digits after it.
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t first = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the thousandths change nothing the report shows.
            if (at - first < 3) millis = millis * 10 + (text[at] - '0');
            ++at;
        }
        if (at == first || at - first > 9) return std::nullopt;
        // Pads a short fraction to thousandths: ".5" leaves 5 after one digit and is multiplied
        // twice, giving 500.
        for (std::size_t n = at - first; n < 3; ++n) millis *= 10;
    }
    // The "Z" must be the last character. The length test comes first, so text[at] is not read
    // when the text ends before it.
    if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
    const long long days =
        DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    // `days` is long long, which keeps the whole sum in 64 bits; milliseconds since 1970 would not
    // fit an int.
    return ((days * 24 + *hour) * 60 + *minute) * 60000LL + *second * 1000LL + millis;
}

std::optional<AnalyticsLine> ParseLine(std::string_view text, std::string_view sdk,
                                       std::string* why) {
    // Every refusal goes through here; `why` may be null when the caller does not want the reason.
    auto refuse = [why](std::string reason) -> std::optional<AnalyticsLine> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Tested before parsing, so an oversized line never reaches the JSON parser.
    if (text.size() > kMaxLineBytes) return refuse("longer than a call can be");
    std::string error;
    const std::optional<Json> json = engine::json::Parse(text, &error);
    if (!json) return refuse("not JSON (" + error + ")");
    if (!json->is_object()) return refuse("not a JSON object");
    AnalyticsLine line;
    const auto time = json->find("time");
    if (time == json->end() || !time->is_string()) return refuse("no \"time\" text");
    line.time = time->get<std::string>();
    const std::optional<long long> ms = ParseUtcTime(line.time);
    if (!ms) return refuse("\"time\" is not a UTC time such as 2026-12-24T15:04:05.123Z");
    line.timeMs = *ms;
    const auto sdkMember = json->find("sdk");
    if (sdkMember == json->end() || !sdkMember->is_string()) return refuse("no \"sdk\" text");
    line.sdk = sdkMember->get<std::string>();
    // A line of another SDK in this file would be counted twice or under the wrong source.
    if (line.sdk != sdk) return refuse("\"sdk\" is not \"" + std::string(sdk) + "\"");
    const auto call = json->find("call");
    // The order matters: the text is looked at only once the member is known to exist and be a
    // string.
    if (call == json->end() || !call->is_string() || call->get_ref<const std::string&>().empty())
        return refuse("no \"call\" text");
    line.call = call->get<std::string>();
    // A missing or null name, value or params is accepted and leaves the default, while one of the
    // wrong type refuses the whole line.
    if (const auto name = json->find("name"); name != json->end() && !name->is_null()) {
        if (!name->is_string()) return refuse("\"name\" is neither text nor null");
        line.name = name->get<std::string>();
    }
    if (const auto value = json->find("value"); value != json->end() && !value->is_null()) {
        if (!value->is_number()) return refuse("\"value\" is neither a number nor null");
        line.value = value->get<double>();
    }
    // Left out, `params` stays the empty object it starts as, so the tally can look keys up
    // without checking its type.
    if (const auto params = json->find("params"); params != json->end() && !params->is_null()) {
        if (!params->is_object()) return refuse("\"params\" is not an object");
        line.params = *params;
    }
    return line;
}

AnalyticsLog ReadAnalyticsLog(const std::filesystem::path& analyticsDir) {
    AnalyticsLog log;
    for (std::string_view sdk : kSdks) {
        // The rotated file holds the older lines, so it is read first.
        for (const char* suffix : {".jsonl.1", ".jsonl"}) {
            // The entry is added before the file is looked for, so missing files are listed too.
            // The reference holds for this pass only, as the next emplace_back may move the
            // elements.
            FileRead& read = log.files.emplace_back();
            read.sdk = std::string(sdk);
            read.file = read.sdk + suffix;
            const std::filesystem::path path = analyticsDir / read.file;
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) continue;
            read.present = true;
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                log.broken.push_back({read.file, 0, "cannot be read"});
                ++read.broken;
                continue;
            }
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                // Blank lines are counted though skipped, so a reported number matches the line in
                // the file.
                ++number;
                if (!text.empty() && text.back() == '\r') text.pop_back();
                if (text.empty()) continue;
                std::string why;
                if (std::optional<AnalyticsLine> line = ParseLine(text, sdk, &why)) {
                    log.lines.push_back(std::move(*line));
                    ++read.lines;
                } else {
                    log.broken.push_back({read.file, number, why});
                    ++read.broken;
                }
            }
        }
    }
    // The sort has to be stable: calls of the same millisecond keep the reading order, such as an
    // "Init" and the "ActivateApp" written right after it, which the session rules depend on.
    std::stable_sort(
        log.lines.begin(), log.lines.end(),
        [](const AnalyticsLine& a, const AnalyticsLine& b) { return a.timeMs < b.timeMs; });
    return log;
}

}  // namespace linkfall::report
