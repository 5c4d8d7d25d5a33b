#pragma once
// pro::Popup: the base of every dialog. A full-screen layer with a dimming mask that slides in,
// blocks the scene below, and closes by a button, the back key, a touch outside its widgets or a
// timer; when it has closed (and left its parent) every close callback learns why.

#include "engine/actions/Action.h"
#include "engine/core/Scene.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

#include <functional>
#include <vector>

namespace eng {
class LayerColor;
class Touch;
} // namespace eng

namespace pro {

class Popup : public eng::Layer {
public:
    static constexpr int CLOSE_REASON_UNSET = -1;
    static constexpr int CLOSE_REASON_NONE = 0;
    static constexpr int CLOSE_REASON_BACK_KEY = -2;
    static constexpr int CLOSE_REASON_TOUCH = -3;
    static constexpr int CLOSE_REASON_TIMEOUT = -4;

    using CloseCallback = std::function<void(int reason)>;

    eng::LayerColor* mask = nullptr;
    bool closeOnBackKey = false;
    bool closeOnTouchOutside = false;
    bool autoClose = false;
    float autoCloseDelay = 0.f;
    float autoCloseElapsed = 0.f;
    std::function<void()> onShowCallback;
    std::vector<CloseCallback> closeCallbacks;
    int closeReason = CLOSE_REASON_UNSET;

    Popup() = default;

    // Base layer set-up plus the mask: a colour layer the size of the window, centred and scaled
    // by 4 so it covers the screen wherever the popup moves.
    [[nodiscard]] bool initWithMask(bool visible, const eng::Color4B& colour);
    // The dialog's layout, its root added centred and undistorted (addRootChild); null, with the
    // reason logged, when the layout cannot be read.
    eng::Node* addRootLayout(const char* file);

    // Adds the popup to `parent` at z and runs the show action (the default one when null).
    void show(eng::Node* parent, int z, eng::FiniteTimeAction* action);
    // Runs the close action (the default one when null), then leaves the parent and runs the
    // close callbacks. A popup closes once: later calls while it closes, or after, do nothing.
    void close(eng::FiniteTimeAction* action);
    bool isClosing() const { return _closing; }

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

protected:
    virtual void onShow();
    virtual void onClose();
    virtual void onBeforeShow();
    virtual eng::FiniteTimeAction* getDefaultShowAction();
    virtual eng::FiniteTimeAction* getDefaultCloseAction();
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onKeyReleased(eng::KeyCode code, eng::Event* event);

private:
    void registerListeners();

    eng::RefPtr<eng::EventListenerKeyboard> _keyListener;
    eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;
    bool _closing = false;
};

} // namespace pro
