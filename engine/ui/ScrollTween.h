#pragma once
// A timed glide of a scroll position from one point to another; the scroll views step it from
// their per-frame update.

#include "engine/core/Types.h"

#include <algorithm>

namespace eng::ui {

class ScrollTween {
public:
    void start(const Vec2& from, const Vec2& to, float seconds, bool attenuated)
    {
        _from = from;
        _to = to;
        _duration = std::max(seconds, 0.f);
        _elapsed = 0.f;
        _attenuated = attenuated;
        _running = true;
    }
    void cancel() { _running = false; }
    bool isRunning() const { return _running; }
    const Vec2& target() const { return _to; }

    // The position after dt more seconds; the glide ends on its target.
    Vec2 step(float dt)
    {
        _elapsed += dt;
        if (_duration <= 0.f || _elapsed >= _duration) {
            _running = false;
            return _to;
        }
        float t = _elapsed / _duration;
        if (_attenuated) {
            // Slows down towards the end.
            const float u = 1.f - t;
            t = 1.f - u * u * u;
        }
        return _from + (_to - _from) * t;
    }

private:
    Vec2 _from, _to;
    float _duration = 0.f;
    float _elapsed = 0.f;
    bool _attenuated = false;
    bool _running = false;
};

} // namespace eng::ui
