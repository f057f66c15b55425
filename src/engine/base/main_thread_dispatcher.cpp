/*
 * Collects actions under a mutex and runs them when Drain is called. Post runs an action in place
 * when IsMainThread says so and otherwise falls through to PostLater, which only queues. The mutex
 * guards the queue and the remembered thread, and is free again whenever an action runs.
 */
#include "engine/base/main_thread_dispatcher.h"

#include <utility>

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::Start() {
    std::lock_guard lock(m_Mutex);
    m_MainThread = std::this_thread::get_id();
    m_Started = true;
}

bool MainThreadDispatcher::IsMainThread() const {
    std::lock_guard lock(m_Mutex);
    // Before Start this holds for any caller, so Post then runs its action at once on whatever
    // thread called it.
    return !m_Started || m_MainThread == std::this_thread::get_id();
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    if (IsMainThread()) {
        action();
        return;
    }
    PostLater(std::move(action));
}

void MainThreadDispatcher::PostLater(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(m_Mutex);
        // Taking the whole queue keeps the lock short. The mutex is not recursive, so an action
        // that posts would deadlock if it ran under it.
        ready.swap(m_Queue);
    }
    for (auto& action : ready) action();
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

void MainThreadDispatcher::Reset() {
    std::lock_guard lock(m_Mutex);
    m_Queue.clear();
    m_Started = false;
    m_MainThread = {};
}

}  // namespace engine
