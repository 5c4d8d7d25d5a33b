#include "engine/backend/headless/HeadlessRunner.h"

#include "engine/core/Director.h"

namespace eng {

long HeadlessRunner::run(long frames, float dt)
{
    Director* director = Director::getInstance();
    long ran = 0;
    while (ran < frames && !director->hasEnded()) {
        director->step(dt);
        ++ran;
    }
    return ran;
}

} // namespace eng
