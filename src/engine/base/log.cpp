/*
 * Filters messages by severity, echoes those that pass to stderr and hands them to the listeners
 * in the order they were added. The filter, the echo switch and the listener list share one state
 * object and one mutex, which each Log call that touches them takes. Write asks Passes first, then
 * echoes, then calls the listeners with the mutex still held, so other threads wait until they
 * return.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // recursive: a listener may log in turn
    LogType filter = LogType::Info;
    bool stderrEnabled = true;
    int nextId = 1;
    std::vector<std::pair<int, LogListener>> listeners;
};

// Built on first use, so logging works even from the initialiser of another static object.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Info:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

bool Log::Passes(LogType type) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Exception has the highest number, 4, so the comparison alone would drop it. With the filter
    // at Warning (2), Assert (1) passes and Info (3) does not.
    return type == LogType::Exception || static_cast<int>(type) <= static_cast<int>(state.filter);
}

void Log::Write(LogType type, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Passes(type)) return;
    if (state.stderrEnabled) {
        // The view need not end in a zero byte, so its length goes along as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()),
                     message.data());
    }
    // Copy so a listener may add or remove listeners while being called.
    auto listeners = state.listeners;
    // A listener removed by an earlier one during this loop still gets this message, and one added
    // now starts with the next.
    for (auto& [id, listener] : listeners) listener(type, message);
}

void Log::SetFilter(LogType mostVerbose) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Stored as it is, Exception (4) would let Info (3) through; as Error it leaves just errors
    // and exceptions.
    state.filter = mostVerbose == LogType::Exception ? LogType::Error : mostVerbose;
}

LogType Log::Filter() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.filter;
}

int Log::AddListener(LogListener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

}  // namespace engine
