#include "services/time/time_server_module.h"

#include <charconv>

#include "engine/base/json_util.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/base/time.h"
#include "platform/net/http_get.h"

namespace linkfall {
namespace {

// Server answers go to the log for support, but a runaway body must not flood it.
constexpr std::size_t kMaxLoggedBody = 512;

class UtcClock final : public WallClock {
public:
    DateTime Now() const override { return std::chrono::system_clock::now(); }
    std::chrono::seconds UtcOffset(DateTime) const override { return std::chrono::seconds(0); }
};

std::optional<long long> ParseUnixTime(const engine::json::Json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    long long parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

TimeServerModule::TimeServerModule(const WallClock& clock, std::function<double()> realtime,
                                   platform::IHttpGet* http)
    : m_Clock(clock), m_Realtime(std::move(realtime)), m_Http(http) {}

TimeServerModule::~TimeServerModule() = default;

void TimeServerModule::RequestTimeAuto(float delayTime, std::function<void(bool)> callback) {
    m_TimeDelayRequest = delayTime;
    m_AutoCallback = std::move(callback);
    m_IsAuto = true;
}

void TimeServerModule::Update() {
    if (!m_IsAuto) return;
    if (m_LastRequestTime && m_Realtime() - *m_LastRequestTime < m_TimeDelayRequest) return;
    RequestTimeNow(m_AutoCallback);
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
    if (m_IsRequesting) return;
    m_LastRequestTime = m_Realtime();
    m_IsHaveServerResult = false;
    m_IsRequesting = true;
    m_RequestCallback = std::move(callback);
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        Answer(true);
        return;
    }
    const double start = engine::Time::GameTime();
    if (m_Http == nullptr) {
        OnAnswer(platform::HttpAnswer{0, {}, "no HTTP client"}, start);
        return;
    }
    std::weak_ptr<int> alive = m_Alive;
    m_Http->Get(serverURL, [this, alive, start](platform::HttpAnswer answer) {
        engine::MainThreadDispatcher::Instance().Post(
            [this, alive, start, answer = std::move(answer)] {
                if (alive.expired()) return;
                OnAnswer(answer, start);
            });
    });
}

void TimeServerModule::OnAnswer(const platform::HttpAnswer& answer, double startGameTime) {
    engine::Log::Info("time run:" + std::to_string(engine::Time::GameTime() - startGameTime));
    if (!answer.error.empty() || answer.status < 200 || answer.status > 299) {
        const std::string why =
            answer.error.empty() ? "HTTP status " + std::to_string(answer.status) : answer.error;
        engine::Log::Warning("Error get time server: " + why);
        Answer(false);
        return;
    }
    std::string logged = answer.body.substr(0, kMaxLoggedBody);
    if (answer.body.size() > kMaxLoggedBody) logged += " [cut]";
    engine::Log::Info("TimeServer: " + logged);
    const std::optional<bool> result = ReadAnswer(answer.body);
    if (!result) {
        // An answer without a time ends the request unanswered; the next automatic request
        // asks again.
        m_IsRequesting = false;
        m_RequestCallback = nullptr;
        return;
    }
    Answer(*result);
}

std::optional<bool> TimeServerModule::ReadAnswer(std::string_view body) {
    std::string error;
    const std::optional<engine::json::Json> parsed = engine::json::Parse(body, &error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("Time server answer is not a JSON object" +
                             (error.empty() ? std::string() : ": " + error));
        return false;
    }
    const auto member = parsed->find("unixtime");
    if (member == parsed->end()) {
        engine::Log::Warning("Time server answer has no unixtime");
        return std::nullopt;
    }
    const std::optional<long long> seconds = ParseUnixTime(*member);
    if (!seconds || *seconds < kEarliestUnixTime || *seconds > kLatestUnixTime) {
        engine::Log::Warning("error to long");
        return false;
    }
    m_Now = DateTime(std::chrono::seconds(*seconds));
    // DateTime is an instant; the local side is the zone applied when it is read as a date.
    m_NowToLocal = m_Now;
    engine::Log::Info("Time Server now:" + FormatWallTicks(ToWallTicks(m_Now, UtcClock{})));
    engine::Log::Info("Time Server to Local now:" +
                      FormatWallTicks(ToWallTicks(m_NowToLocal, m_Clock)));
    m_IsHaveServerResult = true;
    return true;
}

void TimeServerModule::Answer(bool result) {
    // Ended before the answer runs, so the answer may ask again at once.
    std::function<void(bool)> callback = std::move(m_RequestCallback);
    m_RequestCallback = nullptr;
    m_IsRequesting = false;
    if (callback) callback(m_TimeCheckType == TimeCheckType::AllOnline ? result : true);
}

DateTime TimeServerModule::GetTimeNowToLocal() const {
    return m_IsHaveServerResult ? m_NowToLocal : m_Clock.Now();
}

DateTime TimeServerModule::GetTimeNow() const {
    return m_IsHaveServerResult ? m_Now : m_Clock.Now();
}

}  // namespace linkfall
