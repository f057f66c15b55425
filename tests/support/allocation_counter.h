#pragma once
// Counts heap allocations between Start and Stop, through a replaced global operator new
// that every test program links in.

namespace linkfall::testing {

class AllocationCounter {
public:
    /// False in sanitizer builds, whose allocator stays in place; callers skip then.
    static bool Available();
    /// Resets the count and starts counting.
    static void Start();
    /// Stops counting and returns how many allocations happened since Start.
    static long Stop();
};

}  // namespace linkfall::testing
