/*
 * Turns enum kinds into fixed names, and a player kind also into text that pairs its number with
 * its name.
 */
#include "frame/game_types.h"

namespace linkfall {

const char* PlayerTypeName(PlayerType kind) {
    switch (kind) {
        case PlayerType::Unknown:
            return "Unknown";
        case PlayerType::PlayerBlue:
            return "PlayerBlue";
        case PlayerType::PlayerGreen:
            return "PlayerGreen";
        case PlayerType::PlayerPurple:
            return "PlayerPurple";
        case PlayerType::PlayerRed:
            return "PlayerRed";
        case PlayerType::PlayerYellow:
            return "PlayerYellow";
        case PlayerType::Box:
            return "Box";
        case PlayerType::Wall:
            return "Wall";
        case PlayerType::Boom:
            return "Boom";
        case PlayerType::Random:
            return "Random";
        case PlayerType::AllBall:
            return "AllBall";
        case PlayerType::Ice:
            return "Ice";
        case PlayerType::Pinwheel:
            return "Pinwheel";
    }
    // Reached when a number cast to the enum matches no case. Callers must test for null before
    // using the result as text.
    return nullptr;
}

const char* TypeSkillName(TypeSkill kind) {
    switch (kind) {
        case TypeSkill::Boom:
            return "Boom";
        case TypeSkill::Direction4:
            return "Direction4";
        case TypeSkill::Refresh:
            return "Refresh";
        case TypeSkill::SkipLevel:
            return "SkipLevel";
    }
    // Unlike PlayerTypeName, an unmatched skill yields printable text, so a null test would not
    // detect it.
    return "unknown";
}

std::string PlayerTypeText(PlayerType kind) {
    const char* name = PlayerTypeName(kind);
    const std::string number = std::to_string(static_cast<int>(kind));
    // The null name selects the second form, and the number is kept in both, so a bad value can
    // still be identified.
    return name ? number + " (" + name + ")" : number + " (no such kind)";
}

}  // namespace linkfall
