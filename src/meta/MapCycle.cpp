/*
 * Turns a level number into a place on a repeating map by arithmetic alone: the constructor sums
 * the buttons and heights once, and the lookup divides the level by that button count, then walks
 * the segments with what remains.
 */
#include "meta/MapCycle.h"

MapCycle::MapCycle(std::vector<MapSegmentShape> segments) : _segments(std::move(segments))
{
    for (const MapSegmentShape& segment : _segments) {
        _levelsPerCycle += static_cast<int>(segment.buttons.size());
        _cycleHeight += segment.height;
    }
}

eng::Vec3 MapCycle::positionForLevel(int level) const
{
    if (_levelsPerCycle <= 0)
        return {};
    if (level < 1)
        level = 1;
    // With segments of 3 and 4 buttons, level 9 gives cycle 1 and k = 2, so it takes the first
    // segment's second button, one cycle height up.
    const int cycle = (level - 1) / _levelsPerCycle;
    int k = level - cycle * _levelsPerCycle; // 1 .. L
    float below = static_cast<float>(cycle) * _cycleHeight;
    for (const MapSegmentShape& segment : _segments) {
        const int count = static_cast<int>(segment.buttons.size());
        if (k > count) {
            k -= count;
            below += segment.height;
            continue;
        }
        const eng::Vec3& at = segment.buttons[static_cast<size_t>(k - 1)];
        return {at.x * segment.scaleX, below + at.y * segment.scaleY, at.z * segment.scaleZ};
    }
    return {};
}

float MapCycle::scrollToShow(float levelOffset, float contentHeight, float viewHeight)
{
    float scroll = levelOffset - viewHeight / 3.f;
    if (scroll < 0.f)
        scroll = 0.f;
    if (scroll > contentHeight - viewHeight)
        scroll = contentHeight - viewHeight;
    return scroll;
}
