/*
 * Turns calls on a handle into reads and edits of the record behind it. Each call looks the record
 * up afresh, so a stale handle falls through without effect. Queries use Peek and leave a plain
 * tween undisturbed, while settings use Live, which takes it off the plain path first. Sequence
 * methods work out a start time and leave the linking to TweenCore. Settings return the same
 * handle whether or not they were accepted, so a chain carries on after a refusal.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_internal.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TweenRecord* Live(TweenHandle handle) {
    return TheTweenCore().Get(handle);
}

/// For queries: a tween on its plain steps stays on them.
const TweenRecord* Peek(TweenHandle handle) {
    return TheTweenCore().Find(handle);
}

// A stale handle gives null silently; a live handle of the wrong kind gives null with a warning.
TweenRecord* LiveSequence(TweenHandle handle, const char* what) {
    TweenRecord* record = Live(handle);
    if (record != nullptr && record->kind != TweenKind::Sequence) {
        Log::Warning(std::string(what) + ": the handle is a tween, not a sequence");
        return nullptr;
    }
    return record;
}

}  // namespace

bool TweenHandle::IsActive() const {
    return Peek(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* record = Peek(*this);
    return record != nullptr && !record->paused;
}

// Asks the core for the position, because the record's own field is not advanced during plain
// steps.
float TweenHandle::Elapsed() const {
    const TweenRecord* record = Peek(*this);
    return record == nullptr ? 0.0f : static_cast<float>(TheTweenCore().PositionOf(*record));
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* record = Peek(*this);
    if (record == nullptr) return 0.0f;
    if (!includeLoops) return static_cast<float>(record->duration);
    return record->loops < 0 ? -1.0f : static_cast<float>(record->FullDuration());
}

// The position is kept, so changing the curve in mid-play makes the value jump: at half time
// Linear gives 0.5 and OutQuad 0.75.
TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRecord* record = Live(*this)) record->ease = ease;
    return *this;
}

// Refused once part of an earlier delay has run. Inside a sequence it must be set before the tween
// is added, because AddChild folds it into the start time.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenRecord* record = Live(*this);
    if (record != nullptr && TheTweenCore().CanRetime(*record, "Tween.SetDelay")) {
        record->delay = SaneSeconds(seconds, "Tween.SetDelay");
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    TweenRecord* record = Live(*this);
    if (record != nullptr && TheTweenCore().CanRetime(*record, "Tween.SetLoops")) {
        record->loops = loops < 0 ? -1 : std::max(1, loops);
        record->loopType = type;
        // Loops without length cannot be told apart by time, so a captured tween of zero duration
        // is held to one.
        if (record->kind != TweenKind::Sequence && record->captured && record->duration <= 0.0) {
            record->loops = 1;
        }
    }
    return *this;
}

TweenHandle TweenHandle::SetId(std::string_view id) const {
    return SetId(TweenId::Of(id));
}

TweenHandle TweenHandle::SetId(TweenId id) const {
    if (TweenRecord* record = Live(*this)) record->id = id;
    return *this;
}

// Stores the scene serial and node handle, not the address. A later target replaces an earlier
// one, and having one keeps the tween on the full step, where it is checked each time.
TweenHandle TweenHandle::SetTarget(const Node& node) const {
    if (TweenRecord* record = Live(*this)) {
        record->target = {node.GetScene().Serial(), node.Handle(), nullptr};
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Component& component) const {
    if (TweenRecord* record = Live(*this)) {
        const Node& node = component.GetNode();
        record->target = {node.GetScene().Serial(), node.Handle(), &component};
    }
    return *this;
}

// Until the tween starts, the duration field holds the speed: a value of 5 over a distance of 10
// comes to 2 seconds. From() captures the values, so this has to come before it in the chain.
TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
    TweenRecord* record = Live(*this);
    if (record == nullptr || !TheTweenCore().CanRetime(*record, "Tween.SetSpeedBased")) {
        return *this;
    }
    if (record->kind != TweenKind::Value && record->kind != TweenKind::Punch) {
        Log::Warning("Tween.SetSpeedBased: only value tweens can be speed-based");
    } else if (record->captured) {
        Log::Warning("Tween.SetSpeedBased: set it before From()");
    } else {
        record->speedBased = speedBased;
    }
    return *this;
}

// Does not ask CanRetime, so it still works during the delay or inside a sequence, as long as the
// values are not captured.
TweenHandle TweenHandle::SetRelative(bool relative) const {
    TweenRecord* record = Live(*this);
    if (record == nullptr) return *this;
    if (record->captured || record->started) {
        Log::Warning("Tween.SetRelative: set it before the tween starts and before From()");
    } else {
        record->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::From() const {
    if (TweenRecord* record = Live(*this)) {
        TweenCore& core = TheTweenCore();
        TweenCore::Scope scope(core);
        core.ApplyFrom(*record);
    }
    return *this;
}

// May change in mid-play: the position is kept and the next step uses the other clock.
TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (TweenRecord* record = Live(*this)) record->unscaled = unscaledTime;
    return *this;
}

TweenHandle TweenHandle::SetTimeScale(float scale) const {
    if (TweenRecord* record = Live(*this)) {
        // A negative scale becomes 0, which holds the tween still, delay included, while
        // IsPlaying() stays true. A scale that is not finite becomes 1.
        record->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
    }
    return *this;
}

TweenHandle TweenHandle::OnStart(TweenCallback callback) const {
    if (TweenRecord* record = Live(*this)) record->onStart = std::move(callback);
    return *this;
}

// There is one slot, so a second callback replaces the first. Setting one also keeps the tween off
// the plain path.
TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const {
    if (TweenRecord* record = Live(*this)) {
        record->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(TweenCallback callback) const {
    if (TweenRecord* record = Live(*this)) {
        record->onStepComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
    if (TweenRecord* record = Live(*this)) record->onComplete = std::move(callback);
    return *this;
}

// Starts at the sequence's present length: after a 1 s tween, a 0.5 s one starts at 1.0 and the
// length becomes 1.5.
TweenHandle TweenHandle::Append(TweenHandle tween) const {
    if (TweenRecord* sequence = LiveSequence(*this, "Sequence.Append")) {
        TheTweenCore().AddChild(*sequence, tween, sequence->duration);
    }
    return *this;
}

// Several joins in a row share one start time, since each records the time it was given.
TweenHandle TweenHandle::Join(TweenHandle tween) const {
    if (TweenRecord* sequence = LiveSequence(*this, "Sequence.Join")) {
        TheTweenCore().AddChild(*sequence, tween, sequence->lastInsertTime);
    }
    return *this;
}

TweenHandle TweenHandle::Insert(float atTime, TweenHandle tween) const {
    if (TweenRecord* sequence = LiveSequence(*this, "Sequence.Insert")) {
        TheTweenCore().AddChild(*sequence, tween, SaneSeconds(atTime, "Sequence.Insert"));
    }
    return *this;
}

// The seconds go on unchecked, as AddInterval leaves a bad wait out instead of using 0.
TweenHandle TweenHandle::AppendInterval(float seconds) const {
    if (TweenRecord* sequence = LiveSequence(*this, "Sequence.AppendInterval")) {
        TheTweenCore().AddInterval(*sequence, seconds, false);
    }
    return *this;
}

TweenHandle TweenHandle::PrependInterval(float seconds) const {
    if (TweenRecord* sequence = LiveSequence(*this, "Sequence.PrependInterval")) {
        TheTweenCore().AddInterval(*sequence, seconds, true);
    }
    return *this;
}

// Adds no length, so whatever is appended next starts at the same time as the callback.
TweenHandle TweenHandle::AppendCallback(TweenCallback callback) const {
    if (TweenRecord* sequence = LiveSequence(*this, "Sequence.AppendCallback")) {
        TheTweenCore().AddCallback(*sequence, std::move(callback), sequence->duration);
    }
    return *this;
}

TweenHandle TweenHandle::InsertCallback(float atTime, TweenCallback callback) const {
    if (TweenRecord* sequence = LiveSequence(*this, "Sequence.InsertCallback")) {
        TheTweenCore().AddCallback(*sequence, std::move(callback),
                                   SaneSeconds(atTime, "Sequence.InsertCallback"));
    }
    return *this;
}

// The delay stops too, as StepOne skips a paused tween altogether.
void TweenHandle::Pause() const {
    TweenRecord* record = Live(*this);
    if (record == nullptr) return;
    if (record->parent != kNoRecord) {
        Log::Warning("Tween.Pause: a tween inside a sequence is controlled by its sequence");
        return;
    }
    record->paused = true;
}

// Unlike Pause, this ignores a tween inside a sequence without a warning.
void TweenHandle::Play() const {
    TweenRecord* record = Live(*this);
    if (record != nullptr && record->parent == kNoRecord) record->paused = false;
}

void TweenHandle::Kill(bool complete) const {
    TweenManager::Kill(*this, complete);
}

}  // namespace engine
