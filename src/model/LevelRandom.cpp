#include "model/LevelRandom.h"

#include <cstdlib>

// These follow the in-house library's draw contract exactly, so that the level's rules consume
// the generator the same way the rest of the game does.
namespace LevelRandom {

int below(int n) { return n <= 0 ? 0 : std::rand() % n; }

int weighted(int count, const int* weights)
{
    if (count <= 1)
        return 0;
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += weights[i];
    int r = sum >= 1 ? std::rand() % sum : 0;
    for (int i = 0; i < count - 1; ++i) {
        r -= weights[i];
        if (r < 0)
            return i;
    }
    return count - 1;
}

float between(float a, float b) { return a + (b - a) * static_cast<float>(std::rand() % 4096) / 4095.f; }

} // namespace LevelRandom
