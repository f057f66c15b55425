#include "engine/base/activity.h"

#include <atomic>

namespace engine {
namespace {

// Atomic: the audio callback thread marks it too.
std::atomic<bool> s_Awake{true};

}  // namespace

void Activity::KeepAwake() {
    s_Awake.store(true, std::memory_order_relaxed);
}

bool Activity::ConsumeAwake() {
    return s_Awake.exchange(false, std::memory_order_relaxed);
}

}  // namespace engine
