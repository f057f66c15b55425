/*
 * Gathers the popups below the group's node once, then filters that kept list by current
 * visibility on each request.
 */
#include "frame/group_popup.h"

namespace linkfall {

const std::vector<BasePopup*>& GroupPopup::ListPopup() {
    if (!m_Collected) {
        // Set even if nothing is found, so an empty group is not searched again.
        m_Collected = true;
        GetNode().GetComponentsInChildren(m_Popups, true);
    }
    return m_Popups;
}

std::vector<BasePopup*> GroupPopup::ShownPopups() {
    std::vector<BasePopup*> shown;
    for (BasePopup* popup : ListPopup()) {
        if (popup->GetNode().ActiveInHierarchy()) shown.push_back(popup);
    }
    return shown;
}

}  // namespace linkfall
