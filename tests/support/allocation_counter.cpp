#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};

[[maybe_unused]] void* Allocate(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// The sanitizers bring their own allocator, which must not be replaced; the count is only
// kept in plain builds.
#ifndef LINKFALL_SANITIZED
// The compiler cannot see that these pair with the replaced operator new below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
#endif

namespace linkfall::testing {

bool AllocationCounter::Available() {
#ifdef LINKFALL_SANITIZED
    return false;
#else
    return true;
#endif
}

void AllocationCounter::Start() {
    g_Allocations = 0;
    g_Counting = true;
}

long AllocationCounter::Stop() {
    g_Counting = false;
    return g_Allocations.load();
}

}  // namespace linkfall::testing
