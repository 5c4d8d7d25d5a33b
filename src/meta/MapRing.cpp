/*
 * Keeps a short list of segments, lowest first, near the visible part of an endless map.
 * jumpCycles shifts the whole list by whole cycles for a far jump, and recycle then carries single
 * segments from one end to the other. Both change the anchor by the opposite of the height moved,
 * so they can work in turn on the same ring and anchor.
 */
#include "meta/MapRing.h"

#include <algorithm>
#include <cmath>

int MapRing::jumpCycles(std::vector<MapRingSegment>& ring, float& anchor, float scroll, float cycleHeight,
                        int levelsPerCycle)
{
    if (ring.empty() || cycleHeight <= 0.f)
        return 0;
    const float d = scroll + anchor;
    int cycles = 0;
    if (d > cycleHeight) {
        // With cycle height 1000, anchor -300 and scroll 2800, d = 2500 gives 2 cycles: the
        // centres rise by 2000 and the anchor drops to -2300.
        cycles = static_cast<int>(d / cycleHeight);
    } else if (-d > cycleHeight) {
        cycles = -static_cast<int>(-d / cycleHeight);
        // Never below the first cycle: no segment begins below level 1.
        int lowest = ring.front().firstLevel;
        for (const MapRingSegment& segment : ring)
            lowest = std::min(lowest, segment.firstLevel);
        // With 7 levels per cycle and a lowest first level of 15, at most 14 / 7 = 2 cycles down
        // are allowed, which ends at level 1.
        if (levelsPerCycle > 0)
            cycles = std::max(cycles, -((lowest - 1) / levelsPerCycle));
    }
    if (cycles == 0)
        return 0;
    for (MapRingSegment& segment : ring) {
        segment.centreY += static_cast<float>(cycles) * cycleHeight;
        segment.firstLevel += cycles * levelsPerCycle;
    }
    anchor -= static_cast<float>(cycles) * cycleHeight;
    return cycles;
}

int MapRing::recycle(std::vector<MapRingSegment>& ring, float& anchor, float offsetY, float baseHeight,
                     float cycleHeight)
{
    if (ring.size() < 2)
        return 0;
    float d = anchor - offsetY;
    const float threshold = cycleHeight / 3.f - baseHeight;
    int moved = 0;
    if (d > 0.f) {
        while (d >= threshold) {
            // Taken as a copy, because erasing the front below would invalidate a reference to it.
            MapRingSegment segment = ring.front();
            // A segment without height would never bring the view back within reach.
            if (segment.height <= 0.f)
                break;
            const MapRingSegment& tail = ring.back();
            segment.centreY = tail.centreY + tail.height / 2.f + segment.height / 2.f;
            // A tail that begins at 8 with 7 buttons makes the moved segment begin at 15; a tail
            // still at 0 makes it begin at 1.
            segment.firstLevel = tail.firstLevel == 0 ? 1 : tail.firstLevel + tail.buttonCount;
            ring.erase(ring.begin());
            ring.push_back(segment);
            anchor -= segment.height;
            // d follows the anchor, so each move brings the loop nearer its end.
            d -= segment.height;
            ++moved;
        }
    } else if (d < 0.f) {
        // The front is tested again on each pass, since every move puts a new segment there.
        while (-d >= threshold && ring.front().firstLevel != 1) {
            MapRingSegment segment = ring.back();
            if (segment.height <= 0.f)
                break;
            const MapRingSegment& head = ring.front();
            segment.centreY = head.centreY - head.height / 2.f - segment.height / 2.f;
            segment.firstLevel = head.firstLevel - segment.buttonCount;
            ring.pop_back();
            ring.insert(ring.begin(), segment);
            anchor += segment.height;
            d += segment.height;
            --moved;
        }
    }
    return moved;
}
