/*
 * Turns a parsed analytics log and its tallies into HTML, written front to back into one output
 * stream. WritePage lays down the head, styles and headline totals, then passes the stream to the
 * section writers in page order. A charted section copies its tallies into Series or Bar values
 * for GroupedBars or HorizontalBars, which draw SVG; tables come from Header, a run of Row calls
 * and a closing tag the section writes itself. The chart helpers escape the text they are given,
 * but Row and Header write cells as they stand, so log text must be escaped before it goes into a
 * cell.
 */
#include "tools/report/report_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace linkfall::report {
namespace {

// The level report's palette, so the two pages read alike.
constexpr const char* kBlue = "#4a90d9";
constexpr const char* kGreen = "#5cb85c";
constexpr const char* kRed = "#d9534f";
constexpr const char* kOrange = "#f0ad4e";
constexpr const char* kPurple = "#8e6bd1";
constexpr const char* kDark = "#1b2a49";

// Broken lines named one by one on the page; the rest are counted.
constexpr std::size_t kBrokenListed = 50;
// Levels drawn in the funnel chart; the table lists them all.
constexpr std::size_t kChartLevels = 120;

// Formats with a fixed number of decimals. snprintf stops at the buffer's end and still terminates
// the text, so a value with more digits than fit comes out cut short and does not overrun.
std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Four decimals keep amounts well under a cent visible: 0.0125 gives "$0.0125". The leading "$" is
// also what IsFigure looks for when it sets the cell to the right.
std::string Usd(double value) {
    return "$" + Fixed(value, 4);
}

// A percentage rounded to a whole number: 1 of 3 gives "33%". A zero or negative whole gives "-"
// instead of a division by zero, and IsFigure sets that dash right like a number. Nothing caps the
// result, so a part larger than its whole reads as more than 100%.
std::string Share(long long part, long long whole) {
    if (whole <= 0) return "-";
    return Fixed(100.0 * static_cast<double>(part) / static_cast<double>(whole), 0) + "%";
}

// The top of a chart's scale: 1, 2 or 5 times a power of ten, at least `top`.
double NiceTop(double top) {
    // Written as a negated comparison so that NaN lands here along with zero and negatives. The
    // 1.0 keeps log10 off values it cannot take and gives the callers a scale they can divide by.
    if (!(top > 0.0)) return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(top)));
    // For a top of 130 the power is 100: 1 x 100 is too small, 2 x 100 is enough, so the scale
    // ends at 200. A top of exactly 100 stays at 100.
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= top) return step * power;
    }
    // Reached only if rounding in log10 or pow leaves even the step of 10 a hair below `top`.
    return 10.0 * power;
}

// One colour's bars in a grouped chart. The name appears in the key and in each bar's tooltip; the
// colour is a bare pointer, so it has to outlive the drawing, as the string constants above do.
struct Series {
    std::string name;
    const char* colour;
    // Matched to the categories by position. GroupedBars draws a missing entry at the end as zero,
    // but a gap in the middle would shift later values under the wrong label.
    std::vector<double> values;  ///< one per category
};

// Bars of each series side by side for every category, on one scale with four grid lines.
void GroupedBars(std::ostream& out, const std::vector<std::string>& categories,
                 const std::vector<Series>& series, int digits) {
    // Bars get thinner as categories grow. With three series and 50 categories a bar takes 3
    // pixels and a group 3 x 3 + 2 = 11, so the drawing is 56 + 50 x 11 + 10 = 616 wide; with 5
    // categories a group is 14 x 3 + 7 = 49. With no categories at all, the 320 minimum still
    // leaves an empty grid.
    const std::size_t count = categories.size();
    const int bar = count > 40 ? 3 : count > 12 ? 6 : count > 4 ? 14 : 26;
    const int group = bar * static_cast<int>(series.size()) + std::max(2, bar / 2);
    constexpr int kLeft = 56;
    constexpr int kTop = 10;
    constexpr int kHeight = 160;
    const int width = std::max(320, kLeft + static_cast<int>(categories.size()) * group + 10);
    const int height = kTop + kHeight + 34;
    double top = 0.0;
    for (const Series& s : series) {
        for (double v : s.values) top = std::max(top, v);
    }
    // For whole counts the scale is then raised to a multiple of four, so that a quarter of it is
    // whole too. A largest count of 9 gives 10 here and 12 after that step, with lines at 0, 3, 6,
    // 9 and 12; a chart without counts ends at 4. Bars are scaled by this final value, so it must
    // be settled before any are drawn.
    top = NiceTop(top);
    // Counts keep whole numbers at each of the four grid lines.
    if (digits == 0) top = 4.0 * std::ceil(top / 4.0);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" role=\"img\">\n";
    // SVG's y grows downwards, so the steps climb from the base line at 170 (10 + 160) to the top
    // at 10, 40 pixels apart. Step 0 is the axis and gets the darker stroke.
    for (int step = 0; step <= 4; ++step) {
        const int y = kTop + kHeight - kHeight * step / 4;
        out << "<line x1=\"" << kLeft << "\" x2=\"" << width - 10 << "\" y1=\"" << y << "\" y2=\""
            << y << "\" stroke=\"" << (step == 0 ? "#999" : "#e3e3e3") << "\"/><text x=\""
            << kLeft - 4 << "\" y=\"" << y + 4 << "\" font-size=\"10\" text-anchor=\"end\">"
            << Fixed(top * step / 4, top < 4 ? (digits > 0 ? digits : 1) : 0) << "</text>\n";
    }
    // Labels every so often when they would not fit under each group.
    const std::size_t labelEvery = std::max<std::size_t>(1, static_cast<std::size_t>(48 / group));
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const int x = kLeft + static_cast<int>(c) * group;
        for (std::size_t s = 0; s < series.size(); ++s) {
            const double value = c < series[s].values.size() ? series[s].values[c] : 0.0;
            // Height in proportion to the scale: 50 on a scale of 200 is 40 pixels. The clamp
            // turns a negative value into an empty bar, since a rect cannot have a negative
            // height; the tooltip still tells the real value.
            const int h =
                std::clamp(static_cast<int>(std::lround(kHeight * value / top)), 0, kHeight);
            out << "<rect x=\"" << x + static_cast<int>(s) * bar << "\" y=\"" << kTop + kHeight - h
                << "\" width=\"" << bar - 1 << "\" height=\"" << h << "\" fill=\""
                << series[s].colour << "\"><title>" << EscapeHtml(categories[c]) << ": "
                << EscapeHtml(series[s].name) << " " << Fixed(value, digits) << "</title></rect>\n";
        }
        // Labels need about 48 pixels each. Groups 11 wide give 48 / 11 = 4, so the 1st, 5th and
        // 9th categories are labelled; groups wider than 48 divide to 0, which the lower bound of
        // 1 lifts so that this remainder is defined. Unlabelled bars can still be told by their
        // tooltips.
        if (c % labelEvery == 0) {
            // Half of the group's width without its trailing gap, which centres the label under
            // the bars themselves.
            out << "<text x=\"" << x + (group - std::max(2, bar / 2)) / 2 << "\" y=\""
                << kTop + kHeight + 16 << "\" font-size=\"10\" text-anchor=\"middle\">"
                << EscapeHtml(categories[c]) << "</text>\n";
        }
    }
    out << "</svg>\n<p class=\"key\">";
    for (const Series& s : series) {
        out << "<span style=\"background:" << s.colour << "\"></span>" << EscapeHtml(s.name);
    }
    out << "</p>\n";
}

// One row of a horizontal chart. The label is plain text, because HorizontalBars escapes it;
// escaping it beforehand would show the entities on the page.
struct Bar {
    std::string label;
    double value;
    const char* colour;
};

// One labelled horizontal bar a row, the value written at its end.
void HorizontalBars(std::ostream& out, const std::vector<Bar>& bars, int digits) {
    constexpr int kLabel = 230;
    constexpr int kLength = 420;
    constexpr int kRow = 22;
    // The longest bar fills the whole length and the others are measured against it: values 8 and
    // 2 give 420 and 105 pixels. When no value is above zero the scale falls back to 1, so every
    // bar is empty and the division still works.
    double top = 0.0;
    for (const Bar& b : bars) top = std::max(top, b.value);
    if (!(top > 0.0)) top = 1.0;
    // An empty list still gets the height of one row, which keeps the SVG a valid, blank drawing.
    const int height = std::max(1, static_cast<int>(bars.size())) * kRow + 6;
    // The extra 90 pixels on the right are room for the figure written after a full-length bar.
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kLabel + kLength + 90
        << "\" height=\"" << height << "\" role=\"img\">\n";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int y = 4 + static_cast<int>(i) * kRow;
        const int length =
            std::clamp(static_cast<int>(std::lround(kLength * bars[i].value / top)), 0, kLength);
        out << "<text x=\"" << kLabel - 6 << "\" y=\"" << y + 14
            << "\" font-size=\"12\" text-anchor=\"end\">" << EscapeHtml(bars[i].label)
            << "</text><rect x=\"" << kLabel << "\" y=\"" << y << "\" width=\"" << length
            << "\" height=\"" << kRow - 6 << "\" fill=\"" << bars[i].colour << "\"/><text x=\""
            << kLabel + length + 6 << "\" y=\"" << y + 13 << "\" font-size=\"12\">"
            << Fixed(bars[i].value, digits) << "</text>\n";
    }
    out << "</svg>\n";
}

// Numbers are set right, words left.
bool IsFigure(std::string_view cell) {
    // Looks past the bold tag so that a bold count such as "<b>3</b>" is set right, while
    // "<b>all</b>" goes left as a word. Only the first character counts after that, so "1 (before
    // the files)" and dates are set right as well.
    if (cell.starts_with("<b>")) cell.remove_prefix(3);
    return !cell.empty() &&
           (std::isdigit(static_cast<unsigned char>(cell[0])) || cell[0] == '$' || cell == "-");
}

// Cells are HTML, not plain text: this is what lets callers pass "<b>" and "<code>", and why
// anything read from the log goes through EscapeHtml first. The number of cells must match the
// Header call before it, which is not checked here.
void Row(std::ostream& out, const std::vector<std::string>& cells) {
    out << "<tr>";
    for (const std::string& cell : cells) {
        out << (IsFigure(cell) ? "<td>" : "<td class=\"t\">") << cell << "</td>";
    }
    out << "</tr>\n";
}

// Opens the table and leaves it open. The caller adds its rows and then writes the closing tag.
void Header(std::ostream& out, const std::vector<std::string>& cells) {
    out << "<table><tr>";
    for (const std::string& cell : cells) out << "<th>" << cell << "</th>";
    out << "</tr>\n";
}

std::string N(long long n) {
    return std::to_string(n);
}

// "2026-12-24T15:04:05.123Z" as "2026-12-24 15:04:05", to the second.
std::string Clock(const std::string& time) {
    // substr takes what there is when the time is shorter than 19 characters, and the length test
    // guards the write at index 10, so a short or empty time comes through without an error.
    std::string text = time.substr(0, 19);
    if (text.size() > 10) text[10] = ' ';
    return text;
}

// Tells the reader how far the rest of the page can be relied on: which source the game events
// have, which SDKs left nothing, and which lines were dropped. The two warnings on the event
// source exclude each other; any other source prints neither.
void WriteFiles(std::ostream& out, const AnalyticsLog& log, const Summary& summary) {
    out << "<h2>Files</h2>\n";
    if (summary.eventSource.empty()) {
        out << "<p class=\"warn\">Neither Facebook's nor Firebase's lines are here: the page "
               "has no game events, only Adjust's calls.</p>\n";
    } else if (summary.eventSource == "firebase") {
        out << "<p class=\"warn\">Facebook's files are missing: game events are read from "
               "Firebase's lines, whose \"game_over\" carries no \"isWin\", so levels ended "
               "are not told apart as won or lost.</p>\n";
    }
    for (std::string_view sdk : kSdks) {
        if (!log.HasSdk(sdk)) {
            out << "<p class=\"warn\">No " << sdk << ".jsonl or " << sdk
                << ".jsonl.1: nothing from " << sdk << " is counted.</p>\n";
        }
    }
    Header(out, {"file", "there", "calls read", "broken lines"});
    for (const FileRead& file : log.files) {
        Row(out, {EscapeHtml(file.file), file.present ? "yes" : "<b>missing</b>", N(file.lines),
                  file.broken > 0 ? "<b>" + N(file.broken) + "</b>" : "0"});
    }
    out << "</table>\n";
    // Must come after the table is closed, since the list of broken lines below is a block of its
    // own.
    if (log.broken.empty()) return;
    out << "<p class=\"warn\">" << log.broken.size()
        << " line(s) could not be read and are left out of every count:</p>\n<ul>\n";
    // Stops at the shorter of the list and the limit. With 53 broken lines, 50 are named and the
    // item after the loop says "and 3 more"; with 50 or fewer that item is left out.
    for (std::size_t i = 0; i < log.broken.size() && i < kBrokenListed; ++i) {
        const BrokenLine& broken = log.broken[i];
        out << "<li><code>" << EscapeHtml(broken.file);
        // A line number of 0 stands for no particular line, so the file is named alone.
        if (broken.line > 0) out << ":" << broken.line;
        out << "</code> " << EscapeHtml(broken.why) << "</li>\n";
    }
    if (log.broken.size() > kBrokenListed) {
        out << "<li>and " << log.broken.size() - kBrokenListed << " more</li>\n";
    }
    out << "</ul>\n";
}

// Draws the chart and the table from the same list in the same order. Both number the sessions by
// position from 1, so bar 3 and row 3 are the same session.
void WriteSessions(std::ostream& out, const Summary& summary) {
    out << "<h2>Sessions</h2>\n<p>A session begins at each start-up of the game as Facebook's "
           "lines record it: an \"Init\" line (with the \"ActivateApp\" right after it), or an "
           "\"ActivateApp\" alone. Facebook's lines before the first start-up the files keep "
           "make a session of their own, marked \"before the files\"; the other SDKs' lines "
           "just before a start-up count in the session before it, or in the first.</p>\n";
    std::vector<std::string> names;
    Series started{"levels started", kBlue, {}};
    Series won{"won", kGreen, {}};
    Series lost{"lost", kRed, {}};
    for (std::size_t i = 0; i < summary.sessions.size(); ++i) {
        names.push_back(std::to_string(i + 1));
        started.values.push_back(static_cast<double>(summary.sessions[i].levelsStarted));
        won.values.push_back(static_cast<double>(summary.sessions[i].won));
        lost.values.push_back(static_cast<double>(summary.sessions[i].lost));
    }
    GroupedBars(out, names, {started, won, lost}, 0);
    Header(out, {"session", "first line (UTC)", "last line (UTC)", "minutes", "game events",
                 "levels started", "won", "lost", "ads shown", "ad revenue", "Adjust revenue"});
    for (std::size_t i = 0; i < summary.sessions.size(); ++i) {
        const SessionTally& s = summary.sessions[i];
        // The mark is added to the number of a session whose start-up was not seen, so its figures
        // may cover just the tail of it. Minutes come from the milliseconds between its first and
        // last line: 90000 gives 1.5.
        Row(out, {N(static_cast<long long>(i + 1)) + (s.startSeen ? "" : " (before the files)"),
                  EscapeHtml(Clock(s.start)), EscapeHtml(Clock(s.end)),
                  Fixed(static_cast<double>(s.endMs - s.startMs) / 60000.0, 1), N(s.gameEvents),
                  N(s.levelsStarted), N(s.won), N(s.lost), N(s.adShows), Usd(s.adRevenue),
                  Usd(s.adjustRevenue)});
    }
    out << "</table>\n";
}

// The chart is cut at kChartLevels to stay readable, but the table and its totals run over every
// level. The sentence about the cut appears only when there is something left out.
void WriteFunnel(std::ostream& out, const Summary& summary) {
    out << "<h2>Level funnel</h2>\n<p>Per level: started (\"play_level\"), first starts "
           "(\"play_level_first_time\"), and the ends of \"game_over\" by its \"isWin\".";
    if (summary.levels.size() > kChartLevels) {
        out << " The chart shows the first " << kChartLevels << " levels; the table has all.";
    }
    out << "</p>\n";
    std::vector<std::string> names;
    Series started{"started", kBlue, {}};
    Series won{"won", kGreen, {}};
    Series lost{"lost", kRed, {}};
    for (const auto& [level, tally] : summary.levels) {
        // Tested before anything is added, so the names and the three series stop at the same
        // length.
        if (names.size() == kChartLevels) break;
        names.push_back(std::to_string(level));
        started.values.push_back(static_cast<double>(tally.started));
        won.values.push_back(static_cast<double>(tally.won));
        lost.values.push_back(static_cast<double>(tally.lost));
    }
    GroupedBars(out, names, {started, won, lost}, 0);
    Header(out, {"level", "started", "first time", "won", "lost", "ended, result unknown",
                 "won of ended"});
    // Sums start from LevelTally's default values, so its counts have to default to zero.
    LevelTally total;
    for (const auto& [level, tally] : summary.levels) {
        // The share leaves out ends with an unknown result: 6 won, 2 lost and 5 unknown give 6 of
        // 8, "75%". A level with neither wins nor losses shows "-".
        Row(out, {N(level), N(tally.started), N(tally.firstTime), N(tally.won), N(tally.lost),
                  N(tally.endedUnknown), Share(tally.won, tally.won + tally.lost)});
        total.started += tally.started;
        total.firstTime += tally.firstTime;
        total.won += tally.won;
        total.lost += tally.lost;
        total.endedUnknown += tally.endedUnknown;
    }
    // The share is worked out from the summed counts and is not an average of the rows. One level
    // won 1 of 1 and another 1 of 3 make 2 of 4, "50%", so levels with more ends weigh more.
    Row(out, {"<b>all</b>", N(total.started), N(total.firstTime), N(total.won), N(total.lost),
              N(total.endedUnknown), Share(total.won, total.won + total.lost)});
    out << "</table>\n";
    if (summary.levelEventsWithoutLevel > 0) {
        out << "<p class=\"warn\">" << summary.levelEventsWithoutLevel
            << " level event(s) carried no whole \"level\" and are left out above.</p>\n";
    }
}

// A chart and a table of the counts of a few named events, each with what it means.
struct Named {
    const char* event;
    const char* meaning;
    const char* colour;
};

// Looks up each event's count by name, so `event` must be spelled as the log has it. `shareOf`
// names the event whose count is the 100%; null drops that column from both the header and the
// rows, and the two tests have to stay in step. Event names and meanings go into cells unescaped,
// which suits the fixed strings passed here but not text from the log. `chart` false leaves just
// the table, for a section that has drawn its own.
void WriteCounts(std::ostream& out, const Summary& summary, const std::vector<Named>& rows,
                 const char* shareOf, bool chart = true) {
    std::vector<Bar> bars;
    for (const Named& row : rows) {
        bars.push_back({row.event, static_cast<double>(summary.Count(row.event)), row.colour});
    }
    if (chart) HorizontalBars(out, bars, 0);
    const long long whole = shareOf ? summary.Count(shareOf) : 0;
    if (shareOf) {
        Header(out, {"event", "what it is", "times", std::string("share of ") + shareOf});
    } else {
        Header(out, {"event", "what it is", "times"});
    }
    for (const Named& row : rows) {
        std::vector<std::string> cells = {std::string("<code>") + row.event + "</code>",
                                          row.meaning, N(summary.Count(row.event))};
        if (shareOf) cells.push_back(Share(summary.Count(row.event), whole));
        Row(out, cells);
    }
    out << "</table>\n";
}

void WriteContinues(std::ostream& out, const Summary& summary) {
    out << "<h2>Continues</h2>\n<p>How often the out-of-moves continue was offered and how it "
           "was taken: with coins, or after a rewarded ad.</p>\n";
    const long long byCoins = summary.Count("add_3move_gold");
    // Three separate events count as a continue after an ad. With counts of 2, 1 and 1 against 10
    // offers, the row reads 4 and "40%"; a new event of this kind has to be added here and to the
    // detailed table below.
    const long long byAd = summary.Count("add_3move_videoreward") +
                           summary.Count("lose_free3move_videoreward") +
                           summary.Count("lose_btn_Rw_Continue");
    const long long offered = summary.Count("lose_show_continue");
    HorizontalBars(out,
                   {{"offered", static_cast<double>(offered), kBlue},
                    {"taken with coins", static_cast<double>(byCoins), kOrange},
                    {"taken after an ad", static_cast<double>(byAd), kPurple}},
                   0);
    Header(out, {"", "times", "share of offers"});
    Row(out, {"offered", N(offered), "-"});
    Row(out, {"taken with coins", N(byCoins), Share(byCoins, offered)});
    Row(out, {"taken after an ad", N(byAd), Share(byAd, offered)});
    out << "</table>\n";
    // The breakdown by event behind the three summed rows. Its chart is turned off because the
    // bars above already show these figures in groups.
    WriteCounts(out, summary,
                {{"lose_show_continue", "continue panel opened", kBlue},
                 {"add_3move_gold", "three moves for coins", kOrange},
                 {"add_3move_videoreward", "three moves after an ad", kPurple},
                 {"lose_free3move_videoreward", "free three moves after an ad", kPurple},
                 {"lose_btn_Rw_Continue", "lose screen's continue after an ad", kPurple},
                 {"lose_close", "continue panel closed", kDark},
                 {"lose_game_over", "out of moves, no offer again", kRed}},
                "lose_show_continue", false);
}

void WriteBoosters(std::ostream& out, const Summary& summary) {
    out << "<h2>Boosters</h2>\n<p>Boosters fired on the board, and boosters bought with coins "
           "or granted after a rewarded ad.</p>\n";
    // Ties a booster's label to its two event names, so that the chart and the table are filled
    // from one list and a new booster needs a single entry. The second event gives one count for
    // bought and granted together.
    struct Booster {
        const char* label;
        const char* fired;
        const char* got;
    };
    const Booster boosters[] = {{"bomb", "skill_boom", "skill_boom_videoreward"},
                                {"rocket", "skill_rocket", "skill_rocket_videoreward"},
                                {"refresh", "skill_refresh", "skill_refresh_videoreward"}};
    std::vector<std::string> names;
    Series fired{"fired", kBlue, {}};
    Series got{"bought or granted", kOrange, {}};
    for (const Booster& b : boosters) {
        names.push_back(b.label);
        fired.values.push_back(static_cast<double>(summary.Count(b.fired)));
        got.values.push_back(static_cast<double>(summary.Count(b.got)));
    }
    GroupedBars(out, names, {fired, got}, 0);
    Header(out, {"booster", "fired", "event", "bought or granted", "event"});
    for (const Booster& b : boosters) {
        Row(out, {b.label, N(summary.Count(b.fired)), std::string("<code>") + b.fired + "</code>",
                  N(summary.Count(b.got)), std::string("<code>") + b.got + "</code>"});
    }
    out << "</table>\n";
}

// Shares are taken against the popup's own count, so its row reads "100%", or "-" when the popup
// was not shown, and the claims read as how often a popup led to each.
void WriteGifts(std::ostream& out, const Summary& summary) {
    out << "<h2>Gift claims</h2>\n<p>The gift popup shown, and what was claimed from it.</p>\n";
    WriteCounts(out, summary,
                {{"show_popup_gift", "gift popup shown", kBlue},
                 {"claim_gold_gift", "coins claimed", kOrange},
                 {"claim_skill_gift", "booster claimed", kGreen},
                 {"claim_X3_gift", "gift tripled after an ad", kPurple}},
                "show_popup_gift");
}

void WriteAds(std::ostream& out, const Summary& summary) {
    out << "<h2>Ads and revenue</h2>\n<p>Ads shown, and the revenue of paid impressions "
           "(the values of \"rev_all_ad\", in USD) by ad type; the revenue per session is in "
           "the sessions' table.</p>\n";
    // No share column: the three counts do not split one whole.
    WriteCounts(out, summary,
                {{"show_full_ad", "interstitial shown", kBlue},
                 {"show_reward_ad", "rewarded ad shown", kPurple},
                 {"rev_all_ad", "paid impression", kGreen}},
                nullptr);
    std::vector<Bar> bars;
    // The type goes in unescaped because HorizontalBars escapes labels; the table below escapes it
    // itself, since Row does not.
    for (const auto& [type, tally] : summary.adTypes) bars.push_back({type, tally.revenue, kGreen});
    out << "<h3>Revenue by ad type</h3>\n";
    HorizontalBars(out, bars, 4);
    Header(out, {"ad type", "paid impressions", "revenue (USD)", "per impression"});
    long long impressions = 0;
    for (const auto& [type, tally] : summary.adTypes) {
        Row(out,
            {EscapeHtml(type), N(tally.impressions), Usd(tally.revenue),
             tally.impressions > 0 ? Usd(tally.revenue / static_cast<double>(tally.impressions))
                                   : "-"});
        impressions += tally.impressions;
    }
    // Impressions are added up from the rows, while the revenue is the summary's own total, the
    // same figure the headline shows.
    Row(out, {"<b>all</b>", N(impressions), Usd(summary.adRevenue), "-"});
    out << "</table>\n";

    out << "<h3>Revenue per session</h3>\n";
    std::vector<std::string> names;
    Series ads{"ad revenue (USD)", kGreen, {}};
    Series adjust{"Adjust revenue (USD)", kDark, {}};
    for (std::size_t i = 0; i < summary.sessions.size(); ++i) {
        names.push_back(std::to_string(i + 1));
        ads.values.push_back(summary.sessions[i].adRevenue);
        adjust.values.push_back(summary.sessions[i].adjustRevenue);
    }
    // Four decimals also switch off the rounding of the scale to a multiple of four. A largest
    // revenue of 0.013 gives a scale of 0.02, with lines at 0.0050, 0.0100, 0.0150 and 0.0200.
    GroupedBars(out, names, {ads, adjust}, 4);

    out << "<h3>Adjust events</h3>\n<p>Adjust's \"TrackEvent\" calls by event token; those "
           "with a revenue are the revenue events.</p>\n";
    // The list still holds the ad types from the chart above; without this they would be drawn
    // among the tokens.
    bars.clear();
    for (const auto& [token, tally] : summary.adjustTokens) {
        bars.push_back({token, static_cast<double>(tally.events), kDark});
    }
    HorizontalBars(out, bars, 0);
    Header(out, {"token", "events", "with revenue", "revenue (USD)"});
    for (const auto& [token, tally] : summary.adjustTokens) {
        Row(out, {"<code>" + EscapeHtml(token) + "</code>", N(tally.events), N(tally.withRevenue),
                  Usd(tally.revenue)});
    }
    long long events = 0;
    long long withRevenue = 0;
    for (const auto& [token, tally] : summary.adjustTokens) {
        events += tally.events;
        withRevenue += tally.withRevenue;
    }
    Row(out, {"<b>all</b>", N(events), N(withRevenue), Usd(summary.adjustRevenue)});
    out << "</table>\n";
    // The purchase line is left out when there are none, so its absence means that no purchase was
    // reported.
    if (summary.purchases > 0) {
        out << "<p>Facebook's purchase reports (\"LogPurchase\"): " << summary.purchases
            << ", summing " << Usd(summary.purchaseSum) << ".</p>\n";
    }
}

}  // namespace

void WritePage(std::ostream& out, const AnalyticsLog& log, const Summary& summary,
               const std::string& folder) {
    // The class names in the styles are a contract with the writers: "t" is the left-set cell from
    // Row, "key" the legend of GroupedBars, "warn" the notices and "big" the headline. The
    // sentence begun here is left open on purpose, for the branches below to continue and end.
    out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<title>Linkfall analytics report</title>\n<style>"
           "body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;"
           "margin:8px 0 16px}td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}"
           "th{background:#f4f4f4}td.t{text-align:left}td{white-space:nowrap}.key "
           "span{display:inline-block;"
           "width:12px;height:12px;margin:0 4px 0 12px;vertical-align:middle}h2{margin-top:28px;"
           "border-bottom:1px solid #e3e3e3}.warn{color:#a94442}.big{font-size:20px}"
           ".big b{margin-right:28px}"
           "</style></head><body>\n<h1>Analytics report</h1>\n<p>The calls the analytics SDKs "
           "were given, read from <code>"
        << EscapeHtml(folder) << "</code>";
    // Takes the first and last entries as the span of the log, which holds as long as the lines
    // are in time order. An empty log skips the span, as front and back need at least one entry.
    if (!log.lines.empty()) {
        out << ", from " << EscapeHtml(Clock(log.lines.front().time)) << " to "
            << EscapeHtml(Clock(log.lines.back().time)) << " (UTC)";
    }
    // Both branches begin with the full stop that ends the sentence about the folder, so one of
    // them has to run whatever the source is.
    if (summary.eventSource.empty()) {
        out << ". There are no game events: neither Facebook's nor Firebase's files are "
               "here.</p>\n";
    } else {
        out << ". Game events are counted from "
            << (summary.eventSource == "facebook" ? "Facebook" : "Firebase") << "'s lines.</p>\n";
    }
    // Added up over the levels, so the headline agrees with the funnel's "all" row and, like it,
    // leaves out level events that carried no usable level.
    long long started = 0;
    long long won = 0;
    for (const auto& [level, tally] : summary.levels) {
        started += tally.started;
        won += tally.won;
    }
    out << "<p class=\"big\"><b>" << summary.sessions.size() << " session(s)</b><b>" << started
        << " level(s) started</b><b>" << won << " won</b><b>"
        << summary.Count("show_full_ad") + summary.Count("show_reward_ad") << " ad(s) shown</b><b>"
        << Usd(summary.adRevenue) << " ad revenue</b></p>\n";
    // The order of these calls is the order of the page. The files come first so that warnings
    // about missing data are read before the figures they affect.
    WriteFiles(out, log, summary);
    WriteSessions(out, summary);
    WriteFunnel(out, summary);
    WriteContinues(out, summary);
    WriteBoosters(out, summary);
    WriteGifts(out, summary);
    WriteAds(out, summary);
    out << "</body></html>\n";
}

}  // namespace linkfall::report
