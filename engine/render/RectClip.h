#pragma once
// Brackets what a node draws between the begin and end of a rectangular clip of its own size:
// made before the node's visit, it emits the begin; gone after it, the end. A clip on the surface
// is the node's rectangle on the design surface, whatever camera draws the node (a scroll view's
// view is the part of the screen it fills, as its touches are).

#include "engine/render/DrawList.h"

namespace eng {

class Node;

class RectClip {
public:
    // `transform` maps the node's space to the surface; nothing is emitted when `active` is false.
    RectClip(RenderContext& context, const Node* node, const AffineTransform& transform,
             const Size& size, bool active, bool onSurface = false)
        : _context(context), _node(node), _active(active)
    {
        if (!_active)
            return;
        DrawCommand begin;
        begin.kind = DrawCommand::Kind::ClipBegin;
        begin.node = node;
        begin.transform = transform;
        begin.size = size;
        if (onSurface)
            _context.emitOnSurface(std::move(begin));
        else
            _context.emit(std::move(begin));
    }
    ~RectClip()
    {
        if (!_active)
            return;
        DrawCommand end;
        end.kind = DrawCommand::Kind::ClipEnd;
        end.node = _node;
        _context.emit(std::move(end));
    }
    RectClip(const RectClip&) = delete;
    RectClip& operator=(const RectClip&) = delete;

private:
    RenderContext& _context;
    const Node* _node;
    bool _active;
};

} // namespace eng
