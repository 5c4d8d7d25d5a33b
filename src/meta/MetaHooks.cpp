/*
 * Defines the slots, empty at start as default-constructed functions; a user has to test a slot
 * before calling it, since clear empties them again.
 */
#include "meta/MetaHooks.h"

std::function<eng::Scene*()> MetaHooks::createMapScene;
std::function<eng::Scene*()> MetaHooks::createLevelScene;
std::function<void()> MetaHooks::refreshMapWorld;
std::function<pro::Popup*()> MetaHooks::createExitDialog;
std::function<std::unique_ptr<Curtain>()> MetaHooks::createCurtain;

void MetaHooks::clear()
{
    createMapScene = nullptr;
    createLevelScene = nullptr;
    refreshMapWorld = nullptr;
    createExitDialog = nullptr;
    createCurtain = nullptr;
}
