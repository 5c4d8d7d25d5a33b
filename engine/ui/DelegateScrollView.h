#pragma once
// The scroll view with a delegate, for a large scrolling world such as a map: a view of
// `viewSize` onto a container that is moved by its content offset (the container's position).
// The delegate hears every change of the offset: drags, the glide after a fling, bounces, and
// offsets set at once or over a duration. Children added to it go into the container. The node's
// content size is the container's size; the view's size is separate. Clipping to bounds, and
// taking touches, use the rectangle the view fills on the screen, also when a camera shows its
// content tilted.
//
// Not to be confused with the widget scroll view of layouts, ui::WidgetScrollView
// (engine/ui/WidgetScrollView.h), which scrolls by percent and has no delegate.

#include "engine/core/Scene.h"
#include "engine/ui/ScrollTween.h"
#include "engine/ui/Widget.h"

namespace eng {

class EventListenerTouchOneByOne;
class DelegateScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(DelegateScrollView*) {}
    virtual void scrollViewDidZoom(DelegateScrollView*) {}
};

class DelegateScrollView : public Layer, public ui::TouchInterceptor {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
    // Seconds of an animated offset change, and of the bounce back inside.
    static constexpr float ANIMATION_TIME = 0.15f;
    static constexpr float DRAG_THRESHOLD = 10.f;

    DelegateScrollView();
    ~DelegateScrollView() override;
    [[nodiscard]] static DelegateScrollView* create();
    [[nodiscard]] static DelegateScrollView* create(const Size& viewSize, Node* container = nullptr);
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    Node* getContainer() const { return _container.get(); }
    void setContainer(Node* container);
    // The container's size.
    void setContentSize(const Size& size) override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _listener != nullptr; }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // Without bounce the offset is kept between the minimum and maximum container offsets.
    // Animated: a glide of ANIMATION_TIME.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // Offsets that show the container's top right (minimum) and bottom left (maximum, 0,0).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isAnimating() const { return _tween.isRunning(); }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void update(float dt) override;
    void visit(RenderContext& context, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

    bool isTouchInside(const Vec2& surfacePoint) const override;
    void interceptTouchEvent(int eventType, ui::Widget* sender, Touch* touch) override;

private:
    Vec2 clampOffset(const Vec2& offset) const;
    void moveTo(const Vec2& offset);
    bool pressAt(Touch* touch);
    void dragBy(Touch* touch, ui::Widget* sender);
    void endDrag();

    RefPtr<Node> _container;
    Size _viewSize;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _clipping = true;
    bool _dragging = false;
    bool _touchMoved = false;
    Vec2 _velocity; // per frame, while it glides after a fling
    bool _gliding = false;
    ui::ScrollTween _tween;
    ScrollViewDelegate* _delegate = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

} // namespace eng
