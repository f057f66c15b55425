#include "board/scene/link_badge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "board/effects/effect_art.h"
#include "board/rules/board_state.h"
#include "board/scene/ball_art.h"
#include "board/scene/ball_color.h"
#include "board/scene/board_label.h"
#include "board/scene/game_play_group.h"
#include "engine/base/color.h"
#include "engine/render/procedural_art.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "frame/base_behaviour.h"
#include "frame/motion.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

// Everything under the chip is laid out in cells: the chip's node is scaled to one cell.
constexpr float kChipDiameter = 0.64f;
constexpr Vector3 kStarSlot{0.33f, 0.22f, 0.0f};
constexpr Vector3 kRocketSlot{-0.36f, 0.2f, 0.0f};
constexpr float kStarScale = 1.0f;     // the effects' star is 0.45 across
constexpr float kRocketScale = 0.26f;  // the rocket icon is two across
constexpr float kCaptionAbove = 0.5f;
constexpr float kGoalAlpha = 0.8f;    // a reward still ahead reads quieter than one earned
constexpr float kFollowRate = 20.0f;  // per second: the chip glides after the finger
constexpr float kHintGrow = 0.15f;    // seconds: the hint and its icon settle to size
constexpr float kHintHold = 0.9f;     // then it fades until kHintGone
constexpr float kHintGone = 1.3f;
constexpr float kReachFade = 0.2f;
constexpr float kReachAlpha = 0.9f;

const Color kCaptionInk = Color::White();
const Color kStarGold = Color::FromRgb(0xFFD54A);
const Color kRocketOrange = Color::FromRgb(0xFF9A3D);

using Paint = engine::Bitmap (*)();

struct Art {
    std::string_view name;
    int width;  // the painter's bitmap, known before painting
    int height;
    Paint paint;
};

engine::Sprite Painted(const Art& art, float unitsWide) {
    engine::Sprite sprite = engine::WholeSprite(engine::TextureRegistry::FindOrPaint(
        std::string(art.name), art.width, art.height, art.paint));
    if (sprite.IsValid()) sprite.pixelsPerUnit = static_cast<float>(sprite.width) / unitsWide;
    return sprite;
}

// A raised disc in the in-game screen's violets, with a white rim and a touch of gloss.
engine::Bitmap PaintChip() {
    engine::Bitmap bitmap = engine::ProceduralArt::Blank(96, 96);
    engine::ProceduralArt art(bitmap);
    art.FillCircle({48.0f, 50.0f}, 45.0f, Color::FromRgb(0x120A3A, 0.35f));
    art.FillCircle({48.0f, 47.0f}, 44.0f, Color::White());
    art.RadialGradientDisc({48.0f, 47.0f}, 38.0f, Color::FromRgb(0x8C6CF5),
                           Color::FromRgb(0x4A2FB6), {-0.3f, -0.45f});
    art.FillCircle({36.0f, 33.0f}, 9.0f, Color{1.0f, 1.0f, 1.0f, 0.3f});
    return bitmap;
}

// The caption's translucent dark pill, as behind the screen's counters.
engine::Bitmap PaintCaption() {
    engine::Bitmap bitmap = engine::ProceduralArt::Blank(96, 44);
    engine::ProceduralArt(bitmap).FillRoundedRect({1.0f, 1.0f, 94.0f, 42.0f}, 21.0f,
                                                  Color::FromRgb(0x120A3A, 0.55f));
    return bitmap;
}

// Dashes round a ball, white so the ball's colour tints them: unlike the solid selection
// ring, it reads as "you may go here".
engine::Bitmap PaintReachRing() {
    engine::Bitmap bitmap = engine::ProceduralArt::Blank(128, 128);
    engine::ProceduralArt art(bitmap);
    constexpr int kDashes = 12;
    constexpr float kRadius = 58.0f;
    for (int i = 0; i < kDashes; ++i) {
        const float from = (static_cast<float>(i) + 0.2f) * 2.0f * kPi / kDashes;
        const float to = (static_cast<float>(i) + 0.8f) * 2.0f * kPi / kDashes;
        constexpr int kPieces = 4;
        for (int k = 0; k < kPieces; ++k) {
            const float a = from + (to - from) * static_cast<float>(k) / kPieces;
            const float b = from + (to - from) * static_cast<float>(k + 1) / kPieces;
            art.Line({64.0f + kRadius * std::cos(a), 64.0f + kRadius * std::sin(a)},
                     {64.0f + kRadius * std::cos(b), 64.0f + kRadius * std::sin(b)}, 6.0f,
                     Color::White());
        }
    }
    return bitmap;
}

engine::Node& Child(engine::Node& parent, const char* name, Vector3 at = {}) {
    engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.localPosition = at;
    return node;
}

engine::SpriteRenderer& Picture(engine::Node& node, engine::Sprite sprite, int layer, int order) {
    auto& picture = node.AddComponent<engine::SpriteRenderer>();
    picture.sprite = sprite;
    picture.sortingLayer = layer;
    picture.sortingOrder = order;
    return picture;
}

BoardLabel& Label(engine::Node& node, float height, Color color, int order) {
    auto& label = node.AddComponent<BoardLabel>();
    label.worldHeight = height;
    label.color = color;
    label.sortingLayer = engine::SortingLayer::Effects;
    label.sortingOrder = order;
    return label;
}

// Short numbers fit the string's own buffer, so writing one never allocates.
void SetNumber(BoardLabel& label, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    label.text.assign(digits, end);
}

float Ease(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u;
}

}  // namespace

Vector3 BadgePosition(Vector3 ball, const BadgeFrame& frame) {
    const float cell = frame.cell;
    float aside = 0.56f * cell;
    // Up and to the left keeps clear of a right hand's finger, which covers what lies below
    // and to the right of the touch; in the leftmost column that would leave the screen.
    float side = frame.leftHanded ? 1.0f : -1.0f;
    if (side < 0.0f && ball.x - aside < frame.left - 0.25f * cell) side = 1.0f;
    if (side > 0.0f && frame.leftHanded && ball.x + aside > frame.right + 0.25f * cell)
        side = -1.0f;
    float y = ball.y + 0.78f * cell;
    if (y > frame.top) {
        // No room above (the top bar): beside the ball instead, far enough to clear it.
        y = std::max(frame.top, ball.y);
        const float dy = y - ball.y;
        const float clear = 0.85f * cell;
        if (dy < clear) aside = std::max(aside, std::sqrt(clear * clear - dy * dy));
    }
    return {ball.x + side * aside, y, ball.z};
}

LinkBadge& LinkBadge::Create(engine::Node& parent, GamePlayGroup& board) {
    engine::Node& node = Child(parent, "linkBadge");
    auto& badge = node.AddComponent<LinkBadge>();
    badge.m_Board = &board;
    const engine::Sprite ring = Painted({"link_reach_ring", 128, 128, PaintReachRing}, 1.0f);
    for (engine::SpriteRenderer*& mark : badge.reach) {
        engine::Node& at = Child(node, "reach");
        mark = &Picture(at, ring, engine::SortingLayer::Board, -1);
        at.SetActive(false);
    }

    constexpr int kLayer = engine::SortingLayer::Effects;
    engine::Node& chip = Child(node, "chip");
    Picture(chip, Painted({"link_badge_chip", 96, 96, PaintChip}, kChipDiameter), kLayer, 10);
    badge.txtLength =
        &Label(Child(chip, "txtLength", {0.0f, 0.01f, 0.0f}), 0.36f, Color::White(), 12);
    engine::Node& star = Child(chip, "iconStar", kStarSlot);
    star.localScale = {kStarScale, kStarScale, 1.0f};
    badge.iconStar = &Picture(star, EffectArt::GetSprite(EffectArt::kStar), kLayer, 11);
    engine::Node& rocket = Child(chip, "iconRocket", kRocketSlot);
    rocket.localScale = {kRocketScale, kRocketScale, 1.0f};
    badge.iconRocket = &Picture(rocket, BallArt::GetSprite(BallArt::kRocketIcon), kLayer, 11);

    engine::Node& goal = Child(chip, "goal", {0.0f, kCaptionAbove, 0.0f});
    Picture(goal, Painted({"link_badge_caption", 96, 44, PaintCaption}, 0.56f), kLayer, 10);
    badge.txtGoal = &Label(Child(goal, "txtGoal", {-0.1f, 0.005f, 0.0f}), 0.2f, kCaptionInk, 12);
    engine::Node& goalIcon = Child(goal, "iconGoal", {0.12f, 0.0f, 0.0f});
    badge.iconGoal = &Picture(goalIcon, {}, kLayer, 11);
    goal.SetActive(false);
    badge.goal = &goal;

    engine::Node& hint = Child(chip, "hint", {0.0f, kCaptionAbove, 0.0f});
    badge.txtHintShadow = &Label(Child(hint, "shadow", {0.025f, -0.03f, 0.0f}), 0.34f,
                                 Color::FromRgb(0x120A3A, 0.75f), 13);
    badge.txtHint = &Label(Child(hint, "text"), 0.34f, kStarGold, 14);
    hint.SetActive(false);
    badge.hint = &hint;
    badge.chip = &chip;
    chip.SetActive(false);
    return badge;
}

bool LinkBadge::HintOnScreen() const {
    return hint != nullptr && hint->ActiveInHierarchy();
}

void LinkBadge::LateUpdate(float deltaTime) {
    if (m_Board == nullptr || chip == nullptr) return;
    const std::vector<BallColor*>& link = m_Board->Link();
    // A released or cancelled link may stay on the board while it resolves: it is no longer
    // the finger's, so the badge goes at once.
    const bool held = m_Board->IsTouchBegan() && !m_Board->IsDrawLineLevel();
    const int size = held ? static_cast<int>(link.size()) : 0;
    if (size != m_LinkSize) {
        if (m_LinkSize == 0) m_Frame = Frame();
        m_LinkSize = size;
        const rules::RuleFlags& flags = m_Board->Flags();
        const LinkRewardLengths at{flags.numberBallStar, flags.numberBall4Direction,
                                   m_Board->State().CellCount()};
        const bool wasVisible = m_View.visible;
        Apply(ShowLinkHint(m_View, size, at));
        HideReach();
        m_RestTime = 0.0f;
        if (m_View.visible) PlaceChip(deltaTime, !wasVisible);
    } else {
        // A step back and on within one frame keeps the length but moves the finger.
        if (size > 0 && link.back() != m_LastBall) {
            HideReach();
            m_RestTime = 0.0f;
        }
        if (m_View.visible) PlaceChip(deltaTime, false);
    }
    m_LastBall = size > 0 ? link.back() : nullptr;
    PlayHint(deltaTime);
    if (size > 0) PlayReach(deltaTime);
}

void LinkBadge::Apply(const LinkHintView& view) {
    m_View = view;
    chip->SetActive(view.visible);
    if (!view.visible) {
        hint->SetActive(false);
        return;
    }
    SetNumber(*txtLength, view.length);
    iconStar->GetNode().SetActive(view.stars > 0);
    iconRocket->GetNode().SetActive(view.rocket);
    if (view.pop) {
        const bool rocket = view.hint == LinkReward::Rocket;
        txtHint->text = rocket ? "Rocket!" : "Star!";
        txtHintShadow->text = txtHint->text;
        txtHint->color = rocket ? kRocketOrange : kStarGold;
        m_HintAge = 0.0f;
        hint->SetActive(true);
    } else if (view.hint == LinkReward::None) {
        hint->SetActive(false);
    }
    ShowGoal();
}

void LinkBadge::ShowGoal() {
    // The caption gives way to a popped hint and comes back, with the next goal, as it fades.
    const bool shown = m_View.visible && m_View.goal != LinkReward::None && !hint->ActiveSelf();
    goal->SetActive(shown);
    if (!shown) return;
    SetNumber(*txtGoal, m_View.goalAt);
    const bool rocket = m_View.goal == LinkReward::Rocket;
    iconGoal->sprite =
        rocket ? BallArt::GetSprite(BallArt::kRocketIcon) : EffectArt::GetSprite(EffectArt::kStar);
    const float scale = rocket ? 0.11f : 0.5f;
    iconGoal->GetNode().localScale = {scale, scale, 1.0f};
    iconGoal->color = {1.0f, 1.0f, 1.0f, kGoalAlpha};
    txtGoal->color.a = kGoalAlpha;
    goal->localPosition = {0.0f, m_HintAbove, 0.0f};
}

void LinkBadge::PlaceChip(float deltaTime, bool snap) {
    if (m_Board->Link().empty()) return;
    const Vector3 target = BadgePosition(m_Board->Link().back()->GetNode().Position(), m_Frame);
    if (snap) {
        m_ChipAt = target;
    } else {
        m_ChipAt = m_ChipAt + (target - m_ChipAt) * std::min(1.0f, deltaTime * kFollowRate);
    }
    chip->SetPosition(m_ChipAt);
    const float parentScale = GetNode().LossyScale().x;
    const float scale = parentScale > 0.0f ? m_Frame.cell / parentScale : m_Frame.cell;
    chip->localScale = {scale, scale, 1.0f};
    // Under the top bar the caption and the hint go below the chip, which then stands beside
    // the ball.
    const bool room =
        m_ChipAt.y + (kCaptionAbove + 0.2f) * m_Frame.cell <= m_Frame.top + 0.3f * m_Frame.cell;
    m_HintAbove = room ? kCaptionAbove : -kCaptionAbove;
    goal->localPosition = {0.0f, m_HintAbove, 0.0f};
}

void LinkBadge::PlayHint(float deltaTime) {
    // The icon of the reward just reached settles from a little larger, with its hint; under
    // reduced motion both simply appear and the hint only fades.
    const bool flourish = Motion::Flourishes();
    const float grow = 1.0f + 0.35f * (1.0f - Ease(m_HintAge / kHintGrow));
    const bool popping = flourish && m_View.visible && m_HintAge < kHintGrow;
    iconStar->GetNode().localScale = Vector3{kStarScale, kStarScale, 1.0f} *
                                     (popping && m_View.hint == LinkReward::Star ? grow : 1.0f);
    iconRocket->GetNode().localScale = Vector3{kRocketScale, kRocketScale, 1.0f} *
                                       (popping && m_View.hint == LinkReward::Rocket ? grow : 1.0f);
    if (!hint->ActiveSelf()) return;
    m_HintAge += deltaTime;
    if (m_HintAge >= kHintGone) {
        hint->SetActive(false);
        ShowGoal();
        return;
    }
    const float size = flourish ? 0.6f + 0.4f * Ease(m_HintAge / kHintGrow) : 1.0f;
    const float rise = flourish ? 0.12f * (m_HintAge / kHintGone) : 0.0f;
    hint->localScale = {size, size, 1.0f};
    hint->localPosition = {0.0f, m_HintAbove + (m_HintAbove > 0.0f ? rise : -rise), 0.0f};
    const float alpha =
        m_HintAge <= kHintHold ? 1.0f : 1.0f - (m_HintAge - kHintHold) / (kHintGone - kHintHold);
    txtHint->color.a = alpha;
    txtHintShadow->color.a = 0.75f * alpha;
}

void LinkBadge::PlayReach(float deltaTime) {
    if (_BaseBehaviour::Player().level > kReachLevels) return;
    m_RestTime += deltaTime;
    if (m_RestTime < kReachDelay) return;
    const std::vector<BallColor*>& link = m_Board->Link();
    if (m_ReachCount < 0) {
        m_ReachCount = 0;
        const rules::BoardState& state = m_Board->State();
        const BallColor& last = *link.back();
        const PlayerType kind = state.Kind({link.front()->indexRow, link.front()->indexColumn});
        if (m_Board->PlayState() != StatePlayGame::IsPlay || !rules::IsColour(kind)) return;
        // A ball the tutorial keeps locked is no place the finger may go.
        const rules::CellLock lock = m_Board->TutorialLock();
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const rules::Cell cell{last.indexRow + dr, last.indexColumn + dc};
                if ((dr == 0 && dc == 0) || state.Kind(cell) != kind || !lock.Allows(cell))
                    continue;
                const BallColor* ball = m_Board->BallAt(cell.row, cell.column);
                if (ball == nullptr || m_Board->isBallInList(*ball)) continue;
                engine::SpriteRenderer& mark = *reach[static_cast<std::size_t>(m_ReachCount++)];
                mark.GetNode().SetPosition(ball->GetNode().Position());
                const float parentScale = GetNode().LossyScale().x;
                const float scale =
                    0.98f * m_Frame.cell / (parentScale > 0.0f ? parentScale : 1.0f);
                mark.GetNode().localScale = {scale, scale, 1.0f};
                mark.color = ball->colorLine;
                // Under the ball's picture, also when the dimming raised it.
                mark.sortingOrder = ball->spBall->sortingOrder - 1;
                mark.GetNode().SetActive(true);
            }
        }
    }
    const float alpha = kReachAlpha * std::min(1.0f, (m_RestTime - kReachDelay) / kReachFade);
    for (int i = 0; i < m_ReachCount; ++i) reach[static_cast<std::size_t>(i)]->color.a = alpha;
}

void LinkBadge::HideReach() {
    for (engine::SpriteRenderer* mark : reach) mark->GetNode().SetActive(false);
    m_ReachCount = -1;
}

BadgeFrame LinkBadge::Frame() const {
    BadgeFrame frame;
    const BallColor* origin = m_Board->BallAt(0, 0);
    if (origin == nullptr) return frame;
    const Vector3 at = origin->GetNode().Position();
    frame.left = at.x;
    frame.leftHanded = _BaseBehaviour::Player().leftHanded;
    const int columns = m_Board->State().Columns();
    if (const BallColor* last = m_Board->BallAt(0, columns - 1)) {
        frame.right = last->GetNode().Position().x;
    }
    if (const BallColor* beside = m_Board->BallAt(0, 1)) {
        frame.cell = std::abs(beside->GetNode().Position().x - at.x);
    } else if (const BallColor* above = m_Board->BallAt(1, 0)) {
        frame.cell = std::abs(above->GetNode().Position().y - at.y);
    }
    if (!(frame.cell > 0.01f)) frame.cell = 1.0f;
    // The chip keeps its whole disc under the screen's top bar.
    const IInGameView* view = m_Board->screenInGame.Get();
    const engine::Camera* camera = m_Board->BoardCamera();
    const ScreenBand band = view != nullptr ? view->BoardBand() : ScreenBand{};
    if (camera != nullptr && !band.IsEmpty()) {
        const engine::Vector2 screen = engine::Screen::Size();
        frame.top = camera->ScreenToWorldPoint({0.0f, band.top}, screen).y -
                    (0.5f * kChipDiameter + 0.05f) * frame.cell;
    }
    return frame;
}

}  // namespace linkfall
