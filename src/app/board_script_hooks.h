#pragma once
// What the script driver reads from and does on the board.

namespace linkfall {

struct ScriptBoardHooks;

/// Fills `hooks` with the board of the assembled scene: `drag` aims at its balls and `dump`
/// adds its state, goals and grid (and the active screens).
void ConnectBoardHooks(ScriptBoardHooks& hooks);

}  // namespace linkfall
