#pragma once
// The command line: every option the game takes, read into one struct.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/bot/player_model.h"

namespace linkfall {

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::uint32_t> seed;
    int width = 540;  ///< window size, --size WxH
    int height = 960;
    std::optional<std::string> script;  ///< a file, or "-" for standard input
    std::optional<std::string> record;
    std::optional<int> autoplay;            ///< levels for the bot to play
    bool autoplayContinue = false;          ///< the bot accepts the continue offer
    bool autoplayBoosters = false;          ///< the bot fires boosters where they gain
    bot::Skill skill = bot::Skill::Strong;  ///< who the bot plays as (--skill)
    std::optional<std::string> screenshot;
    std::optional<long long> frames;
};

/// Either the parsed command line or a one-line message naming the bad option or value.
struct ParseResult {
    std::optional<CommandLine> commandLine;
    std::string error;
};

/// Reads the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string_view>& args);

/// The usage text printed by --help.
std::string_view UsageText();

}  // namespace linkfall
