#pragma once
// The world-time client as the hub and the retention counters use it.

#include <functional>
#include <string>

#include "frame/service_data.h"
#include "util/date_time.h"

namespace linkfall {

class ITimeServer {
public:
    virtual ~ITimeServer() = default;
    virtual void SetCheckType(TimeCheckType type) = 0;
    /// From the next frame on, asks again whenever `delayTime` real seconds passed since the
    /// last request started; `callback` hears each answer.
    virtual void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) = 0;
    /// Asks now (nothing when a request is running).
    virtual void RequestTimeNow(std::function<void(bool)> callback) = 0;
    virtual bool IsHaveTimeNow() const = 0;
    /// The server's time of the last answer as local time, else the device's local time now.
    virtual DateTime GetTimeNowToLocal() const = 0;
    virtual DateTime GetTimeNow() const = 0;
    virtual void SetServerURL(std::string url) = 0;
};

}  // namespace linkfall
