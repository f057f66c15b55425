#pragma once
// A theme trial: one level played with a ball skin, a line skin and a background the player
// does not own, after which the player's own selection comes back.

namespace linkfall {

class PlayerData;

/// Starts a trial of those three items: the selections are backed up (unless a trial runs
/// already, whose backups hold the player's own selection) and replaced, `isTryTheme` set.
void StartTryTheme(PlayerData& player, int ball, int line, int background);
/// Ends a running trial: the three selections take their backups back and `isTryTheme` is
/// cleared. False, changing nothing, when no trial runs.
bool EndTryTheme(PlayerData& player);

}  // namespace linkfall
