#pragma once
// Hands work from other threads to the main thread. SDKs and HTTP clients answer on threads
// of their own; game state is only ever touched on the main thread, so their callbacks are
// posted here whole and run when the services hub drains the queue once per frame. The queue
// is the one locked structure of the game.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
    /// The process's dispatcher.
    static MainThreadDispatcher& Instance();

    /// Remembers the calling thread as the main thread (the hub's start-up calls it).
    void Start();
    /// Whether the caller runs on the thread given to Start (true before Start: nothing else
    /// has been told apart yet).
    bool IsMainThread() const;

    /// Runs `action` at once on the main thread; from any other thread queues it for the
    /// next Drain. An empty action is ignored.
    void Post(std::function<void()> action);
    /// Queues `action` for the next Drain even on the main thread (a callback that must not
    /// run inside its caller).
    void PostLater(std::function<void()> action);
    /// Runs every queued action in posting order, on the main thread. Actions posted while
    /// draining wait for the next Drain, so a callback that posts again cannot starve a frame.
    void Drain();
    /// Number of queued actions.
    std::size_t Pending() const;
    /// Drops queued actions and forgets the main thread (a fresh run, for tests).
    void Reset();

private:
    mutable std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Queue;
    std::thread::id m_MainThread{};
    bool m_Started = false;
};

}  // namespace engine
