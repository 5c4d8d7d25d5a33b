#pragma once
// MapRing: the recycling of the map's segments. Only one cycle of segments exists; as the view
// scrolls, the lowest segment moves above the highest (or the highest below the lowest) and is
// renumbered, and a long jump moves the whole ring by whole cycles without renumbering a button.
// The bookkeeping is the anchor: 0 when the ring is built at the bottom of the map, then minus a
// third of the cycle height, lowered by every height moved up and raised by every height moved
// down. Plain arithmetic over the segments' heights, counts and places; the scene applies the
// result to its nodes.

#include <vector>

struct MapRingSegment {
    int firstLevel = 0; // level number of the segment's first button
    float centreY = 0.f; // centre of the segment's node in scroll-content space
    float height = 0.f; // content height times scale y
    int buttonCount = 0;
};

class MapRing {
public:
    // Before the view is placed at scroll distance `scroll`: when it lies more than a cycle away
    // from the ring, every segment moves by whole cycles (their first levels by as many times the
    // levels of a cycle), so that the recycling that follows has less than a cycle to go. The ring
    // never moves below its first cycle.
    static int jumpCycles(std::vector<MapRingSegment>& ring, float& anchor, float scroll, float cycleHeight,
                          int levelsPerCycle);

    // After the view has scrolled to content offset y `offsetY` (minus the scroll distance): the
    // segments the view has left behind by a third of a cycle (less the base picture's height)
    // move to the other end, in list order (lowest first), each placed directly against the end
    // it joins. Downwards it stops at the segment that begins at level 1. Answers the number of
    // segments moved: positive upwards, negative downwards; the list is rotated to match.
    static int recycle(std::vector<MapRingSegment>& ring, float& anchor, float offsetY, float baseHeight,
                       float cycleHeight);
};
