/*
 * Keeps a bounded list of read problems, turns floating-point numbers into their shortest text,
 * and loads a JSON file. Loading reads the whole file and tries the restricted reader first, then
 * the full parser on the same bytes when that gives nothing.
 */
#include "engine/base/json_record.h"

#include <utility>

#include "engine/base/file_read.h"
#include "engine/base/json_simple_parse.h"
#include "engine/base/log.h"

namespace engine::json {

void ReadReport::Add(std::string_view path, std::string_view message) {
    if (problems.size() >= kMaxProblems) {
        ++moreProblems;
        return;
    }
    std::string problem;
    if (!path.empty()) {
        problem.append(path);
        problem += ": ";
    }
    problem.append(message);
    problems.push_back(std::move(problem));
}

std::string ReadReport::Text() const {
    std::string text;
    for (const std::string& problem : problems) {
        if (!text.empty()) text += "; ";
        text += problem;
    }
    // Add counts here only once the list is full, so text already precedes this separator.
    if (moreProblems > 0) {
        text += "; and " + std::to_string(moreProblems) + " more problems";
    }
    return text;
}

namespace detail {

void LogProblems(const ReadReport& report) {
    if (report.Ok()) return;
    Log::Warning("JSON read: " + report.Text());
}

template <class F>
static std::string Shortest(F value) {
    char buffer[64];
    // No terminator is written, so the string is built from the range ending at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ShortestText(float value) {
    return Shortest(value);
}
std::string ShortestText(double value) {
    return Shortest(value);
}

// A plain cast of 0.1f gives about 0.100000001490116; going through the text "0.1" gives the
// double nearest 0.1. Infinities and NaN skip the text step.
double WidenShortest(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    const std::string text = Shortest(value);
    double wide = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return wide;
}

std::optional<Json> LoadJsonFile(const std::filesystem::path& path, std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error) *error = path.string() + ": " + what;
        return std::nullopt;
    };
    // A read failure leaves `error` as ReadContentFile set it; only parse errors go through
    // `fail`, which puts the path in front.
    std::optional<std::string> bytes = ReadContentFile(path, error);
    if (!bytes) return std::nullopt;
    const std::string& content = *bytes;
    // Files our tools wrote take the quick reader; anything else, and every fault, Parse.
    std::optional<Json> json = ParseSimple(content);
    if (json) return json;
    std::string parseError;
    json = Parse(content, &parseError);
    if (!json) return fail(parseError);
    return json;
}

}  // namespace detail
}  // namespace engine::json
