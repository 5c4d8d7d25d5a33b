#pragma once
// UITools: skeletal animations named by layout nodes, layout texts and timelines, the standard
// button press, and the short message dialog.

#include <functional>
#include <string>

namespace eng {
class Node;
class SkeletonAnimation;
namespace ui {
class Widget;
}
} // namespace eng

class UITools {
public:
    // The skeleton named by the node's custom property ("spine/<name>.json"), added to the node as
    // "spine" playing `anim` on track 0. Played once with a `next`, `next` then loops. Nothing
    // when the node names no skeleton or its file is missing. Answers the figure or null.
    static eng::SkeletonAnimation* addSpine(eng::Node* node, const std::string& anim, bool loop,
                                            const std::string& next);
    // The same, `anim` played once; `onComplete` is called once when it ends.
    static eng::SkeletonAnimation* addSpine(eng::Node* node, const std::string& anim,
                                            std::function<void()> onComplete);
    // A nested layout's own timeline (the action under the node's tag) played again from frame 0,
    // looping, in place of whatever the node was running; false when the node has none.
    static bool replayOwnTimeline(eng::Node* node);
    // The standard press of a button: sound effect 0 and the press animation (the widget disabled
    // while it runs), then `action`. Nothing but the sound for a null widget.
    static void pressButton(eng::ui::Widget* button, std::function<void()> action);
    // Sets the text of a layout's text node (a text widget or a label); other nodes are left.
    static void setText(eng::Node* node, const std::string& text);
    // Sets a layout's progress bar (a loading bar) to `percent`; other nodes are left.
    static void setPercent(eng::Node* bar, float percent);
    // Shows the picture `frame` (a sheet frame or a file) on a sprite or an image view; other
    // nodes are left.
    static void setPicture(eng::Node* node, const std::string& frame);
    // `action` runs on every click of the widget; nothing for a node that is no widget (or null).
    static void onClick(eng::Node* button, std::function<void()> action);
    // A message dialog on `parent` at z 100; `onClosed` runs whatever closed it.
    static void showMessage(eng::Node* parent, const char* text, std::function<void()> onClosed);

private:
    [[nodiscard]] static eng::SkeletonAnimation* createSpine(eng::Node* node);
};
