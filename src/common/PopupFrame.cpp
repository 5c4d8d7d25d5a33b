/*
 * Runs a queue of popups in which the front entry is the one on screen and its close callback
 * starts the next.
 */
#include "common/PopupFrame.h"

#include "common/Popup.h"

namespace pro {

PopupFrame::~PopupFrame()
{
    *_alive = false;
    // Starts at 1 because the front popup's reference was already given up when it was shown.
    for (int i = 1; i < queue.count; ++i)
        queue[i]->release();
}

void PopupFrame::registerPopupToShow(Popup* popup)
{
    if (!popup)
        return;
    popup->retain();
    queue.add(popup);
    // A count of 1 means nothing was on screen, so no close callback would start this popup.
    if (queue.count == 1)
        showNextRegisteredPopup();
}

void PopupFrame::showNextRegisteredPopup()
{
    if (queue.count == 0)
        return;
    Popup* first = queue[0];
    // Without a host the entry is dropped unseen and the next is tried, until the queue is empty.
    if (!host) {
        queue.removeFirst();
        showNextRegisteredPopup();
        first->release();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    first->closeCallbacks.push_back([this, alive, first](int) {
        auto isAlive = alive.lock();
        if (!isAlive || !*isAlive)
            return;
        if (queue.count > 0 && queue[0] == first) {
            // Removed first, so that the next popup is at the front when it is shown.
            queue.removeFirst();
            showNextRegisteredPopup();
        }
    });
    first->show(host, 0, nullptr);
    // The host holds the popup now.
    first->release();
}

void PopupFrame::removeAllRegisteredPopups()
{
    for (int i = 1; i < queue.count; ++i)
        queue[i]->release();
    // The shown popup leaves the queue as well; its callback then no longer finds it at the front
    // and starts nothing.
    queue.clear();
}

} // namespace pro
