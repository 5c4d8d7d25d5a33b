#pragma once
// What a frame draws: a flat list of commands in painter's order, made by visiting the running
// scene once per camera. The headless backend keeps it for tests; the desktop backend paints it.

#include "engine/core/Types.h"
#include "engine/render/Homography.h"

#include <string>
#include <vector>

namespace eng {

class Node;

struct DrawCommand {
    enum class Kind {
        Rect,     // a filled rectangle of the content size
        Image,    // a texture or a sprite frame (image names the file or the frame)
        Text,     // a label
        Particle, // one particle: a small image or square at its own place
        Line,     // a segment of a motion streak, from (0,0) to `size` in node space
        ClipBegin,
        ClipEnd,
    };

    Kind kind = Kind::Rect;
    const Node* node = nullptr;
    // Maps the node's content space (0..width, 0..height) to design space.
    AffineTransform transform;
    Size size;
    Color4B color;
    // File path or sprite-frame name; for Particle and Line the texture, empty for plain colour.
    std::string image;
    Rect textureRect;   // part of the image; zero for the whole
    bool placeholder = false; // the image is not available: draw the placeholder form
    // Text: the label's text. Image placeholders of skeleton figures: the animation on track 0.
    std::string text;
    std::string font;
    float fontSize = 0.f;
    int hAlign = 0; // 0 left, 1 centre, 2 right
    int vAlign = 0; // 0 top, 1 centre, 2 bottom
    bool inverted = false;     // for ClipBegin
    float alphaThreshold = 1.f; // for ClipBegin
    unsigned short cameraFlag = 1;
    // Image: the sprite frame's name when the picture is a frame of a sheet (image is then the
    // sheet's texture and textureRect the frame's place in it).
    std::string frame;
    bool flipX = false; // Image: mirrored about the vertical axis of the content box
    bool flipY = false;
    float lineWidth = 0.f; // Line: stroke width in design units
    // Commands between a ClipBegin and its ClipEnd that draw the clip's stencil shape (they are
    // not painted themselves); the rest are the clipped content. Clips nest.
    bool stencil = false;
    int outlineSize = 0; // Text: outline width, 0 for none
    Color4B outlineColor;
    // Applied after `transform`: the camera's perspective view of the design plane. Identity for
    // the default camera; a painter maps a content point p to projection.apply(transform.apply(p)).
    Homography projection;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
};

// Passed down a visit: where commands go and which camera is drawing.
struct RenderContext {
    DrawList* list = nullptr;
    unsigned short cameraFlag = 1;
    // Camera view transform applied on top of a node's world transform.
    AffineTransform view;

    // Adds a command as the drawing camera sees it: through its view, marked with its flag.
    void emit(DrawCommand&& command)
    {
        if (!list)
            return;
        command.transform = view.concat(command.transform);
        command.cameraFlag = cameraFlag;
        list->commands.push_back(std::move(command));
    }
};

} // namespace eng
