/*
 * Supplies random draws, angle conversions and array helpers. The draws share the C library's one
 * generator state, which ProLib_Initialize seeds, so an added or dropped draw changes the results
 * of those after it. getVector turns an angle from getRotation back into a direction of length 1.
 */
#include "common/Math.h"

#include "engine/core/Clock.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace pro {

void Math::ProLib_Initialize() { randomize(); }

void Math::randomize() { std::srand(static_cast<unsigned>(eng::Clock::now())); }

bool Math::random() { return std::rand() % 2 == 0; }

int Math::random(int n)
{
    if (n <= 0)
        return 0;
    return std::rand() % n;
}

int Math::random(int a, int b)
{
    if (b <= a)
        return a;
    // The span of two ints can exceed an int; the result cannot.
    const long long span = static_cast<long long>(b) - a;
    return static_cast<int>(a + std::rand() % span);
}

float Math::random(float a, float b)
{
    // The remainder runs from 0 to 4095, so dividing by 4095 gives 0 to 1 inclusive and b itself
    // can come up.
    return a + (b - a) * static_cast<float>(std::rand() % 4096) / 4095.f;
}

int Math::random(int count, const int* weights)
{
    // A single weight still draws, so every pick takes one number from the generator.
    if (count <= 0 || !weights)
        return 0;
    long long sum = 0;
    for (int i = 0; i < count; ++i)
        sum += weights[i];
    // A sum of 0 cannot be a divisor; r is then 0 and zero weights never bring it below 0.
    long long r = sum >= 1 ? std::rand() % sum : 0;
    // The last weight is never subtracted: whatever is left falls to the last index.
    for (int i = 0; i < count - 1; ++i) {
        // With weights {1, 3, 2} the sum is 6: a draw of 3 becomes 2, then -1, so index 1 is
        // returned.
        r -= weights[i];
        if (r < 0)
            return i;
    }
    return count - 1;
}

float Math::getRotation(const eng::Vec2& a, const eng::Vec2& b)
{
    // x comes before y so that 0 points up: a point straight to the right of a gives 90.
    return std::atan2(b.x - a.x, b.y - a.y) * 57.29578f;
}

eng::Vec2 Math::getVector(float degrees)
{
    const float r = (90.f - degrees) * PI / 180.f;
    return {std::cos(r), std::sin(r)};
}

int Math::getMaxIndex(const int* values, int count)
{
    if (count <= 0 || !values)
        return -1;
    int best = 0;
    int maximum = INT_MIN;
    for (int i = 0; i < count; ++i) {
        // The strict comparison keeps the first of equal values; if all are INT_MIN, best stays 0.
        if (values[i] > maximum) {
            maximum = values[i];
            best = i;
        }
    }
    return best;
}

void Math::sort(int* values, int count, int* order, bool ascending)
{
    if (!values || !order)
        return;
    for (int i = 0; i < count; ++i)
        order[i] = i;
    // Each pass settles position i. Ascending, {30, 10, 20} becomes {10, 20, 30} with order {1, 2,
    // 0}.
    for (int i = 0; i < count - 1; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const bool swap = ascending ? values[i] > values[j] : values[i] < values[j];
            if (swap) {
                std::swap(values[i], values[j]);
                std::swap(order[i], order[j]);
            }
        }
    }
}

} // namespace pro
