/*
 * Checks how a popup shows, hides, comes to the front, tells its listeners, fades its blur and
 * answers its close button. The fixture puts two inactive popups under one group, of which only
 * the first has a blur image. Fades advance only when Run steps the tween manager, so a test
 * decides how much time has passed.
 */
#include "frame/base_popup.h"

#include <gtest/gtest.h>

#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "frame/pool_data.h"

namespace linkfall {
namespace {

// A popup that counts its hides, so a test sees which Hide the close button reached.
class CountingPopup : public BasePopup {
public:
    int hides = 0;
    void Hide() override {
        ++hides;
        BasePopup::Hide();
    }
};

class BasePopupTest : public ::testing::Test {
protected:
    // PopupA is created first and so starts at sibling index 0, behind PopupB at 1; a Show that
    // moves A to the front must therefore change its index.
    void SetUp() override {
        PoolData::Clear();
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::Node& group = scene.CreateNode("Group");
        popup = &Popup(group, "PopupA", true);
        other = &Popup(group, "PopupB", false);
    }
    // This runs before the fixture's members are destroyed, so the tweens are reset while the
    // scene and its images still exist.
    void TearDown() override {
        engine::TweenManager::Reset();
        PoolData::Clear();
    }

    CountingPopup& Popup(engine::Node& group, const char* name, bool withBlur) {
        engine::Node& node = scene.CreateNode(name, &group);
        if (withBlur) blur = &scene.CreateNode("Blur", &node).AddComponent<engine::Image>();
        auto& made = node.AddComponent<CountingPopup>();
        node.SetActive(false);
        return made;
    }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 0.15 s gives 9 frames and 0.2 s gives 12.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }

    engine::Scene scene;
    CountingPopup* popup = nullptr;
    CountingPopup* other = nullptr;
    engine::Image* blur = nullptr;
};

TEST_F(BasePopupTest, ShowActivatesMovesToTheFrontRunsItsListenersOnceAndMarksTheFirstShow) {
    int shows = 0, hides = 0;
    popup->onPopupShow.AddListener([&] { ++shows; });
    popup->onPopupHide.AddListener([&] { ++hides; });
    EXPECT_FALSE(popup->isHaveShowFirstTime);
    popup->Show();
    popup->Show();  // a fast second tap on what opens it
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetNode().SiblingIndex(), 1);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(popup->isHaveShowFirstTime);

    popup->Hide();
    // Hiding a popup that is already hidden must not run the hide listeners again.
    popup->Hide();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(hides, 1);
    // The flag stays once set; a later show of another popup puts that one in front.
    other->Show();
    EXPECT_EQ(other->GetNode().SiblingIndex(), 1);
    EXPECT_TRUE(popup->isHaveShowFirstTime);
}

TEST_F(BasePopupTest, TheBlurFadesFromTransparentBlackToNineTenthsInAThirdOfASecond) {
    // Opaque white differs from the expected start in every channel, so the checks below show that
    // Show itself sets the colour.
    blur->color = engine::Color::White();
    popup->Show();
    EXPECT_EQ(blur->color.r, 0.0f);
    EXPECT_EQ(blur->color.a, 0.0f);
    // After 9 frames the fade is about halfway; the wide bounds leave the easing curve open.
    Run(0.15f);
    EXPECT_GT(blur->color.a, 0.1f);
    EXPECT_LT(blur->color.a, 0.8f);
    // Together with the first run this makes 21 frames, or 0.35 s, just past the end of the fade.
    Run(0.2f);
    EXPECT_FLOAT_EQ(blur->color.a, 0.9f);
    EXPECT_EQ(blur->color.g, 0.0f);

    // Shown again, the fade starts over from transparent.
    popup->Hide();
    popup->Show();
    EXPECT_EQ(blur->color.a, 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(blur->color.a, 0.9f);
}

TEST_F(BasePopupTest, APopupWithoutABlurImageShowsWithoutAFade) {
    other->Show();
    EXPECT_TRUE(other->IsShown());
    // A "Blur" child without an image is no backdrop either.
    engine::Node& bare = scene.CreateNode("Bare", popup->GetNode().Parent());
    scene.CreateNode("Blur", &bare);
    auto& third = bare.AddComponent<CountingPopup>();
    bare.SetActive(false);
    third.Show();
    EXPECT_TRUE(third.IsShown());
    // Neither popup may leave a tween running, since there is no image to fade.
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

TEST_F(BasePopupTest, TheCloseButtonCallsTheVirtualHide) {
    engine::Node& node = scene.CreateNode("Closable");
    auto& closable = node.AddComponent<CountingPopup>();
    // The button has to be assigned before InitPopup, which is the call that wires it.
    closable.buttonClose = &scene.CreateNode("buttonClose", &node).AddComponent<engine::Button>();
    closable.InitPopup();
    closable.InitPopup();  // wired once, however often asked
    closable.buttonClose->Click();
    // Wiring the button twice would count 2, and calling BasePopup::Hide past the override would
    // count 0.
    EXPECT_EQ(closable.hides, 1);
    EXPECT_FALSE(closable.IsShown());
}

}  // namespace
}  // namespace linkfall
