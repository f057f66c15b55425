/*
 * Compares PlaceAt with the node's own SetPosition by placing two siblings at the same world
 * point, beneath parents that are moved, turned, scaled or mirrored.
 */
#include "board/effects/effect_placement.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace linkfall {
namespace {

TEST(EffectPlacement, PutsANodeWhereSetPositionWouldThroughTurnedAndScaledParents) {
    struct Row {
        const char* what;
        engine::Vector3 offset;
        float turn;
        engine::Vector3 scale;
    };
    // From no transform at all to a negative scale with a quarter turn, where a wrong order of
    // steps or a lost sign would show.
    const Row rows[] = {
        {"identity", {0, 0, 0}, 0.0f, {1, 1, 1}},
        {"moved", {1, -2, 3}, 0.0f, {1, 1, 1}},
        {"turned and scaled", {0.5f, 1, 0}, 30.0f, {2, 0.5f, 1}},
        {"mirrored", {-1, 0, 0}, -90.0f, {-1, 1, 1}},
    };
    const engine::Vector3 world{2.5f, -1.25f, 0.5f};
    for (const Row& row : rows) {
        engine::Scene scene;
        engine::Node& top = scene.CreateNode("top");
        top.localPosition = row.offset;
        top.localRotation.z = row.turn;
        top.localScale = row.scale;
        // A second turned parent makes the placement go through a chain of transforms, not just
        // one.
        engine::Node& middle = scene.CreateNode("middle", &top);
        middle.localPosition = {0.25f, 0.75f, 0};
        middle.localRotation.z = 45.0f;
        engine::Node& placed = scene.CreateNode("placed", &middle);
        // Having the same parent makes the two local positions directly comparable.
        engine::Node& reference = scene.CreateNode("reference", &middle);
        PlaceAt(placed, world);
        reference.SetPosition(world);
        EXPECT_NEAR(placed.localPosition.x, reference.localPosition.x, 1e-4f) << row.what;
        EXPECT_NEAR(placed.localPosition.y, reference.localPosition.y, 1e-4f) << row.what;
        EXPECT_NEAR(placed.localPosition.z, reference.localPosition.z, 1e-4f) << row.what;
        // Checking the world position too catches an error that both ways of placing might share.
        EXPECT_NEAR(placed.Position().x, world.x, 1e-4f) << row.what;
        EXPECT_NEAR(placed.Position().y, world.y, 1e-4f) << row.what;
    }
}

}  // namespace
}  // namespace linkfall
