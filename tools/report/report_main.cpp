// linkfall-report DATA_DIR [--out FILE]: reads the analytics lines the desktop's SDK
// stand-ins wrote under DATA_DIR/analytics/ and writes one HTML page a designer reads at a
// glance (default DATA_DIR/analytics/report.html). Exit codes: 0 written, 1 no analytics
// files, 2 bad command line, 3 the page could not be written.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "tools/report/analytics_log.h"
#include "tools/report/analytics_summary.h"
#include "tools/report/report_page.h"

namespace fs = std::filesystem;
using namespace linkfall::report;

namespace {

// Printed to standard output for --help and to standard error after a bad command line.
const char* kUsage =
    "usage: linkfall-report DATA_DIR [--out FILE]\n"
    "\n"
    "  DATA_DIR     the game's data folder (its analytics/ folder is read)\n"
    "  --out FILE   where the page goes (default DATA_DIR/analytics/report.html)\n";

// Returns the exit code, so main can report the mistake and leave in one statement.
int BadCommandLine(const std::string& message) {
    std::cerr << "linkfall-report: " << message << "\n" << kUsage;
    return 2;
}

// Writes beside the target first, so a failed write never leaves half a page in its place.
bool WriteWhole(const fs::path& file, const std::string& text) {
    // The suffix is appended to the full name, giving "report.html.partial" in the same folder, so
    // the rename does not have to cross file systems.
    fs::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Closed before the check because buffered text may reach the disk only now; a full disk
        // could otherwise go unnoticed.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    // Takes the place of an earlier page, which stays untouched until this step.
    fs::rename(partial, file, error);
    if (error) {
        fs::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace

// Checks the whole command line before touching the disk, then reads, tallies, builds the page in
// memory and writes it last.
int main(int argc, char** argv) {
    std::optional<fs::path> dataDir;
    std::optional<fs::path> outFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Ends at once with code 0, without looking at the arguments after it; a mistake before it
        // is still reported first.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--out") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                return BadCommandLine("--out needs a file");
            if (outFile) return BadCommandLine("--out given twice");
            // Steps over the file name so the loop does not take it for DATA_DIR. A name starting
            // with "-" is accepted here.
            outFile = fs::path(argv[++i]);
        } else if (arg.starts_with("-")) {
            return BadCommandLine("unknown option " + std::string(arg));
        } else if (dataDir) {
            return BadCommandLine("one DATA_DIR only, not also " + std::string(arg));
        } else if (arg.empty()) {
            return BadCommandLine("DATA_DIR is empty");
        } else {
            dataDir = fs::path(arg);
        }
    }
    if (!dataDir) return BadCommandLine("DATA_DIR is missing");

    const fs::path analyticsDir = *dataDir / "analytics";
    std::error_code error;
    // The form with an error code does not throw, so a folder that cannot be examined ends here as
    // a missing one does.
    if (!fs::is_directory(analyticsDir, error)) {
        std::cerr << "linkfall-report: " << analyticsDir.string()
                  << ": no analytics folder, so there is nothing to report\n";
        return 1;
    }
    const AnalyticsLog log = ReadAnalyticsLog(analyticsDir);
    // Files that are present but empty pass this test and still give a page.
    if (!log.AnyFile()) {
        std::cerr << "linkfall-report: " << analyticsDir.string()
                  << ": no analytics files (facebook.jsonl, firebase.jsonl, adjust.jsonl or "
                     "their .1), so there is nothing to report\n";
        return 1;
    }
    // Broken lines are only warned about; they do not stop the page or change the exit code.
    for (const BrokenLine& broken : log.broken) {
        std::cerr << "linkfall-report: " << (analyticsDir / broken.file).string();
        if (broken.line > 0) std::cerr << ":" << broken.line;
        std::cerr << ": " << broken.why << " (left out)\n";
    }
    for (const FileRead& file : log.files) {
        // A missing rotated file is the usual case; only a missing current file is news.
        if (!file.present && !file.file.ends_with(".1") && !log.HasSdk(file.sdk)) {
            std::cerr << "linkfall-report: " << (analyticsDir / file.file).string()
                      << ": missing\n";
        }
    }

    const Summary summary = Summarise(log);
    std::ostringstream page;
    WritePage(page, log, summary, dataDir->string());
    // A path given with --out is used as it stands, so a relative one starts from the working
    // directory, not from DATA_DIR.
    const fs::path target = outFile ? *outFile : analyticsDir / "report.html";
    if (!WriteWhole(target, page.str())) {
        std::cerr << "linkfall-report: " << target.string() << ": cannot be written\n";
        return 3;
    }
    // Only the written page's path goes to standard output, while warnings go to standard error,
    // so a script can pick the path up directly.
    std::cout << target.string() << "\n";
    return 0;
}
