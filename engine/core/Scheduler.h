#pragma once
// Per-frame updates and keyed timers. Timers follow the usual engine contract: an optional delay
// before the first call, then one call per interval, repeat + 1 calls in all (or forever).
// Everything is keyed by (target, key); a paused target's updates and timers stand still.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer: `interval` 0 calls every frame. Scheduling an existing key again replaces its
    // interval, repeat and delay. `owner`, when given, is kept alive while its callback runs.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key, Ref* owner = nullptr);
    void schedule(Callback callback, void* target, float interval, bool paused,
                  const std::string& key, Ref* owner = nullptr);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // A per-frame update; lower priorities run first, equal ones in the order they were added.
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused,
                        Ref* owner = nullptr);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    // Drops everything the scheduler knows of a target that is going away.
    void forgetTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Time scale applied to every dt given to update().
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);

private:
    struct Timer {
        Callback callback;
        void* target = nullptr;
        Ref* owner = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = 0;
        unsigned executed = 0;
        bool useDelay = false;
        bool cancelled = false;
    };
    struct Update {
        Callback callback;
        void* target = nullptr;
        Ref* owner = nullptr;
        int priority = 0;
        bool cancelled = false;
    };

    void runTimer(const std::shared_ptr<Timer>& timer, double dt);
    void fire(Timer& timer, double dt);
    bool paused(void* target) const;
    void noteTarget(void* target, bool paused);
    void sweep();

    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Update>> _updates;
    std::unordered_map<void*, bool> _pausedTargets;
    float _timeScale = 1.f;
    int _updating = 0;
};

} // namespace eng
