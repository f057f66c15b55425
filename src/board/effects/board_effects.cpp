/*
 * Plays the board's break, star, icon, rocket and boom effects with instances from an EffectPool,
 * addressed by template name. BuildBoardEffects makes the component and calls Init, which
 * registers the built-in templates; FillPools then makes instances in advance. A play method takes
 * an instance by key and starts it. Where a callback is passed and no instance can be had, the
 * callback still runs, at once or after the effect's usual time, so the board's own sequence goes
 * on without the picture.
 */
#include "board/effects/board_effects.h"

#include "board/effects/effect_ball.h"
#include "board/effects/effect_boom.h"
#include "board/effects/effect_line.h"
#include "board/effects/effect_placement.h"
#include "board/effects/effect_rocket.h"
#include "board/effects/effect_star.h"
#include "board/effects/effect_templates.h"
#include "board/scene/ball_art.h"
#include "content/game_config.h"
#include "engine/base/log.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "frame/base_behaviour.h"

namespace linkfall {
namespace {

// Instances made before the first level: enough for an ordinary removal, so only long
// links and boosters grow the pool, and only once.
constexpr int kBreaksPerKind = 4;
constexpr int kStars = 6;
constexpr int kBallIcons = 12;

engine::Vector2 Flat(engine::Vector3 point) {
    return {point.x, point.y};
}

const GameConfig& Config() {
    return _BaseBehaviour::Config<GameConfig>();
}

}  // namespace

// Until this has run m_Pool is null, and the other methods do nothing or fall back to running
// their callback.
void BoardEffects::Init(engine::Node& poolRoot) {
    m_Pool = std::make_unique<EffectPool>(poolRoot);
    m_Pool->AddTemplate(std::string(kStarTemplate), EffectTemplates::BuildStar);
    m_Pool->AddTemplate(std::string(kBallIconTemplate), EffectTemplates::BuildBallIcon);
    m_Pool->AddTemplate(std::string(kBoomTemplate), EffectTemplates::BuildBoom);
    m_Pool->AddTemplate(std::string(kRocketTemplate), EffectTemplates::BuildRocket);
}

// Adds the template of a skin's break effect on first need. It returns false without a pool, for
// an empty name and for a name no skin carries. If several skins share a name, the first one in
// the list sets the colour.
bool BoardEffects::EnsureBreakTemplate(const std::string& ballEffect) {
    if (m_Pool == nullptr || ballEffect.empty()) return false;
    if (m_Pool->HasTemplate(ballEffect)) return true;
    for (const SkinInfo& skin : Config().skinConfig.listSkin) {
        if (skin.ballEffect != ballEffect) continue;
        // Copied out so that the stored builder does not refer to the configuration's skin entry.
        const engine::Color color = skin.color;
        return m_Pool->AddTemplate(ballEffect, [color](engine::Node& parent) -> engine::Node& {
            return EffectTemplates::BuildBreak(parent, color);
        });
    }
    return false;
}

void BoardEffects::FillPools() {
    if (m_Pool == nullptr) return;
    for (const SkinInfo& skin : Config().skinConfig.listSkin) {
        // The template has to exist before instances can be made from it, so skins without a
        // usable effect are passed over.
        if (EnsureBreakTemplate(skin.ballEffect)) m_Pool->Prewarm(skin.ballEffect, kBreaksPerKind);
    }
    m_Pool->Prewarm(kStarTemplate, kStars);
    m_Pool->Prewarm(kBallIconTemplate, kBallIcons);
    m_Pool->Prewarm(TemplateKey(Config().prefabBoom, kBoomTemplate), 1);
    m_Pool->Prewarm(TemplateKey(Config().prefabRocket, kRocketTemplate), 1);
}

// The result may be a view of configured itself, so that string has to outlive it. The callers
// pass fields of the configuration, not temporaries.
std::string_view BoardEffects::TemplateKey(const std::string& configured,
                                           std::string_view fallback) const {
    // The configuration names the booster templates; ours are built in code, so a name we
    // do not know gets the built-in one.
    if (m_Pool != nullptr && !configured.empty() && m_Pool->HasTemplate(configured)) {
        return configured;
    }
    return fallback;
}

void BoardEffects::SetupLine(engine::LineRenderer& line) {
    if (fxLine == nullptr) return;
    fxLine->lineRender = &line;
    fxLine->SetupLine();
}

void BoardEffects::SetLineRunning(bool running) {
    if (fxLine != nullptr) fxLine->isRunEffect = running;
}

void BoardEffects::BreakBall(const std::string& ballEffect, engine::Vector3 position) {
    if (m_Pool == nullptr) return;
    // The outcome is not needed here: with no template for the name, the null check after Create
    // ends the call.
    EnsureBreakTemplate(ballEffect);
    EffectBall* effect = m_Pool->Create<EffectBall>(ballEffect);
    if (effect == nullptr) return;
    // Placed before it is activated, so the break does not start where the instance was last used.
    PlaceAt(effect->GetNode(), position);
    effect->ActiveEffect();
}

void BoardEffects::FlyStar(engine::Vector3 from, engine::Vector3 to, std::function<void()> done) {
    EffectStar* star = m_Pool != nullptr ? m_Pool->Create<EffectStar>(kStarTemplate) : nullptr;
    if (star == nullptr) {
        // Runs inside this call, so a caller must be ready for done before FlyStar returns. The
        // test is needed because calling an empty std::function throws.
        if (done) done();
        return;
    }
    star->StartEffect(Flat(from), Flat(to), std::move(done));
}

// Returns a reference into m_IconSprites. Adding another name may move the entries, so use it
// before asking for the next picture.
const engine::Sprite& BoardEffects::IconSprite(const std::string& name) {
    // Looked up once per picture: a link of thirty balls sends thirty icons of one picture.
    for (auto& [known, sprite] : m_IconSprites) {
        if (known != name) continue;
        // A remembered sprite can outlast its texture. If the registry no longer holds it, the
        // entry is fetched again in place.
        if (!engine::TextureRegistry::Contains(sprite.texture)) {
            sprite = BallArt::GetSprite(name);
        }
        return sprite;
    }
    m_IconSprites.emplace_back(name, BallArt::GetSprite(name));
    return m_IconSprites.back().second;
}

void BoardEffects::FlyBallIcon(engine::Vector3 from, engine::Vector3 to, engine::Color color,
                               const std::string& sprite, std::function<void()> done) {
    EffectStar* icon = m_Pool != nullptr ? m_Pool->Create<EffectStar>(kBallIconTemplate) : nullptr;
    if (icon == nullptr) {
        if (done) done();
        return;
    }
    // Set on each flight, because a pooled icon may still have the colour of its last one. The
    // trail fades from 0.85 to fully clear.
    if (engine::TrailRenderer* trail = icon->trailRender) {
        trail->startColor = {color.r, color.g, color.b, 0.85f};
        trail->endColor = {color.r, color.g, color.b, 0.0f};
    }
    icon->InitColor(color, IconSprite(sprite))
        .StartEffectBall(Flat(from), Flat(to), std::move(done));
}

void BoardEffects::StartRocket(engine::Vector3 position, std::function<void()> removal) {
    EffectRocket* rocket =
        m_Pool != nullptr
            ? m_Pool->Create<EffectRocket>(TemplateKey(Config().prefabRocket, kRocketTemplate))
            : nullptr;
    if (rocket == nullptr) {
        // The removal keeps its time without the picture.
        engine::TweenManager::DelayedCall(EffectRocket::kRemovalTime,
                                          [removal = std::move(removal)] {
                                              if (removal) removal();
                                          });
        return;
    }
    rocket->StartEffect(position, std::move(removal));
}

void BoardEffects::StartBoom(engine::Vector3 start, engine::Vector3 end,
                             std::function<void()> isRun) {
    EffectBoom* boom =
        m_Pool != nullptr
            ? m_Pool->Create<EffectBoom>(TemplateKey(Config().prefabBoom, kBoomTemplate))
            : nullptr;
    if (boom == nullptr) {
        // Waits for the grow and fly times together, so the caller's step keeps its place in the
        // sequence when there is no boom to show.
        engine::TweenManager::DelayedCall(EffectBoom::kGrowTime + EffectBoom::kFlyTime,
                                          [isRun = std::move(isRun)] {
                                              if (isRun) isRun();
                                          });
        return;
    }
    boom->StartEffect(start, end, std::move(isRun));
}

// The line effect sits on the same node as BoardEffects, while pooled instances get a child node
// of their own. Init comes last, and the caller still has to call FillPools if it wants instances
// ready beforehand.
BoardEffects& BuildBoardEffects(engine::Node& parent) {
    engine::Scene& scene = parent.GetScene();
    engine::Node& node = scene.CreateNode("boardEffects", &parent);
    auto& effects = node.AddComponent<BoardEffects>();
    effects.fxLine = &node.AddComponent<EffectLine>();
    EffectTemplates::PaintLineMaterials(*effects.fxLine);
    effects.Init(scene.CreateNode("pool", &node));
    return effects;
}

}  // namespace linkfall
