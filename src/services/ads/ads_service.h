#pragma once
// The ad service as the hub and the ad policy use it: load, show, hide and ask about each
// kind of ad. Results come back through callbacks on the main thread.

#include <functional>
#include <string>

#include "frame/ad_types.h"

namespace linkfall {

/// The result handed to load and show callbacks. Only DONE_NO_SKIP means the player earned a
/// reward.
struct AdsEventArgs {
    std::string message;
    bool isSuccess = false;
    bool isSkip = true;

    AdsEventArgs(bool success, std::string text) : message(std::move(text)), isSuccess(success) {}
    AdsEventArgs(bool success, std::string text, bool skip)
        : message(std::move(text)), isSuccess(success), isSkip(skip) {}

    static const AdsEventArgs FAIL;
    static const AdsEventArgs FAIL_NO_ID;
    static const AdsEventArgs FAIL_NOT_LOADED;
    static const AdsEventArgs DONE;
    static const AdsEventArgs DONE_SKIP;
    static const AdsEventArgs DONE_NO_SKIP;
};

using AdsCallback = std::function<void(const AdsEventArgs&)>;

class IAdsService {
public:
    virtual ~IAdsService() = default;

    /// The ad-unit id used for that kind.
    virtual std::string GetInfo(AdsEnum adsType) const = 0;
    /// Whether the service was started with the player's consent.
    virtual bool IsAcceptGDPR() const = 0;
    /// Starts loading; `loadCallback` (may be empty) hears the result.
    virtual void Load(AdsEnum adsType, AdsCallback loadCallback) = 0;
    /// Shows; `showCallback` (may be empty) hears the result.
    virtual void Show(AdsEnum adsType, AdsCallback showCallback) = 0;
    virtual void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) = 0;
    /// Whether a show would find an ad.
    virtual bool IsLoaded(AdsEnum adsType) const = 0;
    /// Hides a banner.
    virtual void Hide(AdsEnum adsType) = 0;
    /// Expected revenue per thousand impressions.
    virtual double GetEcpm(AdsEnum adsType) const = 0;
    /// Banner height in screen pixels.
    virtual float GetBannerHeight() const = 0;
    /// The service's name for the log ("ApplovinModule").
    virtual std::string ToString() const = 0;
};

}  // namespace linkfall
