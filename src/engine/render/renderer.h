#pragma once
// Draws a sorted draw list into a target: a window, an offscreen surface, or nothing.

#include <filesystem>
#include <string>

#include "engine/base/color.h"
#include "engine/render/draw_list.h"

namespace engine {

class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Clears to `clear` and draws the list (already sorted) in order.
    virtual void Render(const DrawList& list, Color clear) = 0;
    /// Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Writes the last rendered frame as PNG; false with `error` set when it cannot.
    virtual bool SavePng(const std::filesystem::path& file, std::string* error) = 0;
};

}  // namespace engine
