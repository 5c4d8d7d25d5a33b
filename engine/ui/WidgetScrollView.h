#pragma once
// The widget scroll view: a view of its content size onto an inner container that the player drags
// (vertically, horizontally or both). Children added to it go into the inner container. It can
// jump or glide to a percent of its scroll range, bounce back after a drag past an edge, and take
// over a drag that starts on one of its buttons.
//
// Percent: vertically 0 shows the top of the inner container and 100 its bottom; horizontally 0
// shows its left edge and 100 its right edge.
//
// This is the scroll view layouts make (kind "ScrollView"). The one with a delegate that hears
// every offset change is DelegateScrollView (engine/ui/DelegateScrollView.h).

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollTween.h"

namespace eng::ui {

class WidgetScrollView : public Layout, public TouchInterceptor {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // How far a touch moves before it counts as a drag and cancels a child's press.
    static constexpr float DRAG_THRESHOLD = 10.f;
    // Seconds of the glide back inside after a drag past an edge.
    static constexpr float BOUNCE_BACK_TIME = 0.3f;

    WidgetScrollView();
    [[nodiscard]] static WidgetScrollView* create();
    [[nodiscard]] bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Node* getInnerContainer() const { return _inner.get(); }
    // At least the view's size.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return _inner->getPosition(); }
    // The view's size; the inner container keeps at least that size.
    void setContentSize(const Size& size) override;

    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }

    void jumpToTop() { jumpToPercentVertical(0.f); }
    void jumpToBottom() { jumpToPercentVertical(100.f); }
    void jumpToLeft() { jumpToPercentHorizontal(0.f); }
    void jumpToRight() { jumpToPercentHorizontal(100.f); }
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0.f, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated)
    {
        scrollToPercentVertical(100.f, seconds, attenuated);
    }
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    bool isAutoScrolling() const { return _tween.isRunning(); }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void update(float dt) override;
    void visit(RenderContext& context, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    bool isTouchInside(const Vec2& surfacePoint) const override;
    void interceptTouchEvent(int eventType, Widget* sender, Touch* touch) override;

private:
    Vec2 minPosition() const;
    Vec2 clamp(const Vec2& position) const;
    Vec2 percentPosition(float vertical, float horizontal, bool setVertical, bool setHorizontal) const;
    void handlePress(Touch* touch);
    void handleMove(Touch* touch);
    void handleRelease();

    RefPtr<Node> _inner;
    Direction _direction = Direction::VERTICAL;
    bool _bounce = false;
    bool _clipping = true;
    bool _dragging = false;
    ScrollTween _tween;
};

} // namespace eng::ui
