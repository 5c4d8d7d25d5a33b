/*
 * Registers a screen's keyboard listener once and tells its key handler which releases mean back.
 * A handler passed to listen is expected to call take and act when it answers true.
 */
#include "meta/BackKey.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

void BackKey::listen(eng::RefPtr<eng::EventListenerKeyboard>& listener, eng::Node* owner,
                     std::function<void(eng::KeyCode, eng::Event*)> onKeyReleased)
{
    // A repeated call keeps the first handler and drops the new one.
    if (listener)
        return;
    listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onKeyReleased);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                               owner);
}

bool BackKey::take(eng::KeyCode code, eng::Event* event)
{
    if (code != eng::KeyCode::KEY_BACK && code != eng::KeyCode::KEY_BACKSPACE)
        return false;
    // Other keys return above, so they still travel on to further listeners.
    if (event)
        event->stopPropagation();
    return true;
}
