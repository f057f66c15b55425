/*
 * Checks what the ad network draws over the game: the fullscreen ad with its countdown and close
 * button, and the banner strip. Each test starts a network on the fixture's scene, loads and shows
 * an ad, then finds the overlay's nodes by name and asks where a touch lands. Clicks change the
 * picture at once, while the matching callback arrives only at the next pump. The overlay's nodes
 * live in the scene but belong to the network, so the network has to go before the scene.
 */
#include "platform/ads/ad_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "platform/ads/ad_network_fixture.h"
#include "platform/ads/desktop_ad_network.h"
#include "support/allocation_counter.h"

namespace platform {
namespace {

// The network drawing into a scene that holds the game's canvas with a button over the whole
// screen.
class AdOverlayTest : public testing::AdNetworkFixture {
protected:
    void SetUp() override {
        AdNetworkFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Node& button = scene.CreateNode("GameButton", &canvas);
        // Stretched over its canvas so that the touch in the middle of the screen hits the game
        // whenever no ad covers it.
        button.AddComponent<engine::RectTransform>().StretchToParent();
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
    }
    void TearDown() override {
        // The scene is a member of this class and would be destroyed before the base class's
        // network, so the network is dropped here while the scene still exists.
        network.reset();
        scene.FlushDestroyed();
        // The screen size is global, and the banner test changes it.
        engine::Screen::SetSize(1080, 1920);
        AdNetworkFixture::TearDown();
    }

    // Searches depth first, the node itself before its children, and returns the first match. It
    // does not look at the active state.
    static engine::Node* FindIn(engine::Node& from, std::string_view name) {
        if (from.Name() == name) return &from;
        for (engine::Node* child : from.Children()) {
            if (engine::Node* found = FindIn(*child, name)) return found;
        }
        return nullptr;
    }
    /// The first node of that name, inactive ones included.
    engine::Node* Named(std::string_view name) const {
        for (engine::Node* root : scene.Roots()) {
            if (engine::Node* found = FindIn(*root, name)) return found;
        }
        return nullptr;
    }
    // False for a node that does not exist as well as for one hidden by itself or by a parent, so
    // a test that must tell these apart also checks Named.
    bool Active(std::string_view name) const {
        engine::Node* node = Named(name);
        return node != nullptr && node->ActiveInHierarchy();
    }
    // A missing node gives a marker text, so the comparison fails with a readable message. A node
    // that exists must carry a Label.
    std::string Text(std::string_view name) const {
        engine::Node* node = Named(name);
        return node != nullptr ? node->GetComponent<engine::Label>()->Text() : "<none>";
    }
    /// The node a touch at the middle of the screen lands on.
    std::string Touched() const {
        const engine::Vector2 size = engine::Screen::Size();
        engine::Graphic* hit = engine::Canvas::RaycastAll({size.x * 0.5f, size.y * 0.5f}, size);
        if (hit == nullptr) return "";
        // Climbs to the root, so the answer names a whole tree: "Canvas" for the game, kRootName
        // for the overlay.
        const engine::Node* node = &hit->GetNode();
        while (node->Parent() != nullptr) node = node->Parent();
        return node->Name();
    }
    // Starts a network and loads one ad for "unit", ready to be shown. The load's own callback is
    // cleared, so the test sees only what the show and later steps cause.
    DesktopAdNetwork& Loaded(bool rewarded) {
        DesktopAdNetwork& ads = Start(testing::SureConfig(), &scene);
        if (rewarded) {
            ads.LoadRewardedAd("unit");
        } else {
            ads.LoadInterstitial("unit");
        }
        // Equals loadSeconds in SureConfig, so the load lands at this very pump.
        Wait(1.5);
        calls.Clear();
        return ads;
    }

    engine::Scene scene;
};

TEST_F(AdOverlayTest, AnInterstitialCoversTheGameAndShowsItsCloseButtonAfterTheCountdown) {
    DesktopAdNetwork& ads = Loaded(false);
    EXPECT_EQ(Named(AdOverlay::kRootName), nullptr) << "nothing is built before an ad shows";
    EXPECT_EQ(Touched(), "Canvas");

    const double shown = ads.Now();
    ads.ShowInterstitial("unit");
    EXPECT_TRUE(Active(AdOverlay::kFullscreenName));
    EXPECT_EQ(Touched(), AdOverlay::kRootName) << "the cover takes the touches";
    ASSERT_NE(Named(AdOverlay::kCloseName), nullptr);
    EXPECT_FALSE(Active(AdOverlay::kCloseName));
    // Find skips the inactive button that Named has just found, so the pair shows that it is built
    // but hidden.
    EXPECT_EQ(scene.Find(AdOverlay::kCloseName), nullptr) << "scripts cannot tap it yet";
    EXPECT_EQ(Text(AdOverlay::kCountdownName), "Close in 3");
    ads.Pump(shown + 1.5);
    // The seconds left are rounded up: 3.0 - 1.5 leaves 1.5, shown as 2.
    EXPECT_EQ(Text(AdOverlay::kCountdownName), "Close in 2");
    EXPECT_FALSE(Active(AdOverlay::kCloseName));

    ads.Pump(shown + 3.0);
    engine::Node* close = scene.Find(AdOverlay::kCloseName);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(Text(AdOverlay::kCountdownName), "Ad complete");
    // Drops the payment reported for the show, leaving only what the click causes.
    calls.Clear();
    ASSERT_TRUE(close->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Active(AdOverlay::kFullscreenName));
    EXPECT_EQ(Touched(), "Canvas");
    // Moves no time; it only gives the network the pump at which it reports the click.
    Wait(0.0);
    EXPECT_EQ(calls.Names(), std::vector<std::string>{"onInterstitialHidden"});
}

TEST_F(AdOverlayTest, ARewardedAdCountsDownToItsRewardWithItsCloseButtonShowing) {
    DesktopAdNetwork& ads = Loaded(true);
    const double shown = ads.Now();
    ads.ShowRewardedAd("unit");
    EXPECT_TRUE(Active(AdOverlay::kCloseName));
    EXPECT_EQ(Text(AdOverlay::kCountdownName), "Reward in 5");
    ads.Pump(shown + 1.2);
    // 5.0 - 1.2 leaves 3.8, rounded up to 4.
    EXPECT_EQ(Text(AdOverlay::kCountdownName), "Reward in 4");
    ads.Pump(shown + 5.0);
    EXPECT_EQ(Text(AdOverlay::kCountdownName), "Reward earned!");
    ASSERT_TRUE(scene.Find(AdOverlay::kCloseName)->GetComponent<engine::Button>()->Click());
    Wait(0.0);
    // Nothing was cleared after the show, so the payment comes first, then the reward and last the
    // hiding.
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"onRevenuePaid", "onRewardedReceivedReward",
                                                       "onRewardedHidden"}));
    EXPECT_FALSE(Active(AdOverlay::kFullscreenName));
}

TEST_F(AdOverlayTest, TheBannerStripIsFullWidthAndFiftyDpTallAtItsEdge) {
    struct Row {
        int width;
        int height;
        BannerPosition position;
        float pixels;  // 50 dp at the screen's density
    };
    // The density is 2.625 at 1080x1920, so 50 dp make 131.25 pixels; at half that size it is
    // 1.3125 and they make 65.625. At 1440x1920 only the width has grown and the strip keeps its
    // height.
    const Row rows[] = {
        {1080, 1920, BannerPosition::BottomCenter, 131.25f},
        {540, 960, BannerPosition::BottomCenter, 65.625f},
        {1080, 1920, BannerPosition::TopCenter, 131.25f},
        {1440, 1920, BannerPosition::BottomCenter, 131.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        engine::Screen::SetSize(row.width, row.height);
        DesktopAdNetwork& ads = Start(testing::SureConfig(), &scene);
        ads.CreateBanner("banner", row.position);
        ads.SetBannerBackgroundColor("banner", 0xFFFFFF);
        ads.ShowBanner("banner");
        EXPECT_FALSE(Active(AdOverlay::kBannerName)) << "not before it loaded";
        Wait(1.5);
        // Stops the test if the banner is missing, because its node is dereferenced below.
        ASSERT_TRUE(Active(AdOverlay::kBannerName));
        EXPECT_FALSE(Active(AdOverlay::kFullscreenName));

        engine::Vector2 corners[4];
        Named(AdOverlay::kBannerName)
            ->GetComponent<engine::RectTransform>()
            ->GetScreenCorners(corners);
        // Corners 0 and 2 lie diagonally opposite. Screen y grows downwards, so a strip at the top
        // has its upper edge at 0 and one at the bottom has its lower edge at the screen height.
        const float top = corners[0].y;
        const float bottom = corners[2].y;
        EXPECT_NEAR(bottom - top, row.pixels, 0.01f);
        EXPECT_NEAR(corners[2].x - corners[0].x, static_cast<float>(row.width), 0.01f);
        if (row.position == BannerPosition::TopCenter) {
            EXPECT_NEAR(top, 0.0f, 0.01f);
        } else {
            EXPECT_NEAR(bottom, static_cast<float>(row.height), 0.01f);
        }
        // The height and density the network reports must multiply to the height it draws, or a
        // layout that reserves room by them would not match the strip.
        EXPECT_NEAR(bottom - top, ads.AdaptiveBannerHeight() * ads.ScreenDensity(), 0.01f);

        ads.HideBanner("banner");
        EXPECT_FALSE(Active(AdOverlay::kBannerName));
        // Each row starts its own network, so this one and its nodes are cleared away before the
        // next size is set.
        network.reset();
        scene.FlushDestroyed();
        EXPECT_EQ(Named(AdOverlay::kRootName), nullptr) << "the overlay goes with the network";
    }
}

TEST_F(AdOverlayTest, TappingTheBannerIsAClick) {
    DesktopAdNetwork& ads = Start(testing::SureConfig(), &scene);
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    ads.ShowBanner("banner");
    Wait(1.5);
    // Drops the callbacks for the load and the first impression, leaving the click alone in the
    // record.
    calls.Clear();
    ASSERT_TRUE(scene.Find(AdOverlay::kBannerName)->GetComponent<engine::Button>()->Click());
    Wait(0.0);
    ASSERT_EQ(calls.Names(), std::vector<std::string>{"onBannerClicked"});
    EXPECT_EQ(calls.All()[0].unit, "banner");
}

TEST_F(AdOverlayTest, FramesWithABannerShowingAllocateNothing) {
    if (!linkfall::testing::AllocationCounter::Available()) {
        GTEST_SKIP() << "counted in plain builds only";
    }
    DesktopAdNetwork& ads = Start(testing::SureConfig(), &scene);
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    ads.ShowBanner("banner");
    Wait(1.5);
    ASSERT_TRUE(Active(AdOverlay::kBannerName));
    // Counting begins only after the banner has loaded and been shown, so the cost of building it
    // is left out.
    const double start = ads.Now();
    linkfall::testing::AllocationCounter::Start();
    // 120 frames at 60 a second cover two seconds, far less than the 30 second refresh period, so
    // no refresh falls into the counted span.
    for (int frame = 1; frame <= 120; ++frame) ads.Pump(start + frame / 60.0);
    EXPECT_EQ(linkfall::testing::AllocationCounter::Stop(), 0);
}

}  // namespace
}  // namespace platform
