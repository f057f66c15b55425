#pragma once
// The IP-location client: asks a lookup service over HTTPS for the device's country and sorts
// it into a region of the built-in table. Answers come back on the main thread; a failed
// lookup keeps what the last good one found.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/location/country_info_ip.h"
#include "services/location/region_table.h"
#include "services/location/user_location.h"

namespace platform {
class IHttpGet;
struct HttpAnswer;
}  // namespace platform

namespace linkfall {

class UserLocationIP final : public IUserLocation {
public:
    /// Real seconds after which a lookup that got no answer ends as a failure.
    static constexpr double kRequestWatchdogSeconds = 30.0;

    /// `isEditor` says whether the game runs in development (every region then counts as
    /// GDPR); `realtime` gives real seconds since start-up; `http` may be null: then each
    /// lookup goes to the client installed at that time. `http` must outlive this.
    UserLocationIP(std::function<bool()> isEditor, std::function<double()> realtime,
                   platform::IHttpGet* http);
    ~UserLocationIP() override;
    // Answers on their way hold this client's address.
    UserLocationIP(const UserLocationIP&) = delete;
    UserLocationIP& operator=(const UserLocationIP&) = delete;

    void RequestInfo(std::function<void(bool)> callback) override;
    std::string GetAddressInfo() const override { return m_Info.ipAddress; }
    std::string GetCountryName() const override { return m_Info.countryName; }
    std::string GetCountryCode() const override { return m_Info.countryCode; }
    std::string GetRegion() const override;
    bool IsRegionGDPR() const override;
    bool IsHasInfo() const override { return m_IsHasInfo; }

    /// The watchdog's per-frame check; the hub calls it from its update.
    void Update();
    /// Lookups waiting for their answer.
    std::size_t PendingRequests() const { return m_Pending.size(); }
    const RegionDB& Regions() const { return m_RegionDB; }

    /// The lookup endpoint; lookups go only to https:// addresses.
    std::string endpointURL;

private:
    struct Pending {
        unsigned id = 0;
        double startTime = 0.0;
        std::function<void(bool)> callback;
    };
    void OnAnswer(unsigned id, const platform::HttpAnswer& answer);
    /// Ends lookup `id` with `result`; nothing when it has already ended.
    void Finish(unsigned id, bool result);

    std::function<bool()> m_IsEditor;
    std::function<double()> m_Realtime;
    platform::IHttpGet* m_Http;
    CountryInfoIP m_Info;
    bool m_IsHasInfo = false;
    RegionDB m_RegionDB;
    unsigned m_NextId = 0;
    std::vector<Pending> m_Pending;
    /// Answers from another thread check it before touching this client.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace linkfall
