// The only file that includes libnotify: the desktop's notification daemon over D-Bus.
#include <libnotify/notify.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "platform/notify/notification_presenter.h"

namespace platform {
namespace {

struct Pending {
    std::string title;
    std::string text;
};

// Every libnotify call runs on the worker: a session bus that takes its time (D-Bus calls wait
// up to their own timeout) never holds up a frame. The worker tells the main thread what went
// wrong through `problem`, since log listeners run on the thread that logs.
class LibnotifyPresenter final : public INotificationPresenter {
public:
    explicit LibnotifyPresenter(std::string appName) : m_AppName(std::move(appName)) {
        m_Worker = std::thread([this] { WorkerMain(); });
    }

    ~LibnotifyPresenter() override {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        m_Worker.join();
        Poll();
    }

    void Show(const std::string& title, const std::string& text) override {
        Poll();
        {
            std::lock_guard lock(m_Mutex);
            if (m_Broken) return;
            m_Queue.push_back({title, text});
        }
        m_Wake.notify_one();
    }

    void Poll() override {
        std::string problem;
        {
            std::lock_guard lock(m_Mutex);
            problem = std::exchange(m_Problem, {});
        }
        if (!problem.empty()) {
            // Information: the game runs on as it would without a daemon.
            engine::Log::Info("Notification: " + problem +
                              "; notifications are only recorded from now on");
        }
    }

private:
    void WorkerMain() {
        // The daemon is asked for at once, so what it answers is known by the time the
        // presenter goes, even when nothing was shown.
        std::string firstProblem;
        const bool ready = Connect(firstProblem);
        std::unique_lock lock(m_Mutex);
        if (!ready) {
            m_Broken = true;
            m_Problem = firstProblem;
            m_Queue.clear();
        }
        for (;;) {
            m_Wake.wait(lock, [&] { return m_Stop || !m_Queue.empty(); });
            if (m_Stop) break;
            Pending next = std::move(m_Queue.front());
            m_Queue.pop_front();
            lock.unlock();
            std::string problem;
            Send(next, problem);
            lock.lock();
            if (!problem.empty()) {
                // Logged once: the rest are recorded only.
                m_Broken = true;
                m_Problem = problem;
                m_Queue.clear();
            }
        }
        lock.unlock();
        if (notify_is_initted()) notify_uninit();
    }

    bool Connect(std::string& problem) {
        if (!notify_is_initted() && !notify_init(m_AppName.c_str())) {
            problem = "the desktop notification library did not start";
            return false;
        }
        char* name = nullptr;
        char* vendor = nullptr;
        char* version = nullptr;
        char* spec = nullptr;
        if (!notify_get_server_info(&name, &vendor, &version, &spec)) {
            problem = "no desktop notification service answers on the session bus";
            return false;
        }
        g_free(name);
        g_free(vendor);
        g_free(version);
        g_free(spec);
        return true;
    }

    bool Send(const Pending& pending, std::string& problem) {
        NotifyNotification* notification =
            notify_notification_new(pending.title.c_str(), pending.text.c_str(), nullptr);
        GError* error = nullptr;
        const bool shown = notify_notification_show(notification, &error);
        if (!shown) {
            problem = std::string("the desktop notification service refused a notification (") +
                      (error != nullptr ? error->message : "no reason given") + ")";
        }
        if (error != nullptr) g_error_free(error);
        g_object_unref(G_OBJECT(notification));
        return shown;
    }

    std::string m_AppName;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Pending> m_Queue;
    std::string m_Problem;
    bool m_Broken = false;
    bool m_Stop = false;
    std::thread m_Worker;
};

}  // namespace

std::unique_ptr<INotificationPresenter> MakeDesktopNotificationPresenter() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') {
        engine::Log::Info("Notification: no session bus; notifications are only recorded");
        return nullptr;
    }
    return std::make_unique<LibnotifyPresenter>(std::string(engine::Application::ProductName()));
}

}  // namespace platform
