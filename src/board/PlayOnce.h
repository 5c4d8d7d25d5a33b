#pragma once
// Plays a layout's timeline once on the node it belongs to: the named animation when the timeline
// has one, else the whole timeline from frame 0; then `finish`. Without a timeline `finish` runs
// on the next frame. A callback left by an earlier play of the same (pooled) node is replaced.

#include <functional>

namespace eng {
class Node;
class Timeline;
} // namespace eng

void playTimelineOnce(eng::Node* node, eng::Timeline* timeline, const char* anim, std::function<void()> finish);
