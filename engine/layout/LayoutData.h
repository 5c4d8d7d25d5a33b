#pragma once
// A parsed layout: the node tree and the timeline as plain values, checked and ready to be built
// into nodes (LayoutLoader) or run (Timeline). Parsed once per file and shared read-only.

#include "engine/core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct NodeData {
    std::string kind = "Node";
    std::string name;
    std::optional<int> tag;
    std::optional<Vec2> position;
    std::optional<Size> size;
    std::optional<Vec2> anchor;
    std::optional<Vec2> scale;
    std::optional<float> positionZ;
    std::optional<float> scaleZ;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<int> opacity;
    std::optional<Color3B> color;
    int z = 0;
    std::optional<std::string> custom;
    std::optional<bool> touchEnabled;
    std::optional<bool> enabled;

    // Pictures: a file or sprite-frame name (Sprite, ImageView, LoadingBar, Panel background).
    std::string image;
    bool imageIsFrame = false; // given as "spriteFrame": a frame of a sheet
    // Text kinds and button titles.
    std::string text;
    std::string font;
    std::optional<float> fontSize;
    std::optional<Color3B> textColor;
    int hAlign = -1; // -1 the kind's default, else 0 left, 1 centre, 2 right
    int vAlign = -1; // -1 the kind's default, else 0 top, 1 centre, 2 bottom
    // Button.
    std::string normal, pressed, disabled;
    std::optional<bool> pressedZoom;
    std::optional<float> zoomScale;
    // LoadingBar: percent and the side the bar grows from ("left" or "right").
    std::optional<float> percent;
    std::string direction;
    // ScrollView: the inner container's size and whether it bounces.
    std::optional<Size> innerSize;
    std::optional<bool> bounce;
    std::optional<bool> clipping;
    // Panel: a filled background.
    std::optional<Color4B> background;
    // Particle: the particle file.
    std::string particle;
    // ProjectNode: the nested layout and how its own timeline starts.
    std::string file;
    std::string playAnimation; // empty: the whole timeline
    bool play = false;         // false: paused at frame 0
    bool playLoop = true;

    std::vector<NodeData> children;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Color, SpriteFrame };

struct KeyFrame {
    int frame = 0;
    // Eases linearly to the next key frame; otherwise the value holds until it.
    bool tween = true;
    float value[3] = {0.f, 0.f, 0.f}; // x,y / sx,sy / degrees / opacity / 0-1 / r,g,b
    std::string frameName;            // SpriteFrame
};

struct Track {
    std::string node; // "" is the node the timeline runs on
    TrackProperty property = TrackProperty::Position;
    std::vector<KeyFrame> frames; // ascending by frame
};

struct FrameEventData {
    int frame = 0;
    std::string name;
    std::string node;
};

struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

struct TimelineData {
    float speed = 1.f;
    int duration = 0; // the last frame
    std::vector<AnimationInfo> animations;
    std::vector<Track> tracks;
    std::vector<FrameEventData> events; // ascending by frame
};

struct LayoutData {
    NodeData root;
    std::shared_ptr<const TimelineData> timeline; // null when the layout has none
};

} // namespace eng
