#pragma once
// pro::Util: node geometry, number and time texts, the standard button press, child search,
// swipe directions and local calendar days.

#include "common/Direction.h"
#include "engine/core/Types.h"

#include <ctime>
#include <functional>
#include <string>

namespace eng {
class FiniteTimeAction;
class Node;
class Timeline;
} // namespace eng

namespace pro {

class Util {
public:
    static constexpr float BUTTON_CLICKANIMTIME = 0.06f;
    static constexpr float BUTTON_CLICKSCALETO = 1.08f;

    // ---- node geometry ----
    // The node's position in world space (its position as it is when it has no parent).
    static eng::Vec2 getWorldPosition(eng::Node* node);
    // A world point in the node's own space.
    static eng::Vec2 getLocalPosition(eng::Node* node, const eng::Vec2& world);
    // Content size times scale.
    static eng::Size getRealSize(eng::Node* node);
    // Scales the node so that its content covers `size`; an axis without content keeps its scale.
    static void setScaleForSize(eng::Node* node, const eng::Size& size);

    // ---- texts: owned by the release pool, valid to the end of the frame; keep a copy ----
    static const char* getString(int value);
    // Digits in groups of three joined by `separator` (for values >= 0).
    static const char* getCommaString(int value, const char* separator);
    // h:mm:ss from an hour on; below, mm:ss when padMinutes, else m:ss.
    static const char* getTimeString(int seconds, bool padMinutes);

    // ---- buttons ----
    // The press: scale up by BUTTON_CLICKSCALETO and back, each over BUTTON_CLICKANIMTIME, then
    // the callback (when set). The caller runs it on the node.
    static eng::FiniteTimeAction* getButtonClickAction(eng::Node* node,
                                                       std::function<void()> callback);
    // The standard press on a node: setEnabled(false), the press, setEnabled(true), then the
    // callback. Callers play the click sound themselves.
    static void doButtonClick(eng::Node* node, std::function<void(bool)> setEnabled,
                              std::function<void()> callback);
    // The same for a widget, anything that is a node and has setEnabled(bool).
    template <class Widget>
    static void doButtonClick(Widget* widget, std::function<void()> callback)
    {
        if (!widget)
            return;
        doButtonClick(
            static_cast<eng::Node*>(widget), [widget](bool on) { widget->setEnabled(on); },
            std::move(callback));
    }

    // A direct child of that name, else the first hit searching each child's subtree in child
    // order; null when there is none.
    static eng::Node* getChildByName(eng::Node* node, const char* name);
    // The first node of that name, `node` itself included, searched depth first, whose parents up
    // to `node` are all visible: what a player can see and touch. Null when there is none.
    static eng::Node* getShownChildByName(eng::Node* node, const std::string& name);

    // ---- layouts ----
    // The node tree of a layout file, handed to `onLoaded` (when set) and returned; null when the
    // layout cannot be read.
    static eng::Node* loadCsb(const char* file, std::function<void(eng::Node*)> onLoaded);
    // The node tree and its timeline, the timeline running on the node: the animation `anim`
    // when the timeline has one of that name, else the whole timeline from frame 0; looped or
    // once. Both are handed to `onLoaded` (the timeline may be null: the layout has none).
    static eng::Node* loadCsb(const char* file, const char* anim, bool loop,
                              std::function<void(eng::Node*, eng::Timeline*)> onLoaded);
    // Seconds the named animation of a timeline lasts: (end - start) / (speed x 60).
    static float getAnimLength(eng::Timeline* timeline, const std::string& name);

    // The swipe direction of a vector (y up); a tie goes to the vertical axis.
    static TDirection getDirection(const eng::Vec2& v);

    // ---- local calendar ----
    static bool isSameDay(time_t a, time_t b);
    // b falls on the local calendar day after a's.
    static bool isNextDay(time_t a, time_t b);
    // Seconds from t to the next local midnight.
    static long getTodayRemainTime(time_t t);

    // Position of value in a table of exactly 8 ints; -1 when absent.
    static int indexOf(int value, const int* table);

private:
    // Local midnight that starts the calendar day after t's.
    static time_t nextLocalMidnight(time_t t);
};

} // namespace pro
