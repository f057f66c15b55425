#pragma once
// Inside the tween manager: the pooled record of one tween, sequence or callback, and the
// core that owns the pool, steps the top-level records and walks sequence timelines.
// Records never move once made (they live in fixed-size chunks), so a record being stepped
// stays valid while its callbacks create more; killed records are only recycled once no
// callback is running.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine {

inline constexpr std::uint32_t kNoRecord = std::numeric_limits<std::uint32_t>::max();
/// Times closer than this count as equal, so float frame steps that sum to 0.49999994
/// still reach an item at 0.5.
inline constexpr double kTimeEpsilon = 1e-5;

enum class TweenKind : std::uint8_t {
    Value,     ///< interpolates between start and end
    Punch,     ///< oscillates around the start (end holds the punch vector)
    Timer,     ///< no value: a delayed call
    Callback,  ///< instant callback inside a sequence (runs onComplete)
    Sequence,  ///< timeline of child records
};

/// Where a child stands within the current pass of its sequence.
enum class PassState : std::uint8_t { Untouched, Active, Done };

/// What a tween works on; resolving it never follows a dangling pointer.
struct TweenTarget {
    std::uint64_t sceneSerial = 0;  ///< 0: no target
    NodeHandle node;
    const Component* component = nullptr;  ///< null: the node itself

    bool IsSet() const { return sceneSerial != 0; }
    /// The node (and component, when set) still exist and are not being destroyed.
    bool IsAlive() const;
    /// Targets this node, or a component on it.
    bool IsOnNode(const Node& other) const;
};

struct TweenRecord {
    // Fields read on every frame come first and stay together, so stepping a crowd of
    // tweens touches as few cache lines per tween as possible.
    std::uint32_t generation = 1;
    std::uint32_t self = kNoRecord;  ///< own index in the pool
    bool inUse = false;
    bool killed = false;             ///< handles are stale; recycled at the next safe point
    bool abort = false;              ///< stop the walk now: a completion was asked meanwhile
    bool completeRequested = false;  ///< complete once the current walk has unwound
    bool completing = false;
    bool busy = false;  ///< being stepped or completed (top-level records)

    TweenKind kind = TweenKind::Value;
    TweenValueKind valueKind = TweenValueKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;          ///< -1: endless
    double duration = 0.0;  ///< one loop; for speed-based tweens the speed until started
    double delay = 0.0;
    double delayElapsed = 0.0;
    double position = 0.0;  ///< local time after the delay, over all loops
    int passIndex = 0;      ///< sequences: the pass whose child states are current
    float timeScale = 1.0f;
    bool unscaled = false;
    bool paused = false;
    bool speedBased = false;
    bool relative = false;
    bool fromSet = false;   ///< start and end were fixed by From()
    bool captured = false;  ///< start value read
    bool started = false;   ///< OnStart ran (per pass inside a sequence)
    bool finished = false;  ///< reached its end (per pass inside a sequence)

    TweenValue start;
    TweenValue end;  ///< end value (or the offset when relative, the punch vector for punches)
    TweenValue change;

    // Sequence tree: children in insertion order, doubly linked.
    std::uint32_t parent = kNoRecord;
    std::uint32_t firstChild = kNoRecord;
    std::uint32_t lastChild = kNoRecord;
    std::uint32_t nextSibling = kNoRecord;
    std::uint32_t prevSibling = kNoRecord;
    PassState passState = PassState::Untouched;
    double startInParent = 0.0;
    double lastInsertTime = 0.0;  ///< sequences: where Join puts the next item

    TweenTarget target;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;

    // Read when a tween starts, ends or is looked up.
    TweenGetter getter;
    TweenCallback onStart;
    TweenCallback onComplete;
    TweenId id;
    int vibrato = 10;
    float elasticity = 1.0f;

    /// Length over all loops (infinity for endless loops).
    double FullDuration() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return duration * loops;
    }
};

/// Which loop a time falls in and how far through that loop it is (0 to 1).
struct LoopPoint {
    long long loop = 0;
    double progress = 0.0;
};

/// Splits a time of 0 or more before the end; `perSecond` is 1 / duration.
inline LoopPoint SplitTime(double time, double duration, double perSecond) {
    const double loops = (time + kTimeEpsilon) * perSecond;
    // Truncation is floor for non-negative times and avoids a library call.
    const auto loop = static_cast<long long>(loops);
    const double within = std::max(0.0, time - static_cast<double>(loop) * duration);
    return {loop, std::min(1.0, within * perSecond)};
}

/// Value of a (non-punch) tween at `progress` through loop `loop`.
inline TweenValue Interpolate(const TweenValue& start, const TweenValue& change, Ease ease,
                              LoopType loopType, long long loop, double progress) {
    // Without a branch: in a crowd of yoyo tweens of unequal lengths, which ones run back
    // is a coin toss for the branch predictor. Loops are never negative.
    const bool back = (loopType == LoopType::Yoyo) & ((loop & 1) != 0);
    const auto mask = std::uint64_t{0} - static_cast<std::uint64_t>(back);
    const auto forwards = std::bit_cast<std::uint64_t>(progress);
    const auto backwards = std::bit_cast<std::uint64_t>(1.0 - progress);
    progress = std::bit_cast<double>((backwards & mask) | (forwards & ~mask));
    const float eased = EaseValue(ease, static_cast<float>(progress));
    const float base = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    const float amount = base + eased;
    // All four channels at once (unused ones are zero): a fixed-length loop compiles to
    // one vector operation, where a loop over the used channels stalled on the stack.
    TweenValue out = start;
    for (int i = 0; i < 4; ++i) out.v[i] += change.v[i] * amount;
    return out;
}

/// What a frame step of a record reads and writes, kept in its own dense array (indexed like
/// the records) so that stepping a crowd touches two cache lines per tween, not the whole
/// record. The setter always lives here. The other fields are copies taken when a running
/// top-level value tween with nothing to call on the way turns `plain`; they are current only
/// while it stays so, and anything that looks at or changes such a record first turns it
/// back (TweenCore::LeavePlain), which hands the position back to the record.
struct alignas(64) TweenHot {
    // First line: what every step reads (the flag, and the setter when it applies a value),
    // so a full step touches one line here; plain steps read the second one too.
    bool plain = false;
    bool unscaled = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    float timeScale = 1.0f;
    TweenSetter setter;
    double position = 0.0;  ///< while plain, the record's own position is stale
    double duration = 0.0;
    double perSecond = 0.0;  ///< 1 / duration
    double end = 0.0;        ///< full duration less kTimeEpsilon: plain steps stay short of it
    TweenValue start;
    TweenValue change;

    /// Ready for a fresh record: the other fields are rewritten before they are next read.
    void Clear() {
        setter = nullptr;
        plain = false;
    }
};
static_assert(sizeof(TweenHot) == 128 && offsetof(TweenHot, position) == 64,
              "a tween's per-frame data should fill two cache lines, split as above");

class TweenCore {
public:
    TweenCore();

    /// Makes a fresh record in the active list; its handle is HandleOf(index).
    std::uint32_t Allocate(TweenKind kind, bool topLevel = true);
    TweenRecord& At(std::uint32_t index) {
        return m_Chunks[index / kChunkSize][index % kChunkSize];
    }
    TweenHot& HotAt(std::uint32_t index) {
        return m_HotChunks[index / kChunkSize][index % kChunkSize];
    }
    TweenHot& Hot(const TweenRecord& record) { return HotAt(record.self); }
    TweenHandle HandleOf(std::uint32_t index) { return {index, At(index).generation}; }
    /// The live record behind a handle, or null when the handle is stale; the record is
    /// taken off its plain steps, so it may be changed freely.
    TweenRecord* Get(TweenHandle handle);
    /// The same for reading only: a record on plain steps stays on them.
    const TweenRecord* Find(TweenHandle handle);
    /// Local time after the delay, wherever it is kept at the moment.
    double PositionOf(const TweenRecord& record) {
        const TweenHot& hot = Hot(record);
        return hot.plain ? hot.position : record.position;
    }
    /// Hands a plain record's position back and lets the full step drive it again.
    void LeavePlain(TweenRecord& record) {
        TweenHot& hot = Hot(record);
        if (!hot.plain) return;
        hot.plain = false;
        record.position = hot.position;
    }

    void Update(float deltaTime, float unscaledDeltaTime);
    void Kill(TweenRecord& record, bool complete);
    /// Kills every top-level record for which `match` holds; returns how many.
    template <class Match>
    int KillMatching(Match&& match, bool complete);
    int ActiveCount();
    void Reset();
    /// Calls `visit` for every alive top-level record.
    template <class Visit>
    void ForEachTopLevel(Visit&& visit) {
        for (std::uint32_t index : m_Active) {
            TweenRecord& record = At(index);
            if (record.inUse && !record.killed && !record.completeRequested &&
                record.parent == kNoRecord) {
                LeavePlain(record);
                visit(record);
            }
        }
    }

    // Sequence building; each refuses (with a warning) what would break the timeline.
    void AddChild(TweenRecord& sequence, TweenHandle child, double atTime);
    void AddCallback(TweenRecord& sequence, TweenCallback callback, double atTime);
    void AddInterval(TweenRecord& sequence, double seconds, bool prepend);
    /// Whether timing of this record may still change (top level, not yet playing).
    bool CanRetime(const TweenRecord& record, const char* what);
    /// Reads the current value now and fixes start and end for From().
    void ApplyFrom(TweenRecord& record);

    /// Counts nested calls into the core; leaving the outermost recycles killed records.
    class Scope {
    public:
        explicit Scope(TweenCore& core) : m_Core(core) { ++m_Core.m_Depth; }
        ~Scope() {
            if (--m_Core.m_Depth == 0) m_Core.Compact();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenCore& m_Core;
    };

private:
    static constexpr std::uint32_t kChunkSize = 128;

    /// Steps one top-level record (not plain) the full way; false when it does not move.
    bool StepOne(std::uint32_t index, float deltaTime, float unscaledDeltaTime);
    void StepTopLevel(TweenRecord& record, double dt);
    /// Puts a record that has just been stepped on plain steps when nothing rules it out.
    void MaybeEnterPlain(TweenRecord& record);
    void CompleteNow(TweenRecord& record);
    void MarkKilled(TweenRecord& record);
    void Compact();
    void FreeTree(TweenRecord& record);

    // Timeline (tween_timeline.cpp). Each returns false when the walk must stop because
    // the top-level record `root` was killed or is to be completed.
    bool SetTime(TweenRecord& record, double to, TweenRecord& root);
    bool SetValueTime(TweenRecord& record, double to, TweenRecord& root);
    bool SetSequenceTime(TweenRecord& sequence, double to, TweenRecord& root);
    bool MovePass(TweenRecord& sequence, double from, double to, bool forward, TweenRecord& root);
    bool Goto(TweenRecord& sequence, double time, bool forward, TweenRecord& root);
    /// First child start, end or loop end strictly between `from` and `to` (in pass time),
    /// or `to` when there is none.
    double NextBoundaryInPass(TweenRecord& sequence, double from, double to, bool forward);
    /// The same over a sequence's whole local time, passes included.
    double NextBoundary(TweenRecord& sequence, double from, double to, bool forward);
    void BeginPass(TweenRecord& sequence, bool restart);
    void ResetPassStates(TweenRecord& sequence);
    void Rewind(TweenRecord& record);
    TweenValue ReadCurrent(TweenRecord& record);
    void Capture(TweenRecord& record);
    void FinishCapture(TweenRecord& record);
    TweenValue ValueAt(const TweenRecord& record, double time) const;
    TweenValue ValueAtLoop(const TweenRecord& record, long long loop, double progress) const;
    void Apply(TweenRecord& record, const TweenValue& value);
    bool Fire(TweenCallback TweenRecord::*which, TweenRecord& record, TweenRecord& root);
    static bool Continues(const TweenRecord& root) { return !root.killed && !root.abort; }

    std::vector<std::unique_ptr<TweenRecord[]>> m_Chunks;
    std::vector<std::unique_ptr<TweenHot[]>> m_HotChunks;  ///< one per record chunk
    std::vector<std::uint32_t> m_Free;
    std::vector<std::uint32_t> m_Active;  ///< top-level records in creation order
    std::vector<TweenHot*> m_ActiveHot;   ///< their per-frame data, in the same order
    int m_Depth = 0;
    bool m_NeedsCompaction = false;
};

/// The process-wide core behind TweenManager and TweenHandle.
TweenCore& TheTweenCore();

/// `seconds` when it is a finite number of 0 or more; otherwise 0, with a warning naming
/// `what`.
double SaneSeconds(float seconds, const char* what);

template <class Match>
int TweenCore::KillMatching(Match&& match, bool complete) {
    Scope scope(*this);
    int killed = 0;
    // Records made by completion callbacks are appended past `count` and left alone.
    const std::size_t count = m_Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& record = At(m_Active[i]);
        if (!record.inUse || record.killed || record.parent != kNoRecord) continue;
        if (record.completeRequested || record.completing) continue;
        if (!match(record)) continue;
        Kill(record, complete);
        ++killed;
    }
    return killed;
}

}  // namespace engine
