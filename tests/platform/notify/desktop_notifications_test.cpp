/*
 * Checks the service that holds local notifications until they are due and keeps the pending ones
 * in a schedule file. Tests move a fake clock, `now`, and call RunStage to let the service act on
 * it; a restart is played by destroying one service and opening another on the same folder.
 * Further tests take the file format by itself and the presenter that talks to the desktop's
 * session bus. Logging to stderr is switched off meanwhile, and LoggedLines collects the messages
 * where a test looks at them.
 */
#include "platform/notify/desktop_notifications.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// Every message logged while it lives; the filter passes warnings.
class LoggedLines {
public:
    LoggedLines() {
        m_Id = engine::Log::AddListener(
            [this](engine::LogType, std::string_view text) { lines.emplace_back(text); });
    }
    ~LoggedLines() { engine::Log::RemoveListener(m_Id); }
    // The listener captures `this`. A copy would not be registered itself, yet its destructor
    // would remove the listener of the original.
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;
    bool Mentions(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    int m_Id = 0;
};

const Clock::time_point kNoon = Clock::time_point(1'768'046'400s);  // 2026-01-10 12:00 UTC

LocalNotification At(Clock::time_point when, std::string text) {
    // The braces fill the struct by position, so the values have to follow the order of its
    // fields.
    return {"notification_channel", "Linkfall", std::move(text), "small_icon", "large_icon", when};
}

std::vector<std::string> Texts(const std::vector<LocalNotification>& list) {
    std::vector<std::string> texts;
    for (const auto& n : list) texts.push_back(n.text);
    return texts;
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("linkfall-notify-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended before its TearDown may have left files
        // under this very name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir);
    }

    std::unique_ptr<DesktopNotifications> Open() {
        DesktopNotificationsConfig config;
        config.scheduleFile = dir / DesktopNotifications::kScheduleFileName;
        // The clock reads the fixture's member at each call, so changing `now` also moves the time
        // of a service that is already open. The service must therefore not outlive the fixture.
        config.clock = [this] { return now; };
        return std::make_unique<DesktopNotifications>(std::move(config));
    }

    std::filesystem::path dir;
    Clock::time_point now = kNoon;
};

TEST_F(DesktopNotificationsTest, DueNotificationsShowInTimeOrderAndAClockSetBackShowsNoneEarly) {
    auto service = Open();
    service->Send(At(kNoon + 2h, "second"));
    service->Send(At(kNoon + 1h, "first"));
    service->Send(At(kNoon + 5h, "third"));
    service->RunStage();
    EXPECT_TRUE(service->Shown().empty());

    // "first" is now an hour overdue and "second" is due at this very moment, so a time equal to
    // the clock counts as due. Both show in one stage, by time and not in the order they were
    // sent.
    now = kNoon + 2h;
    service->RunStage();
    ASSERT_EQ(service->Shown().size(), 2u);
    EXPECT_EQ(service->Shown()[0].notification.text, "first");
    EXPECT_EQ(service->Shown()[1].notification.text, "second");

    now = kNoon - 24h;  // the device clock is set back a day
    service->RunStage();
    // The two already shown are not shown again, and "third", due at noon + 5h, keeps waiting.
    EXPECT_EQ(service->Shown().size(), 2u);
    EXPECT_EQ(Texts(service->Pending()), std::vector<std::string>{"third"});
}

TEST_F(DesktopNotificationsTest, TheScheduleSurvivesARestartUntilItIsCancelled) {
    {
        auto service = Open();
        service->Send(At(kNoon + 24h, "tomorrow"));
        service->Send(At(kNoon + 4h, "later"));
    }  // a quit writes what is pending
    {
        auto service = Open();
        // Sent as +24h and then +4h, they come back sorted by time, with "later" in front.
        EXPECT_EQ(Texts(service->Pending()), (std::vector<std::string>{"later", "tomorrow"}));
        EXPECT_EQ(service->Pending()[0].fireAt, kNoon + 4h);
        service->CancelAll();
        // Asserted, because a failed write would otherwise appear only further down, as cancelled
        // notifications coming back.
        ASSERT_TRUE(service->Flush());
    }
    auto service = Open();
    EXPECT_TRUE(service->Pending().empty());
    // Cancelling leaves a file with an empty schedule behind; the file is not deleted.
    EXPECT_TRUE(std::filesystem::exists(dir / DesktopNotifications::kScheduleFileName));
}

TEST_F(DesktopNotificationsTest, ABrokenScheduleFileIsKeptAsideWithAWarning) {
    // Four ways to be unusable: no JSON at all, an entry that lacks fields, a full entry with a
    // negative time, and an unknown format name. The second and third carry the right format name,
    // so it is the entry that gets them refused.
    const std::string texts[] = {
        "{not json", R"({"format":"linkfall-notifications-1","pending":[{"title":"x"}]})",
        R"({"format":"linkfall-notifications-1","pending":[{"channel":"c","title":"t","text":"x",)"
        R"("smallIcon":"s","largeIcon":"l","fireAt":-5}]})",
        R"({"format":"something else","pending":[]})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // An empty folder for each text keeps the number in the name of the file set aside at 1.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / DesktopNotifications::kScheduleFileName) << text;
        // Registered before Open, so that a warning given while the service is being created is
        // caught too.
        LoggedLines log;
        auto service = Open();
        EXPECT_TRUE(service->Pending().empty());
        const std::filesystem::path aside = dir / "notifications.broken-1.json";
        ASSERT_TRUE(std::filesystem::exists(aside));
        std::ostringstream kept;
        kept << std::ifstream(aside).rdbuf();
        EXPECT_EQ(kept.str(), text) << "kept as it was";
        EXPECT_TRUE(log.Mentions("notifications.broken-1.json"));
        service->Send(At(kNoon + 1h, "fresh"));
        ASSERT_TRUE(service->Flush());
        // Open() makes a second service while the first is still alive, so it sees what Flush has
        // written and does not depend on the write at quit.
        EXPECT_EQ(Texts(Open()->Pending()), std::vector<std::string>{"fresh"});
    }
}

TEST_F(DesktopNotificationsTest, AScheduleReadsBackAsItWasWritten) {
    // The quotes have to be escaped in the JSON and come back unescaped, and the 3 s step would be
    // lost if times were kept in whole minutes.
    const std::vector<LocalNotification> pending = {At(kNoon, "a \"quoted\" text"),
                                                    At(kNoon + 3s, "b")};
    std::string error;
    const auto read = ReadScheduleFile(ScheduleFileText(pending), &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].text, "a \"quoted\" text");
    EXPECT_EQ((*read)[1].fireAt, kNoon + 3s);
    EXPECT_EQ((*read)[1].largeIcon, "large_icon");
}

TEST(DesktopNotificationPresenter, ABusThatCannotBeReachedIsReportedOnceAndNeverHangs) {
    engine::Log::SetStderrEnabled(false);
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // getenv returns a pointer into the environment, which the setenv and unsetenv calls below may
    // invalidate, so the value is copied first.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(MakeDesktopNotificationPresenter(), nullptr) << "no session bus: recorded only";

    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/linkfall-test-bus", 1);
    LoggedLines log;
    {
        auto presenter = MakeDesktopNotificationPresenter();
        // An address is set, so a presenter is made although nothing listens there. The factory
        // does not report the dead bus by returning null, as it does for a missing address.
        ASSERT_NE(presenter, nullptr);
        // Two notifications, but one report is expected below: the failure is told once per
        // presenter, not once per notification.
        presenter->Show("Linkfall", "one");
        presenter->Show("Linkfall", "two");
    }  // joins the worker, then reports what it found
    int reports = 0;
    for (const auto& line : log.lines) {
        if (line.find("notifications are only recorded") == std::string::npos) continue;
        ++reports;
        // libnotify was opened and asked: it is the bus that is missing, not the library.
        EXPECT_NE(line.find("no desktop notification service answers"), std::string::npos) << line;
    }
    EXPECT_EQ(reports, 1);
    if (saved) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace platform
