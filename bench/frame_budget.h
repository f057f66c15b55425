#pragma once
// Reports a benchmark's time per iteration as a share of one 60 Hz frame (16.7 ms):
// "frame_budget" 0.01 means one iteration costs 1% of a frame.

#include <benchmark/benchmark.h>

inline void ReportFrameBudget(benchmark::State& state) {
    state.counters["frame_budget"] = benchmark::Counter(
        1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
