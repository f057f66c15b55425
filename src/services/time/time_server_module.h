#pragma once
// The world-time client: the clock the retention counters count days by. Under the stored
// default (AllOffline) it never goes to the network and answers with the device clock; the
// other check types ask the world-time service over HTTP.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/time/time_server.h"
#include "services/time/wall_clock.h"

namespace platform {
class IHttpGet;
struct HttpAnswer;
}  // namespace platform

namespace linkfall {

class TimeServerModule final : public ITimeServer {
public:
    /// Real seconds after which a request that got no answer ends as a failure, so a client
    /// that never calls back cannot hold off every later request.
    static constexpr double kRequestWatchdogSeconds = 30.0;

    /// `realtime` gives real seconds since start-up; `http` may be null: then each request
    /// goes to the client installed at that time (none: a network error). Both `clock` and
    /// `http` must outlive this.
    TimeServerModule(const WallClock& clock, std::function<double()> realtime,
                     platform::IHttpGet* http);
    ~TimeServerModule() override;

    void SetCheckType(TimeCheckType type) override { m_TimeCheckType = type; }
    void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) override;
    void RequestTimeNow(std::function<void(bool)> callback) override;
    bool IsHaveTimeNow() const override { return m_IsHaveServerResult; }
    DateTime GetTimeNowToLocal() const override;
    DateTime GetTimeNow() const override;
    void SetServerURL(std::string url) override { serverURL = std::move(url); }

    /// The per-frame check of the automatic requests and of the watchdog; the hub calls it
    /// from its update.
    void Update();
    /// Whether a request is waiting for its answer.
    bool IsRequesting() const { return m_IsRequesting; }

    /// The world-time endpoint; requests go only to https:// addresses.
    std::string serverURL;

private:
    void OnAnswer(const platform::HttpAnswer& answer, double startGameTime);
    /// Whether the answer held a time; null when it should end without an answer.
    std::optional<bool> ReadAnswer(std::string_view body);
    void Answer(bool result);

    const WallClock& m_Clock;
    std::function<double()> m_Realtime;
    platform::IHttpGet* m_Http;
    bool m_IsHaveServerResult = false;
    DateTime m_NowToLocal{};
    DateTime m_Now{};
    bool m_IsRequesting = false;
    /// Counts requests; an answer for any but the running one is stale and dropped.
    unsigned m_RequestId = 0;
    std::function<void(bool)> m_RequestCallback;
    /// Real seconds since start-up when the last request started; none yet when empty.
    std::optional<double> m_LastRequestTime;
    float m_TimeDelayRequest = 0.0f;
    bool m_IsAuto = false;
    std::function<void(bool)> m_AutoCallback;
    TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
    /// Answers from another thread check it before touching this module.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace linkfall
