#pragma once
// pro::Math: the game rules' random numbers (the C library generator, seeded once with the time),
// weighted choice, angles and two small array helpers. Integer ranges are half-open.

#include "engine/core/Types.h"

namespace pro {

class Math {
public:
    static constexpr float PI = 3.1415927f;

    // The library's start-up: seeds the generator.
    static void ProLib_Initialize();
    // Seeds the C library generator with the current Unix time.
    static void randomize();

    // True when rand() is even.
    static bool random();
    // In [0, n); 0 when n <= 0.
    static int random(int n);
    // In [a, b); a when b <= a.
    static int random(int a, int b);
    // One of 4096 evenly spaced values from a to b, both ends included.
    static float random(float a, float b);
    static float random(double a, double b)
    {
        return random(static_cast<float>(a), static_cast<float>(b));
    }
    // An index picked with probability weight / sum; the last index when every weight is 0.
    static int random(int count, const int* weights);

    // Rotation angle (degrees, 0 straight up, clockwise positive) of the direction from a to b.
    static float getRotation(const eng::Vec2& a, const eng::Vec2& b);
    // Unit vector of a rotation angle.
    static eng::Vec2 getVector(float degrees);

    // Index of the first largest value; -1 when count <= 0.
    static int getMaxIndex(const int* values, int count);
    // Sorts values in place; order[i] receives the position the i-th sorted value had before.
    // Not stable.
    static void sort(int* values, int count, int* order, bool ascending);
};

} // namespace pro
