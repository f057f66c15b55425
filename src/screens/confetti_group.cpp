/*
 * Places a handful of bursts at random inside an area fitted to the camera, then plays the first
 * at once and the rest from a tween sequence. Each burst is one pooled debris effect per palette
 * colour, all at the same point. Showing again first kills the sequence and releases what is still
 * active, because the timed callbacks look their places up by index in a list that the new showing
 * refills. The pool must exist before a burst can play, so ShowConfetti makes it if Init has not
 * run yet.
 */
#include "screens/confetti_group.h"

#include <array>
#include <string>
#include <string_view>

#include "board/effects/board_effects.h"
#include "board/effects/debris_body.h"
#include "board/effects/effect_ball.h"
#include "board/effects/effect_pool.h"
#include "board/effects/effect_templates.h"
#include "engine/base/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "frame/motion.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

// The z of each place drawn by ChoosePosition, so between two of its results only x and y add to
// the distance.
constexpr float kDepth = 5.0f;
// A ball's burst is sized for a ball; confetti has smaller pieces spread wider.
constexpr float kBurstScale = 0.65f;
constexpr float kThrow = 2.2f;

struct Colour {
    std::string_view key;
    engine::Color color;
};
constexpr std::array<Colour, ConfettiGroup::kColours> kPalette = {{
    {"confetti_pink", engine::Color::FromRgb(0xFF5FA2)},
    {"confetti_gold", engine::Color::FromRgb(0xFFD23F)},
    {"confetti_cyan", engine::Color::FromRgb(0x45D4FF)},
    {"confetti_lime", engine::Color::FromRgb(0x8BE04E)},
    {"confetti_violet", engine::Color::FromRgb(0xA77BFF)},
}};

engine::Node& BuildBurst(engine::Node& parent, engine::Color color) {
    engine::Node& burst = EffectTemplates::BuildBreak(parent, color);
    // Over the win screen's cover, as the board's flights are drawn over the screen.
    std::vector<engine::SpriteRenderer*> sprites;
    burst.GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* sprite : sprites)
        sprite->sortingLayer = BoardEffects::kFlightLayer;
    // Flakes rather than chunks of a ball: the burst is drawn small and its pieces are
    // thrown harder, so they spread as far as a larger burst would.
    std::vector<DebrisBody*> pieces;
    burst.GetComponentsInChildren(pieces, true);
    for (DebrisBody* piece : pieces) {
        // Speed and gravity grow by the same factor: under constant gravity the time to the top of
        // the arc (speed / gravity) stays the same while the distances become 2.2 times as long.
        // Scaling only the speed would also keep the pieces up longer.
        piece->launchVelocity = piece->launchVelocity * kThrow;
        piece->gravity *= kThrow;
    }
    return burst;
}

float DistanceSquared(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares EffectPool,
// and unique_ptr needs the complete type to delete it.
ConfettiGroup::ConfettiGroup() = default;
ConfettiGroup::~ConfettiGroup() = default;

void ConfettiGroup::Init() {
    if (m_Pool != nullptr) return;
    m_Pool = std::make_unique<EffectPool>(GetNode());
    for (const Colour& colour : kPalette) {
        const engine::Color color = colour.color;
        m_Pool->AddTemplate(
            std::string(colour.key),
            [color](engine::Node& parent) -> engine::Node& { return BuildBurst(parent, color); });
    }
}

engine::Vector3 ConfettiGroup::ChoosePosition(std::span<const engine::Vector3> placed,
                                              engine::Vector2 areaX, engine::Vector2 areaY,
                                              float radius) {
    engine::Vector3 candidate;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        candidate = {GlobalRandom::Range(areaX.x, areaX.y), GlobalRandom::Range(areaY.x, areaY.y),
                     kDepth};
        bool clear = true;
        for (const engine::Vector3& other : placed) {
            // Compared squared to save a root. With a radius of 1.3 the limit is 1.69: a place 1
            // away in x alone gives 1 and is refused, one 1 away in both x and y gives 2 and is
            // clear.
            if (DistanceSquared(candidate, other) < radius * radius) {
                clear = false;
                break;
            }
        }
        if (clear) break;
    }
    return candidate;
}

void ConfettiGroup::ShowConfetti() {
    Init();
    // Comes before the reduced-motion return, so a showing under way still ends, and before
    // m_Sequence is replaced below, while the handle still refers to the old sequence.
    StopConfetti();
    m_Positions.clear();
    // Under reduced motion there is no confetti at all: the win screen says it.
    if (!Motion::Flourishes()) return;
    // The board reframes the camera for every level: the area follows it.
    engine::Node& node = GetNode();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 centre = camera->GetNode().Position();
        // A half-height of 7.5 gives a scale of 1.5, so an x range of -2.3 to 2.3 covers -3.45 to
        // 3.45 around the camera. Without a main camera the node keeps its last placing.
        const float scale = camera->orthographicSize / kReferenceHalfHeight;
        node.localPosition = {centre.x, centre.y, 0.0f};
        node.localScale = {scale, scale, 1.0f};
    }
    m_Positions.clear();
    // The list being filled is also the list to keep clear of: burst 0 has no neighbours, burst 4
    // has four. All places are fixed before the first burst plays.
    for (int i = 0; i < kBursts; ++i)
        m_Positions.push_back(ChoosePosition(m_Positions, areaX, areaY, radiusNoOverlap));
    PlayBurst(0);
    m_Sequence = engine::TweenManager::Sequence();
    // Burst 0 has already played, so these fire at 0.5, 1.0, 1.5 and 2.0 seconds.
    for (int i = 1; i < kBursts; ++i)
        m_Sequence.InsertCallback(kBurstGap * static_cast<float>(i), [this, i] { PlayBurst(i); });
    m_Sequence.SetTarget(node);
}

void ConfettiGroup::PlayBurst(int index) {
    if (m_Pool == nullptr || index >= static_cast<int>(m_Positions.size())) return;
    const engine::Vector3 at = m_Positions[static_cast<std::size_t>(index)];
    for (const Colour& colour : kPalette) {
        EffectBall* burst = m_Pool->Create<EffectBall>(colour.key);
        // A colour the pool cannot supply is left out and the other colours still play.
        if (burst == nullptr) continue;
        engine::Node& burstNode = burst->GetNode();
        burstNode.localPosition = at;
        burst->ActiveEffect();
        burstNode.localScale = {kBurstScale, kBurstScale, kBurstScale};
    }
}

void ConfettiGroup::StopConfetti() {
    m_Sequence.Kill();
    if (m_Pool == nullptr) return;
    for (engine::Node* child : GetNode().Children()) {
        if (child->ActiveSelf() && child->GetComponent<EffectBall>() != nullptr)
            m_Pool->Release(*child);
    }
}

int ConfettiGroup::ActiveInstances() const {
    int count = 0;
    // The same test by which StopConfetti picks what to release.
    for (const engine::Node* child : GetNode().Children())
        if (child->ActiveSelf() && child->GetComponent<EffectBall>() != nullptr) ++count;
    return count;
}

ConfettiGroup& BuildConfettiGroup(engine::Scene& scene) {
    engine::Node& node = scene.CreateNode("ConfettiGroup");
    auto& group = node.AddComponent<ConfettiGroup>();
    group.Init();
    return group;
}

}  // namespace linkfall
