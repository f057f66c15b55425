/*
 * Checks that a click flips a toggle, that its graphic follows the state, and that listeners hear
 * just the changes that should be announced.
 */
#include "engine/ui/ui_toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

TEST(Toggle, ClickFlipsItShowsTheGraphicAndTellsListenersOfRealChanges) {
    Scene scene;
    Node& node = scene.CreateNode("toggle");
    Node& knob = scene.CreateNode("knob", &node);
    Image& check = knob.AddComponent<Image>();
    Toggle& toggle = node.AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    // A new toggle starts switched on, so the first click turns it off.
    EXPECT_TRUE(toggle.IsOn());
    toggle.OnPointerClick({});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    toggle.SetIsOn(false);  // no change, no call
    // The graphic is updated although listeners are not called.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.Enabled());
    toggle.interactable = false;
    toggle.OnPointerClick({});
    EXPECT_TRUE(toggle.IsOn());
    // One entry, from the first click: the repeated value, the silent set and the click while not
    // interactable add none.
    EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
}  // namespace engine
