#pragma once
// A renderer that draws nothing and counts what it was given, for tests and benchmarks that
// need no pixels.

#include "engine/render/renderer.h"

namespace engine {

/// Counts what it is asked to draw; keeps no pixels.
class NullRenderer final : public IRenderer {
public:
    /// What one frame held.
    struct FrameCounts {
        int commands = 0;   ///< every command, text included
        int triangles = 0;  ///< triangles of the triangle commands
        int texts = 0;      ///< text commands
    };

    /// Reports an output of that size (at least 1 by 1).
    explicit NullRenderer(int width = 1080, int height = 1920);

    void Render(const DrawList& list, Color clear) override;
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    /// Always false: there are no pixels to write.
    bool SavePng(const std::filesystem::path& file, std::string* error) override;

    /// Changes the reported output size (at least 1 by 1).
    void SetSize(int width, int height);
    /// Counts of the last rendered frame.
    const FrameCounts& LastFrame() const { return m_Last; }
    /// The colour the last frame was cleared to.
    Color LastClear() const { return m_LastClear; }
    /// Frames rendered so far.
    int Frames() const { return m_Frames; }

private:
    int m_Width;
    int m_Height;
    FrameCounts m_Last;
    Color m_LastClear = Color::Black();
    int m_Frames = 0;
};

}  // namespace engine
