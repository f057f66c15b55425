/*
 * Holds the tween records, advances the top-level ones each frame and ends them. Update walks the
 * active list: a plain tween is moved from its small hot entry alone, while others go through
 * StepOne and StepTopLevel to SetTime. Changes reach a record through Get, which first takes it
 * off the plain path. Ending is done in two stages: MarkKilled makes handles stale at once, and
 * Compact later returns the storage to the free list. Sequences keep their items as a linked list
 * of child records, which have no step of their own in Update.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/activity.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_internal.h"

namespace engine {
namespace {

// Generation 0 belongs to the empty handle, so a wrap from 4294967295 skips to 1.
void Invalidate(TweenRecord& record) {
    if (++record.generation == 0) record.generation = 1;
}

// Time spent in the delay counts too: a tween 0.1 s into a 2 s delay has begun, though its
// position is still 0.
bool HasBegun(const TweenRecord& record) {
    return record.started || record.position > 0.0 || record.delayElapsed > 0.0;
}

}  // namespace

TweenCore& TheTweenCore() {
    static TweenCore core;
    return core;
}

double SaneSeconds(float seconds, const char* what) {
    // Negative or non-numeric times would stall a tween or run it backwards.
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Warning(std::string(what) +
                 ": the time must be a number of seconds of 0 or more; 0 "
                 "is used");
    return 0.0;
}

// Looks the node up again by scene serial and handle on every call, so no pointer to a node is
// kept that could outlive it. The component pointer is only passed to Verify, not followed here.
bool TweenTarget::IsAlive() const {
    Scene* scene = Scene::FromSerial(sceneSerial);
    if (scene == nullptr) return false;
    Node* live = scene->Resolve(node);
    if (live == nullptr || live->IsDestroying()) return false;
    return component == nullptr || scene->Verify(node, component) != nullptr;
}

bool TweenTarget::IsOnNode(const Node& other) const {
    return sceneSerial == other.GetScene().Serial() && node == other.Handle();
}

TweenCore::TweenCore() {
    // The usual peak of a busy screen, so most runs never grow these.
    m_Active.reserve(1024);
    m_ActiveHot.reserve(1024);
    m_Free.reserve(1024);
}

// Chunks stay where they are when another is added, so a reference to a record remains valid
// across this call; AddCallback relies on that for its sequence. New indices are pushed from high
// to low, so the lowest is handed out first.
std::uint32_t TweenCore::Allocate(TweenKind kind, bool topLevel) {
    if (m_Free.empty()) {
        const auto base = static_cast<std::uint32_t>(m_Chunks.size() * kChunkSize);
        m_Chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        m_HotChunks.push_back(std::make_unique<TweenHot[]>(kChunkSize));
        for (std::uint32_t i = kChunkSize; i > 0; --i) m_Free.push_back(base + i - 1);
    }
    const std::uint32_t index = m_Free.back();
    m_Free.pop_back();
    TweenRecord& record = At(index);
    // The generation must survive the wipe, or an old handle to this slot could match the new
    // tween.
    const std::uint32_t generation = record.generation;
    record = TweenRecord();
    record.generation = generation;
    record.self = index;
    record.inUse = true;
    record.kind = kind;
    HotAt(index).Clear();
    if (topLevel) {
        m_Active.push_back(index);
        m_ActiveHot.push_back(&HotAt(index));
    }
    return index;
}

// Lookup for reading, which leaves a plain tween plain. During plain steps only the hot position
// advances, so the record's own position lags behind.
const TweenRecord* TweenCore::Find(TweenHandle handle) {
    if (handle.generation == 0 || handle.index >= m_Chunks.size() * kChunkSize) return nullptr;
    const TweenRecord& record = At(handle.index);
    if (!record.inUse || record.killed || record.generation != handle.generation) return nullptr;
    return &record;
}

// Lookup for changing. The hot entry holds copies of ease, time scale and the like, so a tween
// must leave the plain path before its record is edited, or the edit would not reach the frame
// steps.
TweenRecord* TweenCore::Get(TweenHandle handle) {
    if (Find(handle) == nullptr) return nullptr;
    TweenRecord& record = At(handle.index);
    LeavePlain(record);
    return &record;
}

void TweenCore::Update(float deltaTime, float unscaledDeltaTime) {
    Scope scope(*this);
    bool moved = false;
    const double scaled = deltaTime;
    const double unscaled = unscaledDeltaTime;
    // Tweens made by callbacks during this pass are appended and start next frame.
    const std::size_t count = m_Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenHot& hot = *m_ActiveHot[i];
        if (hot.plain) {
            // Known alive, top-level, playing and free of callbacks: unless this frame
            // reaches the end, only the new value is written, and the record is not touched.
            const double dt = (hot.unscaled ? unscaled : scaled) * hot.timeScale;
            const double to = hot.position + dt;
            // A step that reaches the end, or a dt that is negative or not a number, falls through
            // with the hot position unwritten, so StepOne below applies the whole step once.
            if (dt >= 0.0 && to < hot.end) {
                moved = true;
                hot.position = to;
                const LoopPoint at = SplitTime(to, hot.duration, hot.perSecond);
                hot.setter.CallUnchecked(Interpolate(hot.start, hot.change, hot.ease, hot.loopType,
                                                     at.loop, at.progress));
                continue;
            }
            LeavePlain(At(m_Active[i]));
        }
        if (StepOne(m_Active[i], deltaTime, unscaledDeltaTime)) moved = true;
    }
    // A tween waiting out its delay counts as moved, since StepOne returns true for it; paused
    // ones do not.
    if (moved) Activity::KeepAwake();
}

// The active list is only tidied by Compact, so it can still hold tweens that were killed or put
// into a sequence since; these are skipped here.
bool TweenCore::StepOne(std::uint32_t index, float deltaTime, float unscaledDeltaTime) {
    TweenRecord& record = At(index);
    if (!record.inUse || record.killed || record.parent != kNoRecord) return false;
    if (record.paused || record.completeRequested) return false;
    StepTopLevel(record, record.unscaled ? unscaledDeltaTime : deltaTime);
    return true;
}

void TweenCore::StepTopLevel(TweenRecord& record, double dt) {
    if (record.target.IsSet() && !record.target.IsAlive()) {
        MarkKilled(record);
        return;
    }
    dt *= record.timeScale;
    // The time scale is already applied, so it speeds up the delay as well. Time left over goes
    // into the first step: with a delay of 0.5, 0.48 elapsed and dt 0.05, the tween starts at
    // position 0.03.
    if (record.delayElapsed < record.delay) {
        record.delayElapsed += dt;
        if (record.delayElapsed < record.delay - kTimeEpsilon) return;
        dt = std::max(0.0, record.delayElapsed - record.delay);
        record.delayElapsed = record.delay;
    }
    // While busy is set, a completing Kill from a callback only leaves a request, which is picked
    // up after the walk.
    record.busy = true;
    SetTime(record, record.position + dt, record);
    record.busy = false;
    if (record.completeRequested) {
        CompleteNow(record);
        return;
    }
    if (record.finished && !record.killed) {
        MarkKilled(record);
        return;
    }
    MaybeEnterPlain(record);
}

// Switches to the plain path when a step needs nothing but a new value. A target rules it out
// because plain steps make no check that it is alive, and update or loop callbacks because plain
// steps run none. The duration must be above 0 for the reciprocal taken below.
void TweenCore::MaybeEnterPlain(TweenRecord& record) {
    TweenHot& hot = Hot(record);
    const bool plain = record.kind == TweenKind::Value && record.parent == kNoRecord &&
                       record.inUse && !record.killed && !record.paused &&
                       !record.completeRequested && !record.abort && record.started &&
                       record.captured && !record.finished && !record.target.IsSet() &&
                       hot.setter && !record.onUpdate && !record.onStepComplete &&
                       record.valueKind != TweenValueKind::Alpha && record.duration > 0.0 &&
                       record.delayElapsed >= record.delay;
    if (!plain) return;
    hot.position = record.position;
    hot.duration = record.duration;
    hot.perSecond = 1.0 / record.duration;
    // Ending slightly early makes the last step go through StepTopLevel, which handles finishing.
    hot.end = record.FullDuration() - kTimeEpsilon;
    hot.start = record.start;
    hot.change = record.change;
    hot.timeScale = record.timeScale;
    hot.ease = record.ease;
    hot.loopType = record.loopType;
    hot.unscaled = record.unscaled;
    hot.plain = true;
}

void TweenCore::CompleteNow(TweenRecord& record) {
    record.completeRequested = false;
    // A request made during a walk had set abort; it is cleared so that SetTime can walk to the
    // end.
    record.abort = false;
    record.completing = true;
    record.busy = true;
    record.delayElapsed = record.delay;
    if (record.target.IsSet() && !record.target.IsAlive()) {
        MarkKilled(record);
        return;
    }
    if (!record.captured) Capture(record);
    if (record.loops < 0) {
        // Endless: finish the loop under way.
        long long loop = 0;
        if (record.kind == TweenKind::Sequence) {
            loop = record.passIndex;
        } else if (record.duration > 0.0) {
            // With duration 0.5 and position 1.2 this gives loop 2, so loops becomes 3 and the
            // tween ends at 1.5. The small tolerance counts a position just short of a boundary as
            // being in the next loop.
            loop = static_cast<long long>(
                std::floor((record.position + kTimeEpsilon) / record.duration));
        }
        record.loops = static_cast<int>(std::min<long long>(loop + 1, 1 << 30));
    }
    if (!record.finished) SetTime(record, record.FullDuration(), record);
    record.busy = false;
    record.completing = false;
    MarkKilled(record);
}

// A plain kill takes effect at once, even from a callback, while a completing one may have to
// wait. Repeated completing kills are ignored while one is pending or running.
void TweenCore::Kill(TweenRecord& record, bool complete) {
    if (record.killed) return;
    LeavePlain(record);
    if (record.parent != kNoRecord) {
        Log::Warning("Tween.Kill: a tween inside a sequence is controlled by its sequence");
        return;
    }
    if (!complete) {
        MarkKilled(record);
        return;
    }
    if (record.completing || record.completeRequested) return;
    if (record.busy) {
        // Asked from one of its own callbacks: stop the walk, complete once it unwinds.
        record.completeRequested = true;
        record.abort = true;
        // Handles go stale now, although the record is still needed until completion has run.
        Invalidate(record);
        return;
    }
    Scope scope(*this);
    CompleteNow(record);
}

// Only flags the record and its children, whose handles go stale with it. The storage stays,
// because callers up the stack may still be using it.
void TweenCore::MarkKilled(TweenRecord& record) {
    LeavePlain(record);
    record.killed = true;
    Invalidate(record);
    for (std::uint32_t index = record.firstChild; index != kNoRecord;) {
        TweenRecord& child = At(index);
        index = child.nextSibling;
        MarkKilled(child);
    }
    m_NeedsCompaction = true;
}

void TweenCore::Compact() {
    if (!m_NeedsCompaction) return;
    m_NeedsCompaction = false;
    // Both lists are packed in place and must stay in step, as Update reads them by the same
    // position. The write position never passes the entry being read: 4, 7, 9 with 7 killed
    // becomes 4, 9.
    std::size_t kept = 0;
    for (std::uint32_t index : m_Active) {
        TweenRecord& record = At(index);
        if (!record.inUse) continue;
        // Nested records are driven, and freed, by their sequence.
        if (record.parent != kNoRecord) continue;
        if (record.killed) {
            FreeTree(record);
            continue;
        }
        m_ActiveHot[kept] = &HotAt(index);
        m_Active[kept++] = index;
    }
    m_Active.resize(kept);
    m_ActiveHot.resize(kept);
}

void TweenCore::FreeTree(TweenRecord& record) {
    for (std::uint32_t index = record.firstChild; index != kNoRecord;) {
        TweenRecord& child = At(index);
        // The next index is read first, because freeing the child wipes its links.
        index = child.nextSibling;
        FreeTree(child);
    }
    const std::uint32_t self = record.self;
    std::uint32_t generation = record.generation;
    if (++generation == 0) generation = 1;
    record = TweenRecord();
    record.generation = generation;
    record.self = self;
    HotAt(self).Clear();
    m_Free.push_back(self);
}

int TweenCore::ActiveCount() {
    int count = 0;
    for (std::uint32_t index : m_Active) {
        const TweenRecord& record = At(index);
        if (record.inUse && !record.killed && !record.completeRequested &&
            record.parent == kNoRecord) {
            ++count;
        }
    }
    return count;
}

void TweenCore::Reset() {
    if (m_Depth > 0) {
        // From inside a callback records are still in use up the stack: kill instead.
        for (std::uint32_t index : m_Active) {
            TweenRecord& record = At(index);
            if (record.inUse && record.parent == kNoRecord) MarkKilled(record);
        }
        return;
    }
    m_Active.clear();
    m_ActiveHot.clear();
    m_Free.clear();
    const auto total = static_cast<std::uint32_t>(m_Chunks.size() * kChunkSize);
    for (std::uint32_t index = total; index > 0; --index) {
        TweenRecord& record = At(index - 1);
        std::uint32_t generation = record.generation;
        // Records not in use were given a new generation when they were freed, so only those in
        // use need one here.
        if (record.inUse && ++generation == 0) generation = 1;
        record = TweenRecord();
        record.generation = generation;
        record.self = index - 1;
        HotAt(index - 1).Clear();
        m_Free.push_back(index - 1);
    }
    m_NeedsCompaction = false;
}

bool TweenCore::CanRetime(const TweenRecord& record, const char* what) {
    if (record.parent != kNoRecord) {
        Log::Warning(std::string(what) + ": a tween inside a sequence is timed by its sequence");
        return false;
    }
    if (HasBegun(record)) {
        Log::Warning(std::string(what) + ": the tween has already started playing");
        return false;
    }
    return true;
}

// Links a fresh tween into the sequence in the order of adding, not of start time. The sequence
// itself must be neither begun nor nested, since a parent has already counted its length.
void TweenCore::AddChild(TweenRecord& sequence, TweenHandle handle, double atTime) {
    TweenRecord* child = Get(handle);
    if (child == nullptr) {
        Log::Warning("Sequence: the tween to add has already ended or was killed");
        return;
    }
    if (child == &sequence) {
        Log::Warning("Sequence: a sequence cannot contain itself");
        return;
    }
    if (child->parent != kNoRecord) {
        Log::Warning("Sequence: the tween is already inside a sequence");
        return;
    }
    if (!CanRetime(sequence, "Sequence")) return;
    if (HasBegun(*child)) {
        Log::Warning(
            "Sequence: the tween has already started playing; add it in the frame "
            "it is made");
        return;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: endless loops cannot go inside a sequence; the tween plays once");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning(
            "Sequence: a speed-based tween cannot go inside a sequence; its speed is "
            "taken as seconds");
        child->speedBased = false;
    }
    atTime = std::max(0.0, atTime);
    child->parent = sequence.self;
    child->prevSibling = sequence.lastChild;
    child->nextSibling = kNoRecord;
    if (sequence.lastChild != kNoRecord) {
        At(sequence.lastChild).nextSibling = child->self;
    } else {
        sequence.firstChild = child->self;
    }
    sequence.lastChild = child->self;
    // The delay becomes part of the start time. Added at 1.0 with delay 0.2 and length 0.5, the
    // child starts at 1.2 and the sequence lasts at least 1.7, while a following Join still uses
    // 1.0.
    child->startInParent = atTime + child->delay;
    child->delay = 0.0;
    child->paused = false;
    sequence.duration = std::max(sequence.duration, child->startInParent + child->FullDuration());
    sequence.lastInsertTime = atTime;
    // The child was created as top-level, so the next Compact has to drop it from the active list.
    m_NeedsCompaction = true;
}

// The callback is a child of no length, held in onComplete, and never enters the active list.
void TweenCore::AddCallback(TweenRecord& sequence, TweenCallback callback, double atTime) {
    if (!CanRetime(sequence, "Sequence")) return;
    atTime = std::max(0.0, atTime);
    const std::uint32_t index = Allocate(TweenKind::Callback, false);
    TweenRecord& child = At(index);
    child.onComplete = std::move(callback);
    child.parent = sequence.self;
    child.prevSibling = sequence.lastChild;
    if (sequence.lastChild != kNoRecord) {
        At(sequence.lastChild).nextSibling = index;
    } else {
        sequence.firstChild = index;
    }
    sequence.lastChild = index;
    child.startInParent = atTime;
    sequence.duration = std::max(sequence.duration, atTime);
    sequence.lastInsertTime = atTime;
}

void TweenCore::AddInterval(TweenRecord& sequence, double seconds, bool prepend) {
    if (!CanRetime(sequence, "Sequence")) return;
    // Written as a negation so that a value that is not a number is refused too.
    if (!(seconds >= 0.0)) {
        Log::Warning("Sequence: an interval cannot be negative; it is left out");
        return;
    }
    if (prepend) {
        for (std::uint32_t index = sequence.firstChild; index != kNoRecord;) {
            TweenRecord& child = At(index);
            index = child.nextSibling;
            child.startInParent += seconds;
        }
        // Shifted with the children, so a later Join still lines up with the item added last.
        sequence.lastInsertTime += seconds;
    } else {
        // A Join after an appended wait starts where the wait starts: after 1 s of content and a
        // 0.5 s wait, Join uses 1.0 and Append 1.5.
        sequence.lastInsertTime = sequence.duration;
    }
    sequence.duration += seconds;
}

}  // namespace engine
