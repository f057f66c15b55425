// linkfall-levels: plays every level of the chosen lists with the autoplay bot, K tries each
// with its own seed, in parallel child processes of build/linkfall (or, with --model, on the
// board's rules in this process), and writes levels.csv and levels.html. The report plays every
// try twice: as it is, and with the bot free to fire the boosters a new player holds. With
// --check it stops trying a level at its first win (plain play only) and only says which
// levels were never won. Either way a main-list level that is never won is named and the exit
// code is 1.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/content_loader.h"
#include "engine/base/log.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "tools/level_analyser.h"
#include "tools/level_generator.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace linkfall::analyser;
namespace bot = linkfall::bot;

namespace {

#ifndef LINKFALL_SOURCE_CONTENT_DIR
#define LINKFALL_SOURCE_CONTENT_DIR "content"
#endif

// Levels per child process: long enough that start-up does not dominate, short enough that
// the work spreads evenly over the cores.
constexpr int kLevelsPerJob = 30;

// The values ParseOptions fills in and main reads. A jobs of 0 and an empty binary mean not given:
// ParseOptions replaces the first with the core count, main the second with linkfall beside this
// program. The default of to is a large number that PlanLevels clips to each list's length.
struct Options {
    int tries = 20;
    fs::path out = "level-report";
    int jobs = 0;
    std::vector<std::string> lists;
    int from = 1;
    int to = 1000000;
    bool check = false;
    bool model = false;
    bot::Skill skill = bot::Skill::Strong;  ///< who plays the report's first columns
    std::vector<bot::Skill> skills;         ///< models whose win rates the report sets beside
    std::optional<int> requireWinRate;      ///< percent each list's mean must reach
    fs::path binary;
    std::optional<fs::path> content;
    std::string flags;  ///< `set game.FLAG true` lines of every --flag, applied to every try
};

const char* kUsage =
    "usage: linkfall-levels [--tries K] [--out DIR] [--jobs N] [--lists NAME,...|main|all]\n"
    "                       [--levels FROM-TO] [--check] [--model] [--binary FILE]\n"
    "                       [--content DIR] [--skill S] [--skills S,...]\n"
    "                       [--require-win-rate PERCENT] [--flag NAME]...\n"
    "\n"
    "  --tries K        tries per level, each with its own seed (default 20)\n"
    "  --out DIR        where levels.csv and levels.html go (default level-report)\n"
    "  --jobs N         child processes at once (default: one per core)\n"
    "  --lists L        lists to play: names, 'main' (the four main lists) or 'all' (default)\n"
    "  --levels A-B     entries A to B of every list (1-based; default all)\n"
    "  --check          stop at each level's first win (plain play only); report only the\n"
    "                   levels never won (the report also plays every try with boosters)\n"
    "  --model          play on the board's rules in this process, not in the game binary\n"
    "  --binary FILE    the game binary (default: linkfall next to this program)\n"
    "  --content DIR    the game content (default: the repository's content/)\n"
    "  --skill S        who plays: casual, careful or strong (the bot itself; default)\n"
    "  --skills S,...   also play every try as each of these, win rates side by side\n"
    "  --require-win-rate PERCENT\n"
    "                   exit 1 naming each list whose mean win rate (of --skill) is lower\n"
    "  --flag NAME      turn this A/B flag on for every try, after the list's own\n"
    "                   (e.g. abLevelBoss: every fifth level plays its boss board)\n";

// Accepts text only when the whole of it is a number that fits an int and is at least minimum. 12x
// fails because parsing stops before the end, an empty text fails in from_chars, and a plus sign
// or leading space is not skipped. value may already be changed when the answer is false, for
// example by a number below minimum, so callers must not go on with it.
bool ParseInt(std::string_view text, int& value, int minimum) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= minimum;
}

std::string Fixed1(double value) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << value;
    return text.str();
}

// Cuts at commas and drops empty parts: casual,,strong gives casual and strong, and a text of
// commas alone gives no part at all.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        if (comma > start) parts.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

// Reads the arguments left to right and stops at the first bad one. Nullopt has two meanings that
// main tells apart by error: an empty text is a request for help and exit code 0, anything else is
// a bad command line and exit code 2. A later option overwrites an earlier one, except --lists,
// --skills and --flag, which add up.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--check") {
            options.check = true;
            continue;
        }
        if (option == "--model") {
            options.model = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            error = "";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "option " + std::string(option) + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        auto bad = [&](const char* what) {
            error =
                "option " + std::string(option) + ": '" + std::string(value) + "' is not " + what;
            return std::nullopt;
        };
        if (option == "--tries") {
            if (!ParseInt(value, options.tries, 1)) return bad("a count from 1");
        } else if (option == "--jobs") {
            if (!ParseInt(value, options.jobs, 1)) return bad("a count from 1");
        } else if (option == "--out") {
            options.out = std::string(value);
        } else if (option == "--binary") {
            options.binary = std::string(value);
        } else if (option == "--content") {
            options.content = fs::path(std::string(value));
        } else if (option == "--levels") {
            // The order of the tests matters: from is parsed first and is then the smallest value
            // allowed for to. 5-12 is taken, 5-3 is refused because 3 is below 5, and 5- is
            // refused because the text behind the dash is empty.
            const std::size_t dash = value.find('-');
            if (dash == std::string_view::npos ||
                !ParseInt(value.substr(0, dash), options.from, 1) ||
                !ParseInt(value.substr(dash + 1), options.to, options.from)) {
                return bad("a range FROM-TO of entries from 1");
            }
        } else if (option == "--skill") {
            const std::optional<bot::Skill> skill = bot::ParseSkill(value);
            if (!skill) return bad("a skill: casual, careful or strong");
            options.skill = *skill;
        } else if (option == "--skills") {
            for (const std::string& name : Split(value)) {
                const std::optional<bot::Skill> skill = bot::ParseSkill(name);
                if (!skill) {
                    error =
                        "option --skills: '" + name + "' is not a skill (casual, careful, strong)";
                    return std::nullopt;
                }
                if (std::find(options.skills.begin(), options.skills.end(), *skill) ==
                    options.skills.end())
                    options.skills.push_back(*skill);
            }
            if (options.skills.empty()) return bad("a list of skills");
        } else if (option == "--require-win-rate") {
            int percent = 0;
            if (!ParseInt(value, percent, 0) || percent > 100)
                return bad("a percentage from 0 to 100");
            options.requireWinRate = percent;
        } else if (option == "--flag") {
            // Only a flag the game's records hold, so a misspelt one cannot pass unnoticed.
            const std::string line = "set game." + std::string(value) + " true\n";
            // Scratch records: the line is applied to them only to learn whether the field exists,
            // and they are thrown away. The test for ab at the start keeps out names of other
            // fields.
            linkfall::GameData game;
            linkfall::PlayerData player;
            std::string problem;
            if (value.rfind("ab", 0) != 0 || !ApplySetLines(line, game, player, &problem))
                return bad("an A/B flag of the game's records (abLevelBoss, ...)");
            options.flags += line;
        } else if (option == "--lists") {
            for (const std::string& name : Split(value)) {
                if (name == "main") {
                    for (const std::string& list : MainLists()) options.lists.push_back(list);
                    continue;
                }
                if (name == "all") {
                    for (const ListPlan& list : KnownLists()) options.lists.push_back(list.name);
                    continue;
                }
                bool known = false;
                for (const ListPlan& list : KnownLists()) known = known || list.name == name;
                if (!known) {
                    error = "option --lists: '" + name + "' is not a level list";
                    return std::nullopt;
                }
                options.lists.push_back(name);
            }
        } else {
            error = "unknown option '" + std::string(option) + "'";
            return std::nullopt;
        }
    }
    // No --lists at all, or one whose parts were all empty, means every known list.
    if (options.lists.empty()) {
        for (const ListPlan& list : KnownLists()) options.lists.push_back(list.name);
    }
    // Tested after the loop because the options may come in either order.
    if (options.check && (options.requireWinRate || !options.skills.empty())) {
        error =
            "--check stops at each level's first win: it measures no win rate for "
            "--require-win-rate or --skills";
        return std::nullopt;
    }
    // hardware_concurrency may answer 0 when the number is not known; Runner needs room for at
    // least one job, or it would start no child.
    if (options.jobs == 0)
        options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return options;
}

fs::path SelfDir() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

// A fresh folder for the children's data and output; in memory when the machine has it.
fs::path MakeWorkDir() {
    fs::path base = "/dev/shm";
    std::error_code error;
    if (!fs::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0)
        base = fs::temp_directory_path();
    // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
    // An empty path tells main that no folder could be made.
    std::string pattern = (base / "linkfall-levels-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// One group of levels of a single list, played once each with one attempt number, by one skill,
// with or without boosters. MakeJobs fills everything but dir and pid, which Runner::Start sets
// when the job gets its own folder and child; the model run leaves those two alone.
struct Job {
    std::vector<PlannedLevel> levels;
    int attempt = 1;
    bool boosters = false;  ///< the bot may fire a new player's boosters
    bot::Skill skill = bot::Skill::Strong;
    bool sideBySide = false;  ///< a try of --skills, counted only in that skill's columns
    fs::path dir;
    pid_t pid = -1;
};

// Plays jobs in child processes of the game binary. A job's script goes into its own folder, the
// child's output comes back through files there, and the process id links an ended child to its
// job. done runs in this process, one call at a time, so it may change shared state without a
// lock. The options are held by reference and must outlive the runner.
class Runner {
public:
    Runner(const Options& options, fs::path work) : m_Options(options), m_Work(std::move(work)) {}

    /// Runs every job, at most `jobs` at once; `done` gets each job's results.
    template <class Done>
    void Run(std::vector<Job> jobs, Done done) {
        std::size_t next = 0;
        // Keyed by process id, because waitpid reports whichever child ends first, not the one
        // started first.
        std::map<pid_t, Job> running;
        while (next < jobs.size() || !running.empty()) {
            // All free places are filled before the next wait. With 4 jobs allowed and 10 to play,
            // 4 start, and each child that ends makes room for one more.
            while (next < jobs.size() && static_cast<int>(running.size()) < m_Options.jobs) {
                Job job = std::move(jobs[next++]);
                if (Start(job)) {
                    running.emplace(job.pid, std::move(job));
                } else {
                    // A job that could not start is still handed over, with no results, so that
                    // each of its levels is counted as missing.
                    done(job, std::vector<PlayResult>{});
                }
            }
            int status = 0;
            const pid_t pid = ::waitpid(-1, &status, 0);
            // Also the way out when the last jobs all failed to start: no child is left, waitpid
            // fails and the loop ends.
            if (pid < 0) break;
            auto found = running.find(pid);
            if (found == running.end()) continue;
            Job job = std::move(found->second);
            running.erase(found);
            std::ifstream outFile(job.dir / "out.txt");
            std::stringstream text;
            text << outFile.rdbuf();
            // A failed child is reported with the last non-empty line of its error output. Its
            // results are still read below: the levels it finished before failing count, and the
            // others become missing.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::ifstream errFile(job.dir / "err.txt");
                std::string line;
                std::string last;
                while (std::getline(errFile, line)) {
                    if (!line.empty()) last = line;
                }
                std::cerr << "linkfall-levels: a child playing " << job.levels.front().list << " "
                          << job.levels.front().entry << "-" << job.levels.back().entry
                          << " failed: " << last << "\n";
            }
            done(job, ReadResults(text.str()));
            std::error_code ignored;
            fs::remove_all(job.dir, ignored);
        }
    }

private:
    // Lays out the job's folder and starts its child without waiting for it. False means no child
    // exists and pid must not be used; the folder then stays until main removes the whole work
    // folder.
    bool Start(Job& job) {
        job.dir = m_Work / ("job" + std::to_string(m_Serial++));
        std::error_code error;
        // Each child gets a new data folder of its own, so no saved progress passes from one job
        // to another and parallel children do not share it.
        fs::create_directories(job.dir / "data", error);
        std::ofstream(job.dir / "script.txt") << PlayScript(job.levels, job.attempt, job.boosters);
        std::vector<std::string> args = {m_Options.binary.string(),
                                         "--headless",
                                         "--seed",
                                         "1",
                                         "--data-dir",
                                         (job.dir / "data").string(),
                                         "--script",
                                         (job.dir / "script.txt").string()};
        if (job.boosters) args.push_back("--boosters");
        if (job.skill != bot::Skill::Strong) {
            args.push_back("--skill");
            args.push_back(std::string(bot::SkillName(job.skill)));
        }
        if (m_Options.content) {
            args.push_back("--content");
            args.push_back(m_Options.content->string());
        }
        // posix_spawn wants writable char pointers with a null at the end. They point into args,
        // which must not grow or change from here until the call returns.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's input is empty, and its two outputs go to files rather than pipes, so a
        // child that writes a lot does not block while the parent waits for another one.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const std::string outPath = (job.dir / "out.txt").string();
        const std::string errPath = (job.dir / "err.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // argv[0] is used as a path as it stands; there is no search through PATH. On success the
        // child's id lands in job.pid, which Run uses as its key.
        const int failed = posix_spawn(&job.pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            std::cerr << "linkfall-levels: cannot start " << argv[0] << "\n";
            return false;
        }
        return true;
    }

    const Options& m_Options;
    fs::path m_Work;
    int m_Serial = 0;
};

// Plays the jobs on the board's rules, one after the other: the catalogue's lookups read the
// process-wide records, so the tries cannot share the process's threads.
class ModelRunner {
public:
    explicit ModelRunner(const linkfall::GameConfig& config) : m_Config(config) {}

    // Takes the same arguments as Runner::Run, so main can hand record to either. A job that fails
    // prints its error and is still passed on, which leaves the levels without a result to be
    // counted as missing.
    template <class Done>
    void Run(std::vector<Job> jobs, Done done) {
        for (const Job& job : jobs) {
            std::string error;
            const std::vector<PlayResult> results =
                PlayOnModel(m_Config, job.levels, job.attempt, &error, job.boosters, job.skill);
            if (!error.empty()) std::cerr << "linkfall-levels: " << error << "\n";
            done(job, results);
        }
    }

private:
    const linkfall::GameConfig& m_Config;
};

// Cuts the levels into jobs in their given order, opening a new one when the last is full or the
// list changes, since PlayScript takes levels of one list only. With kLevelsPerJob at 30, 65
// levels of one list make jobs of 30, 30 and 5, and the first level of the next list opens a
// fourth.
std::vector<Job> MakeJobs(const std::vector<PlannedLevel>& levels, int attempt, bool boosters,
                          bot::Skill skill, bool sideBySide = false) {
    std::vector<Job> jobs;
    for (const PlannedLevel& level : levels) {
        if (jobs.empty() || jobs.back().levels.size() >= static_cast<std::size_t>(kLevelsPerJob) ||
            jobs.back().levels.front().list != level.list || jobs.back().attempt != attempt) {
            jobs.push_back(Job{});
            jobs.back().attempt = attempt;
            jobs.back().boosters = boosters;
            jobs.back().skill = skill;
            jobs.back().sideBySide = sideBySide;
        }
        jobs.back().levels.push_back(level);
    }
    return jobs;
}

}  // namespace

// Parses, plans, plays, then reports. The exit code is 1 when the run or a requirement on the
// results failed, 2 for a bad command line, a missing binary or an empty plan, and 3 when the
// content does not load.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        if (error.empty()) {
            std::cout << kUsage;
            return 0;
        }
        std::cerr << "linkfall-levels: " << error << "\n" << kUsage;
        return 2;
    }
    Options options = *parsed;
    if (options.binary.empty()) options.binary = SelfDir() / "linkfall";
    // Each list is played with its own flags, as the model plays it: the children apply no
    // A/B test of their own on top.
    ::setenv("LINKFALL_AB_TEST_FORCE", "none", 1);
    if (!options.model && ::access(options.binary.c_str(), X_OK) != 0) {
        std::cerr << "linkfall-levels: the game binary " << options.binary << " is not there\n";
        return 2;
    }
    const fs::path contentDir =
        options.content ? *options.content : fs::path(LINKFALL_SOURCE_CONTENT_DIR);
    const std::optional<linkfall::GameConfig> config = linkfall::LoadGameConfig(contentDir, &error);
    if (!config) {
        std::cerr << "linkfall-levels: " << error << "\n";
        return 3;
    }
    // The catalogue notes every boss board it hands out; the report says what matters.
    if (options.model || !options.flags.empty()) engine::Log::SetFilter(engine::LogType::Warning);
    std::vector<PlannedLevel> plan = PlanLevels(*config, options.lists, options.from, options.to);
    // With flags on, a level may play another entry's moves and goals (a boss board): its
    // row shows that entry's moves, and the bot's line is expected to name that entry.
    std::map<LevelKey, LevelKey> playedEntry;
    // Each level keeps its planned list and entry as its key; only kind and moves follow the board
    // really played. playedEntry holds the translation, and without flags it maps a level to
    // itself.
    for (PlannedLevel& level : plan) {
        level.flags = options.flags;
        LevelKey played{level.list, level.entry};
        if (!level.flags.empty()) played = PlayedEntry(*config, level);
        playedEntry[{level.list, level.entry}] = played;
        if (played.first == "listBossV1") level.kind = "boss";
        const std::vector<linkfall::LevelInfo>* list = LevelList(*config, played.first);
        if (list != nullptr && played.second >= 1 &&
            played.second <= static_cast<int>(list->size()))
            level.moves = (*list)[static_cast<std::size_t>(played.second - 1)].moves;
    }
    std::vector<std::string> notes;
    for (const ListPlan& list : KnownLists()) {
        if (list.playable) continue;
        if (std::find(options.lists.begin(), options.lists.end(), list.name) == options.lists.end())
            continue;
        notes.push_back(list.name +
                        " is not played: the bot plays ball boards, not draw-line puzzles.");
    }
    for (const std::string& note : notes) std::cerr << "linkfall-levels: " << note << "\n";
    if (plan.empty()) {
        std::cerr << "linkfall-levels: no level to play in the lists and range given\n";
        return 2;
    }

    // The model needs no work folder; the game's children keep theirs in it.
    const fs::path work = options.model ? fs::path() : MakeWorkDir();
    if (!options.model && work.empty()) {
        std::cerr << "linkfall-levels: cannot make a work folder\n";
        return 1;
    }
    std::vector<LevelStats> stats;
    std::map<LevelKey, std::size_t> index;
    for (const PlannedLevel& level : plan) {
        index[{level.list, level.entry}] = stats.size();
        LevelStats row;
        row.level = level;
        stats.push_back(row);
    }
    // The generator's curve for the lists it makes: what the designer asked of the goals.
    std::map<std::string, std::vector<float>> targets;
    // The curve is fetched once per list and then looked up. Entries count from 1 and the curve
    // from 0, so entry 5 takes curve[4]; a row beyond the curve's end keeps no target.
    for (LevelStats& row : stats) {
        auto found = targets.find(row.level.list);
        if (found == targets.end())
            found = targets
                        .emplace(row.level.list,
                                 linkfall::content::TargetCasualWinRates(row.level.list))
                        .first;
        const std::vector<float>& curve = found->second;
        if (row.level.entry <= static_cast<int>(curve.size()))
            row.target = curve[static_cast<std::size_t>(row.level.entry - 1)];
    }
    Runner runner(options, work);
    ModelRunner modelRunner(*config);
    // Adds one job's results to the rows. Result i belongs to level i of the job, as the script
    // plays them in order. A plain try of --skill counts in the first columns, a booster try in
    // the booster columns, a side-by-side try only in its skill's columns; when --skill is also
    // named in --skills, its plain tries count in both.
    auto record = [&](const Job& job, const std::vector<PlayResult>& results) {
        // The plain tries of a skill the report sets side by side count in its columns too.
        const bool tallied =
            !job.boosters && std::find(options.skills.begin(), options.skills.end(), job.skill) !=
                                 options.skills.end();
        for (std::size_t i = 0; i < job.levels.size(); ++i) {
            LevelStats& row = stats[index[{job.levels[i].list, job.levels[i].entry}]];
            // Tries are counted before the result is looked at, so a missing try lowers the win
            // rate as a loss would.
            if (tallied) ++row.Tally(job.skill).tries;
            if (!job.sideBySide) ++(job.boosters ? row.boosterTries : row.tries);
            const LevelKey& played = playedEntry[{job.levels[i].list, job.levels[i].entry}];
            // A result counts only when it names the expected entry. If a line is lost, the
            // results behind it shift, no longer match and become missing, rather than being
            // booked on the wrong level.
            const bool matches = i < results.size() && results[i].list == played.first &&
                                 results[i].entry == played.second;
            if (!matches) {
                ++row.missing;
                continue;
            }
            const PlayResult& result = results[i];
            if (tallied && result.won) ++row.Tally(job.skill).wins;
            if (job.sideBySide) continue;
            if (job.boosters) {
                if (result.won) ++row.boosterWins;
                row.boostersUsed += result.boostersUsed;
                continue;
            }
            if (result.won) {
                ++row.wins;
                // Only won tries add their moves left, because MeanMovesLeft divides this sum by
                // the wins.
                row.movesLeftOnWins += result.movesLeft;
            }
            if (result.unfinished) ++row.unfinished;
            row.movesUsed += result.movesUsed;
            row.stars += result.stars;
        }
    };
    auto run = [&](std::vector<Job> jobs) {
        if (options.model) {
            modelRunner.Run(std::move(jobs), record);
        } else {
            runner.Run(std::move(jobs), record);
        }
    };
    if (options.check) {
        // Try after try, only the levels not won yet.
        for (int attempt = 1; attempt <= options.tries; ++attempt) {
            std::vector<PlannedLevel> left;
            // run returns only after the attempt's results are in the rows, so a level won at
            // attempt 1 is not in the list for attempt 2. A missing try leaves wins at 0, so that
            // level is played again.
            for (const LevelStats& row : stats) {
                if (row.wins == 0) left.push_back(row.level);
            }
            if (left.empty()) break;
            run(MakeJobs(left, attempt, false, options.skill));
        }
    } else {
        // All jobs go into one queue, so a slow job at the end of one attempt does not hold up the
        // next. 100 levels of one list at 20 tries make 4 jobs per attempt, hence 80 plain and 80
        // booster jobs, and each further skill adds 80.
        std::vector<Job> jobs;
        for (bool boosters : {false, true}) {
            for (int attempt = 1; attempt <= options.tries; ++attempt) {
                std::vector<Job> round = MakeJobs(plan, attempt, boosters, options.skill);
                for (Job& job : round) jobs.push_back(std::move(job));
            }
        }
        // The other models play the same tries without boosters, for their own columns.
        for (bot::Skill skill : options.skills) {
            // The tries of this skill are already in the queue as plain ones; record counts them
            // for its columns too.
            if (skill == options.skill) continue;
            for (int attempt = 1; attempt <= options.tries; ++attempt) {
                std::vector<Job> round = MakeJobs(plan, attempt, false, skill, true);
                for (Job& job : round) jobs.push_back(std::move(job));
            }
        }
        run(std::move(jobs));
    }
    std::error_code ignored;
    if (!work.empty()) fs::remove_all(work, ignored);

    int neverWonMain = 0;
    int missing = 0;
    int belowRequired = 0;
    for (const LevelStats& row : stats) {
        missing += row.missing;
        if (row.wins > 0) continue;
        const bool main =
            std::find(MainLists().begin(), MainLists().end(), row.level.list) != MainLists().end();
        std::cout << row.level.list << " entry " << row.level.entry << " (level " << row.level.level
                  << "): never won in " << row.tries << " tries"
                  << (main ? "" : " (not a main list)") << "\n";
        if (main) ++neverWonMain;
    }
    if (!options.check) {
        // The error is ignored here: if the folder is missing, the streams cannot open and the
        // test after writing reports it.
        fs::create_directories(options.out, ignored);
        std::ofstream csv(options.out / "levels.csv");
        WriteCsv(csv, stats);
        std::ofstream html(options.out / "levels.html");
        WriteHtml(html, stats, options.tries, notes);
        if (!csv || !html) {
            std::cerr << "linkfall-levels: cannot write the report under " << options.out << "\n";
            return 1;
        }
        // One line per list for the console.
        struct ListTotals {
            int count = 0;
            double rates = 0.0;
            double boosterRates = 0.0;
            std::array<double, std::size(bot::kSkills)> skillRates{};
        };
        std::map<std::string, ListTotals> perList;
        for (const LevelStats& row : stats) {
            ListTotals& totals = perList[row.level.list];
            ++totals.count;
            // The mean is taken over levels, not tries: rates of 1.0 and 0.5 in a list of two give
            // 75%.
            totals.rates += row.WinRate();
            totals.boosterRates += row.BoosterWinRate();
            for (std::size_t k = 0; k < row.skills.size(); ++k)
                totals.skillRates[k] += row.skills[k].WinRate();
        }
        // Adding 0.5 before the cut to int rounds to the nearest percent: a sum of 1.25 over 2
        // levels is 62.5 and prints 63. count is at least 1, since a list gets totals only with
        // its first row.
        auto percent = [](double sum, int count) {
            return static_cast<int>(100.0 * sum / count + 0.5);
        };
        for (const ListPlan& list : KnownLists()) {
            auto found = perList.find(list.name);
            if (found == perList.end()) continue;
            const ListTotals& totals = found->second;
            std::cout << list.name << ": " << totals.count << " levels, mean win rate "
                      << percent(totals.rates, totals.count) << "%, with boosters "
                      << percent(totals.boosterRates, totals.count) << "%";
            for (bot::Skill skill : bot::kSkills) {
                if (std::find(options.skills.begin(), options.skills.end(), skill) ==
                    options.skills.end())
                    continue;
                std::cout << ", " << bot::SkillName(skill) << " "
                          << percent(totals.skillRates[static_cast<std::size_t>(skill)],
                                     totals.count)
                          << "%";
            }
            std::cout << "\n";
            // The unrounded mean is compared, so 49.6% fails a required 50 although the line above
            // prints 50%.
            if (options.requireWinRate &&
                100.0 * totals.rates / totals.count < *options.requireWinRate) {
                std::cout << list.name << ": the " << bot::SkillName(options.skill)
                          << " player's mean win rate "
                          << Fixed1(100.0 * totals.rates / totals.count) << "% is below the "
                          << *options.requireWinRate << "% required\n";
                ++belowRequired;
            }
        }
        std::cout << "report: " << (options.out / "levels.csv").string() << ", "
                  << (options.out / "levels.html").string() << "\n";
    }
    // Missing results are dealt with first, because a level may look never won only for lack of
    // its tries.
    if (missing > 0) {
        std::cerr << "linkfall-levels: " << missing
                  << " tries gave no result (see the messages above)\n";
        return 1;
    }
    if (neverWonMain > 0) {
        std::cout << neverWonMain << " main-list levels were never won\n";
        return 1;
    }
    if (belowRequired > 0) return 1;
    std::cout << "every main-list level played was won at least once\n";
    return 0;
}
