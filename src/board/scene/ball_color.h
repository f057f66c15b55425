#pragma once
// One ball on the board: its kind, cell, skin and pinwheel counter, its pointer handlers for
// linking, and its removal and slide animations. Removed balls are never destroyed: the
// same ball comes back as the new ball that falls in from the top.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "frame/game_types.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace linkfall {

class BoardLabel;
class GamePlayGroup;

/// One ball (a component on its own node, with its pictures on child nodes).
class BallColor : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerEnterHandler {
public:
    /// Makes a ball node under `parent` (the board's ballPrefab), owned by `board`.
    static BallColor& Create(engine::Node& parent, GamePlayGroup& board);

    engine::SpriteRenderer* meshRender = nullptr;    ///< body, shown only when isBall3D
    engine::SpriteRenderer* spBall = nullptr;        ///< the ball picture
    engine::SpriteRenderer* spShadowBall = nullptr;  ///< shadow, shown with abVisualEffect
    engine::SpriteRenderer* hightLight = nullptr;    ///< selection highlight
    BoardLabel* txtPinwheel = nullptr;               ///< counter of a pinwheel piece
    int indexRow = 0;
    int indexColumn = 0;
    PlayerType colorBall = PlayerType::Unknown;
    std::string animatorBall = "TriggerIdle";  ///< the last selection-animation trigger
    bool isSelect = false;  ///< in the current link, or removed and not yet slid back in
    engine::Vector3 sizeDefault{0.8f, 0.8f, 0.8f};
    bool isTypeChooseSkill = false;                    ///< offered as a booster target
    engine::Color colorLine = engine::Color::White();  ///< tint and link-line colour
    engine::TweenHandle tweenerRotationIcon;           ///< a pinwheel's endless turn
    int numberPinwheel = 0;                            ///< pinwheel counter, never below 0
    std::string marterialBall;                         ///< name of the body's material

    /// The pinwheel piece, which cannot be linked or removed.
    bool isBallStatic() const { return colorBall == PlayerType::Pinwheel; }

    /// Gives the ball a kind and its look: colour, material, picture, scale, highlight off.
    BallColor& InitBall(engine::Color _color, const std::string& _materialBall,
                        PlayerType _colorBall, const std::string& iconBall);
    /// Tinted at 0.46 for ball skins 0 and 4, white at 0.75 for the others.
    void SetSkin();
    /// Keeps the highlight on the ball's own node (with abVisualEffect).
    BallColor& HighLightNotExitsBall();
    /// Shows the shadow exactly when abVisualEffect.
    BallColor& ActiveShadowBall();
    /// Shows or hides the highlight, tinted `color`.
    void ActiveHightLight(bool isActive, engine::Color color);
    /// A pinwheel's counter and label; other balls ignore it.
    BallColor& SetPinwheel(int number);
    /// The pinwheel turns five times faster for `timeReturnSpeed` seconds.
    void Upspeed(float timeReturnSpeed);
    /// Drawing order of the picture (its shadow, highlight and label follow it).
    void ChangeLayerBall(int indexLayer);
    /// The ball's cell (and its node's name, "row_column").
    void SetIndexRowColumn(int row, int column);

    /// A ball being removed shrinks to nothing over 0.2 s, then `removeDone(true, node)`.
    void RemoveBall(std::function<void(bool, engine::Node&)> removeDone);
    /// Back to full size (a removed ball has been re-dressed as its new kind by then), then
    /// a slide to its cell over `speed` seconds.
    void MoveBallTo(float speed);

    /// Asks the board to link this ball.
    void SelectBall();
    /// Leaves the link: idle, highlight off.
    void UnSelectBall();
    /// Offers (or stops offering) the ball as a booster target, highlighted yellow.
    void ActiveChooseSkill(bool isActiveSkill);
    /// Plays a selection-animation trigger ("TriggerActive" or "TriggerIdle").
    void SetAnimatorTrigger(std::string_view trigger);

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerEnter(const engine::PointerEventData& eventData) override;
    /// A switched-off ball stops turning.
    void OnDisable() override;

private:
    float PictureScale() const;
    engine::Node& PictureNode() const;
    void ApplyPicture(const std::string& iconBall);

    GamePlayGroup* m_Board = nullptr;
    engine::TweenHandle m_AnimTween;
    engine::TweenHandle m_MoveTween;
    engine::TweenHandle m_RemoveTween;
};

}  // namespace linkfall
