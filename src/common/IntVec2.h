/*
 * An integer pair with value equality, component-wise sum and difference, and an ordering and hash
 * that agree with that equality, so it can key both sorted and unordered containers.
 */
#pragma once
// pro::IntVec2: an integer pair; on the board it holds (row, column), row 0 at the top.

#include <cstdint>
#include <functional>

namespace pro {

struct IntVec2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr IntVec2() = default;
    constexpr IntVec2(int32_t px, int32_t py) : x(px), y(py) {}

    constexpr bool operator==(const IntVec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const IntVec2& o) const { return !(*this == o); }
    constexpr IntVec2 operator+(const IntVec2& o) const { return {x + o.x, y + o.y}; }
    constexpr IntVec2 operator-(const IntVec2& o) const { return {x - o.x, y - o.y}; }
    // Row-major order, for sorted containers.
    constexpr bool operator<(const IntVec2& o) const { return x != o.x ? x < o.x : y < o.y; }

    // The type is still incomplete here, so the constants are declared const and get their
    // constexpr definitions below the class.
    static const IntVec2 ZERO;
    static const IntVec2 ONE;
    static const IntVec2 MINUS_ONE;
};

inline constexpr IntVec2 IntVec2::ZERO{0, 0};
inline constexpr IntVec2 IntVec2::ONE{1, 1};
inline constexpr IntVec2 IntVec2::MINUS_ONE{-1, -1};

} // namespace pro

template <>
struct std::hash<pro::IntVec2> {
    size_t operator()(const pro::IntVec2& v) const noexcept
    {
        // The unsigned cast keeps a negative y out of the upper half, so distinct pairs give
        // distinct keys: (1, 2) becomes 0x100000002.
        return std::hash<int64_t>()((static_cast<int64_t>(v.x) << 32) ^ static_cast<uint32_t>(v.y));
    }
};
