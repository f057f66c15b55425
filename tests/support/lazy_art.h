#pragma once
// Checks that art registered to be painted later comes out as it does painted at once: the
// same size known before painting, the same pixels byte for byte, and nothing reported.
// Header-only, so any layer's test program can use it.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture.h"
#include "support/error_log.h"

namespace linkfall::testing {

/// `make()` registers (or finds) one picture and returns its sprite. Clears the registry.
template <class Make>
void ExpectPaintedLaterAsAtOnce(Make make, const std::string& what) {
    using engine::TextureRegistry;
    ErrorLog errors;
    TextureRegistry::Clear();
    TextureRegistry::SetPaintOnRegister(true);
    const engine::Sprite atOnce = make();
    TextureRegistry::SetPaintOnRegister(false);
    const engine::Bitmap* painted = TextureRegistry::Get(atOnce.texture);
    ASSERT_NE(painted, nullptr) << what;
    const engine::Bitmap expected = *painted;

    TextureRegistry::Clear();
    const engine::Sprite later = make();
    EXPECT_FALSE(TextureRegistry::IsPainted(later.texture)) << what << " is painted when read";
    EXPECT_EQ(TextureRegistry::PaintCount(), 0u) << what;
    EXPECT_EQ(later.width, atOnce.width) << what;
    EXPECT_EQ(later.height, atOnce.height) << what;
    EXPECT_EQ(later.x, atOnce.x) << what;
    EXPECT_EQ(later.y, atOnce.y) << what;
    EXPECT_EQ(later.pixelsPerUnit, atOnce.pixelsPerUnit) << what;
    const engine::Bitmap* bitmap = TextureRegistry::Get(later.texture);
    ASSERT_NE(bitmap, nullptr) << what;
    EXPECT_EQ(bitmap->width, expected.width) << what;
    EXPECT_EQ(bitmap->height, expected.height) << what;
    EXPECT_TRUE(bitmap->pixels == expected.pixels) << what << ": other pixels when painted later";
    EXPECT_TRUE(errors.messages.empty()) << what << ": " << errors.messages.front();
    TextureRegistry::Clear();
}

}  // namespace linkfall::testing
