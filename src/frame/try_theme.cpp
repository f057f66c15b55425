#include "frame/try_theme.h"

#include "frame/player_data.h"

namespace linkfall {

void StartTryTheme(PlayerData& player, int ball, int line, int background) {
    // A second trial on top of one would back up the first trial's items and lose the
    // player's own selection for good.
    if (!player.isTryTheme) {
        player.indexSkinBackup = player.indexSkinSelect;
        player.indexLineBackup = player.indexLineSelect;
        player.indexBackgroundBackup = player.indexBackgroundSelect;
    }
    player.isTryTheme = true;
    player.indexSkinSelect = ball;
    player.indexLineSelect = line;
    player.indexBackgroundSelect = background;
}

bool EndTryTheme(PlayerData& player) {
    if (!player.isTryTheme) return false;
    player.indexSkinSelect = player.indexSkinBackup;
    player.indexLineSelect = player.indexLineBackup;
    player.indexBackgroundSelect = player.indexBackgroundBackup;
    player.isTryTheme = false;
    return true;
}

}  // namespace linkfall
