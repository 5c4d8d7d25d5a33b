#pragma once
// The scene-graph node: a transform (position, anchor, content size, scale, rotation, and a z
// position that raises it towards the viewer), display
// state (visibility, opacity, colour), ordered children, and the hooks through which a node takes
// part in a running scene: enter and exit, actions, scheduled updates and timers.

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Scene;
class Touch;
struct RenderContext;

class Node : public Ref {
public:
    Node();
    static constexpr int INVALID_TAG = -1;

    [[nodiscard]] static Node* create();
    ~Node() override;
    [[nodiscard]] virtual bool init() { return true; }

    // ---- children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    // A direct child of that name.
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const
    {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Children in drawing order: by local z, then by the order they were added. A copy of the list
    // holds them too, so a loop over a copy may remove children as it goes.
    const std::vector<RefPtr<Node>>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    Scene* getScene() const;

    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    // ---- transform ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Position given as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& fraction);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const
    {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    // When set (layers, scenes), the node's unscaled origin, not its anchor, sits at its
    // position; scale and rotation still turn about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchor = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchor; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Height above the parent's plane, towards the viewer (design units). The 2D transform does
    // not see it; cameras draw the node as they see the plane at its world height, so a raised
    // node shows larger, and through a tilted camera shifted as well. Touches on a raised widget
    // land on that plane too.
    void setPositionZ(float z) { _positionZ = z; }
    float getPositionZ() const { return _positionZ; }
    void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
    // Stretches the z positions of the subtree (not the node's own).
    void setScaleZ(float scaleZ) { _scaleZ = scaleZ; }
    float getScaleZ() const { return _scaleZ; }
    // The node's height in the world: its own and its ancestors' z positions, each times the z
    // scales of the nodes above it.
    float getWorldPositionZ() const;

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // ---- display ----
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    // Opacity after the parents' opacity when cascading is on (the default).
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Drawing order across the whole scene: a node whose global z order is not 0 is drawn, with
    // its subtree, after everything of a lower global z order and before everything of a higher
    // one, wherever it sits in the tree; within one global z order the tree's order holds. Its
    // children draw at its global z order unless they set one of their own. A subtree lifted out
    // of a clipping node this way is not clipped. Default 0.
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }

    // Cameras draw the nodes whose mask has their flag.
    void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return _cameraMask; }

    // ---- identity and user data ----
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // A retained object that lives as long as the node (or until replaced).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject.get(); }
    // The free-form text a layout gives a node.
    void setCustomProperty(const std::string& text) { _customProperty = text; }
    const std::string& getCustomProperty() const { return _customProperty; }

    // ---- lifecycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    void setOnEnterCallback(std::function<void()> callback) { _onEnter = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { _onExit = std::move(callback); }
    void setOnEnterTransitionDidFinishCallback(std::function<void()> callback)
    {
        _onEnterTransitionDidFinish = std::move(callback);
    }
    bool isRunning() const { return _running; }
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

    // ---- scheduling ----
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(Scheduler::Callback callback, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Stops (pause) or restarts (resume) this node's timers, actions and listeners.
    virtual void pause();
    virtual void resume();
    // The same for timers and actions only: the node's listeners keep hearing input (a paused
    // game that must still take the back key).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- drawing ----
    // Walks the subtree in drawing order: children below z 0, the node itself, the rest.
    virtual void visit(RenderContext& context, const AffineTransform& parentTransform,
                       uint8_t parentOpacity, const Color3B& parentColor);
    // Emits the node's own draw commands; the base node draws nothing.
    virtual void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color);

protected:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    std::vector<RefPtr<Node>> _children;
    Node* _parent = nullptr;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    float _positionZ = 0.f;
    float _scaleZ = 1.f;
    bool _ignoreAnchor = false;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = true;
    bool _cascadeColor = false;
    int _localZOrder = 0;
    float _globalZOrder = 0.f;
    unsigned long _orderOfArrival = 0;
    unsigned short _cameraMask = 1;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    RefPtr<Ref> _userObject;
    std::string _customProperty;
    bool _running = false;
    bool _transitionFinished = false;
    std::function<void()> _onEnter;
    std::function<void()> _onExit;
    std::function<void()> _onEnterTransitionDidFinish;
};

} // namespace eng
