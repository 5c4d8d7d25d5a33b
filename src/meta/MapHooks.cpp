/*
 * Defines the shared hook slots, which start empty; clear drops each target together with whatever
 * its closure captured.
 */
#include "meta/MapHooks.h"

std::function<eng::Node*()> MapHooks::coinCounter;
std::function<eng::Node*()> MapHooks::livesMark;
std::function<void()> MapHooks::refreshOnetime;
std::function<void()> MapHooks::refreshVideo;
std::function<void(int, bool)> MapHooks::selectLevel;

void MapHooks::clear()
{
    coinCounter = nullptr;
    livesMark = nullptr;
    refreshOnetime = nullptr;
    refreshVideo = nullptr;
    selectLevel = nullptr;
}
