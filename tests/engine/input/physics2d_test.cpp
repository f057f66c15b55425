/*
 * Checks 2D colliders and the queries over them against positions worked out by hand. Nodes made
 * in the fixture's scene carry circles and boxes, which Physics2D finds without being handed the
 * scene. Point queries order their results by depth and tree order, rays by distance, and both can
 * be narrowed by layer mask and tag. One test goes from a screen point through the main camera,
 * and the last covers Bounds2D by itself.
 */
#include "engine/input/physics2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Turns counter-clockwise, so (1, 0) by 90 degrees becomes (0, 1). It lets the tests work out
// world positions without the engine's own transforms.
Vector2 Turn(Vector2 v, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

class Physics2DTest : public ::testing::Test {
protected:
    CircleCollider2D& Circle(Vector2 at, float radius, int layer = 0, const char* tag = "",
                             float z = 0.0f) {
        Node& node = scene.CreateNode("circle");
        node.localPosition = {at.x, at.y, z};
        node.layer = layer;
        node.tag = tag;
        auto& circle = node.AddComponent<CircleCollider2D>();
        circle.radius = radius;
        return circle;
    }

    Scene scene;
};

// A box on a turned, scaled parent, with a turn of its own and an offset: the world shape
// is a 4 x 1 box turned by 45 degrees.
TEST_F(Physics2DTest, TurnedScaledBoxIsHitAndMissedWhereItsGeometrySays) {
    Node& parent = scene.CreateNode("parent");
    parent.localPosition = {3, 1, 0};
    parent.localRotation.z = 30;
    parent.localScale = {2, 2, 1};
    Node& child = scene.CreateNode("box", &parent);
    child.localPosition = {1, 0, 0};
    child.localRotation.z = 15;
    auto& box = child.AddComponent<BoxCollider2D>();
    box.size = {2, 0.5f};
    box.offset = {0.5f, 0};

    // The child's local (1, 0) is doubled by the parent's scale to (2, 0), turned by the parent's
    // 30 degrees and moved by (3, 1). The offset of 0.5 is doubled to 1 as well, but lies along
    // the box's full turn of 30 + 15 = 45 degrees.
    Vector2 childWorld = Vector2{3, 1} + Turn({2, 0}, 30);
    Vector2 centre = childWorld + Turn({1, 0}, 45);
    EXPECT_NEAR(box.WorldCenter().x, centre.x, 1e-4f);
    EXPECT_NEAR(box.WorldCenter().y, centre.y, 1e-4f);

    struct Row {
        Vector2 alongAcross;  // in the box's own axes, world units from its centre
        bool inside;
    };
    // The half sizes are 2 along and 0.5 across, so each row lies a little inside or outside one
    // of those edges.
    const Row rows[] = {
        {{0, 0}, true},
        {{1.9f, 0.4f}, true},
        {{-1.9f, -0.45f}, true},
        {{2.1f, 0}, false},
        {{0, 0.6f}, false},
        {{-2.05f, 0.2f}, false},
        // Inside the box's axis-aligned bounds but outside the turned shape.
        {{1.0f, -1.0f}, false},
    };
    for (const Row& row : rows) {
        Vector2 world = centre + Turn(row.alongAcross, 45);
        EXPECT_EQ(box.OverlapPoint(world), row.inside)
            << "local " << row.alongAcross.x << "," << row.alongAcross.y;
        EXPECT_EQ(Physics2D::OverlapPoint(world) == &box, row.inside);
    }

    Bounds2D bounds = box.Bounds();
    // Half the width of the upright bounds: each half size adds its share at 45 degrees, (2 + 0.5)
    // * 0.707 = 1.77, so the bounds are about 3.54 on each side.
    float half = (2.0f + 0.5f) * std::sqrt(0.5f);
    EXPECT_NEAR(bounds.Size().x, 2 * half, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 2 * half, 1e-4f);
    // The same point that the last row found outside the box is inside its bounds, so the bounds
    // can rule a hit out but not confirm it.
    EXPECT_TRUE(bounds.Contains(centre + Turn({1.0f, -1.0f}, 45)));
}

TEST_F(Physics2DTest, CircleRadiusFollowsTheLargerLossyScale) {
    auto& circle = Circle({0, 0}, 0.5f);
    circle.GetNode().localScale = {3, 1, 1};
    circle.offset = {1, 0};  // scaled too: the centre is at x = 3
    // The scales are 3 and 1; the larger one wins and 0.5 becomes 1.5. The shape stays a circle
    // instead of an ellipse, so it reaches 1.49 along y too.
    EXPECT_FLOAT_EQ(circle.WorldRadius(), 1.5f);
    EXPECT_TRUE(circle.OverlapPoint({3 + 1.49f, 0}));
    EXPECT_FALSE(circle.OverlapPoint({3 + 1.51f, 0}));
    EXPECT_TRUE(circle.OverlapPoint({3, -1.49f}));
    // One left of the centre and 1.2 up is a distance of 1.56, just past the radius.
    EXPECT_FALSE(circle.OverlapPoint({2.0f, 1.2f}));
}

TEST_F(Physics2DTest, LayerMasksAndTagsFilterQueries) {
    // Both circles cover x = 0.2, so only the mask and the tag decide which is found.
    auto& ball = Circle({0, 0}, 1, 0, "Ball");
    auto& line = Circle({0.5f, 0}, 1, 10, "LineBall");
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, LayerMaskOf(10)), &line);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, LayerMaskOf(0)), &ball);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, kAllLayers, "Ball"), &ball);
    // Mask and tag must both match: layer 0 holds only the ball, whose tag differs.
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, LayerMaskOf(0), "LineBall"), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, LayerMaskOf(3)), nullptr);
    // A layer number beyond the mask gives an empty mask, not a bit of some other layer.
    EXPECT_EQ(LayerMaskOf(40), 0u);

    std::vector<Collider2D*> all;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}, all, LayerMaskOf(0) | LayerMaskOf(10)), 2);
    // At x = -0.8 only the ball is hit, as the other centre is 1.3 away. The list isn't cleared,
    // so it grows from 2 to 3.
    EXPECT_EQ(Physics2D::OverlapPointAll({-0.8f, 0}, all), 1);  // appends
    EXPECT_EQ(all.size(), 3u);
}

TEST_F(Physics2DTest, TopmostIsNearestTheViewerThenLaterInTree) {
    // A larger z is farther from the viewer, so this circle comes last although it is first in the
    // tree.
    auto& behind = Circle({0, 0}, 1, 0, "", 1.3f);
    auto& first = Circle({0, 0}, 1);
    auto& later = Circle({0, 0}, 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &later);
    std::vector<Collider2D*> all;
    Physics2D::OverlapPointAll({0, 0}, all);
    EXPECT_EQ(all, (std::vector<Collider2D*>{&later, &first, &behind}));

    // Switching off the component or its node each takes a collider out of the queries.
    later.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &first);
    first.GetNode().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &behind);
}

TEST_F(Physics2DTest, RaycastFindsTheNearestHitWithinItsDistance) {
    auto& near = Circle({5, 0}, 1);
    Node& boxNode = scene.CreateNode("box");
    boxNode.localPosition = {10, 0, 0};
    boxNode.localRotation.z = 90;  // 1 wide along x once turned
    auto& box = boxNode.AddComponent<BoxCollider2D>();
    box.size = {3, 1};

    // The direction is 2 long, yet the distance comes back as 4, the near edge at 5 - 1. Distances
    // are thus in world units, whatever the length of the direction.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.9f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100));
    // A zero direction points nowhere and gives no hit, even with colliders around.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100));

    RaycastHit2D boxHit = Physics2D::Raycast({20, 0}, {-1, 0}, 100);
    ASSERT_EQ(boxHit.collider, &box);
    // The turned box spans x from 9.5 to 10.5, so a ray from 20 meets its right side after 9.5.
    EXPECT_NEAR(boxHit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(boxHit.normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(boxHit.normal.y, 0.0f, 1e-4f);

    // Along y the turned box is 3 long: a ray from below meets it at y = -1.5.
    RaycastHit2D fromBelow = Physics2D::Raycast({10, -5}, {0, 1}, 10);
    ASSERT_EQ(fromBelow.collider, &box);
    EXPECT_NEAR(fromBelow.point.y, -1.5f, 1e-4f);
    EXPECT_NEAR(fromBelow.normal.y, -1.0f, 1e-4f);

    std::vector<RaycastHit2D> all;
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, all), 2);
    // Hits are sorted from near to far.
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &box);

    // The start lies within the circle, which spans 4 to 6, so the hit is reported at once with
    // distance 0 and not at the far edge.
    RaycastHit2D inside = Physics2D::Raycast({5.2f, 0}, {1, 0}, 100);
    EXPECT_EQ(inside.collider, &near);
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(Physics2DTest, RaycastFromScreenLooksThroughTheMainCamera) {
    Screen::SetSize(1080, 1920);
    Node& cameraNode = scene.CreateNode("camera");
    // Off centre on purpose: a query that left out the camera's position would miss the ball.
    cameraNode.localPosition = {1, 0, -10};
    auto& camera = cameraNode.AddComponent<Camera>();
    auto& ball = Circle({2, 3}, 0.4f, 0, "Ball");

    // The point is 0.3 right of the ball's centre, within its radius of 0.4, so hit.point must
    // give back the touched spot and not the centre.
    Vector2 screen = camera.WorldToScreenPoint({2.3f, 3, 0}, Screen::Size());
    RaycastHit2D hit = Physics2D::RaycastFromScreen(screen, kAllLayers, "Ball");
    ASSERT_EQ(hit.collider, &ball);
    EXPECT_NEAR(hit.point.x, 2.3f, 1e-3f);
    EXPECT_FALSE(Physics2D::RaycastFromScreen(screen, LayerMaskOf(10)));

    // With its only camera inactive the scene has nothing to look through, and the query gives no
    // hit.
    cameraNode.SetActive(false);
    EXPECT_FALSE(Physics2D::RaycastFromScreen(screen));
}

TEST(Bounds2D, ContainsAnotherOnlyWhenBothCornersAreInside) {
    Bounds2D outer{{0, 0}, {4, 2}};
    // The corner (4, 1) lies on the outer edge and still counts as inside.
    EXPECT_TRUE(outer.Contains(Bounds2D{{1, 0}, {4, 1}}));
    EXPECT_FALSE(outer.Contains(Bounds2D{{1, 1}, {5, 1.5f}}));
    EXPECT_TRUE(outer.Intersects(Bounds2D{{3, 1}, {5, 3}}));
    EXPECT_FALSE(outer.Intersects(Bounds2D{{4.1f, 0}, {5, 1}}));
}

}  // namespace
}  // namespace engine
