/*
 * Brackets the node's own visit with clip commands and keeps the stencil in step with the node's
 * life in the scene. Since the stencil is not a child, each lifecycle callback is forwarded to it
 * by hand, and setStencil makes the calls that a swap on a running node would otherwise miss. A
 * clipped visit emits ClipBegin, the stencil's commands, the content and ClipEnd, in that order.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil)
{
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil)
        return;
    // The old stencil leaves before the assignment below, which may release its last reference.
    if (_stencil && _running) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    _stencil = stencil;
    if (_stencil && _running) {
        _stencil->onEnter();
        // During a transition this call is left to onEnterTransitionDidFinish(), so the stencil
        // gets it once.
        if (_transitionFinished)
            _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold)
{
    // NaN and infinities become 1; finite values are clamped, so -0.2 gives 0.
    _alphaThreshold = std::isfinite(threshold) ? std::clamp(threshold, 0.f, 1.f) : 1.f;
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil)
        _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil)
        _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    // On the way out the stencil goes before the node, the reverse of entering.
    if (_stencil)
        _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil)
        _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil)
        _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(RenderContext& context, const AffineTransform& parentTransform,
                         uint8_t parentOpacity, const Color3B& parentColor)
{
    if (!_visible)
        return;
    if (!_stencil || !context.list || !(_cameraMask & context.cameraFlag)) {
        Node::visit(context, parentTransform, parentOpacity, parentColor);
        return;
    }
    // The stencil is seen by the cameras that see the clipping node.
    if (_stencil->getCameraMask() != _cameraMask)
        _stencil->setCameraMask(_cameraMask, true);
    // The clip's own commands and its stencil go with the node's global z order, as its content.
    GlobalZScope globalZ(context, _globalZOrder);
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    DrawList& list = *context.list;

    DrawCommand begin;
    begin.kind = DrawCommand::Kind::ClipBegin;
    begin.node = this;
    begin.transform = transform;
    begin.size = _contentSize;
    begin.inverted = _inverted;
    begin.alphaThreshold = _alphaThreshold;
    context.emit(std::move(begin));

    // An index stays valid when the visit makes the vector reallocate; an iterator would not.
    const size_t stencilStart = list.commands.size();
    // Full opacity and white keep this node's fade and tint out of the stencil's shape.
    _stencil->visit(context, transform, 255, Color3B::WHITE);
    for (size_t i = stencilStart; i < list.commands.size(); ++i)
        list.commands[i].stencil = true;

    Node::visit(context, parentTransform, parentOpacity, parentColor);

    DrawCommand end;
    end.kind = DrawCommand::Kind::ClipEnd;
    end.node = this;
    end.transform = transform;
    context.emit(std::move(end));
}

} // namespace eng
