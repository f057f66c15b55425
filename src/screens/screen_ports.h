#pragma once
// What the screens ask of each other through PoolData: the gift popup. The services hub's
// side (analytics, ads, the store review) is frame/screen_services.h.

#include "frame/screen_services.h"

namespace linkfall {

/// The gift-progress reward popup.
class IRewardGiftPopup {
public:
    virtual ~IRewardGiftPopup() = default;
    /// Shows the popup for the player's current gift level.
    virtual void Show() = 0;
};

}  // namespace linkfall
