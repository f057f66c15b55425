#pragma once
// The device's country as the hub offers it.

#include <functional>
#include <string>

namespace linkfall {

class IUserLocation {
public:
    virtual ~IUserLocation() = default;
    /// Looks the country up; `callback` hears whether a country came back.
    virtual void RequestInfo(std::function<void(bool)> callback) = 0;
    virtual std::string GetAddressInfo() const = 0;
    virtual std::string GetCountryName() const = 0;
    virtual std::string GetCountryCode() const = 0;
    /// The region of the country code; empty without one or when no region holds it.
    virtual std::string GetRegion() const = 0;
    virtual bool IsRegionGDPR() const = 0;
    /// Whether a lookup has succeeded.
    virtual bool IsHasInfo() const = 0;
};

}  // namespace linkfall
