/*
 * Builds a ball as one root node with child nodes for its pictures, so that animations stay apart:
 * the removal shrink and the slide work on the root, the selection swell and the pinwheel's turn
 * on the picture child. Create makes the nodes once, and InitBall then gives them a kind, again
 * whenever the ball is reused. Pointer events are passed to the board, which decides whether the
 * ball joins the link and answers through a callback. The ball itself only keeps its look and
 * isSelect in step, and RemoveBall depends on that flag.
 */
#include "board/scene/ball_color.h"

#include <string>

#include "board/scene/ball_art.h"
#include "board/scene/board_label.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "content/game_config.h"
#include "engine/input/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "frame/game_data.h"
#include "frame/motion.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// Picture scales multiply with the root's resting scale of 0.8, so a tinted picture is shown at
// 0.46 * 0.8 = 0.368 of its own size, before the scale of the nodes above.
constexpr float kTintedScale = 0.46f;
constexpr float kFullScale = 0.75f;
constexpr float kActiveGrow = 1.12f;
constexpr engine::Color kChooseYellow{255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// An empty `art` leaves the sprite unset. The ball picture is made that way, because it depends on
// the kind and comes from ApplyPicture later.
engine::SpriteRenderer& AddPicture(engine::Node& parent, const char* name, std::string_view art,
                                   float scale, int order) {
    engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.localScale = {scale, scale, 1.0f};
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    if (!art.empty()) sprite.sprite = BallArt::GetSprite(art);
    sprite.sortingLayer = engine::SortingLayer::Board;
    sprite.sortingOrder = order;
    return sprite;
}

}  // namespace

// The ball returned has its nodes but no kind or picture yet, so InitBall must follow before it is
// shown.
BallColor& BallColor::Create(engine::Node& parent, GamePlayGroup& board) {
    engine::Node& node = parent.GetScene().CreateNode("Ball", &parent);
    node.tag = "Ball";
    auto& ball = node.AddComponent<BallColor>();
    ball.m_Board = &board;
    // A hit disc a little smaller than the cell leaves gaps at the corners, so a finger
    // moving diagonally reaches the diagonal ball without brushing the ones beside it.
    node.AddComponent<engine::CircleCollider2D>().radius = 0.47f;
    // The orders -2, -1 and 0 stack shadow, highlight and body, then picture, with the same
    // spacing that ChangeLayerBall keeps.
    ball.spShadowBall = &AddPicture(node, "spShadowBall", BallArt::kShadow, kTintedScale, -2);
    ball.spShadowBall->GetNode().localPosition = {0.06f, -0.09f, 0.0f};
    ball.hightLight = &AddPicture(node, "hightLight", BallArt::kHighlight, 0.56f, -1);
    ball.hightLight->SetEnabled(false);
    ball.meshRender = &AddPicture(node, "meshRender", BallArt::kBody, kTintedScale, -1);
    ball.meshRender->SetEnabled(false);
    ball.spBall = &AddPicture(node, "spBall", {}, kTintedScale, 0);
    engine::Node& label = node.GetScene().CreateNode("txtPinwheel", &node);
    ball.txtPinwheel = &label.AddComponent<BoardLabel>();
    ball.txtPinwheel->color = engine::Color{0.15f, 0.15f, 0.15f, 1.0f};
    ball.txtPinwheel->SetEnabled(false);
    return ball;
}

// The colour and the kind are stored before SetSkin and ApplyPicture run, because both read them
// from the members. Setting the root's scale also brings back a ball that RemoveBall has shrunk to
// nothing.
BallColor& BallColor::InitBall(engine::Color _color, const std::string& _materialBall,
                               PlayerType _colorBall, const std::string& iconBall) {
    colorLine = _color;
    marterialBall = _materialBall;
    meshRender->SetEnabled(_BaseBehaviour::Game().isBall3D);
    colorBall = _colorBall;
    isSelect = false;
    GetNode().localScale = sizeDefault;
    SetSkin();
    txtPinwheel->SetEnabled(isBallStatic());
    if (isBallStatic()) {
        // The pinwheel's idle spin is decoration: it holds still under reduced motion.
        if (!Motion::Flourishes()) {
            // The turn is stopped before the angle is reset, or its next step would tilt the
            // picture again.
            tweenerRotationIcon.Kill();
            PictureNode().localRotation = engine::Vector3::Zero();
        } else if (!tweenerRotationIcon.IsActive()) {
            // Each 2-second loop adds another half turn to the last, so a full turn takes 4
            // seconds. The IsActive test above keeps a repeated InitBall from stacking a second
            // turn on the first.
            tweenerRotationIcon = engine::TweenRotate(PictureNode(), {0.0f, 0.0f, -180.0f}, 2.0f)
                                      .SetRelative()
                                      .SetEase(engine::Ease::Linear)
                                      .SetLoops(-1, engine::LoopType::Incremental);
        }
        spBall->color = engine::Color::White();
        ApplyPicture(_BaseBehaviour::Config<GameConfig>().skinConfig.iconPinwheel);
    } else {
        tweenerRotationIcon.Kill();
        PictureNode().localRotation = engine::Vector3::Zero();
        ApplyPicture(iconBall);
    }
    ActiveHightLight(false, engine::Color::White());
    GetNode().SetName(std::to_string(indexRow) + "_" + std::to_string(indexColumn));
    return *this;
}

// Tries the given name, then the painted picture of the selected skin, then skin 0's. A red ball
// with skin 7 has no "ball_red_7" to fall back on, so it ends with "ball_red_0".
void BallColor::ApplyPicture(const std::string& iconBall) {
    engine::Sprite picture = BallArt::GetSprite(iconBall);
    if (!picture.IsValid()) {
        // A skin without a usable picture still shows its kind, in the painted skin.
        const int skin = _BaseBehaviour::Player().indexSkinSelect;
        picture = isBallStatic() ? BallArt::GetSprite(BallArt::kPinwheel)
                                 : BallArt::GetSprite(BallArt::BallSpriteName(colorBall, skin));
        if (!picture.IsValid()) picture = BallArt::GetSprite(BallArt::BallSpriteName(colorBall, 0));
    }
    spBall->sprite = picture;
}

float BallColor::PictureScale() const {
    // The pinwheel's picture is the same for every skin, so its size does not follow them.
    if (isBallStatic()) return kTintedScale;
    return BallArt::IsTintedSkin(_BaseBehaviour::Player().indexSkinSelect) ? kTintedScale
                                                                           : kFullScale;
}

engine::Node& BallColor::PictureNode() const {
    return spBall->GetNode();
}

// Ends a running swell first, since it would go on pulling the picture towards the old skin's
// size. Only scale and tint change here; the callers choose the sprite.
void BallColor::SetSkin() {
    m_AnimTween.Kill();
    const float scale = PictureScale();
    PictureNode().localScale = {scale, scale, 1.0f};
    const bool tinted = BallArt::IsTintedSkin(_BaseBehaviour::Player().indexSkinSelect);
    spBall->color = tinted && !isBallStatic() ? colorLine : engine::Color::White();
}

BallColor& BallColor::HighLightNotExitsBall() {
    if (_BaseBehaviour::Game().abVisualEffect && hightLight->GetNode().Parent() != &GetNode()) {
        hightLight->GetNode().SetParent(&GetNode());
    }
    return *this;
}

BallColor& BallColor::ActiveShadowBall() {
    spShadowBall->SetEnabled(_BaseBehaviour::Game().abVisualEffect);
    return *this;
}

void BallColor::ActiveHightLight(bool isActive, engine::Color color) {
    hightLight->SetEnabled(isActive);
    hightLight->color = color;
}

// Needs the kind to be set already, so it comes after InitBall in a chain. A count of -3 is kept
// and shown as 0.
BallColor& BallColor::SetPinwheel(int number) {
    if (!isBallStatic()) return *this;
    numberPinwheel = number < 0 ? 0 : number;
    txtPinwheel->text = std::to_string(numberPinwheel);
    return *this;
}

// Only the turn's time scale changes, so the angle does not jump: a half turn takes 0.4 seconds
// instead of 2. Without a running turn, as under reduced motion, nothing is scheduled.
void BallColor::Upspeed(float timeReturnSpeed) {
    if (!tweenerRotationIcon.IsActive()) return;
    tweenerRotationIcon.SetTimeScale(5.0f);
    // The callback holds `this`, so the id and target let ClearPreviousLevel end the wait before
    // the ball is destroyed.
    engine::TweenManager::Sequence()
        .AppendInterval(timeReturnSpeed)
        .AppendCallback([this] { tweenerRotationIcon.SetTimeScale(1.0f); })
        .SetId(GamePlayGroup::TWEEN_UPSPEED)
        .SetTarget(GetNode());
}

// Keeps a ball's parts in a fixed stack: index 10 puts the shadow at 8, body and highlight at 9,
// the picture at 10 and the counter at 11.
void BallColor::ChangeLayerBall(int indexLayer) {
    spBall->sortingOrder = indexLayer;
    meshRender->sortingOrder = indexLayer - 1;
    hightLight->sortingOrder = indexLayer - 1;
    spShadowBall->sortingOrder = indexLayer - 2;
    txtPinwheel->sortingOrder = indexLayer + 1;
}

void BallColor::SetIndexRowColumn(int row, int column) {
    indexRow = row;
    indexColumn = column;
    // The node's name tells its cell, also after the ball has fallen or turned.
    GetNode().SetName(std::to_string(row) + "_" + std::to_string(column));
}

// A ball that is not selected returns at once and never calls `removeDone`, so a caller waiting
// for every ball must count only the selected ones.
void BallColor::RemoveBall(std::function<void(bool, engine::Node&)> removeDone) {
    if (!isSelect) return;
    m_RemoveTween =
        engine::TweenScale(GetNode(), 0.0f, 0.2f).OnComplete([this, done = std::move(removeDone)] {
            if (done) done(true, GetNode());
        });
    if (_BaseBehaviour::Game().effectBreckBall) m_Board->PlayBreakEffect(*this);
}

void BallColor::MoveBallTo(float speed) {
    // A shrink still under way ends now, so the star it earned still leaves from the cell.
    if (m_RemoveTween.IsActive()) m_RemoveTween.Complete();
    m_MoveTween.Kill();
    GetNode().localScale = sizeDefault;
    const GroupBall* grid = m_Board->groupBall;
    // Without a cell position the ball stays where it is, at full size and with isSelect
    // unchanged.
    if (grid == nullptr || !grid->groupGridPositionBall.InRange(indexRow, indexColumn)) return;
    const engine::Vector3 target = grid->groupGridPositionBall.At(indexRow, indexColumn);
    m_MoveTween = engine::TweenMove(GetNode(), target, speed)
                      .SetEase(Motion::Curve(engine::Ease::OutBack))
                      .OnComplete([this] {
                          SetAnimatorTrigger("TriggerIdle");
                          isSelect = false;
                      });
}

// The look and isSelect change only once the board accepts the ball; a refusal leaves both as they
// were.
void BallColor::SelectBall() {
    m_Board->AddBall(*this, [this](bool selected) {
        if (!selected) return;
        SetAnimatorTrigger("TriggerActive");
        isSelect = true;
        ActiveHightLight(true, engine::Color::White());
        if (_BaseBehaviour::Player().vibration) m_Board->PlaySelectHaptic();
    });
}

void BallColor::UnSelectBall() {
    SetAnimatorTrigger("TriggerIdle");
    ActiveHightLight(false, engine::Color::White());
    isSelect = false;
}

// While the flag is set, a press picks the ball as a target and a finger passing over it cannot
// link it.
void BallColor::ActiveChooseSkill(bool isActiveSkill) {
    isTypeChooseSkill = isActiveSkill;
    ActiveHightLight(isActiveSkill, isActiveSkill ? kChooseYellow : engine::Color::White());
}

// The goal is worked out from the skin's resting scale, not the current one, so repeated triggers
// never add up: 0.46 swells to about 0.515 and 0.75 to 0.84. Any trigger but "TriggerActive"
// settles the ball.
void BallColor::SetAnimatorTrigger(std::string_view trigger) {
    animatorBall = std::string(trigger);
    // The selection animation: a linked ball swells a little, an idle one settles back.
    const float base = PictureScale();
    const float to = trigger == "TriggerActive" ? base * kActiveGrow : base;
    m_AnimTween.Kill();
    m_AnimTween = engine::TweenScale(PictureNode(), {to, to, 1.0f}, 0.12f);
}

void BallColor::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    if (isTypeChooseSkill) {
        if (m_Board->chooseBall) m_Board->chooseBall(*this);
        return;
    }
    // Only a press on an empty link starts one, so a second finger cannot begin another. Later
    // balls join through OnPointerEnter.
    if (m_Board->Link().empty()) {
        m_Board->BeginTouch();
        SelectBall();
    }
}

void BallColor::OnPointerEnter(const engine::PointerEventData& /*eventData*/) {
    if (!m_Board->Link().empty() && !isTypeChooseSkill && m_Board->IsTouchBegan()) {
        SelectBall();
    }
}

// Switching the ball on again does not restart the turn; the next InitBall does.
void BallColor::OnDisable() {
    tweenerRotationIcon.Kill();
}

}  // namespace linkfall
