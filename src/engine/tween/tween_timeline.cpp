// How a record's local time turns into values and callbacks. Plain tweens evaluate their value
// straight from the time, so any jump (forwards, backwards, across loops) lands on the right
// value. Sequences move their children pass by pass and, inside a pass, stop at every child's
// start, end and loop end on the way, so that callbacks run in time order even when one
// frame crosses many of them.

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/log.h"
#include "engine/tween/tween_internal.h"

namespace engine {
namespace {

// Alpha counts as a single channel because ReadCurrent moves the colour's alpha into channel 0,
// and the tween works on that number alone.
int Channels(TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float:
        case TweenValueKind::Alpha:
            return 1;
        case TweenValueKind::Vector2:
            return 2;
        case TweenValueKind::Vector3:
            return 3;
        case TweenValueKind::Color:
            return 4;
    }
    return 4;
}

// Measures the distance that speed-based tweens divide by their speed: a change of (3, 4, 0) gives
// 5. Only the kind's own channels count.
double Length(const TweenValue& value, int channels) {
    double sum = 0.0;
    for (int i = 0; i < channels; ++i) sum += static_cast<double>(value.v[i]) * value.v[i];
    return std::sqrt(sum);
}

bool IsOdd(long long n) {
    return (n % 2) != 0;
}

}  // namespace

// A tween without a getter keeps the start value already in its record. For Alpha the fourth
// colour channel moves to slot 0, the reverse of what Apply does.
TweenValue TweenCore::ReadCurrent(TweenRecord& record) {
    if (!record.getter) return record.start;
    TweenValue current = record.getter();
    if (record.valueKind == TweenValueKind::Alpha) return {{current.v[3], 0.0f, 0.0f, 0.0f}};
    return current;
}

// Reads the start value as late as the first step, so a tween begins from wherever its property is
// by then. With `relative`, `end` holds an offset until this runs: start 100 and end 50 become end
// 150 and change 50. Running it twice would add the start twice, hence the `captured` flag.
void TweenCore::Capture(TweenRecord& record) {
    record.captured = true;
    if (record.kind != TweenKind::Value && record.kind != TweenKind::Punch) return;
    const int channels = Channels(record.valueKind);
    record.start = ReadCurrent(record);
    if (record.kind == TweenKind::Punch) {
        // A punch has no change to travel: its `end` holds the punch vector itself, which
        // ValueAtLoop scales and adds to the start.
        record.change = {};
    } else {
        for (int i = 0; i < channels; ++i) {
            if (record.relative) record.end.v[i] += record.start.v[i];
            record.change.v[i] = record.end.v[i] - record.start.v[i];
        }
    }
    FinishCapture(record);
}

void TweenCore::FinishCapture(TweenRecord& record) {
    // Until now `duration` held the speed in units per second, so a distance of 300 at speed 100
    // turns it into 3. The flag is cleared first, since a second pass would divide by a duration.
    // For a punch the distance is the length of the punch vector.
    if (record.speedBased) {
        record.speedBased = false;
        const int channels = Channels(record.valueKind);
        const double distance = record.kind == TweenKind::Punch ? Length(record.end, channels)
                                                                : Length(record.change, channels);
        const double speed = record.duration;
        if (speed > 0.0) {
            record.duration = distance / speed;
        } else {
            Log::Warning("Tween: a speed-based tween needs a speed above 0; it ends at once");
            record.duration = 0.0;
        }
    }
    // A loop of no length would never let an endless tween end its frame.
    if (record.duration <= 0.0) record.loops = 1;
}

// Swaps the ends of a value tween: the value given as `end` becomes the start, and the property's
// current value becomes the end. With the property at 100 and 300 given, it runs from 300 to 100,
// change -200; with `relative` it starts at 400 instead. It must come before the first step and
// works once per tween.
void TweenCore::ApplyFrom(TweenRecord& record) {
    if (record.kind != TweenKind::Value) {
        Log::Warning("Tween.From: only value tweens can play from a value");
        return;
    }
    if (record.fromSet || record.started || record.position > 0.0) {
        Log::Warning("Tween.From: the tween has already started or was set to play from before");
        return;
    }
    if (record.target.IsSet() && !record.target.IsAlive()) return;
    const int channels = Channels(record.valueKind);
    const TweenValue current = ReadCurrent(record);
    for (int i = 0; i < channels; ++i) {
        record.start.v[i] = record.relative ? current.v[i] + record.end.v[i] : record.end.v[i];
        record.end.v[i] = current.v[i];
        record.change.v[i] = record.end.v[i] - record.start.v[i];
    }
    record.fromSet = true;
    // Keeps SetValueTime from capturing again, which would read the "from" value as the current
    // one and add a relative start a second time.
    record.captured = true;
    FinishCapture(record);
    // Written at once, so the property shows the "from" value even before the tween first steps.
    Apply(record, record.start);
}

// Value of one loop (counted from 0) at a progress of 0 to 1. It depends on nothing but its
// arguments, which is what lets callers jump to any time.
TweenValue TweenCore::ValueAtLoop(const TweenRecord& record, long long loop,
                                  double progress) const {
    if (record.kind != TweenKind::Punch) {
        return Interpolate(record.start, record.change, record.ease, record.loopType, loop,
                           progress);
    }
    // Odd yoyo loops play the punch backwards by mirroring the progress.
    if (record.loopType == LoopType::Yoyo && IsOdd(loop)) progress = 1.0 - progress;
    const float eased = EaseValue(record.ease, static_cast<float>(progress));
    // `vibrato` is the number of full swings over the eased run. Swings against the punch are
    // scaled by `elasticity`, and all of them shrink by 1 - eased. With vibrato 1 and elasticity
    // 0.5, eased 0.25 gives a factor of 0.75 and eased 0.75 gives -0.125. At eased 1 the factor is
    // 0, so the property is back at its start.
    const float wave =
        std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(record.vibrato) * eased);
    const float swing = wave >= 0.0f ? wave : wave * record.elasticity;
    const float factor = (1.0f - eased) * swing;
    TweenValue out = record.start;
    for (int i = 0; i < 4; ++i) out.v[i] += record.end.v[i] * factor;
    return out;
}

// Maps a time that runs across all loops to a value. A count of 0 or less means endless, so there
// is no last loop to stop at.
TweenValue TweenCore::ValueAt(const TweenRecord& record, double time) const {
    const long long lastLoop = record.loops > 0 ? record.loops - 1 : LLONG_MAX;
    if (record.duration <= 0.0) return ValueAtLoop(record, record.loops > 0 ? lastLoop : 0, 1.0);
    // The very end belongs to the last loop at progress 1. Three loops of 2 seconds at time 6
    // would otherwise split into loop 3 at progress 0, and a restarting tween would finish on its
    // start value.
    if (record.loops > 0 && time >= record.FullDuration() - kTimeEpsilon) {
        return ValueAtLoop(record, lastLoop, 1.0);
    }
    const LoopPoint at = SplitTime(std::max(0.0, time), record.duration, 1.0 / record.duration);
    return ValueAtLoop(record, at.loop, at.progress);
}

void TweenCore::Apply(TweenRecord& record, const TweenValue& value) {
    TweenSetter& setter = Hot(record).setter;
    if (!setter) return;
    if (record.target.IsSet() && !record.target.IsAlive()) return;
    if (record.valueKind == TweenValueKind::Alpha) {
        // The colour is read afresh on each write, so changes made to red, green and blue while
        // the fade runs are kept.
        TweenValue color = record.getter();
        color.v[3] = value.v[0];
        setter(color);
        return;
    }
    setter(value);
}

// Runs one callback, if set and if the record's target is still alive, then reports whether the
// root may go on. A false result must be passed straight up: each caller returns at once, without
// stepping any further record.
bool TweenCore::Fire(TweenCallback TweenRecord::*which, TweenRecord& record, TweenRecord& root) {
    TweenCallback& slot = record.*which;
    if (!slot) return Continues(root);
    if (record.target.IsSet() && !record.target.IsAlive()) return Continues(root);
    // Moved out while it runs: the callback may replace itself through its handle, and the
    // slot must not be overwritten under the running call.
    TweenCallback running = std::move(slot);
    running();
    // A callback installed during the call wins. Otherwise the old one goes back, ready for the
    // next loop or pass.
    if (!slot) slot = std::move(running);
    return Continues(root);
}

// `to` is the record's own time across all its loops, not the time within one loop. `root` is
// handed down unchanged, because it alone decides after each callback whether stepping continues.
bool TweenCore::SetTime(TweenRecord& record, double to, TweenRecord& root) {
    if (record.kind == TweenKind::Sequence) return SetSequenceTime(record, to, root);
    return SetValueTime(record, to, root);
}

// Moves a value, punch or timer record to `to`. The order is fixed: capture, onStart, the loop
// ends crossed on the way, the value at `to`, onUpdate, and last the completion callbacks.
bool TweenCore::SetValueTime(TweenRecord& record, double to, TweenRecord& root) {
    if (record.target.IsSet() && !record.target.IsAlive()) {
        // The clock still moves for a dead target, but no value is written and no callback runs,
        // so the rest of a sequence keeps its timing.
        record.position = to;
        return Continues(root);
    }
    if (!record.captured) Capture(record);
    const double full = record.FullDuration();
    to = std::clamp(to, 0.0, full);
    const double from = record.position;
    // A step of no length counts as forward, so a tween of no duration still starts and completes
    // when it is moved from 0 to 0.
    const bool forward = to >= from;
    record.position = to;

    if (forward && !record.started) {
        record.started = true;
        if (!Fire(&TweenRecord::onStart, record, root)) return false;
    }
    // Walking the loops is needed only when someone listens for their ends; without a listener the
    // value comes straight from the time.
    if (forward && record.onStepComplete && record.loops != 1 && record.duration > 0.0) {
        // Loops finished on the way, the last one excepted (it is the completion below).
        const auto firstLoop =
            static_cast<long long>(std::floor((from + kTimeEpsilon) / record.duration));
        const auto reachedLoop =
            static_cast<long long>(std::floor((to + kTimeEpsilon) / record.duration));
        const long long lastLoop = record.loops > 0 ? record.loops - 1 : LLONG_MAX;
        // With a duration of 1 and 4 loops, a step from 0.5 to 3.2 reports the ends of loops 0, 1
        // and 2. A step on to 4 reports nothing here, as loop 3 is left to the completion. Each
        // end value is applied first, so the callback sees the property where that loop ended.
        for (long long loop = firstLoop; loop < reachedLoop && loop < lastLoop; ++loop) {
            Apply(record, ValueAtLoop(record, loop, 1.0));
            if (!Fire(&TweenRecord::onStepComplete, record, root)) return false;
        }
    }
    if (record.kind != TweenKind::Timer) Apply(record, ValueAt(record, to));
    if (!Fire(&TweenRecord::onUpdate, record, root)) return false;

    // `finished` makes the completion run once however often the end is set again. Moving back
    // below the end clears it, so a later forward run can complete again.
    if (forward && !record.finished && to >= full - kTimeEpsilon) {
        record.finished = true;
        record.position = full;
        if (!Fire(&TweenRecord::onStepComplete, record, root)) return false;
        if (!Fire(&TweenRecord::onComplete, record, root)) return false;
    } else if (!forward && to < full - kTimeEpsilon) {
        record.finished = false;
    }
    return Continues(root);
}

// Moves a sequence to `to`, a time across all its passes, splitting the way at pass borders.
// `passIndex` and `position` carry over between calls and must agree: the position lies within the
// pass or on its border.
bool TweenCore::SetSequenceTime(TweenRecord& sequence, double to, TweenRecord& root) {
    if (sequence.target.IsSet() && !sequence.target.IsAlive()) {
        sequence.position = to;
        return Continues(root);
    }
    sequence.captured = true;
    const double length = sequence.duration;
    if (length <= kTimeEpsilon) {
        // Nothing but callbacks at time 0: one pass, all at once.
        sequence.loops = 1;
        if (to < sequence.position || sequence.finished) return Continues(root);
        if (!sequence.started) {
            sequence.started = true;
            if (!Fire(&TweenRecord::onStart, sequence, root)) return false;
        }
        if (!MovePass(sequence, 0.0, 0.0, true, root)) return false;
        sequence.finished = true;
        if (!Fire(&TweenRecord::onUpdate, sequence, root)) return false;
        if (!Fire(&TweenRecord::onStepComplete, sequence, root)) return false;
        return Fire(&TweenRecord::onComplete, sequence, root);
    }

    const double full = sequence.FullDuration();
    to = std::clamp(to, 0.0, full);
    double current = sequence.position;
    // Evaluated on each call because `passIndex` changes inside the loops below.
    auto reversed = [&] {
        return sequence.loopType == LoopType::Yoyo && IsOdd(sequence.passIndex);
    };
    // Converts time since the pass began to time on the children's line. In a reversed pass of
    // length 3, 0.5 seconds in is 2.5 on that line.
    auto inPass = [&](double time) { return reversed() ? length - time : time; };

    if (to >= current) {
        if (sequence.finished) return Continues(root);
        if (!sequence.started) {
            sequence.started = true;
            if (!Fire(&TweenRecord::onStart, sequence, root)) return false;
        }
        // One round per pass. With length 2, a restarting sequence going from 1 to 5 moves its
        // children from 1 to 2, then 0 to 2, then 0 to 1, with a pass change between the rounds.
        while (true) {
            const double passStart = sequence.passIndex * length;
            const double passEnd = passStart + length;
            const double target = std::min(to, passEnd);
            const double a = std::clamp(current - passStart, 0.0, length);
            const double b = std::clamp(target - passStart, 0.0, length);
            if (!MovePass(sequence, inPass(a), inPass(b), !reversed(), root)) return false;
            current = target;
            sequence.position = current;
            if (target < passEnd - kTimeEpsilon) break;

            if (sequence.loops > 0 && sequence.passIndex + 1 >= sequence.loops) {
                sequence.position = full;
                sequence.finished = true;
                if (!Fire(&TweenRecord::onUpdate, sequence, root)) return false;
                if (!Fire(&TweenRecord::onStepComplete, sequence, root)) return false;
                return Fire(&TweenRecord::onComplete, sequence, root);
            }
            // Runs before the children are rewound, so the callback still sees the values with
            // which the pass ended.
            if (!Fire(&TweenRecord::onStepComplete, sequence, root)) return false;
            ++sequence.passIndex;
            // A restart puts the children back to their beginning. A yoyo leaves them where they
            // are, since the next pass walks them back from there.
            BeginPass(sequence, sequence.loopType != LoopType::Yoyo);
            // The next round plays the new pass up to `to`, at least its time-0 items.
        }
        return Fire(&TweenRecord::onUpdate, sequence, root);
    }

    // Backwards: only when a yoyo sequence plays this one back as its child.
    sequence.finished = false;
    // Mirror of the forward loop: with length 2, going from 5 to 1 takes the steps 5 to 4, 4 to 2
    // and 2 to 1. Of the sequence's own callbacks only onUpdate runs on this way.
    while (true) {
        const double passStart = sequence.passIndex * length;
        const double target = std::max(to, passStart);
        const double a = std::clamp(current - passStart, 0.0, length);
        const double b = std::clamp(target - passStart, 0.0, length);
        if (!MovePass(sequence, inPass(a), inPass(b), reversed(), root)) return false;
        current = target;
        sequence.position = current;
        if (target > passStart + kTimeEpsilon || sequence.passIndex == 0) break;
        --sequence.passIndex;
        ResetPassStates(sequence);
    }
    return Fire(&TweenRecord::onUpdate, sequence, root);
}

// Moves the children within a single pass; `from` and `to` are times on the children's line. With
// a tween over 0 to 1 and a callback at 1.5, a move from 0 to 2 stops at 0, 1, 1.5 and 2, so the
// tween completes before the callback runs, even in one long frame.
bool TweenCore::MovePass(TweenRecord& sequence, double from, double to, bool forward,
                         TweenRecord& root) {
    // A pass just begun may hold items at its very first instant; they go before anything
    // later that this step reaches.
    const bool passBegins =
        forward ? from <= kTimeEpsilon : from >= sequence.duration - kTimeEpsilon;
    // When `from` equals `to`, the loop below makes the one visit needed.
    if (passBegins && from != to && !Goto(sequence, from, forward, root)) return false;
    double current = from;
    while (true) {
        const double next = NextBoundaryInPass(sequence, current, to, forward);
        if (!Goto(sequence, next, forward, root)) return false;
        // The exact comparison is sound: the search starts with `to` as its best result and
        // returns it untouched when nothing lies in between.
        if (next == to) return true;
        current = next;
    }
}

// Finds the nearest start, end or loop end of a child strictly between `from` and `to`, or `to` if
// there is none. The epsilon skips the boundary the sequence already stands on; without it
// MovePass could find the same one over and over.
double TweenCore::NextBoundaryInPass(TweenRecord& sequence, double from, double to, bool forward) {
    double best = to;
    auto consider = [&](double time) {
        if (forward ? (time > from + kTimeEpsilon && time < best - kTimeEpsilon)
                    : (time < from - kTimeEpsilon && time > best + kTimeEpsilon)) {
            best = time;
        }
    };
    for (std::uint32_t index = sequence.firstChild; index != kNoRecord;) {
        TweenRecord& child = At(index);
        index = child.nextSibling;
        const double begin = child.startInParent;
        const double full = child.FullDuration();
        consider(begin);
        consider(begin + full);
        if (child.kind == TweenKind::Sequence) {
            // The search window in the child's own time. It ends at the best stop found so far,
            // and an empty window means the child has no part in this stretch.
            const double a = std::clamp(from - begin, 0.0, full);
            const double b = std::clamp(best - begin, 0.0, full);
            if (a != b) consider(begin + NextBoundary(child, a, b, forward));
        } else if (child.loops > 1 && child.duration > kTimeEpsilon) {
            // Only inner loop ends matter here, as the child's start and end were considered
            // above. A child that begins at 1 with 3 loops of 2 seconds, looked at from 3 going
            // forward, has local 1 and loop 2, so the stop is at 5.
            const double local = (from - begin) / child.duration;
            const double loop = forward ? std::floor(local + kTimeEpsilon) + 1.0
                                        : std::ceil(local - kTimeEpsilon) - 1.0;
            if (loop >= 1.0 && loop < child.loops) consider(begin + loop * child.duration);
        }
    }
    return best;
}

// The same search for a nested sequence, in its time across passes. It looks no further than the
// pass that holds `from`, and returns that pass's border when nothing comes earlier, so the outer
// sequence stops there too.
double TweenCore::NextBoundary(TweenRecord& sequence, double from, double to, bool forward) {
    const double length = sequence.duration;
    if (length <= kTimeEpsilon) return to;
    // On a border the direction picks the pass: with length 2, time 2 belongs to pass 1 going
    // forward and to pass 0 going backward.
    const double pass = forward ? std::floor((from + kTimeEpsilon) / length)
                                : std::max(0.0, std::ceil((from - kTimeEpsilon) / length) - 1.0);
    const double passStart = pass * length;
    const double passEnd = passStart + length;
    const bool reversed =
        sequence.loopType == LoopType::Yoyo && IsOdd(static_cast<long long>(pass));
    auto inPass = [&](double time) { return reversed ? length - time : time; };
    const double limit = forward ? std::min(to, passEnd) : std::max(to, passStart);
    const double a = std::clamp(from - passStart, 0.0, length);
    const double b = std::clamp(limit - passStart, 0.0, length);
    // In a reversed pass the children are searched the other way round. Mirroring is its own
    // inverse, so `inPass` also converts the result back.
    const double found =
        passStart + inPass(NextBoundaryInPass(sequence, inPass(a), inPass(b), forward != reversed));
    if (forward ? found < limit - kTimeEpsilon : found > limit + kTimeEpsilon) return found;
    return limit;
}

// Brings every child that `time` touches up to that moment, in list order. Each child goes from
// Untouched through Active to Done within a pass, and Done children are skipped, so nothing behind
// the current time is played twice.
bool TweenCore::Goto(TweenRecord& sequence, double time, bool forward, TweenRecord& root) {
    for (std::uint32_t index = sequence.firstChild; index != kNoRecord;) {
        TweenRecord& child = At(index);
        index = child.nextSibling;
        if (child.passState == PassState::Done) continue;
        const double begin = child.startInParent;
        const double full = child.FullDuration();
        // A child is entered at its near edge: its start when going forward, its end when going
        // backward.
        if (child.passState == PassState::Untouched) {
            const bool reached =
                forward ? time >= begin - kTimeEpsilon : time <= begin + full + kTimeEpsilon;
            if (!reached) continue;
            child.passState = PassState::Active;
        }
        // A callback item has no time of its own: it fires on being reached, in either direction,
        // and is done for this pass.
        if (child.kind == TweenKind::Callback) {
            child.passState = PassState::Done;
            if (!Fire(&TweenRecord::onComplete, child, root)) return false;
            continue;
        }
        const bool passed =
            forward ? time >= begin + full - kTimeEpsilon : time <= begin + kTimeEpsilon;
        double local = std::clamp(time - begin, 0.0, full);
        // Snaps to the exact edge, so rounding cannot leave a child just short of its final value
        // and completion.
        if (passed) local = forward ? full : 0.0;
        if (passed) child.passState = PassState::Done;
        if (!SetTime(child, local, root)) return false;
    }
    return Continues(root);
}

// Prepares the children for the next pass. Rewinding has to come before the states are reset,
// because the states tell which children were played and need it.
void TweenCore::BeginPass(TweenRecord& sequence, bool restart) {
    if (restart) {
        // Latest first, so the earliest tween of a shared property leaves its start value.
        for (std::uint32_t index = sequence.lastChild; index != kNoRecord;) {
            TweenRecord& child = At(index);
            index = child.prevSibling;
            if (child.passState != PassState::Untouched) Rewind(child);
        }
    }
    ResetPassStates(sequence);
}

// Clears the per-pass marks all the way down, so callbacks can fire again. Positions, pass indices
// and captured values stay: a yoyo pass continues from them.
void TweenCore::ResetPassStates(TweenRecord& sequence) {
    for (std::uint32_t index = sequence.firstChild; index != kNoRecord;) {
        TweenRecord& child = At(index);
        index = child.nextSibling;
        child.passState = PassState::Untouched;
        child.started = false;
        child.finished = false;
        if (child.kind == TweenKind::Sequence) ResetPassStates(child);
    }
}

void TweenCore::Rewind(TweenRecord& record) {
    switch (record.kind) {
        case TweenKind::Value:
        case TweenKind::Punch:
            // Before the capture there is no start value to write, so the property is left alone.
            if (record.captured) Apply(record, ValueAt(record, 0.0));
            break;
        case TweenKind::Sequence:
            // Latest first for the same reason as in BeginPass, and again before the states are
            // cleared.
            for (std::uint32_t index = record.lastChild; index != kNoRecord;) {
                TweenRecord& child = At(index);
                index = child.prevSibling;
                if (child.passState != PassState::Untouched) Rewind(child);
            }
            record.passIndex = 0;
            ResetPassStates(record);
            break;
        case TweenKind::Timer:
        case TweenKind::Callback:
            break;
    }
    // `captured` stays set, so the next run repeats the same start and end instead of reading the
    // property anew.
    record.position = 0.0;
    record.started = false;
    record.finished = false;
}

}  // namespace engine
