/*
 * Inverts plane maps and takes the map of one plane out of a space projection. Both functions
 * answer the identity for degenerate input, so callers cannot tell that case from a true identity.
 */
#include "engine/render/Homography.h"

#include <cmath>

namespace eng {

Homography Homography::inverse() const
{
    const float* a = m;
    const float c0 = a[4] * a[8] - a[5] * a[7];
    const float c1 = a[5] * a[6] - a[3] * a[8];
    const float c2 = a[3] * a[7] - a[4] * a[6];
    const float det = a[0] * c0 + a[1] * c1 + a[2] * c2;
    if (det == 0.f || !std::isfinite(det))
        return {};
    const float id = 1.f / det;
    Homography r;
    r.m[0] = c0 * id;
    r.m[1] = (a[2] * a[7] - a[1] * a[8]) * id;
    r.m[2] = (a[1] * a[5] - a[2] * a[4]) * id;
    r.m[3] = c1 * id;
    r.m[4] = (a[0] * a[8] - a[2] * a[6]) * id;
    r.m[5] = (a[2] * a[3] - a[0] * a[5]) * id;
    r.m[6] = c2 * id;
    r.m[7] = (a[1] * a[6] - a[0] * a[7]) * id;
    r.m[8] = (a[0] * a[4] - a[1] * a[3]) * id;
    return r;
}

Homography SpaceProjection::planeAt(float z) const
{
    Homography h;
    for (int row = 0; row < 3; ++row) {
        const double* r = m + 4 * row;
        h.m[3 * row] = static_cast<float>(r[0]);
        h.m[3 * row + 1] = static_cast<float>(r[1]);
        // With z fixed its column joins the constant: r[2] = 2, r[3] = 5 and z = 3 give 11.
        h.m[3 * row + 2] = static_cast<float>(r[2] * z + r[3]);
    }
    for (float v : h.m)
        if (!std::isfinite(v))
            return {};
    if (h.m[8] == 0.f)
        return {};
    // Copied because the loop overwrites m[8]; a common scale leaves the map unchanged.
    const float w = h.m[8];
    for (float& v : h.m)
        v /= w;
    return h;
}

} // namespace eng
