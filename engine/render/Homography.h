#pragma once
// A projective map of the plane (3x3, row-major): how a perspective camera sees the design plane.
// SpaceProjection: how it sees design space, each plane z = const through a Homography of its own.

#include "engine/core/Types.h"

namespace eng {

struct Homography {
    float m[9] = {1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f};

    Vec2 apply(const Vec2& p) const
    {
        const float w = m[6] * p.x + m[7] * p.y + m[8];
        if (w == 0.f)
            return p;
        return {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
    }
    // True when it is a plain affine map (no perspective); then toAffine() is exact.
    bool isAffine() const { return m[6] == 0.f && m[7] == 0.f && m[8] != 0.f; }
    AffineTransform toAffine() const
    {
        const float w = m[8] != 0.f ? m[8] : 1.f;
        return {m[0] / w, m[3] / w, m[1] / w, m[4] / w, m[2] / w, m[5] / w};
    }
    bool isIdentity() const
    {
        static const Homography identity;
        for (int i = 0; i < 9; ++i)
            if (m[i] != identity.m[i])
                return false;
        return true;
    }
    // The inverse map, or identity when the map is degenerate.
    Homography inverse() const;
};

// A projective map of design space (x, y, z, 1) to the surface: 3 rows by 4 columns, row-major.
// The default one ignores z and maps every plane as the identity.
struct SpaceProjection {
    double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};

    // How the plane at height z is seen: its points (x, y) to the surface. Identity when that
    // plane's map is degenerate.
    Homography planeAt(float z) const;
};

} // namespace eng
