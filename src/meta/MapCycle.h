#pragma once
// MapCycle: where each level of the endless map lies. The map repeats one cycle of segments above
// its base picture; level n lies on cycle (n - 1) / L (L buttons per cycle) at the place its
// number has within the cycle. Built once from the segments' shapes in their cycle order; no
// scene is needed.

#include "engine/core/Types.h"

#include <vector>

// One segment of the cycle as the map lays it out.
struct MapSegmentShape {
    float height = 0.f; // content height times scale y
    float scaleX = 1.f;
    float scaleY = 1.f;
    float scaleZ = 1.f;
    // The button nodes' layout positions in the segment, in layout order.
    std::vector<eng::Vec3> buttons;
};

class MapCycle {
public:
    MapCycle() = default;
    // The segments in cycle order (the segment that starts a cycle first).
    explicit MapCycle(std::vector<MapSegmentShape> segments);

    int levelsPerCycle() const { return _levelsPerCycle; }
    float cycleHeight() const { return _cycleHeight; }
    const std::vector<MapSegmentShape>& segments() const { return _segments; }

    // The level's button in scroll-content space above the base picture (the base height is not
    // included). A level below 1 lies where level 1 does; a cycle without buttons puts every
    // level at the origin.
    eng::Vec3 positionForLevel(int level) const;
    float offsetForLevel(int level) const { return positionForLevel(level).y; }

    // The scroll distance that shows a level lying at `levelOffset` (base height included) one
    // third of the view above the bottom, kept within the content: at least 0, at most the content
    // height less the view height.
    static float scrollToShow(float levelOffset, float contentHeight, float viewHeight);

private:
    std::vector<MapSegmentShape> _segments;
    int _levelsPerCycle = 0;
    float _cycleHeight = 0.f;
};
