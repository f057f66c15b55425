/*
 * Fetches the world time over HTTPS and gives the device's clock in its place while there is no
 * server time. `Update` starts the automatic requests and ends those that stay silent. Each
 * request goes through `RequestTimeNow`, one at a time; a network answer returns by way of the
 * main thread to `OnAnswer`, and `Answer` closes the request and tells the caller. The request
 * number separates the current answer from late ones.
 */
#include "services/time/time_server_module.h"

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/base/time.h"
#include "frame/settings.h"
#include "platform/net/http_get.h"
#include "services/answer_text.h"
#include "services/time/world_time_answer.h"

namespace linkfall {
namespace {

// Serves the log only: its zero offset prints the server's time as UTC, beside the local one made
// with `m_Clock`.
class UtcClock final : public WallClock {
public:
    DateTime Now() const override { return std::chrono::system_clock::now(); }
    std::chrono::seconds UtcOffset(DateTime) const override { return std::chrono::seconds(0); }
};

}  // namespace

TimeServerModule::TimeServerModule(const WallClock& clock, std::function<double()> realtime,
                                   platform::IHttpGet* http)
    : m_Clock(clock), m_Realtime(std::move(realtime)), m_Http(http) {
    const Settings defaults;
    serverURL = defaults.worldTimeUrl + defaults.worldTimePath;
}

TimeServerModule::~TimeServerModule() = default;

// Sends nothing itself and leaves `m_LastRequestTime` alone: with a delay of 60 s set 45 s after
// the last request, `Update` waits 15 s more.
void TimeServerModule::RequestTimeAuto(float delayTime, std::function<void(bool)> callback) {
    m_TimeDelayRequest = delayTime;
    m_AutoCallback = std::move(callback);
    m_IsAuto = true;
}

void TimeServerModule::Update() {
    // Comes before the `m_IsAuto` test so that manual requests time out too; a silent one would
    // otherwise block all later requests.
    if (m_IsRequesting && m_LastRequestTime &&
        m_Realtime() - *m_LastRequestTime >= kRequestWatchdogSeconds) {
        engine::Log::Warning("Error get time server: no answer within " +
                             std::to_string(static_cast<int>(kRequestWatchdogSeconds)) + " s");
        ++m_RequestId;  // the answer, should it still come, is dropped
        Answer(false);
    }
    if (!m_IsAuto) return;
    // Manual requests count as well, and when none was made yet the first goes out at once.
    if (m_LastRequestTime && m_Realtime() - *m_LastRequestTime < m_TimeDelayRequest) return;
    RequestTimeNow(m_AutoCallback);
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
    // The new callback is dropped, not queued: only the running request's caller is answered.
    if (m_IsRequesting) return;
    m_LastRequestTime = m_Realtime();
    // Until a new time is read the getters use the device's clock, even if an earlier request had
    // succeeded.
    m_IsHaveServerResult = false;
    m_IsRequesting = true;
    m_RequestCallback = std::move(callback);
    const unsigned id = ++m_RequestId;
    // Offline the caller hears success without a request, and the getters stay on the device's
    // clock.
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        Answer(true);
        return;
    }
    const double start = engine::Time::GameTime();
    platform::IHttpGet* http = m_Http != nullptr ? m_Http : platform::InstalledHttpGet();
    if (!IsHttpsAddress(serverURL)) {
        // Status 0 with an error text takes the same path as a failed request, so logging and
        // answering stay in one place.
        OnAnswer(platform::HttpAnswer{0, {}, "not an https:// address"}, start);
        return;
    }
    if (http == nullptr) {
        OnAnswer(platform::HttpAnswer{0, {}, "no HTTP client"}, start);
        return;
    }
    // The weak pointer lets the posted lambda see that the module is gone before it touches
    // `this`.
    std::weak_ptr<int> alive = m_Alive;
    http->Get(serverURL, [this, alive, id, start](platform::HttpAnswer answer) {
        engine::MainThreadDispatcher::Instance().Post(
            [this, alive, id, start, answer = std::move(answer)] {
                // If request 3 times out, the number becomes 4, and the late answer still carrying
                // 3 is dropped here.
                if (alive.expired() || id != m_RequestId || !m_IsRequesting) return;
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
    engine::Log::Info("TimeServer: " + LoggedAnswer(answer.body));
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

// True means a time was stored, false a bad answer the caller is told of, and nullopt an answer
// without a time, for which `OnAnswer` drops the callback uncalled.
std::optional<bool> TimeServerModule::ReadAnswer(std::string_view body) {
    const WorldTimeAnswer read = ReadWorldTimeAnswer(body);
    switch (read.outcome) {
        case WorldTimeOutcome::Time:
            break;
        case WorldTimeOutcome::NoUnixTime:
            engine::Log::Warning("Time server " + read.error);
            return std::nullopt;
        case WorldTimeOutcome::BadTime:
            engine::Log::Warning("error to long (" + read.error + ")");
            return false;
        case WorldTimeOutcome::Garbled:
            engine::Log::Warning("Time server " + read.error);
            return false;
    }
    m_Now = DateTime(std::chrono::seconds(read.unixtime));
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
    // Only `AllOnline` passes a failure on; in the other modes the caller hears true and the
    // getters give the device's time.
    if (callback) callback(m_TimeCheckType == TimeCheckType::AllOnline ? result : true);
}

// The server's time is returned as it was read, without the time that has passed since.
DateTime TimeServerModule::GetTimeNowToLocal() const {
    return m_IsHaveServerResult ? m_NowToLocal : m_Clock.Now();
}

DateTime TimeServerModule::GetTimeNow() const {
    return m_IsHaveServerResult ? m_Now : m_Clock.Now();
}

}  // namespace linkfall
