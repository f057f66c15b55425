// The only file that includes libnotify: the desktop's notification daemon over D-Bus.
// libnotify is opened by its first user (see platform/shared_library.h).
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
#include "platform/shared_library.h"

namespace platform {
namespace {

// libnotify's functions (and the three of GLib it hands out memory with), looked up on the
// worker when the presenter first connects.
struct NotifyApi {
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_is_initted) is_initted = nullptr;
    decltype(&notify_get_server_info) get_server_info = nullptr;
    decltype(&notify_notification_new) notification_new = nullptr;
    decltype(&notify_notification_show) notification_show = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_error_free) error_free = nullptr;
    decltype(&g_object_unref) object_unref = nullptr;
};

// The API, or null with `why` set when libnotify is not installed.
const NotifyApi* LoadNotify(std::string& why) {
    static SharedLibrary library("libnotify.so.4");
    static NotifyApi table;
    static const bool bound = library.IsOpen() && library.Bind(table.init, "notify_init") &&
                              library.Bind(table.uninit, "notify_uninit") &&
                              library.Bind(table.is_initted, "notify_is_initted") &&
                              library.Bind(table.get_server_info, "notify_get_server_info") &&
                              library.Bind(table.notification_new, "notify_notification_new") &&
                              library.Bind(table.notification_show, "notify_notification_show") &&
                              library.Bind(table.free, "g_free") &&
                              library.Bind(table.error_free, "g_error_free") &&
                              library.Bind(table.object_unref, "g_object_unref");
    if (!bound) {
        why = "the desktop notification library is not usable (" + library.Error() + ")";
        return nullptr;
    }
    return &table;
}

// Only reached once Connect() found the API.
const NotifyApi& Api() {
    std::string unused;
    return *LoadNotify(unused);
}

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
        std::string unused;
        if (LoadNotify(unused) != nullptr && Api().is_initted()) Api().uninit();
    }

    bool Connect(std::string& problem) {
        if (LoadNotify(problem) == nullptr) return false;
        if (!Api().is_initted() && !Api().init(m_AppName.c_str())) {
            problem = "the desktop notification library did not start";
            return false;
        }
        char* name = nullptr;
        char* vendor = nullptr;
        char* version = nullptr;
        char* spec = nullptr;
        if (!Api().get_server_info(&name, &vendor, &version, &spec)) {
            problem = "no desktop notification service answers on the session bus";
            return false;
        }
        Api().free(name);
        Api().free(vendor);
        Api().free(version);
        Api().free(spec);
        return true;
    }

    bool Send(const Pending& pending, std::string& problem) {
        NotifyNotification* notification =
            Api().notification_new(pending.title.c_str(), pending.text.c_str(), nullptr);
        GError* error = nullptr;
        const bool shown = Api().notification_show(notification, &error);
        if (!shown) {
            problem = std::string("the desktop notification service refused a notification (") +
                      (error != nullptr ? error->message : "no reason given") + ")";
        }
        if (error != nullptr) Api().error_free(error);
        Api().object_unref(notification);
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
