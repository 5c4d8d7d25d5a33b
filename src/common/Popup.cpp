/*
 * Slides a dialog into a parent node and out again, and tells its close callbacks why it closed.
 * show() places the popup one window height above its resting place, runs the show action and then
 * onShow(), which starts the auto-close timer. The back key, a touch and the timer each store a
 * closeReason and go through close(), where _closing lets only the first request pass. When the
 * close action ends, the popup leaves its parent and onClose() hands the reason to the callbacks.
 */
#include "common/Popup.h"

#include "common/ScaledLayer.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutLoader.h"

namespace pro {

namespace {
eng::Size windowSize() { return eng::Director::getInstance()->getWinSize(); }
eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
} // namespace

bool Popup::initWithMask(bool visible, const eng::Color4B& colour)
{
    if (!eng::Layer::init())
        return false;
    const eng::Size size = windowSize();
    mask = eng::LayerColor::create(colour, size.width, size.height);
    mask->setPosition(size.width / 2.f, size.height / 2.f);
    mask->setScale(4.f);
    mask->setVisible(visible);
    // The very low z keeps the mask behind the layout root and other children added at ordinary z
    // values.
    addChild(mask, -10000);
    return true;
}

eng::Node* Popup::addRootLayout(const char* file)
{
    eng::Node* root = eng::LayoutLoader::createNode(file ? file : "");
    if (!root) {
        eng::log("dialog: no layout %s", file ? file : "");
        return nullptr;
    }
    addRootChild(this, root);
    return root;
}

void Popup::show(eng::Node* parent, int z, eng::FiniteTimeAction* action)
{
    if (!parent)
        return;
    // Runs before the action is chosen, since the default action is a relative move from the
    // position set here. A caller's own action starts from that raised position too, unless a
    // subclass overrides onBeforeShow().
    onBeforeShow();
    if (!action)
        action = getDefaultShowAction();
    if (!action)
        action = eng::Show::create();
    parent->addChild(this, z);
    // onShow() waits for the action to end, so the slide-in does not count towards autoCloseDelay.
    runAction(eng::Sequence::create(action, eng::CallFunc::create([this] { onShow(); })));
}

void Popup::onShow()
{
    if (autoClose)
        scheduleUpdate();
    if (onShowCallback)
        onShowCallback();
}

void Popup::close(eng::FiniteTimeAction* action)
{
    if (_closing)
        return;
    // Set before the action starts and never reset, so a key, touch or timeout during the
    // slide-out cannot start a second close.
    _closing = true;
    unscheduleUpdate();
    if (!action)
        action = getDefaultCloseAction();
    if (!action)
        action = eng::Hide::create();
    runAction(eng::Sequence::create(action, eng::CallFunc::create([this] {
        // Leaving the parent may drop the last reference; this one keeps the popup alive until
        // onClose() has returned.
        eng::RefPtr<Popup> keep(this);
        removeFromParent();
        onClose();
    })));
}

void Popup::onClose()
{
    // A direct close() call that set no reason reports 0; a reason stored earlier is kept.
    if (closeReason == CLOSE_REASON_UNSET)
        closeReason = CLOSE_REASON_NONE;
    // A callback may add callbacks; each call reads the reason afresh.
    for (size_t i = 0; i < closeCallbacks.size(); ++i) {
        // Copied because a callback that appends to closeCallbacks can reallocate the vector and
        // destroy the stored function while it runs.
        auto callback = closeCallbacks[i];
        if (callback)
            callback(closeReason);
    }
}

void Popup::onBeforeShow() { setPosition(0.f, windowSize().height); }

eng::FiniteTimeAction* Popup::getDefaultShowAction()
{
    // With a window 1280 high the popup starts at y 1280 and moves by -1280 to rest at 0. Change
    // this together with onBeforeShow().
    return eng::EaseBounceIn::create(eng::MoveBy::create(0.45f, eng::Vec2(0.f, -windowSize().height)));
}

eng::FiniteTimeAction* Popup::getDefaultCloseAction()
{
    return eng::EaseBounceOut::create(eng::MoveBy::create(0.35f, eng::Vec2(0.f, windowSize().height)));
}

void Popup::onEnterTransitionDidFinish()
{
    eng::Layer::onEnterTransitionDidFinish();
    registerListeners();
}

// The listeners are created once and reused if the popup enters again; while the key listener is
// still registered, nothing is added twice.
void Popup::registerListeners()
{
    if (_keyListener && _keyListener->isRegistered())
        return;
    if (!_keyListener) {
        _keyListener = eng::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) {
            onKeyReleased(code, event);
        };
        _touchListener = eng::EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
            return onTouchBegan(touch, event);
        };
    }
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Popup::onKeyReleased(eng::KeyCode code, eng::Event* event)
{
    const bool backKey = code == eng::KeyCode::KEY_BACK || code == eng::KeyCode::KEY_BACKSPACE;
    // The _closing test also protects closeReason: a back key during the slide-out must not
    // replace the reason already stored.
    if (backKey && closeOnBackKey && !_closing) {
        closeReason = CLOSE_REASON_BACK_KEY;
        close(nullptr);
    }
    // An open popup keeps every key release from the nodes below it.
    if (event)
        event->stopPropagation();
}

bool Popup::onTouchBegan(eng::Touch*, eng::Event*)
{
    if (!closeOnTouchOutside)
        return true;
    if (!_closing) {
        closeReason = CLOSE_REASON_TOUCH;
        close(nullptr);
    }
    // Not claimed: the touch goes on to whatever is below.
    return false;
}

void Popup::update(float dt)
{
    if (!autoClose)
        return;
    autoCloseElapsed += dt;
    // The small tolerance absorbs rounding in the summed frame times: a delay of 2 closes at
    // 1.99995 instead of a frame later. A delay of 0 closes on the first update.
    if (autoCloseDelay <= autoCloseElapsed + 1e-4f) {
        autoCloseElapsed = 0.f;
        unscheduleUpdate();
        if (!_closing) {
            closeReason = CLOSE_REASON_TIMEOUT;
            close(nullptr);
        }
    }
}

} // namespace pro
