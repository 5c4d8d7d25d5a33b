/*
 * Runs per-frame updates and keyed timers, each entry tied to a target. update() scales the frame
 * time, walks a copy of the updates in priority order and then a copy of the timers, passing over
 * cancelled entries and paused targets. Unscheduling only flags an entry; sweep() erases flagged
 * ones once no update() is running. Pause state is held once per target, so a target's timers and
 * its update stop and resume together, and a paused timer keeps the time it has gathered.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times are floats; sums of them are compared with this slack so that 60 steps of 1/60 s
// make exactly one second.
constexpr double kSlack = 1e-6;
} // namespace

void Scheduler::noteTarget(void* target, bool isPaused)
{
    // Does nothing for a target already in the map, so isPaused counts only when the target is
    // first seen.
    _pausedTargets.try_emplace(target, isPaused);
}

bool Scheduler::paused(void* target) const
{
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool isPaused, const std::string& key, Ref* owner)
{
    noteTarget(target, isPaused);
    for (auto& timer : _timers) {
        // A live timer under the same key is retuned in place: it keeps its callback, elapsed time
        // and call count, and the callback passed in is dropped. Cancelled timers are skipped, so
        // a key can be reused before the sweep.
        if (!timer->cancelled && timer->target == target && timer->key == key) {
            timer->interval = interval;
            timer->repeat = repeat;
            timer->delay = delay;
            timer->useDelay = delay > 0.f;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->owner = owner;
    timer->key = key;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0.f;
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool isPaused,
                         const std::string& key, Ref* owner)
{
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, isPaused, key, owner);
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    for (auto& timer : _timers)
        if (timer->target == target && timer->key == key)
            timer->cancelled = true;
    sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const
{
    return std::any_of(_timers.begin(), _timers.end(), [&](const auto& timer) {
        return !timer->cancelled && timer->target == target && timer->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool isPaused,
                               Ref* owner)
{
    noteTarget(target, isPaused);
    for (auto& update : _updates)
        if (!update->cancelled && update->target == target)
            return;
    auto update = std::make_shared<Update>();
    update->callback = std::move(callback);
    update->target = target;
    update->owner = owner;
    update->priority = priority;
    // upper_bound puts a new entry behind those of equal priority: with priorities 0, 0, 5,
    // another 0 goes in at index 2.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                               [](int p, const auto& u) { return p < u->priority; });
    _updates.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(void* target)
{
    for (auto& update : _updates)
        if (update->target == target)
            update->cancelled = true;
    sweep();
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    for (auto& timer : _timers)
        if (timer->target == target)
            timer->cancelled = true;
    for (auto& update : _updates)
        if (update->target == target)
            update->cancelled = true;
    _pausedTargets.erase(target);
    sweep();
}

void Scheduler::forgetTarget(void* target)
{
    unscheduleAllForTarget(target);
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : _timers)
        timer->cancelled = true;
    for (auto& update : _updates)
        update->cancelled = true;
    _pausedTargets.clear();
    sweep();
}

void Scheduler::pauseTarget(void* target) { _pausedTargets[target] = true; }

void Scheduler::resumeTarget(void* target)
{
    auto it = _pausedTargets.find(target);
    if (it != _pausedTargets.end())
        it->second = false;
}

bool Scheduler::isTargetPaused(void* target) const { return paused(target); }

void Scheduler::sweep()
{
    // _updating is a count, so an update() called from within a callback leaves the erasing to the
    // outermost one.
    if (_updating > 0)
        return;
    std::erase_if(_timers, [](const auto& t) { return t->cancelled; });
    std::erase_if(_updates, [](const auto& u) { return u->cancelled; });
}

void Scheduler::update(float frameDt)
{
    const double dt = static_cast<double>(frameDt) * _timeScale;
    ++_updating;
    // Entries added while this frame runs wait for the next frame.
    const auto updates = _updates;
    for (const auto& update : updates) {
        if (update->cancelled || paused(update->target))
            continue;
        // Retains the owner, if there is one, during the call, so a callback that drops the last
        // other reference does not delete the object it is running on.
        RefPtr<Ref> hold(update->owner);
        auto callback = update->callback;
        callback(static_cast<float>(dt));
    }
    const auto timers = _timers;
    for (const auto& timer : timers) {
        if (!timer->cancelled && !paused(timer->target))
            runTimer(timer, dt);
    }
    --_updating;
    sweep();
}

void Scheduler::fire(Timer& timer, double dt)
{
    RefPtr<Ref> hold(timer.owner);
    auto callback = timer.callback;
    ++timer.executed;
    // The last call ends the timer before it runs, so that the callback may schedule the same
    // key again (a one-shot timer that re-arms itself) and gets a fresh timer.
    if (timer.repeat != REPEAT_FOREVER && timer.executed > timer.repeat)
        timer.cancelled = true;
    callback(static_cast<float>(dt));
}

void Scheduler::runTimer(const std::shared_ptr<Timer>& timer, double dt)
{
    timer->elapsed += dt;
    if (timer->useDelay) {
        if (timer->elapsed < timer->delay - kSlack)
            return;
        timer->useDelay = false;
        // Carries the overshoot into the first interval: a delay of 0.5 reached at 0.6 leaves 0.1.
        timer->elapsed -= timer->delay;
        fire(*timer, timer->delay);
        if (timer->cancelled)
            return;
    }
    // Without a positive interval, the whole elapsed time serves as one, giving a single call per
    // frame.
    const double interval = timer->interval > 0 ? timer->interval : timer->elapsed;
    // Catches up after a long frame: an interval of 0.1 with 0.25 elapsed fires twice, passing 0.1
    // each time, and keeps 0.05.
    while (!timer->cancelled && timer->elapsed >= interval - kSlack) {
        timer->elapsed -= interval;
        fire(*timer, interval);
        // Firing within the slack can leave a tiny or slightly negative rest; zeroing it stops the
        // error from building up, and the break ends the loop even for intervals smaller than the
        // slack.
        if (timer->elapsed <= kSlack) {
            timer->elapsed = 0;
            break;
        }
    }
}

} // namespace eng
