/*
 * Turns one HTTP answer into one replaced JSON file. The command line picks the content folder and
 * the sheet address, the settings loaded from that folder supply the service's address and token,
 * and the answer's rows are parsed into a fresh table that is written beside the old file and
 * renamed over it. Each step runs only when the one before it worked, and the rename comes last,
 * so an earlier failure has not touched the table. The log filter is put back on return.
 */
#include "tools/import_event_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <system_error>

#include "content/analytics_event_config.h"
#include "content/content_loader.h"
#include "engine/base/file_write.h"
#include "engine/base/json_record.h"
#include "engine/base/json_util.h"
#include "engine/base/log.h"
#include "platform/net/curl_http_client.h"
#include "util/mask_secret.h"

namespace linkfall::tools {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "linkfall-import-events";
constexpr const char* kTableFile = "analytics_events.json";
constexpr const char* kUsage =
    "usage: linkfall-import-events [--content DIR] [--sheet-url URL] [--verbose]\n"
    "  Asks the sheet export service (settings sheetExportHost, sheetExportPort,\n"
    "  sheetExportToken, sheetExportCaFile) for the rows of the analytics event sheet and\n"
    "  writes them to DIR/game/analytics_events.json. The sheet is the table's\n"
    "  adjustEventConfigUrl unless --sheet-url names another. --verbose logs the answer.\n";

// An unset optional means the option was not given, which differs from an empty value: --sheet-url
// with an empty string is refused later instead of falling back to the address in the table.
struct Options {
    std::optional<fs::path> content;
    std::optional<std::string> sheetUrl;
    bool verbose = false;
};

// Nullopt with a message for a bad command line.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string* problem) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--content" && hasValue) {
            // The increment consumes the value, so the loop does not read it as an option.
            // Whatever follows is taken, even another option's name, and a repeated option keeps
            // its last value.
            options.content = args[++i];
        } else if (arg == "--sheet-url" && hasValue) {
            options.sheetUrl = args[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            *problem = (arg == "--content" || arg == "--sheet-url")
                           ? arg + " needs a value"
                           : "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return options;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would not come to an end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: X to XY turns aXbX into aXYbXY and stops.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The file is replaced in one step: a reader (or a crash) sees the old table or the new one,
// never a part.
bool WriteReplacing(const fs::path& file, const std::string& text, std::string* error) {
    std::error_code ec;
    // The result is not looked at: if the folder is still missing, mkstemp fails next and reports
    // it.
    fs::create_directories(file.parent_path(), ec);
    // The temporary file lies in the table's own folder because rename replaces a file in one step
    // only within one file system. mkstemp fills in the six X characters in place.
    std::string temp = (file.parent_path() / (file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = file.parent_path().string() + ": cannot make a temporary file";
        return false;
    }
    // mkstemp makes the file private; the table is as readable as the rest of the content.
    const bool written = fchmod(fd, 0644) == 0 && engine::WriteAll(fd, text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    // The rename is tried only when the text was written, synced and closed without an error;
    // otherwise the temporary file is removed and the old table stays.
    if (!written || !closed || std::rename(temp.c_str(), file.c_str()) != 0) {
        fs::remove(temp, ec);
        *error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

// Restores the log's filter when the run ends, for the tests that run the program in-process.
class LogFilterScope {
public:
    explicit LogFilterScope(engine::LogType filter) : m_Saved(engine::Log::Filter()) {
        engine::Log::SetFilter(filter);
    }
    ~LogFilterScope() { engine::Log::SetFilter(m_Saved); }
    // A copy would restore the saved filter a second time, at the end of its own life.
    LogFilterScope(const LogFilterScope&) = delete;
    LogFilterScope& operator=(const LogFilterScope&) = delete;

private:
    engine::LogType m_Saved;
};

}  // namespace

int RunImportEvents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const ImportEventsSetup& setup) {
    // Help is honoured only as the sole argument, since Parse does not know the option.
    if (args.size() == 1 && args[0] == "--help") {
        out << kUsage;
        return 0;
    }
    std::string problem;
    const std::optional<Options> options = Parse(args, &problem);
    if (!options) {
        err << kProgram << ": " << problem << "\n" << kUsage;
        return 2;
    }
    const LogFilterScope logFilter(options->verbose ? engine::LogType::Info
                                                    : engine::LogType::Warning);
    const auto fail = [&](const std::string& message) {
        err << kProgram << ": " << message << "; the event table is left as it was\n";
        return 1;
    };

    const fs::path contentDir = options->content.value_or(setup.defaultContentDir);
    std::string error;
    const std::optional<Settings> settings = LoadSettings(contentDir, &error, setup.env);
    if (!settings) return fail(error);
    const fs::path tableFile = contentDir / kGameContentFolder / kTableFile;

    std::string sheetUrl;
    // With an address given, the old table is not read, so a missing or unreadable table can be
    // written anew.
    if (options->sheetUrl) {
        sheetUrl = *options->sheetUrl;
    } else {
        AdjustAnalyticEventConfig old;
        if (!engine::json::LoadRecordFile(tableFile, old, &error)) {
            return fail("no sheet address (" + error + "); give one with --sheet-url");
        }
        sheetUrl = old.adjustEventConfigUrl;
    }
    if (sheetUrl.empty()) return fail("the sheet address is empty; give one with --sheet-url");

    const std::string address = "https://" + settings->sheetExportHost + ":" +
                                std::to_string(settings->sheetExportPort) + "/sheet";
    engine::json::Json request = engine::json::Json::object();
    request["token"] = settings->sheetExportToken;
    request["sheetUrl"] = sheetUrl;
    request["format"] = "jsonarray";

    platform::CurlHttpOptions http;
    http.caFile = settings->sheetExportCaFile;
    http.connectTimeout = setup.connectTimeout;
    http.totalTimeout = setup.totalTimeout;
    platform::CurlHttpClient client(http);
    const platform::HttpAnswer answer =
        client.PostAndWait(address, {{"Content-Type", "application/json"}}, request.dump());
    if (!answer.error.empty() || answer.status < 200 || answer.status > 299) {
        engine::Log::Error("Download Error");
        engine::Log::Error("Downloading: " + address);
        return fail(
            "the sheet export service did not answer: " +
            (answer.error.empty() ? "HTTP status " + std::to_string(answer.status) : answer.error));
    }
    // A service may echo the request; the token never reaches the log in clear.
    engine::Log::Info("Data downloaded:\n" + ReplaceAll(answer.body, settings->sheetExportToken,
                                                        MaskSecret(settings->sheetExportToken)));

    const std::optional<SheetRows> rows =
        AdjustAnalyticEventConfig::ParseSheetAnswer(answer.body, &error);
    if (!rows) return fail(error);
    if (rows->empty()) return fail("the answer holds no rows, not even a header");
    // FromSheetRows reports failure through error, which must still be empty from the calls above
    // for the test to hold.
    AdjustAnalyticEventConfig table = AdjustAnalyticEventConfig::FromSheetRows(*rows, &error);
    if (!error.empty()) return fail(error);
    // A sheet with no events is taken for the wrong sheet rather than an empty table.
    if (table.listData.empty()) return fail("the sheet holds no events");
    // Stored in the new table so that the next run without --sheet-url asks for the same sheet.
    table.adjustEventConfigUrl = sheetUrl;

    const std::string text = engine::json::DumpPretty(engine::json::ToJson(table)) + "\n";
    if (!WriteReplacing(tableFile, text, &error)) return fail(error);
    out << kProgram << ": " << table.listData.size() << " events written to " << tableFile.string()
        << "\n";
    return 0;
}

}  // namespace linkfall::tools
