#pragma once
// pro::ParabolicSpline1To: moves a node along the parabola through two points whose vertex lies
// at a given height (coins, rewards and pieces flying to an icon).

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace pro {

class ParabolicSpline1To : public eng::ActionInterval {
public:
    eng::Vec2 from;
    eng::Vec2 to;
    float a = 0.f;     // curvature of y = apexY + a (x - h)^2; the start y when vertical
    float h = 0.f;     // x of the vertex; the end y when vertical
    float apexY = 0.f; // the vertex height the arc really has
    bool vertical = false;

    // An arc from `from` to `to` with its vertex at height `apexY`. An apex that lies between the
    // two ends, or level with one of them, has no parabola through both ends: it is taken as the
    // height of the higher end, so the arc is a half-parabola with its vertex there (a vertical
    // move then goes straight). Null only for a duration that is negative or not finite.
    [[nodiscard]] static ParabolicSpline1To* create(float duration, const eng::Vec2& from,
                                                    const eng::Vec2& to, float apexY);
    [[nodiscard]] bool initWithDuration(float duration, const eng::Vec2& start, const eng::Vec2& end,
                                        float apex);

    void update(float t) override;
    ParabolicSpline1To* clone() const override;
    ParabolicSpline1To* reverse() const override;

private:
    // The curve with its vertex at (vertexX, apexY), through the point (x, y).
    void vertexAt(float vertexX, float x, float y);
};

} // namespace pro
