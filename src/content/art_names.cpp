/*
 * Maps a ball or tile kind to the lower-case word used in art names and puts the material or
 * effect prefix in front of it. Both builders share the one switch, so a kind without a case gives
 * null there and an empty string from each of them.
 */
#include "content/art_names.h"

namespace linkfall {

const char* KindArtName(PlayerType kind) {
    switch (kind) {
        case PlayerType::PlayerBlue:
            return "blue";
        case PlayerType::PlayerGreen:
            return "green";
        case PlayerType::PlayerPurple:
            return "purple";
        case PlayerType::PlayerRed:
            return "red";
        case PlayerType::PlayerYellow:
            return "yellow";
        case PlayerType::Box:
            return "box";
        case PlayerType::Wall:
            return "wall";
        case PlayerType::Boom:
            return "boom";
        case PlayerType::Random:
            return "random";
        case PlayerType::AllBall:
            return "any";
        case PlayerType::Ice:
            return "ice";
        case PlayerType::Pinwheel:
            return "pinwheel";
        default:
            return nullptr;
    }
}

std::string MaterialNameOf(PlayerType kind) {
    const char* name = KindArtName(kind);
    // Null is tested first because adding a null char pointer to a std::string is undefined.
    return name != nullptr ? std::string("mat_") + name : std::string();
}

std::string BreakEffectNameOf(PlayerType kind) {
    const char* name = KindArtName(kind);
    return name != nullptr ? std::string("fx_break_") + name : std::string();
}

}  // namespace linkfall
