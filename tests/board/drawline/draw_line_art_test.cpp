#include "board/drawline/draw_line_art.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/lazy_art.h"

namespace linkfall {
namespace {

TEST(DrawLineArt, PicturesPaintedWhenFirstDrawnAreThoseOfStartUp) {
    for (std::string_view name : {DrawLineArt::kFail, DrawLineArt::kTouch, DrawLineArt::kCell}) {
        testing::ExpectPaintedLaterAsAtOnce([name] { return DrawLineArt::GetSprite(name); },
                                            std::string(name));
    }
    // The board's backing is painted at its own shape, whatever the board's size.
    testing::ExpectPaintedLaterAsAtOnce([] { return DrawLineArt::BoardSprite(5.5f, 7.25f); },
                                        "board");
}

}  // namespace
}  // namespace linkfall
