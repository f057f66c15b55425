// The look of a ball kind in the selected skin. Which colour a new ball takes is the rules'
// business (board/rules/refill.h); the board only dresses what they drew.

#include "board/scene/ball_art.h"
#include "board/scene/game_play_group.h"
#include "content/game_config.h"
#include "content/level_info.h"
#include "frame/player_data.h"

namespace linkfall {

BallData GamePlayGroup::GetBallData(PlayerType typeColor) const {
    PlayerType kind = typeColor;
    // Presentation never draws: a random kind shows as the level's first colour.
    if (IsRandomTileKind(kind)) {
        kind =
            m_Flags.refill.colours.empty() ? PlayerType::PlayerRed : m_Flags.refill.colours.front();
    }
    const SkinInfo& skin = Config<GameConfig>().skinConfig.GetMaterial(kind);
    const int skinId = Player().indexSkinSelect;
    const bool twoDot = m_IsDrawLine;
    BallData data;
    data.typeBall = kind;
    data.marterialBall = skin.marterialBall;
    data.ballEffect = skin.ballEffect;
    // A skin record without colours or pictures still gives the kind its own look.
    data.color = skin.listColorLine.empty() ? ConfigColor{BallArt::BaseColor(kind)}
                                            : skin.GetColorBall(skinId, twoDot);
    data.iconBall = skin.listSpBalls.empty() ? BallArt::BallSpriteName(kind, skinId)
                                             : skin.GetIconBall(skinId, twoDot);
    return data;
}

}  // namespace linkfall
