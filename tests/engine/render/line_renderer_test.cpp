#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A camera of size 5 on a portrait screen: 192 pixels per world unit. The texture is 10
// texels along and 6 across, so the mapped texels run from 0.1 to 0.9 along and from 1/6
// to 5/6 across.
class LineTexture : public ::testing::Test {
protected:
    void SetUp() override {
        TextureRegistry::Clear();
        texture = TextureRegistry::Register("stripes", Bitmap(10, 6, 0xFFFFFFFF));
        camera = &scene.CreateNode("Camera").AddComponent<Camera>();
        context = {{1080.0f, 1920.0f}, camera};
        line = &scene.CreateNode("line").AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = 0.25f;
    }
    void TearDown() override { TextureRegistry::Clear(); }

    // The u of the texture at every vertex on the line's start edge, left to right, for a
    // straight horizontal line: one value per piece boundary.
    std::vector<float> PieceStarts() const {
        std::vector<float> starts;
        const auto indices = list.Indices();
        const auto vertices = list.Vertices();
        // Each piece is two triangles; its first vertex is the start corner.
        for (std::size_t i = 0; i + 5 < indices.size(); i += 6) {
            starts.push_back(vertices[indices[i]].uv.x);
        }
        return starts;
    }

    Scene scene;
    TextureId texture = 0;
    Camera* camera = nullptr;
    RenderContext context;
    DrawList list;
    LineRenderer* line = nullptr;
};

TEST_F(LineTexture, EachRepeatIsOnePieceOverTheMappedTexels) {
    struct Row {
        const char* what;
        float tileLength;  // world units
        float offset;
        std::vector<float> starts;  // u where each piece starts
    };
    // The line is 1.5 units long.
    const Row rows[] = {
        {"three repeats", 0.5f, 0.0f, {0.1f, 0.1f, 0.1f}},
        {"shifted a quarter", 0.5f, 0.25f, {0.3f, 0.1f, 0.1f, 0.1f}},
        {"shifted back a quarter", 0.5f, -0.25f, {0.7f, 0.1f, 0.1f, 0.1f}},
        {"a huge offset keeps its fraction", 0.5f, 1.0e6f + 0.25f, {0.3f, 0.1f, 0.1f, 0.1f}},
        {"stretched once", 0.0f, 0.0f, {0.1f}},
        {"a repeat far longer than the line", 1.0e9f, 0.5f, {0.5f}},
    };
    const Vector3 points[] = {{-0.75f, 0, 0}, {0.75f, 0, 0}};
    line->SetPositions(points);
    line->texture = texture;
    for (const Row& row : rows) {
        list.Clear();
        line->textureTileLength = row.tileLength;
        line->textureOffset = row.offset;
        line->Draw(list, context);
        ASSERT_EQ(list.Commands().size(), 1u) << row.what;
        EXPECT_EQ(list.Commands()[0].texture, texture) << row.what;
        const std::vector<float> starts = PieceStarts();
        ASSERT_EQ(starts.size(), row.starts.size()) << row.what;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_NEAR(starts[i], row.starts[i], 1e-3f) << row.what << ", piece " << i;
        }
        for (const Vertex& v : list.Vertices()) {
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << row.what;
            EXPECT_GE(v.uv.x, 0.1f - 1e-4f) << row.what;
            EXPECT_LE(v.uv.x, 0.9f + 1e-4f) << row.what;
            EXPECT_TRUE(std::fabs(v.uv.y - 1.0f / 6.0f) < 1e-4f ||
                        std::fabs(v.uv.y - 5.0f / 6.0f) < 1e-4f)
                << row.what << ": v is an edge of the mapped texels";
        }
    }
}

TEST_F(LineTexture, BendsKeepEveryCoordinateOnTheMappedTexels) {
    const Vector3 points[] = {{-1, 0, 0}, {0, 0.2f, 0}, {0.3f, -0.9f, 0}, {1, -0.5f, 0}};
    line->SetPositions(points);
    line->texture = texture;
    line->textureTileLength = 0.37f;
    line->textureOffset = 0.6f;
    line->Draw(list, context);
    ASSERT_FALSE(list.Vertices().empty());
    for (const Vertex& v : list.Vertices()) {
        EXPECT_GE(v.uv.x, 0.1f - 1e-4f);
        EXPECT_LE(v.uv.x, 0.9f + 1e-4f);
        EXPECT_GE(v.uv.y, 1.0f / 6.0f - 1e-4f);
        EXPECT_LE(v.uv.y, 5.0f / 6.0f + 1e-4f);
    }
}

TEST_F(LineTexture, WithoutARegisteredTextureTheLineIsSolidAndUncut) {
    const Vector3 points[] = {{-0.75f, 0, 0}, {0.75f, 0, 0}};
    line->SetPositions(points);
    line->textureTileLength = 0.5f;
    for (TextureId id : {TextureId{0}, TextureId{77}}) {
        list.Clear();
        line->texture = id;
        line->Draw(list, context);
        ASSERT_EQ(list.Commands().size(), 1u) << "texture " << id;
        EXPECT_EQ(list.Commands()[0].texture, 0u) << "texture " << id;
        EXPECT_EQ(list.Indices().size(), 6u) << "texture " << id << ": one quad";
    }
}

}  // namespace
}  // namespace engine
