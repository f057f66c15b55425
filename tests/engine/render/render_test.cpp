/*
 * Checks drawing by its results: draw lists go through an offscreen SdlRenderer and the pixels are
 * read back, from memory or from a saved PNG that is decoded again. Where counts are enough,
 * NullRenderer stands in, and RenderSystemTest uses it to see which components of a scene reach
 * the draw list. The last tests paint straight into bitmaps, with no renderer involved.
 * TextureRegistry and Screen are shared by the whole process, so the fixtures reset what they
 * touch, and the one RenderSystem test that registers a texture clears the registry itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/procedural_art.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/sdl/font.h"
#include "engine/sdl/sdl_renderer.h"
#include "support/allocation_counter.h"
#include "support/error_log.h"
#include "support/run_binary.h"

namespace engine {
namespace {

using linkfall::testing::AllocationCounter;
using linkfall::testing::ErrorLog;

// Packed as 0xAARRGGBB with full alpha. The red, green and blue of the background differ from one
// another, so swapped channels would change it.
constexpr std::uint32_t kBackground = 0xFF102030;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The low 24 bits go in as RGB and the top byte becomes a 0 to 1 alpha: 0xFF / 255 gives 1.0.
Color Argb(std::uint32_t argb) {
    return Color::FromRgb(argb & 0xFFFFFF, float(argb >> 24) / 255.0f);
}

// The colour of one pixel of a PNG read back from disk.
class Png {
public:
    // The final 4 asks stb_image for four channels whatever the file holds, which is what the
    // stride in At() relies on. A failed load leaves a null buffer, so check Loaded() before
    // calling At().
    explicit Png(const std::filesystem::path& file) {
        m_Bytes = stbi_load(file.string().c_str(), &m_Width, &m_Height, nullptr, 4);
    }
    ~Png() { stbi_image_free(m_Bytes); }
    // The buffer is freed in the destructor, so a copy would free it a second time.
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool Loaded() const { return m_Bytes != nullptr; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    /// 0xAARRGGBB, as the renderer's pixels are.
    std::uint32_t At(int x, int y) const {
        // Rows are stored top to bottom without padding: in a 64 pixel wide image, pixel (3, 2)
        // starts at byte (2 * 64 + 3) * 4 = 524. Nothing checks the range of x and y.
        const unsigned char* p = m_Bytes + (static_cast<std::size_t>(y) * m_Width + x) * 4;
        // stb_image stores the bytes as R, G, B, A, so alpha moves from last place to the top.
        // Widening to uint32_t first keeps the shift by 24 out of a signed int's sign bit.
        return std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 |
               std::uint32_t{p[2]};
    }

private:
    unsigned char* m_Bytes = nullptr;
    int m_Width = 0;
    int m_Height = 0;
};

// Comparing text instead of numbers makes a failed expectation print readable channels: kRed shows
// as FFFF0000.
std::string Hex(std::uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", argb);
    return text;
}

class OffscreenRendering : public ::testing::Test {
protected:
    // The registry outlives a single test, so it is emptied before and after. A fatal failure here
    // makes gtest skip the test body, which lets the tests use the renderer without a null check.
    void SetUp() override {
        TextureRegistry::Clear();
        renderer = SdlRenderer::CreateOffscreen(64, 48);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { TextureRegistry::Clear(); }

    std::unique_ptr<SdlRenderer> renderer;
    DrawList list;
    linkfall::testing::TempDir folder;
};

TEST_F(OffscreenRendering, PngHasTheOutputSizeAndShowsShapesAtTheirPixels) {
    list.AddRect(0, 0, {4, 4, 20, 16}, Argb(kRed));
    list.AddCircle(0, 0, {44, 16}, 10, Argb(kBlue));
    // Submitted first but on a higher layer: green ends up over yellow.
    list.AddRect(1, 0, {4, 28, 12, 12}, Argb(kGreen));
    // Yellow spans x 10 to 22 and green x 4 to 16 on the same rows. The probe at x 12 therefore
    // lies in both, and the one at x 19 in yellow alone.
    list.AddRect(0, 0, {10, 28, 12, 12}, Argb(kYellow));
    // Only the part inside the clip is drawn.
    list.PushClip({30, 30, 10, 20});
    // The rect runs from x 26 to 56, but the clip keeps x 30 to 40. That is why x 28 and x 45 are
    // expected to show background although the rect covers them.
    list.AddRect(0, 0, {26, 34, 30, 10}, Argb(kWhite));
    list.PopClip();
    // Green was added before yellow, so the submission order is not the drawing order here. The
    // later tests of this fixture add their commands in drawing order and render without this
    // step.
    list.Sort();
    renderer->Render(list, Argb(kBackground));

    const auto file = folder.path() / "frame.png";
    std::string error;
    ASSERT_TRUE(renderer->SavePng(file, &error)) << error;
    Png png(file);
    ASSERT_TRUE(png.Loaded()) << stbi_failure_reason();
    EXPECT_EQ(png.Width(), 64);
    EXPECT_EQ(png.Height(), 48);

    struct Probe {
        int x, y;
        std::uint32_t expected;
        const char* what;
    };
    const Probe probes[] = {
        {10, 10, kRed, "inside the red rect"},
        {3, 3, kBackground, "just outside the rect"},
        {44, 16, kBlue, "centre of the blue disc"},
        {44, 3, kBackground, "above the disc"},
        {12, 34, kGreen, "overlap: higher layer on top"},
        {19, 34, kYellow, "yellow beyond green"},
        {34, 38, kWhite, "inside the clip"},
        {28, 38, kBackground, "left of the clip"},
        {45, 38, kBackground, "right of the clip"},
        {60, 45, kBackground, "background corner"},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(Hex(png.At(probe.x, probe.y)), Hex(probe.expected)) << probe.what;
    }
}

TEST_F(OffscreenRendering, TranslucentColourBlendsOverWhatIsBelow) {
    list.AddRect(0, 0, {0, 0, 64, 48}, Argb(kBlue));
    // Order 1 puts red above the blue of order 0, on the left half only. Half of 255 is 127.5 for
    // both channels, hence the tolerance of 2 for rounding; x 50 lies outside the red and must
    // stay pure blue.
    list.AddRect(0, 1, {0, 0, 32, 48}, Color{1, 0, 0, 0.5f});
    renderer->Render(list, Argb(kBackground));
    Bitmap frame;
    ASSERT_TRUE(renderer->ReadPixels(frame, nullptr));
    std::uint32_t mixed = frame.At(10, 10);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(int(mixed & 0xFF), 127, 2);
    EXPECT_EQ(frame.At(50, 10), kBlue);
}

TEST_F(OffscreenRendering, TexturesAreTintedAndUploadedAgainWhenTheirPixelsChange) {
    Bitmap picture(2, 2, kWhite);
    picture.At(1, 0) = kGreen;  // top-right texel
    TextureId id = TextureRegistry::Register("quadrants", picture);
    // Two texels across 32 pixels give each texel a 16 by 16 block, so (4, 4) falls in the
    // top-left texel and (28, 4) in the top-right one.
    const Vector2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    list.AddQuad(0, 0, id, corners, {0, 0}, {1, 1}, Color{1, 0, 0, 1});
    renderer->Render(list, Argb(kBackground));
    Bitmap frame;
    ASSERT_TRUE(renderer->ReadPixels(frame, nullptr));
    EXPECT_EQ(Hex(frame.At(4, 4)), Hex(kRed)) << "white texel tinted red";
    // The tint multiplies channel by channel: green (0, 1, 0) times red (1, 0, 0) leaves no
    // colour, while alpha stays full.
    EXPECT_EQ(Hex(frame.At(28, 4)), Hex(0xFF000000)) << "green texel tinted red is black";

    // The quad below still uses the old id, so registering the same name again has to keep the id
    // valid and also replace what the renderer drew from in the first frame.
    TextureRegistry::Register("quadrants", Bitmap(2, 2, kBlue));
    list.Clear();
    list.AddQuad(0, 0, id, corners, {0, 0}, {1, 1}, Color::White());
    renderer->Render(list, Argb(kBackground));
    ASSERT_TRUE(renderer->ReadPixels(frame, nullptr));
    EXPECT_EQ(Hex(frame.At(4, 4)), Hex(kBlue)) << "the new pixels are drawn";
}

TEST_F(OffscreenRendering, UnknownTextureIsDrawnAsPlainColourAndReportedOnce) {
    ErrorLog errors;
    const Vector2 corners[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    // Two frames are needed to prove "once": a report made per frame would leave two messages in
    // the log.
    for (int frame = 0; frame < 2; ++frame) {
        list.Clear();
        list.AddQuad(0, 0, 99, corners, {0, 0}, {1, 1}, Argb(kYellow));
        renderer->Render(list, Argb(kBackground));
    }
    Bitmap frame;
    ASSERT_TRUE(renderer->ReadPixels(frame, nullptr));
    EXPECT_EQ(Hex(frame.At(8, 8)), Hex(kYellow));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("texture 99"), std::string::npos);
}

TEST_F(OffscreenRendering, SavePngRefusesWhatItCannotWriteAndCreatesNoFolder) {
    std::string error;
    // No frame exists before the first Render(), so this is refused although the path itself could
    // be written.
    EXPECT_FALSE(renderer->SavePng(folder.path() / "early.png", &error));
    EXPECT_NE(error.find("nothing has been rendered"), std::string::npos) << error;

    // Even an empty list counts as a rendered frame. From here on a refusal can come only from the
    // path.
    renderer->Render(list, Argb(kBackground));
    struct Row {
        std::filesystem::path file;
        const char* expected;
    };
    const Row rows[] = {
        {folder.path() / "missing" / "frame.png", "does not exist"},
        {folder.path(), "is a folder"},
        {{}, "no file name"},
    };
    for (const Row& row : rows) {
        // Without this, a message left by the previous row could satisfy the search below.
        error.clear();
        EXPECT_FALSE(renderer->SavePng(row.file, &error)) << row.file;
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST_F(OffscreenRendering, TextDrawsPixelsInsideItsBoxInItsColour) {
    FontSystem fonts;
    ASSERT_TRUE(fonts.Load(std::filesystem::path(LINKFALL_SOURCE_DIR) / "content" / "fonts"));
    renderer->SetFonts(&fonts);
    TextStyle style{20.0f, true, false};
    // Measured with the same string and style that are drawn, so this is the box the glyphs have
    // to stay in once it is moved to (8, 8).
    Vector2 box = TextMeasure::Get().Measure("Hi", style);
    list.AddText(0, 0, {8, 8}, "Hi", style, Argb(kRed));
    renderer->Render(list, Argb(kBackground));
    Bitmap frame;
    ASSERT_TRUE(renderer->ReadPixels(frame, nullptr));
    int inside = 0, outside = 0, reddish = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            std::uint32_t pixel = frame.At(x, y);
            if (pixel == kBackground) continue;
            // The cast drops the fraction of the measured size, so the box tested here is never
            // larger than the measured one.
            bool inBox = x >= 8 && y >= 8 && x < 8 + int(box.x) && y < 8 + int(box.y);
            (inBox ? inside : outside)++;
            // The background has more blue (0x30) than red (0x10). A glyph pixel that is half
            // covered mixes to about 0x87 red and 0x18 blue, which turns that relation round.
            if (((pixel >> 16) & 0xFF) > (pixel & 0xFF)) ++reddish;
        }
    }
    // Guards the two checks below, which would also hold for a frame without a single glyph pixel.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(reddish, inside) << "glyph pixels are tinted with the text colour";
    // The font system is a local of this test and is destroyed before the fixture's renderer, so
    // the pointer is taken back first.
    renderer->SetFonts(nullptr);
}

TEST_F(OffscreenRendering, TextWithoutLoadedFontsDrawsNothing) {
    ErrorLog errors;
    FontSystem fonts;
    EXPECT_FALSE(fonts.Load("/nonexistent/fonts"));
    renderer->SetFonts(&fonts);
    list.AddText(0, 0, {8, 8}, "Hi", TextStyle{}, Argb(kRed));
    renderer->Render(list, Argb(kBackground));
    Bitmap frame;
    ASSERT_TRUE(renderer->ReadPixels(frame, nullptr));
    // A fatal assertion stops at the first wrong pixel instead of reporting up to 64 * 48 = 3072
    // of them.
    for (std::uint32_t pixel : frame.pixels) ASSERT_EQ(pixel, kBackground);
}

TEST(SdlRenderer, DrawsThroughARendererItDoesNotOwn) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(native, nullptr);
    {
        // The inner block ends the wrapper's life while the native renderer still exists, so its
        // destructor runs before the cleanup below.
        SdlRenderer renderer(native);
        EXPECT_FALSE(renderer.IsOffscreen());
        EXPECT_EQ(renderer.Width(), 20);
        EXPECT_EQ(renderer.Height(), 10);
        DrawList list;
        list.AddRect(0, 0, {0, 0, 5, 10}, Argb(kRed));
        renderer.Render(list, Argb(kBackground));
        Bitmap frame;
        ASSERT_TRUE(renderer.ReadPixels(frame, nullptr));
        EXPECT_EQ(Hex(frame.At(2, 5)), Hex(kRed));
        EXPECT_EQ(Hex(frame.At(12, 5)), Hex(kBackground));
    }
    // The test made both objects and releases them itself; a wrapper that destroyed the native
    // renderer too would make this a second destroy. The surface goes last because the renderer
    // draws into it.
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
}

TEST(SdlRenderer, OffscreenSizeOutsideTheLimitsIsRefused) {
    ErrorLog errors;
    EXPECT_EQ(SdlRenderer::CreateOffscreen(0, 100), nullptr);
    EXPECT_EQ(SdlRenderer::CreateOffscreen(100, 100000), nullptr);
    ASSERT_EQ(errors.messages.size(), 2u);
    // This is the refused size written as width x height, 0 by 100, and not a hexadecimal number.
    EXPECT_NE(errors.messages[0].find("0x100"), std::string::npos);
}

TEST(NullRenderer, CountsCommandsTrianglesAndTextsButKeepsNoPixels) {
    NullRenderer renderer(320, 240);
    DrawList list;
    list.AddRect(0, 0, {0, 0, 4, 4}, Color::White());
    list.AddCircle(0, 0, {5, 5}, 3, Color::White(), 0.0f, 8);
    list.AddText(0, 0, {0, 0}, "a", TextStyle{}, Color::White());
    renderer.Render(list, Color::Black());
    EXPECT_EQ(renderer.LastFrame().commands, 3);
    // A rect is two triangles and a circle of 8 segments is eight. The text counts as a command
    // but adds no triangles.
    EXPECT_EQ(renderer.LastFrame().triangles, 2 + 8);
    EXPECT_EQ(renderer.LastFrame().texts, 1);
    EXPECT_EQ(renderer.Frames(), 1);
    EXPECT_EQ(renderer.Width(), 320);
    std::string error;
    EXPECT_FALSE(renderer.SavePng("shot.png", &error));
    EXPECT_NE(error.find("keeps no pixels"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

// Draws a solid rect tagged with its name, to see who was asked to draw.
class Marker : public Component, public IDrawable {
public:
    explicit Marker(float tag) : m_Tag(tag) {}
    void Draw(DrawList& list, const RenderContext&) override {
        // The tag becomes the rect's left edge, so it travels through the draw list as a vertex
        // position and DrawnTags() can read it back.
        list.AddRect(0, 0, {m_Tag, 0, 1, 1}, Color::White());
    }

private:
    float m_Tag;
};

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(800, 600); }
    // The size is global, so the tests that run after this one find 1080 by 1920 and not the size
    // set above.
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // Follows each command to its first index and from there to a vertex, whose x is the tag of
    // the Marker that drew it. This works because the first vertex of a rect lies on its left
    // edge.
    std::vector<float> DrawnTags() const {
        std::vector<float> tags;
        const DrawList& list = system.LastDrawList();
        for (const DrawCommand& command : list.Commands()) {
            tags.push_back(list.Vertices()[list.Indices()[command.firstIndex]].position.x);
        }
        return tags;
    }

    Scene scene;
    NullRenderer renderer;
    // Declared last because it is built from the scene and the renderer: members are constructed
    // in this order and destroyed in reverse, so both outlive it.
    RenderSystem system{scene, &renderer};
};

TEST_F(RenderSystemTest, DrawsActiveEnabledDrawablesInTreeOrder) {
    Node& first = scene.CreateNode("first");
    first.AddComponent<Marker>(1.0f);
    Node& hidden = scene.CreateNode("hidden");
    hidden.AddComponent<Marker>(2.0f);
    hidden.SetActive(false);
    // Created after "hidden" but placed under "first". Tag 3 must come right after tag 1, which
    // tells tree order apart from creation order only together with the later siblings.
    scene.CreateNode("child", &first).AddComponent<Marker>(3.0f);
    scene.CreateNode("disabled").AddComponent<Marker>(4.0f).SetEnabled(false);
    scene.CreateNode("last").AddComponent<Marker>(5.0f);

    system.RunStage();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{1.0f, 3.0f, 5.0f}));
    EXPECT_EQ(renderer.LastFrame().commands, 3);
    EXPECT_EQ(renderer.LastClear(), system.defaultBackground) << "no camera: the default colour";
}

TEST_F(RenderSystemTest, TakesTheScreenAspectAndBackgroundFromTheMainCamera) {
    Camera& camera = scene.CreateNode("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
    system.RunStage();
    // RunStage() writes the aspect into the camera, here 800 / 600 = 1.333, so the camera need not
    // be given the screen size by hand.
    EXPECT_FLOAT_EQ(camera.aspect, 800.0f / 600.0f);
    EXPECT_EQ(renderer.LastClear(), camera.backgroundColor);
}

TEST_F(RenderSystemTest, SteadyFrameAllocatesNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer allocator is not counted";
    TextureRegistry::Clear();
    TextureId texture = TextureRegistry::Register("ball", Bitmap(8, 8, kWhite));
    scene.CreateNode("Camera").AddComponent<Camera>();
    for (int i = 0; i < 50; ++i) {
        Node& node = scene.CreateNode("ball");
        node.localPosition = {float(i % 7) - 3.0f, float(i / 7) - 3.0f, 0.0f};
        auto& sprite = node.AddComponent<SpriteRenderer>();
        sprite.sprite = {texture, 0, 0, 8, 8};
        // The orders run 0, 1, 2, 0, 1, 2, so the commands arrive unsorted and the measured frame
        // includes the work of ordering them.
        sprite.sortingOrder = i % 3;
    }
    // These frames may allocate while buffers grow to the size the scene needs. The frame measured
    // after them has to manage with what is already there.
    system.RunStage();
    system.RunStage();
    AllocationCounter::Start();
    system.RunStage();
    EXPECT_EQ(AllocationCounter::Stop(), 0);
    // Rules out a frame that allocated nothing because it drew nothing.
    EXPECT_EQ(renderer.LastFrame().commands, 50);
    TextureRegistry::Clear();
}

TEST(ProceduralArt, ShapesCoverTheirPixelsWithSoftEdges) {
    Bitmap bitmap = ProceduralArt::Blank(40, 40);
    ProceduralArt(bitmap).FillCircle({20, 20}, 10, Argb(kRed));
    EXPECT_EQ(Hex(bitmap.At(20, 20)), Hex(kRed));
    EXPECT_EQ(bitmap.At(20, 5) >> 24, 0u) << "outside stays transparent";
    // A pixel the edge runs through is partly covered.
    std::uint32_t edgeAlpha = bitmap.At(29, 16) >> 24;
    // Corner (29, 17) of this pixel is about 9.5 from the circle's centre and corner (30, 16)
    // about 10.8, so the radius of 10 passes between them.
    EXPECT_GT(edgeAlpha, 0u);
    EXPECT_LT(edgeAlpha, 255u);

    struct Row {
        const char* what;
        std::function<void(ProceduralArt&)> paint;
        Vector2 inside;
        Vector2 outside;
    };
    const std::vector<Row> rows = {
        {"ring",
         [](ProceduralArt& a) {
             a.Ring({20, 20}, 15, 4, Color::White());
         },
         {33.5f, 20.5f},
         {20.5f, 20.5f}},
        {"rounded rect",
         [](ProceduralArt& a) {
             // The corner arc has its centre at (13, 13). The outside probe is about 10.6 away
             // from it, beyond the radius of 8, although it lies within the plain rect.
             a.FillRoundedRect({5, 5, 30, 20}, 8, Color::White());
         },
         {20.5f, 6.5f},
         {5.5f, 5.5f}},
        {"line",
         [](ProceduralArt& a) {
             a.Line({5, 5}, {35, 35}, 4, Color::White());
         },
         {20.5f, 20.5f},
         {30.5f, 10.5f}},
        {"star",
         [](ProceduralArt& a) {
             // The outside probe is about 15.4 from the centre, closer than the tips at 18, but it
             // falls in the notch between two of them.
             a.FillStar({20, 20}, 18, 7, 5, Color::White());
         },
         {20.5f, 10.5f},
         {12.5f, 6.5f}},
        {"gradient disc",
         [](ProceduralArt& a) {
             a.RadialGradientDisc({20, 20}, 12, Color::White(), Color::Black());
         },
         {20.5f, 20.5f},
         {2.5f, 2.5f}},
    };
    for (const Row& row : rows) {
        Bitmap canvas = ProceduralArt::Blank(40, 40);
        ProceduralArt art(canvas);
        row.paint(art);
        // The cast turns a probe such as 33.5 into pixel 33, so the .5 coordinates name pixel
        // centres.
        EXPECT_EQ(canvas.At(int(row.inside.x), int(row.inside.y)) >> 24, 255u) << row.what;
        EXPECT_EQ(canvas.At(int(row.outside.x), int(row.outside.y)) >> 24, 0u) << row.what;
    }
}

TEST(ProceduralArt, ShapesComposeOverEachOtherAndErase) {
    Bitmap bitmap = ProceduralArt::Blank(40, 40);
    ProceduralArt art(bitmap);
    // The focus is given in fractions of the radius: -0.5 * 16 = -8 puts it at (12, 12), the first
    // pixel compared below, and (28, 28) is its mirror image.
    art.RadialGradientDisc({20, 20}, 16, Color::White(), Color::Black(), {-0.5f, -0.5f})
        .FillCircle({20, 20}, 4, Color{1, 0, 0, 0.5f});
    // The gradient is brightest at its focus, darker opposite it.
    EXPECT_GT(bitmap.At(12, 12) & 0xFF, bitmap.At(28, 28) & 0xFF);
    // Half-transparent red over the opaque disc stays opaque, half red.
    std::uint32_t centre = bitmap.At(20, 20);
    EXPECT_EQ(centre >> 24, 255u);
    // The disc is grey, with red equal to green, so more red than green can come only from the
    // circle on top.
    EXPECT_GT((centre >> 16) & 0xFF, (centre >> 8) & 0xFF);

    art.SetMode(PaintMode::Erase).FillCircle({20, 20}, 6, Color::White());
    EXPECT_EQ(bitmap.At(20, 20) >> 24, 0u);
    // This pixel is about 11.5 from the centre: outside the erased radius of 6 and inside the
    // disc's 16, so it has to keep its alpha.
    EXPECT_EQ(bitmap.At(20, 8) >> 24, 255u);
}

}  // namespace
}  // namespace engine
