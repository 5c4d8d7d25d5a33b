#pragma once
// What a frame draws: a flat list of commands in painter's order, made by visiting the running
// scene once per camera. The headless backend keeps it for tests; the desktop backend paints it.

#include "engine/core/Types.h"
#include "engine/render/Homography.h"

#include <algorithm>
#include <cstddef>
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
    // The global z order of the node that drew it (engine/core/Node.h): a frame's commands are
    // painted by it first, then in the order they were made.
    float globalZ = 0.f;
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
    // How the drawing camera sees the nodes being visited: a view transform applied on top of a
    // node's world transform, then a perspective (DrawCommand::projection). Both are those of the
    // plane at `depth`.
    AffineTransform view;
    Homography projection;
    // The camera's view of design space, and of the plane z 0 (what view and projection are at
    // depth 0).
    SpaceProjection space;
    AffineTransform planeView;
    Homography planeProjection;
    float depth = 0.f;      // world height of the node being visited
    float depthScale = 1.f; // what that node's children's z positions are multiplied by
    float globalZ = 0.f;    // the global z order the node being visited draws at

    // Sets the depth and the view and projection of the plane there.
    void setDepth(float z)
    {
        depth = z;
        if (z == 0.f) {
            view = planeView;
            projection = planeProjection;
            return;
        }
        const Homography seen = space.planeAt(z);
        view = seen.isAffine() ? seen.toAffine() : AffineTransform();
        projection = seen.isAffine() ? Homography() : seen;
    }

    // Adds a command as the drawing camera sees it: through its view and projection, marked with
    // its flag.
    void emit(DrawCommand&& command)
    {
        if (!list)
            return;
        command.transform = view.concat(command.transform);
        command.projection = projection;
        command.cameraFlag = cameraFlag;
        command.globalZ = globalZ;
        list->commands.push_back(std::move(command));
    }
    // The same for a command whose transform already maps to the design surface.
    void emitOnSurface(DrawCommand&& command)
    {
        if (!list)
            return;
        command.cameraFlag = cameraFlag;
        command.globalZ = globalZ;
        list->commands.push_back(std::move(command));
    }

    // Puts the commands made since `first` in painting order: by global z order, the order they
    // were made within one. Nothing moves while every one of them is at 0.
    void sortByGlobalZ(size_t first)
    {
        if (!list || first >= list->commands.size())
            return;
        auto begin = list->commands.begin() + static_cast<std::ptrdiff_t>(first);
        if (std::all_of(begin, list->commands.end(), [](const DrawCommand& c) { return c.globalZ == 0.f; }))
            return;
        std::stable_sort(begin, list->commands.end(),
                         [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
    }
};

// Sets the global z order of a visit for as long as a node's subtree is visited, when the node
// has one of its own (not 0).
class GlobalZScope {
public:
    GlobalZScope(RenderContext& context, float globalZ) : _context(context), _saved(context.globalZ)
    {
        if (globalZ != 0.f)
            context.globalZ = globalZ;
    }
    ~GlobalZScope() { _context.globalZ = _saved; }
    GlobalZScope(const GlobalZScope&) = delete;
    GlobalZScope& operator=(const GlobalZScope&) = delete;

private:
    RenderContext& _context;
    float _saved;
};

// Raises the depth of a visit by a node's z position for as long as the node's subtree is
// visited; a node at z 0 with z scale 1 (most nodes) changes nothing.
class DepthScope {
public:
    DepthScope(RenderContext& context, float positionZ, float scaleZ)
        : _context(context), _depth(context.depth), _scale(context.depthScale),
          _active(positionZ != 0.f || scaleZ != 1.f)
    {
        if (!_active)
            return;
        _view = context.view;
        _projection = context.projection;
        if (positionZ != 0.f)
            context.setDepth(_depth + _scale * positionZ);
        context.depthScale = _scale * scaleZ;
    }
    ~DepthScope()
    {
        if (!_active)
            return;
        _context.depth = _depth;
        _context.depthScale = _scale;
        _context.view = _view;
        _context.projection = _projection;
    }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    RenderContext& _context;
    float _depth;
    float _scale;
    bool _active;
    AffineTransform _view;
    Homography _projection;
};

} // namespace eng
