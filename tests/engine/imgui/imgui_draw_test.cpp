/*
 * Runs real Dear ImGui frames without a window and checks what AppendImGuiDrawData makes of them.
 * A test draws on the foreground list of an ImGuiFrame, then calls Convert, which ends the frame
 * and turns ImGui's draw data into an engine DrawList. The tests then compare clips, texture,
 * layer, indices and vertex colours with the shapes drawn.
 */
#include "engine/imgui/imgui_draw.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

namespace engine {
namespace {

// One interface frame over a 200x100 screen, drawn by `draw` on the foreground list.
class ImGuiFrame {
public:
    // Sets up what NewFrame needs without a platform backend: a display size, a time step and a
    // built font atlas. The origin is only stored here and takes effect in Convert.
    explicit ImGuiFrame(ImVec2 displayPos = ImVec2(0, 0)) {
        m_Context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves window settings, so runs don't affect
        // each other.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(200, 100);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        // Asking for the pixels builds the atlas; the pixels themselves are not used. The id 7 set
        // next comes back as the texture of filled shapes, which ImGui draws with a white spot of
        // the atlas.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(std::uintptr_t{7}));
        ImGui::NewFrame();
        m_Origin = displayPos;
    }
    ~ImGuiFrame() { ImGui::DestroyContext(m_Context); }

    ImDrawList& Foreground() { return *ImGui::GetForegroundDrawList(); }

    // Call once, after all drawing, since Render closes the frame. The origin is written after
    // Render because Render fills in DisplayPos itself.
    DrawList Convert() {
        ImGui::Render();
        ImDrawData* data = ImGui::GetDrawData();
        data->DisplayPos = m_Origin;
        DrawList list;
        ImGuiDrawScratch scratch;
        AppendImGuiDrawData(*data, list, 300, 0, scratch);
        return list;
    }

private:
    ImGuiContext* m_Context = nullptr;
    ImVec2 m_Origin;
};

TEST(ImGuiDraw, CommandsKeepTheirClipTextureAndVertexColours) {
    ImGuiFrame frame;
    ImDrawList& draw = frame.Foreground();
    draw.PushClipRect(ImVec2(10, 20), ImVec2(60, 40));
    draw.AddRectFilled(ImVec2(0, 0), ImVec2(100, 100), IM_COL32(255, 0, 0, 128));
    draw.PopClipRect();
    // A different clip keeps ImGui from merging the second shape into the first command, so two
    // commands are expected.
    draw.PushClipRect(ImVec2(100, 0), ImVec2(200, 100));
    draw.AddRectFilledMultiColor(ImVec2(110, 10), ImVec2(150, 50), IM_COL32(0, 255, 0, 255),
                                 IM_COL32(0, 0, 255, 255), IM_COL32(255, 255, 255, 0),
                                 IM_COL32(0, 0, 0, 255));
    draw.PopClipRect();
    const DrawList list = frame.Convert();

    ASSERT_EQ(list.Commands().size(), 2u);
    const DrawCommand& red = list.Commands()[0];
    EXPECT_TRUE(red.clipped);
    // ImGui gives a clip as two corners, the engine Rect as corner and size: (10, 20) to (60, 40)
    // becomes 50 wide and 20 high.
    EXPECT_EQ(red.clip, (Rect{10, 20, 50, 20}));
    EXPECT_EQ(red.texture, 7u);
    EXPECT_EQ(red.layer, 300);
    EXPECT_EQ(red.indexCount, 6u);
    const Vertex& corner = list.Vertices()[list.Indices()[red.firstIndex]];
    EXPECT_FLOAT_EQ(corner.color.r, 1.0f);
    EXPECT_FLOAT_EQ(corner.color.g, 0.0f);
    EXPECT_NEAR(corner.color.a, 128.0f / 255.0f, 1e-6);

    const DrawCommand& gradient = list.Commands()[1];
    EXPECT_EQ(gradient.clip, (Rect{100, 0, 100, 100}));
    // Each corner keeps its own colour, and indices point at this command's own vertices.
    std::vector<Color> colours;
    for (std::uint32_t i = 0; i < gradient.indexCount; ++i) {
        const std::uint32_t index = list.Indices()[gradient.firstIndex + i];
        ASSERT_LT(index, list.Vertices().size());
        colours.push_back(list.Vertices()[index].color);
    }
    auto has = [&](Color c) {
        return std::find(colours.begin(), colours.end(), c) != colours.end();
    };
    EXPECT_TRUE(has(Color{0, 1, 0, 1}));
    EXPECT_TRUE(has(Color{0, 0, 1, 1}));
    EXPECT_TRUE(has(Color{1, 1, 1, 0}));
    EXPECT_TRUE(has(Color{0, 0, 0, 1}));
}

TEST(ImGuiDraw, PositionsAndClipsAreMovedByTheDisplayOriginAndEmptyClipsAreSkipped) {
    ImGuiFrame frame(ImVec2(5, 10));
    ImDrawList& draw = frame.Foreground();
    draw.PushClipRect(ImVec2(30, 30), ImVec2(30, 60));  // no width: nothing shows
    draw.AddRectFilled(ImVec2(0, 0), ImVec2(100, 100), IM_COL32_WHITE);
    draw.PopClipRect();
    draw.PushClipRect(ImVec2(20, 20), ImVec2(80, 90));
    draw.AddRectFilled(ImVec2(25, 30), ImVec2(45, 50), IM_COL32_WHITE);
    draw.PopClipRect();
    const DrawList list = frame.Convert();

    ASSERT_EQ(list.Commands().size(), 1u);
    // The clip corner (20, 20) less the origin (5, 10) is (15, 10), while the size stays 60 x 70.
    EXPECT_EQ(list.Commands()[0].clip, (Rect{15, 10, 60, 70}));
    float minX = 1e9f;
    float minY = 1e9f;
    for (const Vertex& v : list.Vertices()) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
    }
    // The corner (25, 30) less the origin is (20, 20). A vertex left over from the skipped
    // rectangle would lie at (-5, -10) and pull both minimums down.
    EXPECT_FLOAT_EQ(minX, 20.0f);
    EXPECT_FLOAT_EQ(minY, 20.0f);
}

}  // namespace
}  // namespace engine
