#pragma once
// The random draws of the level's rules: integers in [0, n), a weighted index and a float range,
// on the C library generator that the game seeds once at start-up.

namespace LevelRandom {
// [0, n); 0 when n <= 0.
int below(int n);
// An index chosen with probability weight / sum; the last index when every weight is 0.
int weighted(int count, const int* weights);
// One of 4096 evenly spaced values from a to b, both ends included.
float between(float a, float b);
} // namespace LevelRandom
