#include "engine/render/texture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextureRegistryTest, ArtIsPaintedOnceAndShownWhole) {
    TextureRegistry::Clear();
    int paints = 0;
    auto paint = [&paints] {
        ++paints;
        return Bitmap(6, 4, 0xFFFFFFFFu);
    };
    const TextureId first = TextureRegistry::FindOrPaint("test_art", paint);
    const TextureId again = TextureRegistry::FindOrPaint("test_art", paint);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(paints, 1) << "the second ask finds the painted texture";

    const Sprite whole = WholeSprite(first);
    EXPECT_TRUE(whole.IsValid());
    EXPECT_EQ(whole.width, 6);
    EXPECT_EQ(whole.height, 4);
    EXPECT_FALSE(WholeSprite(first + 1000).IsValid()) << "no bitmap, no sprite";
    TextureRegistry::Clear();
}

}  // namespace
}  // namespace engine
