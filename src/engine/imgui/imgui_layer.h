#pragma once
// The immediate-mode interface over the game: owns its context and font atlas, feeds it this
// frame's pointer, wheel, keys and text, and draws what it built into the frame's draw list
// above everything else. A frame is opened only by whoever draws with it, so a hidden
// interface costs nothing.

#include <filesystem>
#include <string>

#include "engine/imgui/imgui_draw.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

struct ImGuiContext;

namespace engine {

class ImGuiLayer : public Component, public IDrawable {
public:
    ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer() override;

    /// The TrueType font every interface uses; without one (or when it does not load) the
    /// interface's built-in font is drawn at the size asked for.
    static void SetFontFile(std::filesystem::path file);

    /// Opens this frame's interface frame with text `fontPixels` high and makes this layer's
    /// context current; ends a frame left open by a frame that drew nothing. Call before any
    /// interface call of the frame.
    void BeginFrame(float fontPixels);
    bool IsFrameOpen() const { return m_FrameOpen; }
    /// Makes this layer's context the current one (for calls outside BeginFrame).
    void MakeCurrent() const;

    /// A new frame: what the last one drew is not drawn again unless a frame opens.
    void Update(float deltaTime) override;
    /// Ends the open frame and appends what it drew.
    void Draw(DrawList& list, const RenderContext& context) override;

    /// The sorting layer it draws at: above the game and its overlays.
    int layer = SortingLayer::Overlay + 100;

private:
    void FeedInput();
    void BuildFont(float fontPixels);

    ImGuiContext* m_Context = nullptr;
    TextureId m_FontTexture = 0;
    float m_FontPixels = 0.0f;
    bool m_FrameOpen = false;
    bool m_Rendered = false;     // the draw data is this frame's
    bool m_PointerSeen = false;  // the pointer stayed where it lifted for one frame
    std::string m_Text;
    ImGuiDrawScratch m_Scratch;
};

}  // namespace engine
