#pragma once
// pro::BezierToEx: a cubic Bezier move that turns the node along its direction of travel
// (flying specials).

#include "engine/actions/Actions.h"

namespace pro {

class BezierToEx : public eng::BezierTo {
public:
    [[nodiscard]] static BezierToEx* create(float duration, const eng::BezierConfig& config);
    void update(float t) override;
    BezierToEx* clone() const override;
};

} // namespace pro
