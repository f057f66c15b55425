/*
 * Turns the argument list into a CommandLine in one left-to-right pass. Flags are matched first
 * and skip to the next argument; the other options must appear in a table of names and take the
 * following argument as their value. Numbers and sizes go through strict parsers that accept only
 * fully consumed, in-range text. The first bad option or value ends the pass with a message and no
 * command line, so a caller gets a complete result or none.
 */
#include "app/command_line.h"

#include <charconv>
#include <limits>
#include <string>

namespace linkfall {
namespace {

// Reads the whole of `text` as a number between `minimum` and `maximum`, both included. `out` is
// written only on success, so a default already in it survives a bad value.
template <class T>
bool ParseNumber(std::string_view text, T& out, T minimum, T maximum) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what rejects "12x". It skips no leading spaces and takes no plus sign; empty text
    // and overflow come back through `ec`.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// A side past this costs seconds and gigabytes per frame drawn offscreen, and no screen
// the game runs on is that large.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 4096;

// Splits at the first 'x': "540x960" gives "540" and "960". In "540x960x2" the second part is
// "960x2", which ParseNumber refuses. A good width is stored before the height is read, so a
// failure can leave `width` changed.
bool ParseSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width, kMinSide, kMaxSide) &&
           ParseNumber(text.substr(x + 1), height, kMinSide, kMaxSide);
}

}  // namespace

// The size limits and defaults below are typed by hand; they have to be changed together with
// kMinSide, kMaxSide and the CommandLine initialisers.
std::string_view UsageText() {
    return "usage: linkfall [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--size WxH]\n"
           "                [--script FILE|-] [--record FILE] [--autoplay N] "
           "[--autoplay-continue]\n"
           "                [--boosters] [--skill casual|careful|strong] [--screenshot FILE]\n"
           "                [--frames N]\n"
           "\n"
           "  --headless         no window and no audio device; frames step at a fixed 1/60 s\n"
           "  --data-dir DIR     keep stored settings in DIR (default: the user's data folder;\n"
           "                     a run with --script or --autoplay gets a fresh temporary\n"
           "                     folder instead, removed when it ends)\n"
           "  --content DIR      read game content from DIR (default: content/ beside the\n"
           "                     program when there is one, else the built-in content)\n"
           "  --seed N           seed the game's random source, so a run can be repeated\n"
           "  --size WxH         window size in pixels, 64 to 4096 a side (default 540x960)\n"
           "  --script FILE|-    run script commands against the live game, then exit\n"
           "  --record FILE      write what the player did as a script that replays it\n"
           "  --autoplay N       let the bot play N levels (after --script, when both are given)\n"
           "  --autoplay-continue  the bot accepts the continue offer when its moves run out\n"
           "  --boosters         the bot fires boosters where they gain (stock, then coins)\n"
           "  --skill S          the bot plays as a casual or careful person, or as itself\n"
           "                     (strong, the default)\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --frames N         run N frames, then exit\n"
           "  --help             print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine line;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            // Parsing goes on after the help flag, so a bad option later in the list still makes
            // the whole parse fail.
            line.help = true;
            continue;
        }
        if (option == "--headless") {
            line.headless = true;
            continue;
        }
        if (option == "--autoplay-continue") {
            line.autoplayContinue = true;
            continue;
        }
        if (option == "--boosters") {
            line.autoplayBoosters = true;
            continue;
        }
        // An option that takes a value needs both an entry here and a branch in the chain below;
        // with the entry alone, its value would be accepted and then ignored.
        static constexpr std::string_view kWithValue[] = {
            "--data-dir", "--content",  "--seed",       "--size",   "--script",
            "--record",   "--autoplay", "--screenshot", "--frames", "--skill"};
        bool takesValue = false;
        for (std::string_view known : kWithValue) takesValue = takesValue || option == known;
        if (!takesValue) return fail("unknown option '" + std::string(option) + "'");
        if (i + 1 >= args.size()) return fail("option " + std::string(option) + " needs a value");
        // Advancing `i` keeps the loop from reading the value as an option. Leading dashes are not
        // checked, which is what lets "--script -" through.
        std::string_view value = args[++i];
        auto bad = [&](std::string_view what) {
            return fail("option " + std::string(option) + ": '" + std::string(value) + "' is not " +
                        std::string(what));
        };
        if (value.empty()) return bad("a value");
        if (option == "--data-dir") {
            line.dataDir = std::string(value);
        } else if (option == "--content") {
            line.contentDir = std::string(value);
        } else if (option == "--seed") {
            // Being unsigned, the parse refuses a minus sign, and 4294967296 fails as out of range
            // instead of wrapping to 0.
            std::uint32_t seed = 0;
            if (!ParseNumber<std::uint32_t>(value, seed, 0,
                                            std::numeric_limits<std::uint32_t>::max()))
                return bad("a number from 0 to 4294967295");
            line.seed = seed;
        } else if (option == "--size") {
            if (!ParseSize(value, line.width, line.height)) {
                return bad("a size WxH from " + std::to_string(kMinSide) + " to " +
                           std::to_string(kMaxSide) + " on each side");
            }
        } else if (option == "--script") {
            line.script = std::string(value);
        } else if (option == "--record") {
            line.record = std::string(value);
        } else if (option == "--autoplay") {
            int levels = 0;
            if (!ParseNumber(value, levels, 1, 1000000)) return bad("a level count from 1");
            line.autoplay = levels;
        } else if (option == "--skill") {
            const std::optional<bot::Skill> skill = bot::ParseSkill(value);
            if (!skill) return bad("a skill: casual, careful or strong");
            line.skill = *skill;
        } else if (option == "--screenshot") {
            line.screenshot = std::string(value);
        } else if (option == "--frames") {
            long long frames = 0;
            // Parsed as long long but capped at the largest int; 0 is a valid count and differs
            // from leaving the option out, which keeps `frames` empty.
            if (!ParseNumber<long long>(value, frames, 0, std::numeric_limits<int>::max()))
                return bad("a frame count from 0");
            line.frames = frames;
        }
    }
    // When an option is repeated, the last value wins, since each branch overwrites the field.
    return ParseResult{line, {}};
}

}  // namespace linkfall
