#pragma once
// How the desktop ad network looks in the window: a canvas above the game's with the banner
// strip ("AdBanner") and the full-screen ad: a dark cover that takes every touch, a made-up ad
// card with a countdown, and the close button ("AdClose", which scripts tap). Built from the
// engine's UI on first need and kept in step with a plain description of what should show.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Label;
class Scene;
}  // namespace engine

namespace platform {

/// What the overlay should show.
struct AdOverlayState {
    enum class Fullscreen { None, Interstitial, Rewarded };
    Fullscreen fullscreen = Fullscreen::None;
    /// The countdown line ("Close in 2", "Reward in 4"; empty hides it).
    std::string countdown;
    /// Share of the countdown gone, 0 to 1.
    float progress = 0.0f;
    bool closeVisible = false;

    bool bannerVisible = false;
    bool bannerAtTop = false;
    /// Background of the strip, 0xRRGGBB.
    unsigned bannerRgb = 0xFFFFFF;
    /// Height of the strip in screen pixels.
    float bannerHeightPixels = 0.0f;
};

class AdOverlay {
public:
    /// Names scripts and tests find the pieces by.
    static constexpr const char* kRootName = "AdNetwork";
    static constexpr const char* kBannerName = "AdBanner";
    static constexpr const char* kFullscreenName = "AdFullscreen";
    static constexpr const char* kCloseName = "AdClose";
    static constexpr const char* kCountdownName = "AdCountdown";
    /// Above every canvas of the game.
    static constexpr int kSortingOrder = 1000;

    /// Draws into `scene` (null: draws nothing). `onClose` and `onBannerClick` run when the
    /// close button or the banner is tapped.
    AdOverlay(engine::Scene* scene, std::function<void()> onClose,
              std::function<void()> onBannerClick);
    /// Takes the overlay out of the scene, when the scene is still there.
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    /// Brings the nodes in line with `state` (building them the first time something shows).
    void Apply(const AdOverlayState& state);

private:
    struct Parts {
        engine::Node* root = nullptr;
        engine::Canvas* canvas = nullptr;
        engine::Node* banner = nullptr;
        engine::Image* bannerFace = nullptr;
        engine::Node* bannerEdge = nullptr;
        engine::Node* bannerTag = nullptr;
        engine::Label* bannerTagLabel = nullptr;
        engine::Node* bannerIcon = nullptr;
        engine::Label* bannerTitle = nullptr;
        engine::Label* bannerLine = nullptr;
        engine::Node* bannerOpen = nullptr;
        engine::Label* bannerOpenLabel = nullptr;
        engine::Node* fullscreen = nullptr;
        engine::Label* title = nullptr;
        engine::Label* countdown = nullptr;
        engine::Image* progress = nullptr;
        engine::Node* close = nullptr;
    };

    /// The scene while it lives, else null.
    engine::Scene* LiveScene() const;
    /// The parts when they are still in the scene (building them when `build`), else null.
    Parts* Ensure(bool build);
    void Build(engine::Scene& scene);
    void LayoutBanner(const AdOverlayState& state);

    std::uint64_t m_SceneSerial = 0;
    std::function<void()> m_OnClose;
    std::function<void()> m_OnBannerClick;
    engine::NodeHandle m_Root;
    Parts m_Parts;
};

}  // namespace platform
