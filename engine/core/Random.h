#pragma once
// The engine's own random engine (splash bar, effects). Game rules draw from pro::Math instead.

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static Random& getInstance();
    void seed(uint32_t value) { _engine.seed(value); }
    // An integer in [min, max], both ends included.
    int intInRange(int min, int max);
    // A float in [min, max).
    float floatInRange(float min, float max);
    // A float in [0, 1).
    float random01() { return floatInRange(0.f, 1.f); }

private:
    std::mt19937 _engine{5489u};
};

inline int random(int min, int max) { return Random::getInstance().intInRange(min, max); }
inline float random(float min, float max) { return Random::getInstance().floatInRange(min, max); }
inline float rand_0_1() { return Random::getInstance().random01(); }
inline float rand_minus1_1() { return Random::getInstance().floatInRange(-1.f, 1.f); }

} // namespace eng
