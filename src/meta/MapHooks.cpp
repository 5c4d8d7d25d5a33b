#include "meta/MapHooks.h"

std::function<eng::Node*()> MapHooks::coinCounter;
std::function<eng::Node*()> MapHooks::livesMark;
std::function<void()> MapHooks::refreshOnetime;

void MapHooks::clear()
{
    coinCounter = nullptr;
    livesMark = nullptr;
    refreshOnetime = nullptr;
}
