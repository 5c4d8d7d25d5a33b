/*
 * Computes positions, sizes, texts, button presses, child searches and calendar days from the
 * arguments alone; the helpers keep no state between calls. The number and time texts share one
 * path: they are formatted into a local buffer and handed to an autoreleased engine string that
 * owns the characters. The press helper wraps the press action between switching input off and on
 * again. The day checks rest on finding the next local midnight and comparing calendar dates.
 */
#include "common/Util.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/String.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pro {

namespace {

const char* pooledText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The result points into an autoreleased string, not into the local buffer, so it survives the
// return but must be copied to be kept.
const char* pooledText(const char* format, ...)
{
    char buffer[96];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts at 95 characters plus the terminator, so a very long separator shortens the
    // text instead of overrunning the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return eng::String::create(buffer)->getCString();
}

} // namespace

// ---- node geometry ---------------------------------------------------------------------------

eng::Vec2 Util::getWorldPosition(eng::Node* node)
{
    if (!node)
        return eng::Vec2::ZERO;
    eng::Node* parent = node->getParent();
    // A node's position is given in its parent's space, so the parent does the conversion, not the
    // node itself.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

eng::Vec2 Util::getLocalPosition(eng::Node* node, const eng::Vec2& world)
{
    return node ? node->convertToNodeSpace(world) : world;
}

eng::Size Util::getRealSize(eng::Node* node)
{
    if (!node)
        return eng::Size::ZERO;
    const eng::Size& content = node->getContentSize();
    // The sign of the scale is kept, so a mirrored node gives a negative width or height.
    return {content.width * node->getScaleX(), content.height * node->getScaleY()};
}

// The new scale replaces the old one: a content width of 200 and a wanted width of 100 give 0.5,
// whatever the scale was before.
void Util::setScaleForSize(eng::Node* node, const eng::Size& size)
{
    if (!node)
        return;
    // A zero content size would give an infinite scale; that axis keeps the scale it has.
    const eng::Size& content = node->getContentSize();
    if (content.width != 0.f)
        node->setScaleX(size.width / content.width);
    if (content.height != 0.f)
        node->setScaleY(size.height / content.height);
}

// ---- texts -----------------------------------------------------------------------------------

const char* Util::getString(int value) { return pooledText("%d", value); }

// Picks a format by magnitude and pads each later group to three digits, so 1005 with "," gives
// "1,005" and 1234567 gives 1, 234 and 567. A null separator joins the groups with nothing.
const char* Util::getCommaString(int v, const char* separator)
{
    const char* sep = separator ? separator : "";
    if (v <= 999)
        return pooledText("%d", v);
    if (v <= 999999)
        return pooledText("%d%s%03d", v / 1000, sep, v % 1000);
    if (v <= 999999999)
        return pooledText("%d%s%03d%s%03d", v / 1000000, sep, (v / 1000) % 1000, sep, v % 1000);
    return pooledText("%d%s%03d%s%03d%s%03d", v / 1000000000, sep, (v / 1000000) % 1000, sep,
                      (v / 1000) % 1000, sep, v % 1000);
}

// 3725 seconds give "1:02:05"; 75 seconds give "01:15" with padMinutes and "1:15" without. From an
// hour on padMinutes has no effect.
const char* Util::getTimeString(int seconds, bool padMinutes)
{
    if (seconds >= 3600)
        return pooledText("%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    if (padMinutes)
        return pooledText("%02d:%02d", seconds / 60, seconds % 60);
    return pooledText("%d:%02d", seconds / 60, seconds % 60);
}

// ---- buttons ---------------------------------------------------------------------------------

eng::FiniteTimeAction* Util::getButtonClickAction(eng::Node* node, std::function<void()> callback)
{
    // The scale is read when the action is built, and the second step returns to it. A node at 0.5
    // grows to 0.54 and comes back to 0.5, 0.12 s in all.
    const float x = node ? node->getScaleX() : 1.f;
    const float y = node ? node->getScaleY() : 1.f;
    std::vector<eng::FiniteTimeAction*> steps{
        eng::EaseSineOut::create(eng::ScaleTo::create(BUTTON_CLICKANIMTIME, BUTTON_CLICKSCALETO * x,
                                                      BUTTON_CLICKSCALETO * y)),
        eng::EaseBackOut::create(eng::ScaleTo::create(BUTTON_CLICKANIMTIME, x, y)),
    };
    if (callback)
        steps.push_back(eng::CallFunc::create(std::move(callback)));
    return eng::Sequence::create(std::move(steps));
}

// A null node drops the callback as well. Both functions are copied into the action, so the
// caller's own may go away before the press ends.
void Util::doButtonClick(eng::Node* node, std::function<void(bool)> setEnabled,
                         std::function<void()> callback)
{
    if (!node)
        return;
    if (setEnabled)
        setEnabled(false);
    node->runAction(getButtonClickAction(node, [setEnabled, callback]() {
        // Input comes back before the callback runs, so a callback that disables the node again
        // has the last word.
        if (setEnabled)
            setEnabled(true);
        if (callback)
            callback();
    }));
}

eng::Node* Util::getChildByName(eng::Node* node, const char* name)
{
    if (!node || !name)
        return nullptr;
    // A direct child wins over a deeper one of the same name, even one under an earlier sibling.
    if (eng::Node* direct = node->getChildByName(name))
        return direct;
    for (const auto& child : node->getChildren())
        if (eng::Node* found = getChildByName(child.get(), name))
            return found;
    return nullptr;
}

eng::Node* Util::getShownChildByName(eng::Node* node, const std::string& name)
{
    // A hidden node ends the search of its whole subtree, which is why a hit has no hidden
    // ancestor up to the starting node.
    if (!node || !node->isVisible())
        return nullptr;
    if (node->getName() == name)
        return node;
    for (const auto& child : node->getChildren())
        if (eng::Node* found = getShownChildByName(child.get(), name))
            return found;
    return nullptr;
}

TDirection Util::getDirection(const eng::Vec2& v)
{
    // With >= a tie such as (3, -3) counts as vertical and gives DOWN; the zero vector also lands
    // here and gives NONE.
    if (std::fabs(v.y) >= std::fabs(v.x)) {
        if (v.y > 0.f)
            return Direction::UP;
        if (v.y < 0.f)
            return Direction::DOWN;
        return Direction::NONE;
    }
    // Here |x| is greater than |y|, so x cannot be zero.
    return v.x > 0.f ? Direction::RIGHT : Direction::LEFT;
}

// ---- local calendar --------------------------------------------------------------------------

bool Util::isSameDay(time_t a, time_t b)
{
    const struct tm da = eng::Clock::localTime(a);
    const struct tm db = eng::Clock::localTime(b);
    return da.tm_year == db.tm_year && da.tm_yday == db.tm_yday;
}

time_t Util::nextLocalMidnight(time_t t)
{
    // A day is not always 86400 s long (daylight saving): step the calendar date and let the
    // zone's rules decide the offset of that midnight.
    struct tm next = eng::Clock::localTime(t);
    // On the last day of a month this runs past its end (31 becomes 32); the conversion back has
    // to carry it into the next month.
    next.tm_mday += 1;
    next.tm_hour = 0;
    next.tm_min = 0;
    next.tm_sec = 0;
    next.tm_isdst = -1;
    return eng::Clock::fromLocalTime(next);
}

// Compares dates, not elapsed time: 23:50 and 00:10 twenty minutes later are successive days,
// while a gap of two dates is false.
bool Util::isNextDay(time_t a, time_t b) { return isSameDay(nextLocalMidnight(a), b); }

long Util::getTodayRemainTime(time_t t) { return static_cast<long>(nextLocalMidnight(t) - t); }

int Util::indexOf(int value, const int* table)
{
    if (!table)
        return -1;
    // Reads up to 8 entries, so a shorter table would be overrun; of duplicates the first position
    // is returned.
    for (int i = 0; i < 8; ++i)
        if (table[i] == value)
            return i;
    return -1;
}

} // namespace pro
