/*
 * Checks how a DrawList turns shapes, text, clips and lines into commands, and that the triangles
 * behind those commands cover the right points. Each test fills its own list and reads back the
 * commands, then either compares their fields or asks Covers and CoverCount whether probe points
 * fall in a command's triangles. A command refers to its triangles through firstIndex and
 * indexCount, so its geometry can be probed before or after Sort. The last test rebuilds one mixed
 * frame and counts the allocations of the final pass.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/allocation_counter.h"
#include "support/error_log.h"

namespace engine {
namespace {

using linkfall::testing::ErrorLog;

using linkfall::testing::AllocationCounter;

// Whether a point lies inside any triangle of a command.
bool Covers(const DrawList& list, const DrawCommand& command, Vector2 p) {
    auto vertices = list.Vertices();
    auto indices = list.Indices();
    // Twice the signed area of a, b, c, so the sign tells on which side of the line ab the point c
    // lies.
    auto side = [](Vector2 a, Vector2 b, Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount;
         i += 3) {
        Vector2 a = vertices[indices[i]].position;
        Vector2 b = vertices[indices[i + 1]].position;
        Vector2 c = vertices[indices[i + 2]].position;
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        // The point is outside only when the signs disagree, so either winding works and a point
        // on an edge, where a value is 0, counts as inside.
        if (!(negative && positive)) return true;
    }
    return false;
}

// How many triangles of a command hold the point strictly inside.
int CoverCount(const DrawList& list, const DrawCommand& command, Vector2 p) {
    auto vertices = list.Vertices();
    auto indices = list.Indices();
    int count = 0;
    for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount;
         i += 3) {
        Vector2 a = vertices[indices[i]].position;
        Vector2 b = vertices[indices[i + 1]].position;
        Vector2 c = vertices[indices[i + 2]].position;
        auto side = [](Vector2 u, Vector2 v, Vector2 w) {
            return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // Unlike in Covers, a point within the 1e-3 margin of an edge counts for neither winding.
        // Two triangles sharing an edge therefore never count a point on it twice, but such a
        // point can also score 0.
        if ((d1 > 1e-3f && d2 > 1e-3f && d3 > 1e-3f) ||
            (d1 < -1e-3f && d2 < -1e-3f && d3 < -1e-3f)) {
            ++count;
        }
    }
    return count;
}

// Projects p onto the line ab and clamps t to the segment, so past either end the distance is to
// that end point. a and b must differ, because the squared length of ab is the divisor; the paths
// measured with it have no repeated neighbours.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y),
                         0.0f, 1.0f);
    return (p - (a + ab * t)).Length();
}

TEST(DrawList, SortOrdersByLayerThenOrderThenSubmission) {
    struct Row {
        int layer;
        int order;
    };
    // Sequence numbers follow submission from 0. Layer -100 puts row 4 first, layer 0 gives row 2
    // (order -1) and then the tied rows 1 and 5, and layer 10 gives row 6 (order -2) and then the
    // tied 0 and 3. Ties must keep submission order.
    const std::vector<Row> submitted = {{10, 0},   {0, 5}, {0, -1}, {10, 0},
                                        {-100, 3}, {0, 5}, {10, -2}};
    DrawList list;
    for (const Row& row : submitted)
        list.AddRect(row.layer, row.order, {0, 0, 1, 1}, Color::White());
    list.Sort();
    std::vector<std::uint32_t> sequence;
    for (const DrawCommand& command : list.Commands()) sequence.push_back(command.sequence);
    EXPECT_EQ(sequence, (std::vector<std::uint32_t>{4, 2, 1, 5, 6, 0, 3}));
}

TEST(DrawList, SortedCommandsStillPointAtTheirOwnGeometryAndText) {
    DrawList list;
    list.AddRect(5, 0, {100, 100, 10, 10}, Color::White());
    list.AddText(1, 0, {3, 4}, "score", TextStyle{20.0f, true, false}, Color::Black());
    list.AddRect(0, 0, {0, 0, 10, 10}, Color::White());
    list.Sort();
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_TRUE(Covers(list, list.Commands()[0], {5, 5}));
    const DrawCommand& text = list.Commands()[1];
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(list.TextOf(text), "score");
    EXPECT_EQ(text.textStyle, (TextStyle{20.0f, true, false}));
    EXPECT_EQ(text.textPosition, (Vector2{3, 4}));
    EXPECT_TRUE(Covers(list, list.Commands()[2], {105, 105}));
}

TEST(DrawList, NestedClipsIntersectAndPopRestoresTheOuterOne) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 60, 100, 100});
    list.AddRect(0, 0, {0, 0, 1, 1}, Color::White());
    list.PopClip();
    list.AddRect(0, 0, {0, 0, 1, 1}, Color::White());
    list.PopClip();
    list.AddRect(0, 0, {0, 0, 1, 1}, Color::White());
    auto commands = list.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_TRUE(commands[0].clipped);
    // The overlap runs from the larger left and top, 50 and 60, to the smaller right and bottom,
    // 100 and 100.
    EXPECT_EQ(commands[0].clip, (Rect{50, 60, 50, 40}));
    EXPECT_EQ(commands[1].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(commands[2].clipped);

    // Disjoint clips leave nothing visible rather than a negative size.
    list.PushClip({0, 0, 10, 10});
    list.PushClip({20, 20, 10, 10});
    list.AddRect(0, 0, {0, 0, 1, 1}, Color::White());
    EXPECT_EQ(list.Commands().back().clip.width, 0.0f);
    EXPECT_EQ(list.Commands().back().clip.height, 0.0f);
}

TEST(DrawList, UnbalancedPopAndBadIndicesAreReportedAndIgnored) {
    ErrorLog errors;
    DrawList list;
    list.PopClip();
    const Vertex vertices[3] = {};
    // With three vertices the valid indices are 0 to 2, so 3 is one past the end. The other array
    // has valid indices but a count that is not a multiple of three.
    const std::uint32_t pastTheEnd[3] = {0, 1, 3};
    const std::uint32_t notTriangles[2] = {0, 1};
    list.AddTriangles(0, 0, 0, vertices, pastTheEnd);
    list.AddTriangles(0, 0, 0, vertices, notTriangles);
    EXPECT_TRUE(list.Commands().empty());
    EXPECT_TRUE(list.Vertices().empty());
    ASSERT_EQ(errors.messages.size(), 3u);
    EXPECT_NE(errors.messages[0].find("PopClip"), std::string::npos);
    EXPECT_NE(errors.messages[1].find("index 3"), std::string::npos);
}

TEST(DrawList, CirclesAndRingsCoverTheirAreaOnly) {
    DrawList list;
    list.AddCircle(0, 0, {50, 50}, 20, Color::White(), 0.0f, 32);
    list.AddCircle(0, 0, {50, 50}, 20, Color::White(), 5.0f, 32);
    list.AddCircle(0, 0, {50, 50}, 20, Color::White(), 0.0f, 1);
    auto commands = list.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].indexCount, 32u * 3);
    EXPECT_EQ(commands[1].indexCount, 32u * 6);
    EXPECT_EQ(commands[2].indexCount, 3u * 3) << "fewer than three segments becomes three";

    struct Probe {
        Vector2 point;
        bool inDisc;
        bool inRing;
    };
    // The band lies inside the radius, from 15 to 20: 17.5 is in its middle and 10 is in its hole.
    // A band centred on the radius would reach 22.5 and wrongly cover the probe at 22.
    const Probe probes[] = {
        {{50, 50}, true, false},        {{50 + 17.5f, 50}, true, true},
        {{50, 50 - 17.5f}, true, true}, {{50 + 10, 50}, true, false},
        {{50 + 22, 50}, false, false},  {{50 + 15, 50 + 15}, false, false},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(Covers(list, commands[0], probe.point), probe.inDisc)
            << "disc at " << probe.point.x << "," << probe.point.y;
        EXPECT_EQ(Covers(list, commands[1], probe.point), probe.inRing)
            << "ring at " << probe.point.x << "," << probe.point.y;
    }
}

TEST(DrawList, PolylineHasItsWidthRoundJoinsAndAGradientAlongItsLength) {
    DrawList list;
    const Vector2 points[] = {{0, 0}, {100, 0}, {100, 100}};
    const Color start{1, 0, 0, 1}, end{0, 0, 1, 1};
    list.AddPolyline(0, 0, points, 10.0f, start, end);
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawCommand& line = list.Commands()[0];

    struct Probe {
        Vector2 point;
        bool covered;
        const char* what;
    };
    // Half the width is 5. The probe at (103, -3) is about 4.2 from the bend and inside its round
    // join, while (104.5, -4.5) is about 6.4 away, though still short of the mitre corner at (105,
    // -5).
    const Probe probes[] = {
        {{50, 4}, true, "inside the first segment"},
        {{50, 6}, false, "past half the width"},
        {{96, 50}, true, "inside the second segment"},
        {{103, -3}, true, "the round join on the outer side of the bend"},
        {{104.5f, -4.5f}, false, "beyond the round join (a mitre would cover it)"},
        {{-2, 0}, false, "before the flat start"},
        {{100, 102}, false, "after the flat end"},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(Covers(list, line, probe.point), probe.covered) << probe.what;

    // Colours follow the distance along the line: start, halfway at the bend, end.
    int seen[3] = {};
    for (const Vertex& v : list.Vertices()) {
        // The path is 200 long with the bend at 100, so red falls from 1 to 0.5 there and to 0 at
        // the end. A negative value marks a vertex outside the three groups, for which only the
        // sum of red and blue is checked.
        float expectedRed = -1.0f;
        if (v.position.x < 1.0f) expectedRed = 1.0f, ++seen[0];
        if (std::fabs(v.position.x - 100.0f) < 6.0f && std::fabs(v.position.y) < 6.0f) {
            expectedRed = 0.5f, ++seen[1];
        }
        if (v.position.y > 99.0f) expectedRed = 0.0f, ++seen[2];
        if (expectedRed >= 0.0f) {
            EXPECT_NEAR(v.color.r, expectedRed, 1e-4f) << v.position.x << "," << v.position.y;
        }
        EXPECT_NEAR(v.color.r + v.color.b, 1.0f, 1e-4f);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST(DrawList, PolylineCoversEachPointOnceSoTranslucentLinesBlendEvenly) {
    // Bends of 45, 90 and 135 degrees either way, and a hairpin past the mitre limit.
    const std::vector<std::vector<Vector2>> paths = {
        {{0, 0}, {100, 0}, {170, 70}},        {{0, 0}, {100, 0}, {100, -100}},
        {{0, 0}, {100, 0}, {30, 70}},         {{0, 0}, {100, 0}, {10, 8}},
        {{0, 0}, {60, 0}, {60, 60}, {0, 60}},
    };
    const float width = 20.0f;
    for (std::size_t row = 0; row < paths.size(); ++row) {
        const auto& path = paths[row];
        DrawList list;
        list.AddPolyline(0, 0, path, width, Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.5f});
        const DrawCommand& line = list.Commands()[0];
        // Tied to the position in paths, so inserting a path before the fourth means changing this
        // number. Its two legs are at most 8 apart while the line is 20 wide, so they overlap
        // whatever the join does.
        bool hairpin = row == 3;
        // The uneven starts and the 1.3 step keep samples off whole coordinates, where the level
        // and upright edges lie and CoverCount would find nothing.
        for (float y = -40.37f; y < 110.0f; y += 1.3f) {
            for (float x = -20.41f; x < 190.0f; x += 1.3f) {
                Vector2 p{x, y};
                float nearest = INFINITY;
                for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                    nearest = std::min(nearest, DistanceToSegment(p, path[i], path[i + 1]));
                }
                int count = CoverCount(list, line, p);
                // The ends are flat: past them nothing is drawn.
                Vector2 startDir = path[1] - path[0];
                Vector2 endDir = path.back() - path[path.size() - 2];
                Vector2 fromStart = p - path.front(), fromEnd = p - path.back();
                // These are half planes, not just the areas past the caps. On the hairpin, (5, 0)
                // counts as past the end, since (-5, -8) dotted with (-90, 8) is 386, so the first
                // units of its first leg escape the gap check.
                bool beyondEnds = fromStart.x * startDir.x + fromStart.y * startDir.y < 0.0f ||
                                  fromEnd.x * endDir.x + fromEnd.y * endDir.y > 0.0f;
                // Between 9.5 and 10.5 from the path neither this check nor the next applies,
                // which leaves room for the straight pieces that stand in for a round join. An
                // ASSERT ends the test at the first bad sample.
                if (nearest < width / 2 - 0.5f && !beyondEnds) {
                    ASSERT_GE(count, 1) << "gap at " << x << "," << y << " in path " << row;
                }
                if (nearest > width / 2 + 0.5f) {
                    ASSERT_EQ(count, 0) << x << "," << y << " path " << row;
                }
                if (!hairpin) {
                    ASSERT_LE(count, 1) << "drawn twice at " << x << "," << y << " path " << row;
                }
            }
        }
    }
}

TEST(DrawList, ClosedPolylineRunsBackToItsFirstPoint) {
    DrawList list;
    const Vector2 square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    list.AddPolyline(0, 0, square, 4.0f, Color::White(), Color::White(), true);
    list.AddPolyline(0, 0, square, 4.0f, Color::White(), Color::White(), false);
    // (0, 50) lies on the edge from the fourth corner back to the first, which exists only when
    // the last argument is true; the array does not repeat the first point.
    EXPECT_TRUE(Covers(list, list.Commands()[0], {0, 50}));
    EXPECT_TRUE(Covers(list, list.Commands()[0], {-1.2f, -1.2f})) << "join at the first point";
    EXPECT_FALSE(Covers(list, list.Commands()[1], {0, 50}));
    EXPECT_FALSE(Covers(list, list.Commands()[0], {50, 50}));
}

TEST(DrawList, DegenerateLinesAndCirclesAddNothing) {
    DrawList list;
    const Vector2 one[] = {{5, 5}};
    const Vector2 same[] = {{5, 5}, {5, 5}, {5, 5}};
    const Vector2 two[] = {{0, 0}, {10, 0}};
    // In turn: a single point, points with no length between them, no width, no radius, a negative
    // size and empty text.
    list.AddPolyline(0, 0, one, 4.0f, Color::White(), Color::White());
    list.AddPolyline(0, 0, same, 4.0f, Color::White(), Color::White());
    list.AddPolyline(0, 0, two, 0.0f, Color::White(), Color::White());
    list.AddCircle(0, 0, {0, 0}, 0.0f, Color::White());
    list.AddRect(0, 0, {0, 0, -5, 5}, Color::White());
    list.AddText(0, 0, {0, 0}, "", TextStyle{}, Color::White());
    EXPECT_TRUE(list.Commands().empty());
}

// Builds the same 255 commands on each call: 200 quads, 50 texts, 2 circles, 2 lines and 1 rect.
// Clear comes first, or a second call would add to the first frame, and Sort is part of the build,
// so its allocations are measured as well.
void BuildFrame(DrawList& list) {
    list.Clear();
    const Vector2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vector2 path[] = {{0, 0}, {40, 10}, {80, 0}, {120, 30}};
    for (int i = 0; i < 200; ++i) {
        list.AddQuad(10, i % 3, 1 + i % 4, corners, {0, 0}, {1, 1}, Color::White());
    }
    list.PushClip({0, 0, 500, 500});
    for (int i = 0; i < 50; ++i) {
        list.AddText(100, i, {0, float(i)}, "Level 12 coins 340", TextStyle{}, Color::White());
    }
    list.AddCircle(20, 0, {50, 50}, 20, Color::White(), 0.0f, 48);
    list.AddCircle(20, 0, {50, 50}, 20, Color::White(), 4.0f, 48);
    list.PopClip();
    list.AddPolyline(20, 1, path, 8.0f, Color::White(), Color::Black());
    list.AddPolyline(20, 1, path, 8.0f, Color::White(), Color::Black(), true);
    list.AddRect(-100, 0, {0, 0, 1080, 1920}, Color::Black());
    list.Sort();
}

TEST(DrawList, RebuildingTheSameFrameAllocatesNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer allocator is not counted";
    DrawList list;
    // The first two builds may allocate and are not counted; only the third has to manage with
    // what the list already holds.
    BuildFrame(list);
    BuildFrame(list);
    AllocationCounter::Start();
    BuildFrame(list);
    long allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(list.Commands().size(), 255u);
}

}  // namespace
}  // namespace engine
