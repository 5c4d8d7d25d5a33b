// Where levels lie and how the segments recycle, as plain arithmetic over the segments' heights,
// counts and places: no scene.

#include "meta/MapCycle.h"
#include "meta/MapRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Four segments of one cycle, in cycle order: heights 1000, 1100, 1200 and 1100 (the third one
// stretched by its scale), 9 + 10 + 11 + 10 = 40 buttons, each button at (100 + 10 i, 50 + 100 i)
// in its segment.
MapSegmentShape shape(float height, int buttons, float scaleY = 1.f)
{
    MapSegmentShape s;
    s.height = height * scaleY;
    s.scaleY = scaleY;
    for (int i = 0; i < buttons; ++i)
        s.buttons.push_back(eng::Vec3(100.f + 10.f * i, 50.f + 100.f * i, i == 0 ? 5.f : 0.f));
    return s;
}

MapCycle cycleFixture()
{
    return MapCycle({shape(1000, 9), shape(1100, 10), shape(600, 11, 2.f), shape(1100, 10)});
}

constexpr float kH = 4400.f;
constexpr int kL = 40;

// The ring as the map builds it: the segments above a base of `base`, first levels 1, 10, 20, 31.
std::vector<MapRingSegment> ringFixture(float base)
{
    std::vector<MapRingSegment> ring;
    const float heights[] = {1000, 1100, 1200, 1100};
    const int counts[] = {9, 10, 11, 10};
    float top = base;
    int first = 1;
    for (int i = 0; i < 4; ++i) {
        ring.push_back({first, top + heights[i] / 2.f, heights[i], counts[i]});
        top += heights[i];
        first += counts[i];
    }
    return ring;
}

} // namespace

TEST(MapCycle, LevelsLieOnTheirSegmentInTheirCycle)
{
    const MapCycle cycle = cycleFixture();
    ASSERT_EQ(cycle.levelsPerCycle(), kL);
    EXPECT_FLOAT_EQ(cycle.cycleHeight(), kH);

    struct Case {
        int level;
        eng::Vec3 at;
    };
    const Case cases[] = {
        {1, {100, 50, 5}}, // the first button, its z scaled by the segment's
        {9, {180, 850, 0}}, // the last of the first segment
        {10, {100, 1050, 5}}, // the first of the second
        {25, {150, 2100 + 2 * 550, 0}}, // the third segment's sixth, y by its scale
        {kL, {190, 3300 + 950, 0}}, // the cycle's last lies on the highest segment
        {kL + 1, {100, kH + 50, 5}}, // the next cycle starts again at the bottom
        {10 * kL, {190, 9 * kH + 4250, 0}},
        {0, {100, 50, 5}}, // below 1: where level 1 lies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const eng::Vec3 at = cycle.positionForLevel(c.level);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
        EXPECT_FLOAT_EQ(at.z, c.at.z);
        EXPECT_FLOAT_EQ(cycle.offsetForLevel(c.level), c.at.y);
    }
    // The last level of a cycle lies right after the one before it.
    EXPECT_GT(cycle.offsetForLevel(kL), cycle.offsetForLevel(kL - 1));
    EXPECT_LT(cycle.offsetForLevel(kL), cycle.offsetForLevel(kL + 1));
    EXPECT_EQ(MapCycle().positionForLevel(5), eng::Vec3()) << "a cycle without buttons";
}

TEST(MapCycle, ScrollShowsALevelAThirdUpAndStaysInsideTheContent)
{
    const float content = 3000.f, view = 1280.f;
    EXPECT_FLOAT_EQ(MapCycle::scrollToShow(1000.f, content, view), 1000.f - view / 3.f);
    EXPECT_FLOAT_EQ(MapCycle::scrollToShow(400.f, content, view), 0.f) << "less than a third up";
    EXPECT_FLOAT_EQ(MapCycle::scrollToShow(2500.f, content, view), content - view) << "the top";
}

TEST(MapRing, AJumpMovesWholeCyclesWithoutTouchingTheLabelsTwice)
{
    // From the bottom of the map far up: seven cycles and more above.
    const float base = 600.f;
    std::vector<MapRingSegment> ring = ringFixture(base);
    float anchor = kH / -3.f;
    const float scroll = 7.7f * kH;
    EXPECT_EQ(MapRing::jumpCycles(ring, anchor, scroll, kH, kL), 7);
    EXPECT_FLOAT_EQ(anchor, kH / -3.f - 7 * kH);
    EXPECT_EQ(ring[0].firstLevel, 1 + 7 * kL);
    EXPECT_FLOAT_EQ(ring[0].centreY, base + 500.f + 7 * kH);
    // Within a cycle of the ring nothing jumps; the recycling does the rest.
    EXPECT_EQ(MapRing::jumpCycles(ring, anchor, scroll, kH, kL), 0);
    const int moved = MapRing::recycle(ring, anchor, -scroll, base, kH);
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 4);
    // The ring now spans what the tilted view shows: from below the view's bottom to well above
    // its top (the view reaches 1740 up the plane).
    const float bottom = ring.front().centreY - ring.front().height / 2;
    const float top = ring.back().centreY + ring.back().height / 2;
    EXPECT_LE(bottom, scroll);
    EXPECT_GE(top, scroll + 1800.f);

    // Back down to the bottom: whole cycles down, never below the first.
    EXPECT_EQ(MapRing::jumpCycles(ring, anchor, 0.f, kH, kL), -7);
    int lowest = ring[0].firstLevel;
    for (const auto& s : ring)
        lowest = std::min(lowest, s.firstLevel);
    EXPECT_GE(lowest, 1);
}

TEST(MapRing, RecyclingMovesTheSegmentLeftBehindAndStopsAtLevelOne)
{
    const float base = 600.f, threshold = kH / 3.f - base; // 866.7
    std::vector<MapRingSegment> ring = ringFixture(base);
    float anchor = kH / -3.f;
    // Scrolled up, but not yet past the threshold: nothing moves.
    EXPECT_EQ(MapRing::recycle(ring, anchor, -(kH / 3.f + threshold - 1.f), base, kH), 0);
    // One unit further: the lowest segment goes on top, numbered after the highest.
    EXPECT_EQ(MapRing::recycle(ring, anchor, -(kH / 3.f + threshold), base, kH), 1);
    EXPECT_EQ(ring.back().firstLevel, 41);
    EXPECT_FLOAT_EQ(ring.back().centreY, base + kH + 500.f);
    EXPECT_EQ(ring.front().firstLevel, 10);
    EXPECT_FLOAT_EQ(anchor, kH / -3.f - 1000.f);

    // Back to the bottom: it comes down again, and there it stops; the segment of level 1 heads
    // the ring and no number below 1 is made however far the view goes down.
    EXPECT_EQ(MapRing::recycle(ring, anchor, 0.f, base, kH), -1);
    EXPECT_EQ(ring.front().firstLevel, 1);
    EXPECT_FLOAT_EQ(ring.front().centreY, base + 500.f);
    EXPECT_EQ(MapRing::recycle(ring, anchor, 5000.f, base, kH), 0);
    for (const auto& s : ring)
        EXPECT_GE(s.firstLevel, 1);

    // A drag of a whole cycle at once moves every segment, in order, each against the last.
    EXPECT_EQ(MapRing::recycle(ring, anchor, -(kH + 2000.f), base, kH), 4);
    EXPECT_EQ(ring.front().firstLevel, 41);
    for (size_t i = 1; i < ring.size(); ++i) {
        EXPECT_EQ(ring[i].firstLevel, ring[i - 1].firstLevel + ring[i - 1].buttonCount);
        EXPECT_FLOAT_EQ(ring[i].centreY - ring[i].height / 2, ring[i - 1].centreY + ring[i - 1].height / 2);
    }
}

TEST(MapRing, SegmentsWithoutHeightStopTheRecycling)
{
    std::vector<MapRingSegment> ring = {{1, 0, 0, 5}, {6, 0, 0, 5}};
    float anchor = 0.f;
    EXPECT_EQ(MapRing::recycle(ring, anchor, -10000.f, 0.f, 0.f), 0);
}
