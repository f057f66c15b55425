#include "platform/analytics/desktop_analytics_sdks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/time.h"

namespace platform {

using engine::json::Json;

namespace {

// The attribution SDK holds at most this many events while it starts, as a real one bounds
// its queue; the oldest go first.
constexpr std::size_t kMaxWaitingEvents = 1000;

// If a name occurs twice, the later value replaces the earlier one, as a JSON object has one entry
// per key.
Json ObjectOf(const SdkParams& params) {
    Json object = Json::object();
    for (const auto& [name, value] : params) {
        std::visit([&object, &name](const auto& v) { object[name] = v; }, value);
    }
    return object;
}

}  // namespace

// --- Shared. ---

DesktopAnalyticsSdk::DesktopAnalyticsSdk(const DesktopAnalyticsConfig& config, const char* sdk)
    : m_Sdk(sdk),
      m_File(config.folder.empty() ? std::filesystem::path{}
                                   : config.folder / (std::string(sdk) + ".jsonl"),
             config.maxFileBytes),
      // NaN and negative times start at once.
      m_StartSeconds(config.startSeconds > 0.0 ? config.startSeconds : 0.0),
      m_WallClock(config.wallClock) {}

void DesktopAnalyticsSdk::RunStage() {
    Pump(engine::Time::UnscaledTime());
}

void DesktopAnalyticsSdk::Pump(double now) {
    // The clock only moves forward: after a pump at 12.0, one at 11.5 still counts as 12.0.
    m_Now = std::max(m_Now, now);
    if (!m_ReadyAt || m_Now < *m_ReadyAt) return;
    // The timer and the callback are cleared before the callback runs, so a callback that starts
    // the SDK again sets up a fresh wait that nothing here wipes afterwards.
    m_ReadyAt.reset();
    std::function<void()> ready = std::move(m_OnReady);
    m_OnReady = nullptr;
    if (ready) ready();
}

void DesktopAnalyticsSdk::StartAfterDelay(std::function<void()> ready) {
    // With no delay the callback runs inside the start call itself, before that call returns.
    if (m_StartSeconds <= 0.0) {
        if (ready) ready();
        return;
    }
    // Timed from the frame's clock now, even before the first pump. A second start while one
    // runs keeps the first one's time.
    m_Now = std::max(m_Now, engine::Time::UnscaledTime());
    // With the default 2 seconds, a start at 10.0 is due at 12.0; another start at 11.0 leaves it
    // at 12.0.
    if (!m_ReadyAt) m_ReadyAt = m_Now + m_StartSeconds;
    m_OnReady = std::move(ready);
}

void DesktopAnalyticsSdk::Write(const char* call, const Json& name, const Json& value,
                                Json params) {
    Json line = Json::object();
    // This is the time of writing, taken from the wall clock and not the frame clock. An Adjust
    // event that waited for the start therefore carries the time it was sent on, not the time it
    // was tracked.
    line["time"] = UtcTimeText(m_WallClock ? m_WallClock() : std::chrono::system_clock::now());
    line["sdk"] = m_Sdk;
    line["call"] = call;
    line["name"] = name;
    // JSON has no NaN or infinity; such a value is written as null.
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        line["value"] = nullptr;
    } else {
        line["value"] = value;
    }
    line["params"] = params.is_object() ? std::move(params) : Json::object();
    m_File.Append(line);
}

// --- Facebook. ---

DesktopFacebookSdk::DesktopFacebookSdk(const DesktopAnalyticsConfig& config)
    : DesktopAnalyticsSdk(config, "facebook") {}

void DesktopFacebookSdk::Init(std::function<void()> done) {
    Write("Init", nullptr, nullptr, Json::object());
    StartAfterDelay([this, done = std::move(done)] {
        // Set before `done` runs, so that the callback already sees the SDK as initialised.
        m_Initialized = true;
        if (done) done();
    });
}

void DesktopFacebookSdk::ActivateApp() {
    Write("ActivateApp", nullptr, nullptr, Json::object());
}

void DesktopFacebookSdk::LogPurchase(double amount, const std::string& currency) {
    Write("LogPurchase", nullptr, amount, Json{{"currency", currency}});
}

void DesktopFacebookSdk::LogAppEvent(const std::string& name, double valueToSum,
                                     const SdkParams& params) {
    Write("LogAppEvent", name, valueToSum, ObjectOf(params));
}

// --- Firebase. ---

DesktopFirebaseSdk::DesktopFirebaseSdk(const DesktopAnalyticsConfig& config)
    : DesktopAnalyticsSdk(config, "firebase") {}

void DesktopFirebaseSdk::CheckAndFixDependencies(std::function<void(std::string status)> done) {
    Write("CheckAndFixDependencies", nullptr, nullptr, Json::object());
    StartAfterDelay([done = std::move(done)] {
        if (done) done("available");
    });
}

void DesktopFirebaseSdk::LogEvent(const std::string& name,
                                  const std::vector<FirebaseParam>& params) {
    // The parameter called "value" is also lifted into the line's own value field, and stays among
    // the parameters. With value 4.99 and currency "USD" the line has value 4.99 and both
    // parameters; a text under that name leaves the field null.
    Json value = nullptr;
    Json object = Json::object();
    for (const FirebaseParam& param : params) {
        std::visit([&object, &param](const auto& v) { object[param.name] = v; }, param.value);
        if (param.name == kParameterValue) value = object[param.name];
    }
    Write("LogEvent", name, value.is_number() ? value : Json(nullptr), std::move(object));
}

void DesktopFirebaseSdk::SetUserProperty(const std::string& name, const std::string& value) {
    Write("SetUserProperty", name, nullptr, Json{{"value", value}});
}

// --- Adjust. ---

DesktopAdjustSdk::DesktopAdjustSdk(const DesktopAnalyticsConfig& config)
    : DesktopAnalyticsSdk(config, "adjust") {}

void DesktopAdjustSdk::Start(const AdjustConfig& config) {
    // The app token stays out of the file: the environment says enough.
    const bool production = config.environment == AdjustConfig::Environment::Production;
    Write("Start", nullptr, nullptr, Json{{"environment", production ? "production" : "sandbox"}});
    StartAfterDelay([this] {
        m_Started = true;
        // The waiting events go out in the order they were tracked. The clear is there because a
        // moved-from deque has no guaranteed content.
        std::deque<AdjustEvent> waiting = std::move(m_Waiting);
        m_Waiting.clear();
        for (const AdjustEvent& event : waiting) Send(event);
    });
}

void DesktopAdjustSdk::TrackEvent(const AdjustEvent& event) {
    if (m_Started) {
        Send(event);
        return;
    }
    // Events wait here even before Start is called. With 1000 waiting, the next one pushes out the
    // first.
    if (m_Waiting.size() >= kMaxWaitingEvents) m_Waiting.pop_front();
    m_Waiting.push_back(event);
}

void DesktopAdjustSdk::Send(const AdjustEvent& event) {
    // A revenue of 0 still counts as revenue and keeps its currency; only an absent one writes
    // null.
    if (event.revenue) {
        Write("TrackEvent", event.token, *event.revenue, Json{{"currency", event.currency}});
    } else {
        Write("TrackEvent", event.token, nullptr, Json::object());
    }
}

}  // namespace platform
