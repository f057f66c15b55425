#pragma once
// The analytics SDK's module: names with spaces and hyphens become underscores, a level
// event's value is its level, and only whole numbers, real numbers and texts go out (yes/no
// parameters are left out). Events and user properties that come before the SDK's start-up
// ends wait in caches; once the start-up has failed for good, new events are dropped instead,
// so a run without the SDK does not hold every event it ever pushed.

#include <map>
#include <string>
#include <vector>

#include "services/analytics/analytic_event.h"
#include "services/analytics/fb_analytic_event.h"

namespace platform {
class IFirebaseSdk;
}

namespace linkfall {

class ISetUpSdkService;

class FirebaseAnalyticModule final : public IAnalyticEvent {
public:
    /// `firebaseSdk` is the SDK's start-up module, which says when the SDK is ready; `sdk` may
    /// be null (none installed). Both must outlive the module.
    FirebaseAnalyticModule(const ISetUpSdkService& firebaseSdk, platform::IFirebaseSdk* sdk)
        : m_FirebaseSDK(firebaseSdk), m_Sdk(sdk) {}

    /// `eventName` with every space and every '-' replaced by '_'.
    static std::string FirebaseName(std::string_view eventName);

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;

    const std::vector<AnalyticEventData>& CachedEvents() const { return m_ListCachedEvents; }
    const std::map<std::string, std::string, std::less<>>& CachedProperties() const {
        return m_CacheSetProperty;
    }

private:
    bool IsReady() const;
    /// The start-up failed for good: nothing cached will ever go out.
    bool HasFailed();

    const ISetUpSdkService& m_FirebaseSDK;
    platform::IFirebaseSdk* m_Sdk;
    std::vector<AnalyticEventData> m_ListCachedEvents;
    std::map<std::string, std::string, std::less<>> m_CacheSetProperty;
    bool m_ReportedFailed = false;
};

}  // namespace linkfall
