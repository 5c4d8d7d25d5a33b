/*
 * Draws integers and floats from a Mersenne Twister, accepting reversed or empty ranges.
 */
#include "engine/core/Random.h"

#include <utility>

namespace eng {

Random& Random::getInstance()
{
    static Random instance;
    return instance;
}

int Random::intInRange(int min, int max)
{
    if (max < min)
        std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(_engine);
}

float Random::floatInRange(float min, float max)
{
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min))
        return min;
    return std::uniform_real_distribution<float>(min, max)(_engine);
}

} // namespace eng
