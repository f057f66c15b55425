/*
 * Generates, checks and reads the names of A/B tests and their variants. SetupAB rewrites one
 * record in place, ABTestTableProblems inspects a whole table without changing it, and ABTestDate
 * and ABVariantNumber each parse a single name. All but the table check rely on Digits, which
 * gives no value for anything but a plain run of digits.
 */
#include "content/ab_test_config.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace linkfall {
namespace {

// The length cap prevents overflow: nine digits reach at most 999999999, which fits a 32-bit int,
// so a caller must not allow more than 9.
std::optional<int> Digits(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

void ABTestConfig::SetupAB() {
    // Set before the early return, so a record without variants ends up without weights too.
    ListRandomRatio.assign(ListEventsAB.size(), 1);
    if (ListEventsAB.empty()) return;
    const std::string& first = ListEventsAB.front();
    const std::size_t marker = first.rfind("_v");
    // A first name without a readable number counts as 0, so the next ones get 1, 2 and so on;
    // after "x_v3" they get 4, 5.
    const int firstNumber =
        marker == std::string::npos ? 0 : Digits(first.substr(marker + 2), 9).value_or(0);
    for (std::size_t i = 1; i < ListEventsAB.size(); ++i) {
        ListEventsAB[i] = KeyName + "_v" + std::to_string(firstNumber + static_cast<int>(i));
    }
}

std::vector<std::pair<int, std::string>> ABTestTableProblems(
    const std::vector<ABTestConfig>& tests) {
    std::vector<std::pair<int, std::string>> problems;
    std::set<std::string, std::less<>> keys;
    const auto blank = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](unsigned char c) { return std::isspace(c) != 0; });
    };
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const ABTestConfig& test = tests[i];
        const int at = static_cast<int>(i);
        if (blank(test.KeyName)) problems.emplace_back(at, "KeyName is empty");
        if (!blank(test.KeyName) && !keys.insert(test.KeyName).second)
            problems.emplace_back(at, "KeyName " + test.KeyName + " is used before");
        std::set<std::string, std::less<>> names;
        for (const std::string& name : test.ListEventsAB) {
            if (blank(name)) {
                problems.emplace_back(at, "a variant name is empty");
            } else if (!names.insert(name).second) {
                problems.emplace_back(at, "variant " + name + " is named twice");
            }
        }
        if (test.ListEventsAB.size() != test.ListRandomRatio.size())
            problems.emplace_back(at, "ListEventsAB and ListRandomRatio differ in length");
        // An empty weight list also sums to 0 and is reported here.
        long long sum = 0;
        for (int weight : test.ListRandomRatio) sum += weight;
        if (sum == 0) problems.emplace_back(at, "the weights of ListRandomRatio sum to 0");
    }
    return problems;
}

std::optional<int> ABTestDate(std::string_view keyName) {
    const std::size_t cut = keyName.rfind('_');
    const std::string_view tail = cut == std::string_view::npos ? keyName : keyName.substr(cut + 1);
    if (tail.size() != 8) return std::nullopt;
    const std::optional<int> date = Digits(tail, 8);
    if (!date) return std::nullopt;
    const int year = *date / 10000;
    const int month = *date / 100 % 100;
    const int day = *date % 100;
    if (year < 1900 || month < 1 || month > 12 || day < 1) return std::nullopt;
    // February stands at 29 and drops to 28 outside leap years: 19000229 splits into 1900, 2 and
    // 29 and is refused, as 1900 divides by 100 but not by 400.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = month == 2 && !leap ? 28 : kDays[month - 1];
    if (day > days) return std::nullopt;
    return date;
}

std::optional<int> ABVariantNumber(std::string_view variantName) {
    const std::size_t v = variantName.rfind('v');
    if (v == std::string_view::npos) return std::nullopt;
    return Digits(variantName.substr(v + 1), 9);
}

}  // namespace linkfall
