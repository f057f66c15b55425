/*
 * Checks a texture registry in which art can be registered as finished pixels or as a size plus a
 * painter that runs when the pixels are first read. The tests register both kinds, then compare
 * painted state, paint counts, revisions and pixels with a Gradient picture built from the same
 * arguments. Registry state is static and shared by the whole process, so the fixture clears it
 * around each test. Reading with Get, painting everything, painting ahead within a budget and
 * painting at registration are covered as separate routes to the same pixels.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/error_log.h"

namespace engine {
namespace {

// A picture whose every texel differs, so any mix-up of pixels shows.
Bitmap Gradient(int width, int height, std::uint32_t seed) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The seed is multiplied by an odd number, so small differing seeds still differ in
            // the low 24 bits that survive the opaque alpha. The texel index is mixed in by XOR,
            // which keeps texels of one picture distinct: at width 6, texel (5, 3) has index 3 * 6
            // + 5 = 23.
            bitmap.At(x, y) = 0xFF000000u | ((seed * 2654435761u) ^ std::uint32_t(y * width + x));
        }
    }
    return bitmap;
}

// Both ends clear the registry, because names, ids and paint counts would otherwise carry over
// from one test to the next and upset the exact counts expected here.
class TextureRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { TextureRegistry::Clear(); }
    void TearDown() override {
        // One test turns this flag on. Left on, it would make art registered lazily by a later
        // test paint at once.
        TextureRegistry::SetPaintOnRegister(false);
        TextureRegistry::Clear();
    }
};

TEST_F(TextureRegistryTest, ArtIsPaintedOnFirstReadOnceAndEqualsAnEagerPaint) {
    int paints = 0;
    int seed = 7;
    // Captured by value: the painter runs after `seed` has changed.
    auto paint = [&paints, seed] {
        ++paints;
        return Gradient(6, 4, seed);
    };
    // Both calls use one name, so the second must find the first entry and return its id. Neither
    // call may run the painter, as the zero counts below confirm.
    const TextureId first = TextureRegistry::FindOrPaint("test_art", 6, 4, paint);
    const TextureId again = TextureRegistry::FindOrPaint("test_art", 6, 4, paint);
    seed = 99;
    EXPECT_NE(first, 0u);
    EXPECT_EQ(again, first);

    const Sprite whole = WholeSprite(first);
    EXPECT_TRUE(whole.IsValid());
    EXPECT_EQ(whole.width, 6);
    EXPECT_EQ(whole.height, 4);
    EXPECT_EQ(TextureRegistry::Size(first).width, 6);
    EXPECT_EQ(TextureRegistry::Size(first).height, 4);
    EXPECT_TRUE(TextureRegistry::Contains(first));
    EXPECT_FALSE(TextureRegistry::IsPainted(first));
    EXPECT_EQ(paints, 0) << "sizes and sprites come without painting";
    EXPECT_EQ(TextureRegistry::PaintCount(), 0u);

    // This is the first read of the pixels, and so the call that runs the painter. The size and
    // state checks have to come before it.
    const Bitmap* bitmap = TextureRegistry::Get(first);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixels, Gradient(6, 4, 7).pixels) << "byte for byte the eager picture";
    EXPECT_TRUE(TextureRegistry::IsPainted(first));
    // A second read gives back the same bitmap object, so the counts that follow stay at 1.
    EXPECT_EQ(TextureRegistry::Get(first), bitmap);
    EXPECT_EQ(paints, 1) << "painted once";
    EXPECT_EQ(TextureRegistry::PaintCount(), 1u);
    EXPECT_EQ(TextureRegistry::Revision(first), 1u) << "the first paint is no new revision";

    // Forgotten pixels are painted again when next read, and uploaded again.
    TextureRegistry::ForgetPixels(first);
    EXPECT_FALSE(TextureRegistry::IsPainted(first));
    EXPECT_EQ(TextureRegistry::Size(first).width, 6);
    // The revision moves from 1 to 2 when the pixels are forgotten, before anything has been
    // painted again.
    EXPECT_EQ(TextureRegistry::Revision(first), 2u);
    EXPECT_EQ(TextureRegistry::Get(first)->pixels, Gradient(6, 4, 7).pixels);
    EXPECT_EQ(paints, 2);
    const TextureId plain = TextureRegistry::Register("plain", Gradient(2, 2, 3));
    // Art registered as finished pixels has nothing to repaint it from, so forgetting must leave
    // it untouched.
    TextureRegistry::ForgetPixels(plain);
    EXPECT_TRUE(TextureRegistry::IsPainted(plain)) << "no painter, nothing forgotten";
    EXPECT_EQ(TextureRegistry::Get(plain)->pixels, Gradient(2, 2, 3).pixels);

    // Id 0 stands for no texture, and first + 1000 lies far beyond the two textures registered
    // here. Queries on such ids answer with null, zero or false instead of failing.
    for (TextureId unknown : {TextureId{0}, first + 1000}) {
        EXPECT_FALSE(WholeSprite(unknown).IsValid()) << "no texture, no sprite";
        EXPECT_EQ(TextureRegistry::Get(unknown), nullptr);
        EXPECT_EQ(TextureRegistry::Size(unknown).width, 0);
        EXPECT_FALSE(TextureRegistry::Contains(unknown));
        EXPECT_EQ(TextureRegistry::Revision(unknown), 0u);
    }
}

// Registers one name twice, with another size and seed the second time. The id must survive so
// that holders of it see the new picture, while the revision rises by exactly one to tell them
// that the pixels changed.
TEST_F(TextureRegistryTest, RegisteringANameAgainReplacesItsPixelsUnderTheSameIdAndRevision) {
    enum class Kind { Painted, Lazy };
    struct Case {
        Kind before;
        bool readBefore;  // whether the first registration's pixels were asked for
        Kind after;
    };
    // The cases mix how the name was registered before and after. An unread lazy entry still has
    // its painter waiting when it is replaced, while a read one already holds pixels that must
    // give way.
    const Case cases[] = {
        {Kind::Lazy, false, Kind::Painted},   {Kind::Lazy, true, Kind::Lazy},
        {Kind::Painted, true, Kind::Lazy},    {Kind::Lazy, false, Kind::Lazy},
        {Kind::Painted, true, Kind::Painted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.before) << c.readBefore << int(c.after));
        TextureRegistry::Clear();
        int oldPaints = 0;
        // A null counter means that the runs are not counted. The painter copies the size, seed
        // and counter pointer, since it may run after this helper has returned.
        auto registerAs = [](Kind kind, int w, int h, std::uint32_t seed, int* paints) {
            if (kind == Kind::Painted)
                return TextureRegistry::Register("art", Gradient(w, h, seed));
            return TextureRegistry::Register("art", w, h, [=] {
                if (paints != nullptr) ++*paints;
                return Gradient(w, h, seed);
            });
        };
        const TextureId id = registerAs(c.before, 4, 4, 1, &oldPaints);
        if (c.readBefore) TextureRegistry::Get(id);
        // Taken after the optional read, so the expected step of one is due to the second
        // registration alone.
        const std::uint32_t revision = TextureRegistry::Revision(id);
        // This is 1 for the lazy entry that was read and 0 in the other four cases, as finished
        // pixels involve no painter.
        const int paintsBefore = oldPaints;

        EXPECT_EQ(registerAs(c.after, 3, 5, 2, nullptr), id);
        EXPECT_EQ(TextureRegistry::Revision(id), revision + 1);
        EXPECT_EQ(TextureRegistry::Size(id).width, 3);
        EXPECT_EQ(TextureRegistry::Size(id).height, 5);
        // Must be asked before the Get below, which would paint a lazy replacement and hide the
        // difference.
        EXPECT_EQ(TextureRegistry::IsPainted(id), c.after == Kind::Painted);
        const Bitmap* bitmap = TextureRegistry::Get(id);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->pixels, Gradient(3, 5, 2).pixels);
        EXPECT_EQ(oldPaints, paintsBefore) << "a replaced painter never runs";
        // Asked again after the read, because the first paint of a lazy replacement must not raise
        // the revision a second time.
        EXPECT_EQ(TextureRegistry::Revision(id), revision + 1);
    }
}

TEST_F(TextureRegistryTest, PaintingAllOrAtRegistrationCoversArtThatPaintersRegister) {
    // A painter that registers more art while it runs (the entries may move under it).
    auto nested = [] {
        for (int i = 0; i < 64; ++i) {
            // The index is captured by value, so each inner picture keeps its own seed after the
            // loop has moved on.
            TextureRegistry::Register("inner" + std::to_string(i), 2, 2,
                                      [i] { return Gradient(2, 2, std::uint32_t(i)); });
        }
        return Gradient(8, 8, 5);
    };
    const TextureId outer = TextureRegistry::Register("outer", 8, 8, nested);
    // Painting the outer art adds 64 entries during the pass, and these have to be painted in the
    // same call: 1 + 64 = 65 paints.
    TextureRegistry::PaintAll();
    EXPECT_EQ(TextureRegistry::PaintCount(), 65u);
    EXPECT_EQ(TextureRegistry::Get(outer)->pixels, Gradient(8, 8, 5).pixels);
    const TextureId last = TextureRegistry::Find("inner63");
    ASSERT_NE(last, 0u);
    EXPECT_TRUE(TextureRegistry::IsPainted(last));
    EXPECT_EQ(TextureRegistry::Get(last)->pixels, Gradient(2, 2, 63).pixels);

    TextureRegistry::Clear();
    EXPECT_EQ(TextureRegistry::PaintCount(), 0u);
    // With the flag on, registering is enough. The outer painter runs inside Register, and its 64
    // nested registrations paint at once too, giving 65 paints with no PaintAll or Get.
    TextureRegistry::SetPaintOnRegister(true);
    const TextureId eager = TextureRegistry::Register("eager", 8, 8, nested);
    EXPECT_TRUE(TextureRegistry::IsPainted(eager));
    EXPECT_TRUE(TextureRegistry::IsPainted(TextureRegistry::Find("inner0")));
    EXPECT_EQ(TextureRegistry::PaintCount(), 65u);
}

// Art is painted in the order it was registered until the next piece would exceed the budget. The
// first piece of a slice is painted even when it is larger than the budget, or it would block
// those behind it for good.
TEST_F(TextureRegistryTest, PaintingAheadGoesInRegistrationOrderWithinItsTexelBudget) {
    auto lazy = [](const char* name, int side) {
        return TextureRegistry::Register(name, side, side,
                                         [side] { return Gradient(side, side, 1); });
    };
    const TextureId small = lazy("small", 10);  // 100 texels
    const TextureId big = lazy("big", 30);      // 900: more than a slice, painted alone
    // These 1600 texels are already painted and must cost nothing. If they counted, the third
    // slice could not fit tiny and mid, which need 25 + 400 = 425 of its 500.
    const TextureId done = TextureRegistry::Register("done", Gradient(40, 40, 2));
    const TextureId tiny = lazy("tiny", 5);  // 25
    const TextureId mid = lazy("mid", 20);   // 400
    // Lists what is painted in total after a slice, and whether unpainted art is left. Slice one
    // stops at 100 because 900 more would not fit, slice two paints big alone, and slice three
    // finishes the rest.
    const struct {
        std::vector<TextureId> paintedAfter;
        bool left;
    } slices[] = {{{small}, true}, {{small, big}, true}, {{small, big, tiny, mid}, false}};
    for (const auto& slice : slices) {
        EXPECT_EQ(TextureRegistry::PaintAhead(500), slice.left);
        for (TextureId id : {small, big, tiny, mid}) {
            const bool expected = std::find(slice.paintedAfter.begin(), slice.paintedAfter.end(),
                                            id) != slice.paintedAfter.end();
            EXPECT_EQ(TextureRegistry::IsPainted(id), expected) << id;
        }
    }
    EXPECT_EQ(TextureRegistry::PaintCount(), 4u) << "art painted as such is left alone";
    EXPECT_TRUE(TextureRegistry::IsPainted(done));

    // Pixels forgotten, or art registered again, are painted ahead again.
    TextureRegistry::ForgetPixels(small);
    // The name keeps its id, so `big` now refers to the new, unpainted entry. Small's 100 texels
    // then fill one slice, as 900 more would pass 500, and big needs a second.
    lazy("big", 30);
    EXPECT_TRUE(TextureRegistry::PaintAhead(500));
    EXPECT_TRUE(TextureRegistry::IsPainted(small));
    EXPECT_FALSE(TextureRegistry::IsPainted(big));
    EXPECT_FALSE(TextureRegistry::PaintAhead(500));
    EXPECT_TRUE(TextureRegistry::IsPainted(big));
    EXPECT_EQ(TextureRegistry::Get(big)->pixels, Gradient(30, 30, 1).pixels);
}

TEST_F(TextureRegistryTest, PixelsPaintedAtAnotherSizeThanRegisteredAreReportedAndKeptWhole) {
    linkfall::testing::ErrorLog errors;
    const TextureId id = TextureRegistry::Register("odd", 10, 10, [] { return Gradient(6, 3, 1); });
    // The registered size is what callers get until the painter has run, as the mismatch can't be
    // known earlier.
    EXPECT_EQ(TextureRegistry::Size(id).width, 10);
    const Bitmap* bitmap = TextureRegistry::Get(id);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(errors.Mentions("'odd' was registered at 10x10 but painted at 6x3"));
    EXPECT_EQ(TextureRegistry::Size(id).width, 6) << "the size follows the pixels";
    EXPECT_EQ(TextureRegistry::Size(id).height, 3);
}

}  // namespace
}  // namespace engine
