/*
 * Checks the geometry that sprites, lines and trails put into a draw list, without rendering a
 * pixel. WorldDrawing supplies a scene with one camera, a registered texture and the RenderContext
 * passed to Draw(); its Screen() helper turns expected world positions into pixels. The tests then
 * read commands and vertices from the list, or ask a sprite for its corners directly. Trails also
 * need LateUpdate() called by hand with a time step, because that is where their points are
 * recorded and expire.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A portrait screen seen by a camera of size 5 at the origin: 192 pixels per world unit,
// the world origin at the centre (540, 960).
class WorldDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        TextureRegistry::Clear();
        // The registered bitmap is larger than the sprites cut from it, so texel rects and texture
        // coordinates are not simply the whole image.
        texture = TextureRegistry::Register("sprite", Bitmap(200, 100, 0xFFFFFFFF));
        camera = &scene.CreateNode("Camera").AddComponent<Camera>();
        // The context keeps a pointer to the camera, so the camera has to be created first.
        context = {{1080.0f, 1920.0f}, camera};
    }
    void TearDown() override { TextureRegistry::Clear(); }

    // The scale is 1920 pixels over twice the camera size, 1920 / 10 = 192. World y points up and
    // screen y down, hence the minus: world (1, 2) becomes (732, 576).
    static Vector2 Screen(float x, float y) { return {540.0f + x * 192.0f, 960.0f - y * 192.0f}; }

    Scene scene;
    TextureId texture = 0;
    Camera* camera = nullptr;
    RenderContext context;
    DrawList list;
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

using SpriteRendererTest = WorldDrawing;

TEST_F(SpriteRendererTest, QuadCornersFollowPositionRotationScaleAndPivot) {
    struct Row {
        const char* what;
        Vector2 pivot;
        Vector3 position;
        float rotation;
        Vector3 scale;
        Vector2 topLeft;  // world
        Vector2 bottomRight;
    };
    // The sprite is 100x50 texels at 100 per unit: 1 by 0.5 world units.
    const Row rows[] = {
        {"centred", {0.5f, 0.5f}, {0, 0, 0}, 0.0f, {1, 1, 1}, {-0.5f, 0.25f}, {0.5f, -0.25f}},
        {"bottom-left pivot", {0, 0}, {1, 2, 0}, 0.0f, {1, 1, 1}, {1, 2.5f}, {2, 2}},
        {"scaled", {0.5f, 0.5f}, {0, 0, 0}, 0.0f, {2, 3, 1}, {-1, 0.75f}, {1, -0.75f}},
        {"quarter turn", {0.5f, 0.5f}, {1, 2, 0}, 90.0f, {2, 2, 1}, {0.5f, 1}, {1.5f, 3}},
        {"mirrored", {0.5f, 0.5f}, {0, 0, 0}, 0.0f, {-1, 1, 1}, {0.5f, 0.25f}, {-0.5f, -0.25f}},
    };
    for (const Row& row : rows) {
        Node& node = scene.CreateNode(row.what);
        node.localPosition = row.position;
        node.localRotation.z = row.rotation;
        node.localScale = row.scale;
        auto& sprite = node.AddComponent<SpriteRenderer>();
        // In the quarter turn row the scale makes this 2 by 1 units. The top-left (-1, 0.5) turns
        // to (-0.5, -1), and adding the position (1, 2) gives (0.5, 1). In the mirrored row the
        // negative x scale moves corner 0 to the right side.
        sprite.sprite = {texture, 0, 0, 100, 50, row.pivot, 100.0f};
        Vector2 corners[4];
        ASSERT_TRUE(sprite.ScreenCorners(context, corners)) << row.what;
        // Corners run clockwise from the top-left of the unrotated sprite, so index 2 is the one
        // diagonally opposite. Two opposite corners are enough to catch a wrong size, turn or
        // pivot.
        ExpectNear(corners[0], Screen(row.topLeft.x, row.topLeft.y),
                   std::string(row.what) + " top-left");
        ExpectNear(corners[2], Screen(row.bottomRight.x, row.bottomRight.y),
                   std::string(row.what) + " bottom-right");
    }
}

TEST_F(SpriteRendererTest, ChildCornersGoThroughTheParentsTransform) {
    Node& parent = scene.CreateNode("parent");
    parent.localPosition = {1, 0, 0};
    parent.localRotation.z = 90.0f;
    parent.localScale = {2, 2, 1};
    Node& child = scene.CreateNode("child", &parent);
    child.localPosition = {1, 0, 0};  // two units up, after the parent's turn and scale
    auto& sprite = child.AddComponent<SpriteRenderer>();
    sprite.sprite = {texture, 0, 0, 100, 50, {0.5f, 0.5f}, 100.0f};
    Vector2 corners[4];
    ASSERT_TRUE(sprite.ScreenCorners(context, corners));
    // Local top-left (-0.5, 0.25) -> scaled (-1, 0.5) -> turned (-0.5, -1) -> + (1, 2).
    ExpectNear(corners[0], Screen(0.5f, 1.0f), "top-left");
    // Same path for the local top-right: (0.5, 0.25) is scaled to (1, 0.5), turned to (-0.5, 1)
    // and moved by (1, 2) to (0.5, 3).
    ExpectNear(corners[1], Screen(0.5f, 3.0f), "top-right");
}

TEST_F(SpriteRendererTest, DrawsItsTexelRectFlippedAndTintedOnItsSortingLayer) {
    auto& sprite = scene.CreateNode("ball").AddComponent<SpriteRenderer>();
    // The lower right quarter of the 200 by 100 texture, so u and v both run from 0.5 to 1. The
    // flip swaps u alone, which gives the top-left corner (1, 0.5).
    sprite.sprite = {texture, 100, 50, 100, 50};
    sprite.color = Color{1, 0, 0, 0.5f};
    sprite.flipX = true;
    sprite.sortingOrder = 2;
    sprite.Draw(list, context);
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawCommand& command = list.Commands()[0];
    EXPECT_EQ(command.layer, SortingLayer::Default);
    EXPECT_EQ(command.order, 2);
    EXPECT_EQ(command.texture, texture);
    const Vertex& topLeft = list.Vertices()[list.Indices()[command.firstIndex]];
    EXPECT_EQ(topLeft.uv, (Vector2{1.0f, 0.5f})) << "flipped: the right edge of the texel rect";
    EXPECT_EQ(topLeft.color, sprite.color);
}

TEST_F(SpriteRendererTest, DrawsNothingWithoutSomethingToShow) {
    auto& sprite = scene.CreateNode("ball").AddComponent<SpriteRenderer>();
    sprite.sprite = {texture, 0, 0, 10, 10};
    struct Row {
        const char* what;
        Sprite picture;
        float alpha;
        const Camera* camera;
    };
    const Row rows[] = {
        {"no texture", Sprite{}, 1.0f, camera},
        {"unregistered texture", Sprite{77, 0, 0, 10, 10}, 1.0f, camera},
        {"fully transparent", sprite.sprite, 0.0f, camera},
        {"no camera", sprite.sprite, 1.0f, nullptr},
    };
    for (const Row& row : rows) {
        // Picture, alpha and camera are set anew for each row, so a row differs from a drawable
        // sprite by a single cause. The rows hold their own copies of the picture, made before
        // this line overwrites it.
        sprite.sprite = row.picture;
        sprite.color.a = row.alpha;
        sprite.Draw(list, RenderContext{context.screenSize, row.camera});
        EXPECT_TRUE(list.Commands().empty()) << row.what;
    }
}

// Extent of all vertices of the list.
Rect Bounds(const DrawList& list) {
    // Starting from the opposite infinities lets the first vertex set all four edges. With no
    // vertices the width and height come out as minus infinity.
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Vertex& v : list.Vertices()) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    return {left, top, right - left, bottom - top};
}

using LineRendererTest = WorldDrawing;

TEST_F(LineRendererTest, WorldOrLocalPointsBecomeAStrokeOfTheirWorldWidth) {
    Node& node = scene.CreateNode("line");
    node.localPosition = {0, 2, 0};
    node.localScale = {2, 2, 1};
    auto& line = node.AddComponent<LineRenderer>();
    const Vector3 points[] = {{-1, 0, 1.25f}, {1, 0, 1.25f}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 0.5f;
    line.sortingLayer = SortingLayer::Board;
    line.sortingOrder = -1;

    line.Draw(list, context);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].layer, SortingLayer::Board);
    EXPECT_EQ(list.Commands()[0].order, -1);
    Rect world = Bounds(list);
    // The points span x -1 to 1, so the stroke starts one unit left of the centre and is 384
    // pixels wide. It stays at y 960 although the node sits two units higher.
    EXPECT_NEAR(world.x, 540.0f - 192.0f, 0.01f);
    EXPECT_NEAR(world.width, 2 * 192.0f, 0.01f);
    EXPECT_NEAR(world.height, 0.5f * 192.0f, 0.01f) << "half a unit wide";
    EXPECT_NEAR(world.y + world.height / 2, 960.0f, 0.01f) << "world points ignore the node";

    list.Clear();
    line.useWorldSpace = false;
    line.Draw(list, context);
    Rect local = Bounds(list);
    // Now the points go through the node: the scale of 2 stretches 2 units to 4, and the position
    // lifts the centre line to 960 - 384 = 576.
    EXPECT_NEAR(local.width, 4 * 192.0f, 0.01f) << "the node's scale applies";
    EXPECT_NEAR(local.y + local.height / 2, 960.0f - 2 * 192.0f, 0.01f);
}

TEST_F(LineRendererTest, ColourAndWidthGoFromStartToEnd) {
    auto& line = scene.CreateNode("line").AddComponent<LineRenderer>();
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}};
    line.SetPositions(points);
    line.startWidth = 0.5f;
    line.endWidth = 0.0f;
    line.startColor = Color{1, 0, 0, 1};
    line.endColor = Color{0, 0, 1, 0};
    line.Draw(list, context);
    for (const Vertex& v : list.Vertices()) {
        // The stroke has vertices at its two ends alone, so x tells which end a vertex belongs to.
        // Half of the start width is 0.25 * 192 = 48 pixels on either side of the line; the end
        // closes to a point.
        bool atStart = std::fabs(v.position.x - 540.0f) < 0.01f;
        EXPECT_EQ(v.color, atStart ? line.startColor : line.endColor);
        EXPECT_NEAR(std::fabs(v.position.y - 960.0f), atStart ? 48.0f : 0.0f, 0.01f);
    }
}

TEST_F(LineRendererTest, PositionsOutsideTheListAreReportedAndIgnored) {
    Log::SetStderrEnabled(false);
    std::vector<std::string> errors;
    // The listener writes into the local vector by reference, so it has to be removed before the
    // test returns.
    int listener = Log::AddListener([&](LogType, std::string_view m) { errors.emplace_back(m); });
    auto& line = scene.CreateNode("line").AddComponent<LineRenderer>();
    line.SetPositionCount(1);
    line.SetPosition(0, {1, 1, 1.25f});
    // Index 3 of a list of one is reported and must not grow the list. The read at -1 below gives
    // a zero vector and accounts for the second message.
    line.SetPosition(3, {9, 9, 9});
    EXPECT_EQ(line.GetPosition(-1), Vector3{});
    Log::RemoveListener(listener);
    Log::SetStderrEnabled(true);
    EXPECT_EQ(line.PositionCount(), 1);
    EXPECT_EQ(line.GetPosition(0), (Vector3{1, 1, 1.25f}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("index 3 is outside the 1 positions"), std::string::npos) << errors[0];

    line.Draw(list, context);
    EXPECT_TRUE(list.Commands().empty()) << "a single point draws nothing";
    // A negative count is taken as zero.
    line.SetPositionCount(-3);
    EXPECT_EQ(line.PositionCount(), 0);
}

using TrailRendererTest = WorldDrawing;

TEST_F(TrailRendererTest, RecordsMovementAndForgetsPointsOlderThanItsTime) {
    Node& node = scene.CreateNode("star");
    auto& trail = node.AddComponent<TrailRenderer>();
    trail.time = 0.35f;
    trail.minVertexDistance = 0.1f;
    // Each step of 0.5 exceeds the minimum distance, so every frame records a point, at x 0 to
    // 4.5. After the last one, the point from frame 6 (x 3.0) is 0.3 s old and stays, while frame
    // 5 at 0.4 s is gone.
    for (int frame = 0; frame < 10; ++frame) {
        node.localPosition.x = 0.5f * float(frame);
        trail.LateUpdate(0.1f);
    }
    // Points live 0.35 s: those of the last four frames remain, oldest first.
    ASSERT_EQ(trail.PositionCount(), 4);
    EXPECT_FLOAT_EQ(trail.GetPosition(0).x, 3.0f);
    EXPECT_FLOAT_EQ(trail.GetPosition(3).x, 4.5f);

    node.localPosition.x += 0.05f;  // closer than the minimum distance
    trail.LateUpdate(0.1f);
    EXPECT_EQ(trail.PositionCount(), 3) << "one expired, none recorded";

    trail.emitting = false;
    // Far enough to record a point, so the switched-off emission is what prevents it. Old points
    // keep expiring meanwhile, which takes the count from 3 to 2.
    node.localPosition.x += 1.0f;
    trail.LateUpdate(0.1f);
    EXPECT_EQ(trail.PositionCount(), 2);
}

TEST_F(TrailRendererTest, IsWidestAtTheNodeAndThinsTowardsItsTail) {
    Node& node = scene.CreateNode("star");
    auto& trail = node.AddComponent<TrailRenderer>();
    // Much longer than the 0.5 s simulated here, so all five points survive, from the tail at x 0
    // to the node at x 4.
    trail.time = 10.0f;
    trail.startWidth = 0.5f;
    trail.endWidth = 0.0f;
    for (int frame = 0; frame < 5; ++frame) {
        node.localPosition.x = float(frame);
        trail.LateUpdate(0.1f);
    }
    trail.Draw(list, context);
    ASSERT_EQ(list.Commands().size(), 1u);
    for (const Vertex& v : list.Vertices()) {
        float worldX = (v.position.x - 540.0f) / 192.0f;
        float halfWidth = std::fabs(v.position.y - 960.0f) / 192.0f;
        // Half of the width 0.5 is reached at x 4 and shrinks in proportion towards 0: at x 2 the
        // limit is 0.125. The small addition absorbs float rounding.
        EXPECT_LE(halfWidth, 0.25f * worldX / 4.0f + 1e-3f) << "at x " << worldX;
    }
    // The loop above sets only an upper limit, which a trail without any width would also meet.
    // This demands the full 96 pixels at the head.
    EXPECT_NEAR(Bounds(list).height, 0.5f * 192.0f, 0.01f);

    trail.SetEnabled(false);
    trail.SetEnabled(true);
    EXPECT_EQ(trail.PositionCount(), 0) << "enabling again starts a fresh trail";
}

}  // namespace
}  // namespace engine
