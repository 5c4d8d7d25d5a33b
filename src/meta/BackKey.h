#pragma once
// The back key of a meta screen (the title scene, the map, the challenge page): the Android back
// key, and backspace on a desktop keyboard. A screen listens once for its whole life, since it is
// shown again after every scene pushed over it; a dialog open over it takes the key first.

#include "engine/core/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

#include <functional>

namespace eng {
class Node;
}

class BackKey {
public:
    // Registers a keyboard listener on `owner` (scene-graph priority) whose key releases go to
    // `onKeyReleased`, and keeps it in `listener`; nothing when `listener` holds one already.
    static void listen(eng::RefPtr<eng::EventListenerKeyboard>& listener, eng::Node* owner,
                       std::function<void(eng::KeyCode, eng::Event*)> onKeyReleased);
    // Whether `code` is the back key or backspace; when it is, the event goes no further.
    static bool take(eng::KeyCode code, eng::Event* event);
};
