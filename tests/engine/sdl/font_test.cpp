/*
 * Covers text measuring and drawing from the plain estimate up to cached runs on a renderer.
 * TextMeasure holds one global measurer: a fixed-advance estimate answers until a FontSystem loads
 * its fonts and takes its place, and the estimate returns when that system is destroyed. The font
 * tests compare measured boxes with rasterised bitmaps and check what happens when font files are
 * missing or broken. The last tests count hits and misses of the cache that keeps rasterised runs.
 */
#include "engine/sdl/font.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_style.h"
#include "engine/sdl/sdl_renderer.h"
#include "support/error_log.h"
#include "support/run_binary.h"

namespace engine {
namespace {

using linkfall::testing::ErrorLog;

const std::filesystem::path kFonts =
    std::filesystem::path(LINKFALL_SOURCE_DIR) / "content" / "fonts";

TEST(TextMeasure, FixedAdvanceEstimateCountsCharactersNotBytes) {
    struct Row {
        const char* text;
        float size;
        bool bold;
        Vector2 expected;
    };
    // Width is characters * size * 0.55, or * 0.6 in bold, and height is size * 1.2. So "abc" at
    // 20 is 3 * 20 * 0.55 = 33 wide and 24 high. Empty text keeps its line height, and a negative
    // size gives an empty box.
    const Row rows[] = {
        {"abc", 20.0f, false, {33.0f, 24.0f}},
        {"\xC3\xA9t\xC3\xA9", 10.0f, false, {16.5f, 12.0f}},  // two-byte letters count once
        {"ab", 10.0f, true, {12.0f, 12.0f}},
        {"", 10.0f, false, {0.0f, 12.0f}},
        {"abc", -4.0f, false, {0.0f, 0.0f}},
    };
    const ITextMeasurer& measure = TextMeasure::Get();
    for (const Row& row : rows) {
        Vector2 size = measure.Measure(row.text, TextStyle{row.size, row.bold, false});
        EXPECT_FLOAT_EQ(size.x, row.expected.x) << row.text;
        EXPECT_FLOAT_EQ(size.y, row.expected.y) << row.text;
    }
    EXPECT_FLOAT_EQ(measure.LineHeight(TextStyle{30.0f}), 36.0f);
}

TEST(TextMeasure, InstalledMeasurerAnswersUntilRemoved) {
    class Constant final : public ITextMeasurer {
    public:
        Vector2 Measure(std::string_view, const TextStyle&) const override { return {7, 7}; }
        float LineHeight(const TextStyle&) const override { return 7; }
    } constant;
    // Addresses are compared, not sizes, to show that installing null brings back the very same
    // estimate object.
    const ITextMeasurer& estimate = TextMeasure::Get();
    TextMeasure::Install(&constant);
    EXPECT_EQ(&TextMeasure::Get(), &constant);
    TextMeasure::Install(nullptr);
    EXPECT_EQ(&TextMeasure::Get(), &estimate);
}

TEST(FontSystem, LoadedFontsMeasureTextAndBecomeTheMeasurer) {
    const ITextMeasurer& estimate = TextMeasure::Get();
    {
        // Lives in an inner block so that its destructor runs before the last check.
        FontSystem fonts;
        ASSERT_TRUE(fonts.Load(kFonts));
        EXPECT_TRUE(fonts.IsLoaded());
        EXPECT_EQ(&TextMeasure::Get(), &fonts);

        TextStyle regular{30.0f};
        Vector2 short_ = fonts.Measure("Level", regular);
        Vector2 long_ = fonts.Measure("Level 120", regular);
        EXPECT_GT(short_.x, 30.0f);
        EXPECT_GT(long_.x, short_.x);
        EXPECT_GT(fonts.Measure("Level", TextStyle{30.0f, true}).x, short_.x) << "bold is wider";
        // The height is held to a range, not an exact number, since it comes from the font's own
        // metrics.
        EXPECT_GT(short_.y, 30.0f);
        EXPECT_LT(short_.y, 42.0f);
        EXPECT_GT(fonts.LineHeight(regular), 30.0f);
        // Twice the size should be about twice as wide. The factor 1.9 leaves room for rounding of
        // the glyph widths.
        EXPECT_GT(fonts.Measure("Level", TextStyle{60.0f}).x, 1.9f * short_.x);
    }
    EXPECT_EQ(&TextMeasure::Get(), &estimate) << "a destroyed font system is no longer asked";
}

TEST(FontSystem, RunIsWhiteCoverageExactlyTheMeasuredBox) {
    FontSystem fonts;
    ASSERT_TRUE(fonts.Load(kFonts));
    TextStyle style{24.0f};
    Bitmap run;
    ASSERT_TRUE(fonts.RenderRun("Hello", style, run));
    Vector2 box = fonts.Measure("Hello", style);
    // The bitmap must match the measured box exactly, because layout relies on the measurement
    // before a run is drawn.
    EXPECT_EQ(run.width, int(box.x));
    EXPECT_EQ(run.height, int(box.y));
    int opaque = 0;
    for (std::uint32_t pixel : run.pixels) {
        // Fully transparent pixels are skipped, as their colour does not show. The rest must be
        // pure white, with the glyph shape held in alpha alone, so that one run can be tinted to
        // different colours.
        if ((pixel >> 24) == 0) continue;
        ASSERT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
        if ((pixel >> 24) == 255) ++opaque;
    }
    // Guards against a bitmap of the right size with nothing drawn in it.
    EXPECT_GT(opaque, 30);

    Bitmap italic;
    ASSERT_TRUE(fonts.RenderRun("Hello", TextStyle{24.0f, false, true}, italic));
    EXPECT_NE(italic.pixels, run.pixels) << "italic is slanted";
    EXPECT_FALSE(fonts.RenderRun("", style, run));
}

TEST(FontSystem, MissingOrBrokenFontKeepsTheEstimateAndSaysWhy) {
    linkfall::testing::TempDir folder;
    // The temporary stream closes at the end of this statement, so the bad content is on disk
    // before Load reads it.
    std::ofstream(folder.path() / FontSystem::kRegularFile) << "not a font";
    struct Row {
        std::filesystem::path folder;
        const char* expected;
    };
    const Row rows[] = {
        {"/nonexistent/fonts", "cannot read '/nonexistent/fonts/DejaVuSans.ttf'"},
        {folder.path(), "is not a usable font"},
    };
    for (const Row& row : rows) {
        // A new log for each row, so that a message from the first failure can't satisfy the
        // second.
        ErrorLog errors;
        FontSystem fonts;
        EXPECT_FALSE(fonts.Load(row.folder)) << row.folder;
        EXPECT_FALSE(fonts.IsLoaded());
        EXPECT_TRUE(errors.Mentions(row.expected)) << row.folder;
        // A system that failed to load must not install itself as the measurer. Asked directly, it
        // still answers with the estimate, 3 * 20 * 0.55 = 33.
        EXPECT_NE(&TextMeasure::Get(), &fonts);
        EXPECT_FLOAT_EQ(fonts.Measure("abc", TextStyle{20.0f}).x, 33.0f) << "the estimate answers";
        Bitmap run;
        EXPECT_FALSE(fonts.RenderRun("abc", TextStyle{}, run));
    }
}

// Only the regular file is copied. Load reports the missing bold file but still succeeds, and bold
// text must then differ from regular text although both come from one face.
TEST(FontSystem, MissingBoldFaceIsEmboldenedFromTheRegular) {
    linkfall::testing::TempDir folder;
    std::filesystem::copy_file(kFonts / FontSystem::kRegularFile,
                               folder.path() / FontSystem::kRegularFile);
    ErrorLog errors;
    FontSystem fonts;
    ASSERT_TRUE(fonts.Load(folder.path()));
    EXPECT_TRUE(errors.Mentions("DejaVuSans-Bold.ttf"));
    Bitmap regular, bold;
    ASSERT_TRUE(fonts.RenderRun("Bold", TextStyle{24.0f}, regular));
    ASSERT_TRUE(fonts.RenderRun("Bold", TextStyle{24.0f, true}, bold));
    EXPECT_NE(bold.pixels, regular.pixels);
}

// The renderer is given a pointer to the fonts, so they are declared first and destroyed last.
class TextRunCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts.Load(kFonts));
        renderer = SdlRenderer::CreateOffscreen(200, 60);
        ASSERT_NE(renderer, nullptr);
        renderer->SetFonts(&fonts);
    }
    FontSystem fonts;
    std::unique_ptr<SdlRenderer> renderer;
};

// Three frames of three texts make 9 lookups. The red and blue texts share a run and the bold one
// needs its own, which leaves 2 misses and 7 hits.
TEST_F(TextRunCacheTest, RunIsRasterisedOnceWhateverItsColour) {
    DrawList list;
    for (int frame = 0; frame < 3; ++frame) {
        list.Clear();
        list.AddText(0, 0, {0, 0}, "Score 120", TextStyle{20.0f}, Color{1, 0, 0, 1});
        list.AddText(0, 0, {0, 30}, "Score 120", TextStyle{20.0f}, Color{0, 0, 1, 0.5f});
        list.AddText(0, 0, {100, 0}, "Score 120", TextStyle{20.0f, true}, Color::White());
        renderer->Render(list, Color::Black());
    }
    const TextRunCache& runs = renderer->TextRuns();
    EXPECT_EQ(runs.Misses(), 2u) << "one run per style, none per colour or frame";
    EXPECT_EQ(runs.Hits(), 7u);
    EXPECT_EQ(runs.Size(), 2u);
}

TEST_F(TextRunCacheTest, LeastRecentlyUsedRunGoesFirstAtCapacity) {
    TextRunCache cache(renderer->NativeRenderer(), 2);
    TextStyle style{16.0f};
    // With room for two runs, a and b miss, the second a hits and makes b the oldest, and c misses
    // and pushes b out. That gives 3 misses and 2 runs held.
    for (const char* text : {"a", "b", "a", "c"}) ASSERT_NE(cache.Get(fonts, text, style), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Misses(), 3u);
    // This hit also makes a newer than c, so fetching b again below pushes out c.
    ASSERT_NE(cache.Get(fonts, "a", style), nullptr);
    EXPECT_EQ(cache.Misses(), 3u) << "a was used recently and stays";
    ASSERT_NE(cache.Get(fonts, "b", style), nullptr);
    EXPECT_EQ(cache.Misses(), 4u) << "b was the least recently used and went";

    const TextRunCache::Run* run = cache.Get(fonts, "Wide text", style);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->width, int(fonts.Measure("Wide text", style).x));
    // Empty text has no run to draw, so the cache answers null and callers have to check for it.
    EXPECT_EQ(cache.Get(fonts, "", style), nullptr);
}

}  // namespace
}  // namespace engine
