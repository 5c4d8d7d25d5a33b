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
    float apexY = 0.f;
    bool vertical = false;

    // Null when the arc cannot be made: a bad duration, or an apex that is not strictly above or
    // strictly below both ends (no parabola has its vertex there).
    [[nodiscard]] static ParabolicSpline1To* create(float duration, const eng::Vec2& from,
                                                    const eng::Vec2& to, float apexY);
    [[nodiscard]] bool initWithDuration(float duration, const eng::Vec2& start, const eng::Vec2& end,
                                        float apex);

    void update(float t) override;
    ParabolicSpline1To* clone() const override;
    ParabolicSpline1To* reverse() const override;
};

} // namespace pro
