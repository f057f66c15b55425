#pragma once
// The names content gives each kind's art: a kind's material is "mat_<name>" and its break
// effect "fx_break_<name>". The content rules accept only these; the generator writes them.

#include <string>

#include "frame/game_types.h"

namespace linkfall {

/// The art name of a kind ("red", "any", "pinwheel", …); null for a number that names no kind.
const char* KindArtName(PlayerType kind);
/// "mat_<name>" of the kind (empty for a number that names no kind).
std::string MaterialNameOf(PlayerType kind);
/// "fx_break_<name>" of the kind (empty for a number that names no kind).
std::string BreakEffectNameOf(PlayerType kind);

}  // namespace linkfall
