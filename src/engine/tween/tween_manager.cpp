/*
 * Static front of the tween core: it fills in fresh records and picks which ones a kill, pause or
 * count applies to, and leaves stepping and ownership to the one process-wide core. Creating a
 * tween takes a pooled record, writes its fields and returns an index-and-generation handle; later
 * calls resolve that handle again and do nothing when it is stale. Kills by id or target share the
 * core's matching loop, while pause, play and count share one walk over ids.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_internal.h"

namespace engine {
namespace {

TweenCore& Core() {
    return TheTweenCore();
}

}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::RunStage() {
    Core().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Core().Update(deltaTime, unscaledDeltaTime);
}

TweenHandle TweenManager::Create(TweenValueKind kind, bool punch, TweenGetter getter,
                                 TweenSetter setter, TweenValue end, float duration) {
    TweenCore& core = Core();
    const std::uint32_t index = core.Allocate(punch ? TweenKind::Punch : TweenKind::Value);
    TweenRecord& record = core.At(index);
    record.valueKind = kind;
    record.getter = std::move(getter);
    core.Hot(record).setter = std::move(setter);
    record.end = end;
    record.duration = SaneSeconds(duration, "Tween");
    // Replaces kDefaultEase, so the swings are evenly spaced in time unless the caller sets
    // another ease later.
    if (punch) record.ease = Ease::Linear;
    return core.HandleOf(index);
}

void TweenManager::SetPunchShape(TweenHandle handle, int vibrato, float elasticity) {
    if (TweenRecord* record = Core().Get(handle)) {
        record->vibrato = std::max(1, vibrato);
        // Clamping alone would let NaN through, because comparisons with it are false. Non-finite
        // input therefore becomes 1 first; 1.7 also gives 1 and -0.2 gives 0.
        record->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    }
}

TweenHandle TweenManager::Sequence() {
    TweenCore& core = Core();
    const std::uint32_t index = core.Allocate(TweenKind::Sequence);
    return core.HandleOf(index);
}

TweenHandle TweenManager::DelayedCall(float seconds, TweenCallback callback, bool unscaled) {
    TweenCore& core = Core();
    const std::uint32_t index = core.Allocate(TweenKind::Timer);
    TweenRecord& record = core.At(index);
    // The wait is the timer's duration, not its delay field, so the callback fires as an ordinary
    // completion.
    record.duration = SaneSeconds(seconds, "DelayedCall");
    record.onComplete = std::move(callback);
    record.unscaled = unscaled;
    return core.HandleOf(index);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    const TweenId found = TweenId::Find(id);
    return found.IsNone() ? 0 : KillById(found, complete);
}

int TweenManager::KillById(TweenId id, bool complete) {
    // A none id could equal the id of tweens that were never given one, so it stops here.
    if (id.IsNone()) return 0;
    return Core().KillMatching([id](const TweenRecord& record) { return record.id == id; },
                               complete);
}

int TweenManager::KillByTarget(const Node& node, bool complete) {
    return Core().KillMatching(
        [&node](const TweenRecord& record) { return record.target.IsOnNode(node); }, complete);
}

int TweenManager::KillByTarget(const Component& component, bool complete) {
    return Core().KillMatching(
        [&component](const TweenRecord& record) {
            // The address alone could belong to a newer component that reuses a destroyed one's
            // memory; the node check rules that out for other nodes.
            return record.target.component == &component &&
                   record.target.IsOnNode(component.GetNode());
        },
        complete);
}

int TweenManager::KillAll(bool complete) {
    // Tweens created by completion callbacks during the loop survive, so ActiveCount may be above
    // 0 afterwards.
    return Core().KillMatching([](const TweenRecord&) { return true; }, complete);
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
    TweenCore& core = Core();
    // Opened before the lookup: otherwise a nested call from a completion callback would be the
    // outermost scope and could recycle this record while Kill still uses it.
    TweenCore::Scope scope(core);
    if (TweenRecord* record = core.Get(handle)) core.Kill(*record, complete);
}

namespace {

// `change` must not create tweens, since the walk iterates the active list directly and growing it
// would invalidate the iteration.
template <class Change>
int ForEachWithId(TweenCore& core, std::string_view text, Change&& change) {
    const TweenId id = TweenId::Find(text);
    if (id.IsNone()) return 0;
    int count = 0;
    core.ForEachTopLevel([&](TweenRecord& record) {
        if (record.id != id) return;
        change(record);
        ++count;
    });
    return count;
}

}  // namespace

int TweenManager::PauseById(std::string_view id) {
    return ForEachWithId(Core(), id, [](TweenRecord& record) { record.paused = true; });
}

int TweenManager::PlayById(std::string_view id) {
    return ForEachWithId(Core(), id, [](TweenRecord& record) { record.paused = false; });
}

int TweenManager::CountById(std::string_view id) {
    return ForEachWithId(Core(), id, [](TweenRecord&) {});
}

bool TweenManager::IsActive(TweenHandle handle) {
    // Find rather than Get, so that asking does not take the record off its plain steps.
    return Core().Find(handle) != nullptr;
}

int TweenManager::ActiveCount() {
    return Core().ActiveCount();
}

void TweenManager::Reset() {
    Core().Reset();
}

}  // namespace engine
