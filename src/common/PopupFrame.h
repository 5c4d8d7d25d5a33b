#pragma once
// pro::PopupFrame: shows queued popups on a host node one at a time, in the order they were
// registered. Every popup waiting behind the one shown holds one reference of the queue.

#include "common/List.h"

#include <memory>

namespace eng {
class Node;
}

namespace pro {

class Popup;

class PopupFrame {
public:
    eng::Node* host = nullptr;
    List<Popup*> queue{8};

    PopupFrame() = default;
    PopupFrame(const PopupFrame&) = delete;
    PopupFrame& operator=(const PopupFrame&) = delete;
    ~PopupFrame();

    void registerPopupToShow(Popup* popup);
    void showNextRegisteredPopup();
    // Drops every waiting popup; the one shown is left to its host.
    void removeAllRegisteredPopups();

private:
    // Close callbacks outlive the frame when the host goes first; they check this.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace pro
