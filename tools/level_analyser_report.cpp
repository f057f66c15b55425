// The analyser's report: a CSV row per entry, and one HTML page with a summary table and a
// win-rate chart per list (inline SVG, no scripts) that a designer reads at a glance.

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "tools/level_analyser.h"
#include "util/html_escape.h"

namespace linkfall::analyser {
namespace {

// Formats with a fixed number of decimals, so 0.5 with 3 digits gives "0.500". snprintf never
// writes past the 64-byte buffer and always ends the text, so a very large value would come out
// cut short.
std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// The dot of each player model's win rate on a bar, by bot::Skill.
const char* SkillColour(bot::Skill skill) {
    // There is no default case, so a compiler can warn when a new Skill has no colour here. Strong
    // breaks out to the shared return below, which also covers a value outside the named ones.
    switch (skill) {
        case bot::Skill::Casual:
            return "#e8710a";
        case bot::Skill::Careful:
            return "#2e9e5b";
        case bot::Skill::Strong:
            break;
    }
    return "#1b2a49";
}

// Bar fill by level kind; a kind not listed gets the plain blue. The key in WriteHtml repeats
// these hex values by hand, as it does those of SkillColour, so a colour has to be changed in both
// places.
const char* KindColour(const std::string& kind) {
    if (kind == "boss") return "#d9534f";
    if (kind == "7x7") return "#f0ad4e";
    if (kind == "big") return "#8e6bd1";
    if (kind == "tutorial") return "#5cb85c";
    return "#4a90d9";
}

// Main-list entries at these numbers are played as boss levels once bosses are on (7x7
// levels never are).
bool IsBossSlot(const PlannedLevel& level) {
    // Only the kind "normal" qualifies: entry 10 is marked when it is normal, but not when it is
    // "big" or "7x7".
    return level.kind == "normal" && level.entry % 5 == 0;
}

// Draws one list. A bar's place comes from its index in rows, not from its entry number, so gaps
// in the numbering leave no gaps in the chart. SVG paints in document order: grid first, then each
// bar with its tick and dots on top, and the target line last so that no bar hides it.
void WriteChart(std::ostream& out, const std::vector<const LevelStats*>& rows) {
    constexpr int kBar = 7;
    constexpr int kLeft = 40;
    constexpr int kTop = 10;
    constexpr int kHeight = 160;
    // 120 rows give 40 + 120 * 7 + 10 = 890 pixels. The 34 pixels under the axis hold the boss
    // triangles and the entry numbers.
    const int width = kLeft + static_cast<int>(rows.size()) * kBar + 10;
    const int height = kTop + kHeight + 34;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" role=\"img\">\n";
    // SVG's y grows downwards, so heights are taken off the baseline at 170: 25% lands on 130 and
    // 100% on 10. Multiplying before dividing matters, as pct / 100 in integers would be 0 for
    // every line but the last.
    for (int pct = 0; pct <= 100; pct += 25) {
        const int y = kTop + kHeight - kHeight * pct / 100;
        out << "<line x1=\"" << kLeft << "\" x2=\"" << width - 10 << "\" y1=\"" << y << "\" y2=\""
            << y << "\" stroke=\"" << (pct == 50 ? "#999" : "#e3e3e3") << "\"/>"
            << "<text x=\"" << kLeft - 4 << "\" y=\"" << y + 4
            << "\" font-size=\"10\" text-anchor=\"end\">" << pct << "%</text>\n";
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelStats& row = *rows[i];
        const int x = kLeft + static_cast<int>(i) * kBar;
        // Adding 0.5 rounds to the nearest pixel: a rate of 0.33 is 52.8 pixels and becomes 53,
        // where the bare cast would give 52. The minimum of one pixel leaves a level that was
        // never won with a sliver to see and hover over.
        const int barHeight = std::max(1, static_cast<int>(kHeight * row.WinRate() + 0.5));
        const std::optional<double> left = row.MeanMovesLeft();
        // The title element stays open past this statement so that the booster result can join the
        // same tooltip; it is closed together with the rect further down.
        out << "<rect x=\"" << x << "\" y=\"" << kTop + kHeight - barHeight << "\" width=\""
            << kBar - 1 << "\" height=\"" << barHeight << "\" fill=\"" << KindColour(row.level.kind)
            << "\"><title>" << EscapeHtml(row.level.list) << " " << row.level.entry << " ("
            << row.level.kind << "): won " << row.wins << " of " << row.tries << ", moves left "
            << (left ? Fixed(*left, 1) : std::string("-"));
        if (row.boosterTries > 0) {
            out << "; with boosters won " << row.boosterWins << " of " << row.boosterTries;
        }
        out << "</title></rect>\n";
        if (row.boosterTries > 0) {
            // A dark tick at the win rate with a new player's boosters.
            const int y = kTop + kHeight - static_cast<int>(kHeight * row.BoosterWinRate() + 0.5);
            // The tick is two pixels high and starts one above the rate. At 100% y is 10, so the
            // start would be 9, and the max holds it at the top of the plot.
            out << "<rect x=\"" << x << "\" y=\"" << std::max(kTop, y - 1) << "\" width=\""
                << kBar - 1 << "\" height=\"2\" fill=\"#222\"/>\n";
        }
        for (bot::Skill skill : bot::kSkills) {
            const SkillTally& tally = row.Tally(skill);
            // A model with no tries gets no dot; drawn at zero it would look like a model that
            // lost every try.
            if (tally.tries == 0) continue;
            const int y = kTop + kHeight - static_cast<int>(kHeight * tally.WinRate() + 0.5);
            out << "<circle cx=\"" << x + (kBar - 1) / 2.0 << "\" cy=\"" << y
                << "\" r=\"2\" fill=\"" << SkillColour(skill) << "\"><title>"
                << bot::SkillName(skill) << ": won " << tally.wins << " of " << tally.tries
                << "</title></circle>\n";
        }
        if (IsBossSlot(row.level)) {
            // A triangle pointing up at its bar: from the left end of the base, 6 pixels right,
            // then 3 left and 6 up, then closed. The minus sign is part of the "l-" text, so the
            // number after it must not be negative.
            out << "<path d=\"M" << x << " " << kTop + kHeight + 9 << " l" << kBar - 1 << " 0 l-"
                << (kBar - 1) / 2.0 << " -6 z\" fill=\"#d9534f\"/>\n";
        }
        // Bars are only 7 pixels apart, too close for a number under each, so a long list labels
        // every tenth entry. With 20 rows or fewer each bar gets its number.
        if (row.level.entry % 10 == 0 || rows.size() <= 20) {
            out << "<text x=\"" << x + kBar / 2 << "\" y=\"" << kTop + kHeight + 22
                << "\" font-size=\"9\" text-anchor=\"middle\">" << row.level.entry << "</text>\n";
        }
    }
    // The designer's curve: the share of tries a casual player is meant to win.
    std::string points;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row without a target adds no point, so the line runs straight from the target before
        // it to the one after.
        if (!rows[i]->target) continue;
        const int x = kLeft + static_cast<int>(i) * kBar + kBar / 2;
        const int y = kTop + kHeight - static_cast<int>(kHeight * *rows[i]->target + 0.5);
        points += std::to_string(x) + "," + std::to_string(y) + " ";
    }
    if (!points.empty()) {
        out << "<polyline points=\"" << points
            << "\" fill=\"none\" stroke=\"#e8710a\" stroke-width=\"1.5\" "
               "stroke-dasharray=\"4 2\"><title>target: the casual player's win rate the "
               "goals were sized for</title></polyline>\n";
    }
    out << "</svg>\n";
}

}  // namespace

// The header and the rows are written separately and must list the same columns in the same order.
// The per-model columns stay in step because both loops walk bot::kSkills.
void WriteCsv(std::ostream& out, const std::vector<LevelStats>& stats) {
    out << "list,entry,level,kind,moves,tries,wins,win_rate,mean_moves_left,mean_moves_used,"
           "mean_stars,unfinished,missing,booster_tries,booster_wins,booster_win_rate,"
           "mean_boosters_used";
    for (bot::Skill skill : bot::kSkills) {
        const std::string name(bot::SkillName(skill));
        out << "," << name << "_tries," << name << "_wins," << name << "_win_rate";
    }
    out << ",target_casual_win_rate\n";
    for (const LevelStats& row : stats) {
        // Keeps the two divisions below defined for a row with no tries.
        const int played = std::max(1, row.tries);
        const std::optional<double> left = row.MeanMovesLeft();
        // A mean or booster figure that does not exist is left as an empty cell, not 0, so a
        // reader can tell "not measured" from a real zero.
        out << row.level.list << "," << row.level.entry << "," << row.level.level << ","
            << row.level.kind << "," << row.level.moves << "," << row.tries << "," << row.wins
            << "," << Fixed(row.WinRate(), 3) << "," << (left ? Fixed(*left, 2) : std::string())
            << "," << Fixed(static_cast<double>(row.movesUsed) / played, 2) << ","
            << Fixed(static_cast<double>(row.stars) / played, 2) << "," << row.unfinished << ","
            << row.missing << "," << row.boosterTries << "," << row.boosterWins << ","
            << (row.boosterTries > 0 ? Fixed(row.BoosterWinRate(), 3) : std::string()) << ","
            << (row.boosterTries > 0
                    ? Fixed(static_cast<double>(row.boostersUsed) / row.boosterTries, 2)
                    : std::string());
        // A model the run did not play leaves its columns empty.
        for (bot::Skill skill : bot::kSkills) {
            const SkillTally& tally = row.Tally(skill);
            if (tally.tries == 0) {
                // One comma for each of the model's three columns, which keeps the models after it
                // and the target under their own headings.
                out << ",,,";
                continue;
            }
            out << "," << tally.tries << "," << tally.wins << "," << Fixed(tally.WinRate(), 3);
        }
        out << "," << (row.target ? Fixed(*row.target, 3) : std::string()) << "\n";
    }
}

// tries appears only in the introduction; the figures come from the tallies in each row. Notes are
// escaped, so markup in them shows as plain text.
void WriteHtml(std::ostream& out, const std::vector<LevelStats>& stats, int tries,
               const std::vector<std::string>& notes) {
    std::vector<std::string> lists;
    for (const LevelStats& row : stats) {
        // Collects each list name once, in order of first appearance, which sets the order of both
        // the table rows and the charts.
        if (std::find(lists.begin(), lists.end(), row.level.list) == lists.end())
            lists.push_back(row.level.list);
    }
    out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<title>Linkfall level report</title>\n<style>"
           "body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse}"
           "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#f4f4f4}"
           "td:first-child{text-align:left}.key span{display:inline-block;width:12px;height:12px;"
           "margin:0 4px 0 12px;vertical-align:middle}h2{margin-top:28px}"
           "</style></head><body>\n";
    // Decided once for the whole report, because the header and every table row must agree on
    // whether the two booster columns exist.
    const bool withBoosters = std::any_of(
        stats.begin(), stats.end(), [](const LevelStats& row) { return row.boosterTries > 0; });
    out << "<h1>Level report</h1>\n<p>Every level played " << tries
        << " times by the autoplay bot, each try with its own seed. Bars: share of tries won "
           "(hover for wins and the mean moves left on a win).";
    if (withBoosters) {
        out << " Dark ticks: share won when the same tries may fire the boosters a new player "
               "holds (one of each unlocked at the level, no coins).";
    }
    out << " Dots: the share won by each player model asked for (casual: a random path of "
           "goal-coloured balls, three to eight long; careful: the longest goal-coloured path; "
           "strong: the bot's own planner). Dashed line: the share of tries a casual player is "
           "meant to win, the curve the level generator sized the goals by.</p>\n";
    for (const std::string& note : notes) out << "<p>" << EscapeHtml(note) << "</p>\n";
    out << "<p class=\"key\"><span style=\"background:#4a90d9\"></span>6x6 board"
           "<span style=\"background:#8e6bd1\"></span>larger board"
           "<span style=\"background:#f0ad4e\"></span>7x7 level"
           "<span style=\"background:#d9534f\"></span>boss board"
           "<span style=\"background:#5cb85c\"></span>tutorial &nbsp; red triangle: entry played "
           "as a boss level when bosses are on</p>\n"
           "<p class=\"key\"><span style=\"background:#e8710a\"></span>casual"
           "<span style=\"background:#2e9e5b\"></span>careful"
           "<span style=\"background:#1b2a49\"></span>strong</p>\n";
    out << "<table><tr><th>list</th><th>levels</th><th>mean win rate</th><th>lowest</th>"
           "<th>never won</th><th>mean moves left</th>"
        << (withBoosters ? "<th>mean win rate with boosters</th><th>boosters a try</th>" : "");
    // Models with at least one try in any list. The header cells and each row's cells both loop
    // over this, so the columns line up.
    std::vector<bot::Skill> played;
    for (bot::Skill skill : bot::kSkills) {
        if (std::any_of(stats.begin(), stats.end(),
                        [skill](const LevelStats& row) { return row.Tally(skill).tries > 0; }))
            played.push_back(skill);
    }
    for (bot::Skill skill : played) out << "<th>" << bot::SkillName(skill) << "</th>";
    out << "<th>target (casual)</th></tr>\n";
    for (const std::string& list : lists) {
        int count = 0;
        int neverWon = 0;
        // Summing rates gives each level equal weight, whatever its tries: 1 of 10 and 90 of 100
        // average to 50%, not the pooled 83%.
        double rateSum = 0.0;
        double leftSum = 0.0;
        // Counted apart from the levels, since one without a mean must not pull the average down
        // as a zero.
        int leftCount = 0;
        const LevelStats* lowest = nullptr;
        double boosterRateSum = 0.0;
        // Boosters per try is pooled over the list's tries, unlike the win rates, so levels with
        // more tries weigh more.
        long long boosterTries = 0;
        long long boostersUsed = 0;
        for (const LevelStats& row : stats) {
            if (row.level.list != list) continue;
            ++count;
            rateSum += row.WinRate();
            boosterRateSum += row.BoosterWinRate();
            boosterTries += row.boosterTries;
            boostersUsed += row.boostersUsed;
            if (row.wins == 0) ++neverWon;
            if (const std::optional<double> left = row.MeanMovesLeft()) {
                leftSum += *left;
                ++leftCount;
            }
            // The strict comparison keeps the earliest entry on a tie. The pointer refers into
            // stats, which stays unchanged throughout.
            if (lowest == nullptr || row.WinRate() < lowest->WinRate()) lowest = &row;
        }
        out << "<tr><td>" << EscapeHtml(list) << "</td><td>" << count << "</td><td>"
            << Fixed(100.0 * rateSum / std::max(1, count), 1) << "%</td><td>"
            << (lowest ? Fixed(100.0 * lowest->WinRate(), 0) + "% (entry " +
                             std::to_string(lowest->level.entry) + ")"
                       : std::string("-"))
            << "</td><td>" << neverWon << "</td><td>"
            << (leftCount > 0 ? Fixed(leftSum / leftCount, 1) : std::string("-")) << "</td>";
        if (withBoosters) {
            out << "<td>" << Fixed(100.0 * boosterRateSum / std::max(1, count), 1) << "%</td><td>"
                << (boosterTries > 0 ? Fixed(static_cast<double>(boostersUsed) / boosterTries, 2)
                                     : std::string("-"))
                << "</td>";
        }
        for (bot::Skill skill : played) {
            double sum = 0.0;
            for (const LevelStats& row : stats) {
                if (row.level.list == list) sum += row.Tally(skill).WinRate();
            }
            out << "<td>" << Fixed(100.0 * sum / std::max(1, count), 1) << "%</td>";
        }
        // Averages only the levels that have a target; a list with none shows a dash.
        double targetSum = 0.0;
        int targets = 0;
        for (const LevelStats& row : stats) {
            if (row.level.list != list || !row.target) continue;
            targetSum += *row.target;
            ++targets;
        }
        out << "<td>" << (targets > 0 ? Fixed(100.0 * targetSum / targets, 1) + "%" : "-")
            << "</td></tr>\n";
    }
    out << "</table>\n";
    for (const std::string& list : lists) {
        // Pointers into stats avoid copying the rows and keep their order, which becomes the
        // left-to-right order of the bars.
        std::vector<const LevelStats*> rows;
        for (const LevelStats& row : stats) {
            if (row.level.list == list) rows.push_back(&row);
        }
        out << "<h2>" << EscapeHtml(list) << "</h2>\n";
        WriteChart(out, rows);
    }
    out << "</body></html>\n";
}

}  // namespace linkfall::analyser
