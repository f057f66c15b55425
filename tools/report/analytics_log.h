#pragma once
// The analytics lines the desktop's SDK stand-ins write, read back for the report: one JSON
// object a line in <data>/analytics/<sdk>.jsonl, older lines in <sdk>.jsonl.1. Every text in
// them is outside input; a line that cannot be read is kept aside with its place and why.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json_util.h"

namespace linkfall::report {

/// The three SDKs in the order their files are read.
inline constexpr std::string_view kSdks[] = {"facebook", "firebase", "adjust"};

/// One call an SDK stand-in was given.
struct AnalyticsLine {
    std::string time;      ///< as written, "2026-12-24T15:04:05.123Z"
    long long timeMs = 0;  ///< the same instant in milliseconds since 1970 (UTC)
    std::string sdk;       ///< "facebook", "firebase" or "adjust"
    std::string call;      ///< "LogAppEvent", "LogEvent", "TrackEvent", "Init", ...
    std::optional<std::string> name;
    std::optional<double> value;
    engine::json::Json params = engine::json::Json::object();  ///< always an object
};

/// A line that was not one call in the expected form.
struct BrokenLine {
    std::string file;  ///< the file's name inside the analytics folder
    int line = 0;      ///< 1-based; 0 when the whole file could not be read
    std::string why;
};

/// What one of the six files held.
struct FileRead {
    std::string file;  ///< e.g. "facebook.jsonl.1"
    std::string sdk;
    bool present = false;
    long long lines = 0;  ///< calls read from it
    long long broken = 0;
};

struct AnalyticsLog {
    std::vector<AnalyticsLine> lines;  ///< every file's calls, oldest first
    std::vector<BrokenLine> broken;
    std::vector<FileRead> files;  ///< per SDK: the rotated file first, then the current one

    bool AnyFile() const;
    /// Whether either file of `sdk` was there.
    bool HasSdk(std::string_view sdk) const;
};

/// Milliseconds since 1970 of "YYYY-MM-DDTHH:MM:SS[.fraction]Z"; none for any other text or
/// an impossible date.
std::optional<long long> ParseUtcTime(std::string_view text);

/// One line of `sdk`'s file; none, with `why` set, when it is not a call in the expected form.
std::optional<AnalyticsLine> ParseLine(std::string_view text, std::string_view sdk,
                                       std::string* why);

/// Reads every file of `analyticsDir` there is, in time order (lines of one instant keep
/// the order of the files and of their lines).
AnalyticsLog ReadAnalyticsLog(const std::filesystem::path& analyticsDir);

}  // namespace linkfall::report
