#pragma once
// The popup group: one node over every screen holding the popups. It finds its popups once
// (hidden ones included) and reaches the flying coins, the rating prompt and the gift popup
// through their ports, so a build without one of them simply gets null.

#include <vector>

#include "engine/scene/node.h"
#include "frame/base_behaviour.h"
#include "frame/base_popup.h"
#include "frame/game_flow_ports.h"
#include "frame/pool_data.h"

namespace linkfall {

class GroupPopup : public _BaseBehaviour {
public:
    /// Every popup below the group, hidden ones included, in tree order; collected on the
    /// first call (the group is built whole before anyone asks).
    const std::vector<BasePopup*>& ListPopup();
    /// The popups that are up, in tree order.
    std::vector<BasePopup*> ShownPopups();

    /// The first of the group's popups that implements `Port`, else whatever the registry
    /// holds under it (a popup built elsewhere), else null.
    template <class Port>
    Port* Find() {
        for (BasePopup* popup : ListPopup()) {
            if (auto* port = dynamic_cast<Port*>(popup)) return port;
        }
        return PoolData::TryGet<Port>();
    }

    IRatingPopup* PopupRating() { return Find<IRatingPopup>(); }
    /// The flying coins (they need not be a popup, so only the registry is asked).
    ICoinEffect* EffectCoinReward() { return PoolData::TryGet<ICoinEffect>(); }

private:
    std::vector<BasePopup*> m_Popups;
    bool m_Collected = false;
};

}  // namespace linkfall
