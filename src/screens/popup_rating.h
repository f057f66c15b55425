#pragma once
// The rating prompt: "Rate" opens the store's review and never asks again, "Never" only
// never asks again, "Later" lets it come back at the next level that asks.

#include "frame/base_popup.h"
#include "frame/game_flow_ports.h"
#include "frame/life_cycle.h"

namespace engine {
class Button;
}

namespace linkfall {

/// The rating prompt (registered in PoolData as PopupRating and IRatingPopup).
class PopupRating : public BasePopup, public IPoolData, public IRatingPopup {
public:
    // Scene references, wired by BuildGroupPopup.
    engine::Button* btnRate = nullptr;
    engine::Button* btnLater = nullptr;
    engine::Button* btnNever = nullptr;

    void AddPoolData() override;
    /// Wires the buttons (once; BuildGroupPopup calls it).
    void InitButtons();
    void Show() override { BasePopup::Show(); }

private:
    void OnRate();
    void OnLater();
    void OnNever();
    bool m_Wired = false;
};

}  // namespace linkfall
