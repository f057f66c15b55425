/*
 * Paints backgrounds 41 to 50 and 60 and checks each bitmap against the shared size. The raw
 * pixels of each pair are then compared, so two ids that paint the same picture fail with both ids
 * named.
 */
#include "board/scene/background_art.h"

#include <gtest/gtest.h>

#include <vector>

namespace linkfall {
namespace {

TEST(BackgroundArt, EveryBackgroundTheShopSellsHasAPictureOfItsOwn) {
    std::vector<int> ids;
    for (int id = 41; id <= 50; ++id) ids.push_back(id);
    ids.push_back(60);
    std::vector<engine::Bitmap> pictures;
    for (int id : ids) {
        pictures.push_back(PaintThemeBackground(id));
        EXPECT_EQ(pictures.back().width, kBackgroundWidth) << id;
        EXPECT_EQ(pictures.back().height, kBackgroundHeight) << id;
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_NE(pictures[a].pixels, pictures[b].pixels) << ids[a] << " and " << ids[b];
        }
    }
}

}  // namespace
}  // namespace linkfall
