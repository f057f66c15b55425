/*
 * Builds the node tree of a goal counter and animates it while the goal is being collected. Create
 * makes the glow, icon, count and tick and returns the view; the IColorTargetView calls then
 * change those widgets, each checking its pointer before use. SetSkin picks the picture from the
 * player, game and config records in PoolData at the moment of the call, so a later skin change
 * shows after another call. The punches and the flash keep their tween handles in the view, and a
 * running one is killed before its widget is reset, so repeated calls do not pile up.
 */
#include "screens/goal_counter_view.h"

#include <string>
#include <utility>

#include "board/scene/ball_art.h"
#include "content/game_config.h"
#include "content/level_kind.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_tweens.h"
#include "frame/game_data.h"
#include "frame/motion.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "screens/screen_art.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

bool IsBallColour(PlayerType kind) {
    return kind == PlayerType::PlayerBlue || kind == PlayerType::PlayerGreen ||
           kind == PlayerType::PlayerPurple || kind == PlayerType::PlayerRed ||
           kind == PlayerType::PlayerYellow;
}

}  // namespace

GoalCounterView& GoalCounterView::Create(engine::Scene& scene, engine::Node& parent,
                                         std::string name, const engine::Color& numberColor) {
    engine::Node& node =
        UiFactory::Rect(scene, parent, std::move(name), {0.5f, 0.5f}, {}, {kWidth, kHeight});
    auto& view = node.AddComponent<GoalCounterView>();
    const engine::Vector2 centre{0.5f, 0.5f};
    view.fxTarget = &UiFactory::Picture(scene, node, "fxTarget", ScreenArt::Icon(ScreenArt::kGlow),
                                        centre, {0.0f, 24.0f}, {150.0f, 150.0f});
    // The glow rests inactive; PlayFxTarget switches it on for a flash and the end of that tween
    // switches it off again.
    view.fxTarget->GetNode().SetActive(false);
    view.icon = &UiFactory::Picture(scene, node, "icon", {}, centre, {0.0f, 24.0f}, {92.0f, 92.0f});
    view.icon->preserveAspect = true;
    LabelStyle style;
    style.fontSize = 48.0f;
    style.color = numberColor;
    view.number = &UiFactory::Text(scene, node, "number", "0", style, centre, {0.0f, -52.0f},
                                   {kWidth, 58.0f});
    view.tick = &UiFactory::Picture(scene, node, "tick", ScreenArt::Icon(ScreenArt::kTick), centre,
                                    {0.0f, -50.0f}, {56.0f, 56.0f})
                     .GetNode();
    view.tick->SetActive(false);
    return view;
}

void GoalCounterView::SetNumber(int value) {
    // The value is kept even when there is no label, so ShownNumber still answers with the last
    // count set.
    m_Number = value;
    if (number != nullptr) number->SetText(std::to_string(value));
}

void GoalCounterView::SetNumberShown(bool shown) {
    if (number != nullptr) number->GetNode().SetActive(shown);
}

void GoalCounterView::SetTickShown(bool shown) {
    if (tick == nullptr) return;
    if (!shown) {
        // A tick that punched in the last level starts the next one at rest.
        m_TickPunch.Kill();
        tick->localScale = engine::Vector3::One();
    }
    tick->SetActive(shown);
}

bool GoalCounterView::IsCounterActive() const {
    return GetNode().ActiveInHierarchy();
}

// Restarts the tick's punch from rest. The scale is reset before the reduced-motion check, so a
// tick caught in mid-punch returns to its normal size even when no new punch follows.
void GoalCounterView::PunchTick() {
    if (tick == nullptr) return;
    m_TickPunch.Kill();
    tick->localScale = engine::Vector3::One();
    if (!Motion::Flourishes()) return;
    m_TickPunch = engine::TweenPunchScale(*tick, {1.25f, 1.25f, 1.25f}, 0.3f, 10, 1.0f);
}

// Records the kind, then picks the icon by case: the any-ball picture, the box, or a coloured ball
// in the current skin. Another kind is still recorded, but the icon keeps its earlier sprite, now
// untinted.
void GoalCounterView::SetSkin(PlayerType kind) {
    m_Kind = kind;
    if (icon == nullptr) return;
    // White clears the tint of an earlier tinted skin; the cases below that need a colour set it
    // again.
    icon->color = engine::Color::White();
    if (kind == PlayerType::AllBall) {
        icon->sprite = ScreenArt::Icon(ScreenArt::kAnyBall);
        return;
    }
    if (kind == PlayerType::Box) {
        icon->sprite = BallArt::GetSprite(BallArt::BoxSpriteName(1));
        return;
    }
    if (!IsBallColour(kind)) return;
    const PlayerData& player = PoolData::Get<PlayerData>();
    const bool twoDot = isGamePlayTwoDot(PoolData::Get<GameData>(), player);
    // Two-dot play ignores the selected skin and uses index 0.
    const int skin = twoDot ? 0 : player.indexSkinSelect;
    // The skin record names the picture; without one the board's own naming is used.
    std::string name;
    const SkinConfig& skins = PoolData::Get<GameConfig>().skinConfig;
    for (const SkinInfo& info : skins.listSkin) {
        if (info.typeBall == kind) {
            name = info.GetIconBall(skin, twoDot);
            break;
        }
    }
    // Covers a kind with no record, a record with an empty name and a name the ball art does not
    // know.
    if (name.empty() || !BallArt::IsKnownName(name)) name = BallArt::BallSpriteName(kind, skin);
    icon->sprite = BallArt::GetSprite(name);
    const bool tinted = BallArt::IsTintedSkin(twoDot ? 0 : skin);
    if (tinted) icon->color = BallArt::BaseColor(kind);
}

void GoalCounterView::PlayFxTarget() {
    // Icons land one after another, so the punch and the flash would beat like a blinking
    // light: under reduced motion the number alone shows the arrival.
    if (!Motion::Flourishes()) {
        m_IconPunch.Kill();
        m_Flash.Kill();
        if (icon != nullptr) icon->GetNode().localScale = engine::Vector3::One();
        if (fxTarget != nullptr) fxTarget->GetNode().SetActive(false);
        return;
    }
    if (icon != nullptr) {
        engine::Node& iconNode = icon->GetNode();
        // The kill has to come before the scale reset, or the old punch could write its own scale
        // over it.
        m_IconPunch.Kill();
        iconNode.localScale = engine::Vector3::One();
        m_IconPunch = engine::TweenPunchScale(iconNode, {0.25f, 0.25f, 0.25f}, 0.25f, 6, 1.0f);
    }
    if (fxTarget != nullptr) {
        m_Flash.Kill();
        fxTarget->GetNode().SetActive(true);
        fxTarget->SetAlpha(0.9f);
        // The callback holds the glow's node rather than the view, as hiding it needs nothing
        // else.
        engine::Node* flashNode = &fxTarget->GetNode();
        m_Flash = engine::TweenFade(*fxTarget, 0.0f, 0.35f)
                      .SetEase(engine::Ease::OutQuad)
                      .OnComplete([flashNode] { flashNode->SetActive(false); });
    }
}

}  // namespace linkfall
