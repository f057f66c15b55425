#pragma once
// Local reminder notifications: the messages to pick from and when to schedule them.

#include <string>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"

namespace linkfall {

/// Unit of a notification's delay; any value other than Second and Hour counts as days.
enum class NotificationTimeType { Second = 0, Hour = 1, Day = 2 };

/// One notification to schedule.
struct NotificationInfo {
    std::string message;  ///< empty: a random entry of listMgs
    float time = 0.0f;    ///< delay, in timeType units
    NotificationTimeType timeType = NotificationTimeType::Second;

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("message", &NotificationInfo::message),
                               Field("time", &NotificationInfo::time),
                               Field("timeType", &NotificationInfo::timeType));
    }
};

/// Notification texts and times.
struct NotificationConfig {
    std::vector<std::string> listMgs;        ///< messages to pick from at random
    std::vector<NotificationInfo> listInfo;  ///< the notifications to schedule

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("listMgs", &NotificationConfig::listMgs),
                               Field("listInfo", &NotificationConfig::listInfo));
    }
};

}  // namespace linkfall
