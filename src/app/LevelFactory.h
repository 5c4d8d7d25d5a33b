#pragma once
// LevelFactory: the level list's factory of the game's levels.

#include "common/LevelManager.h"

class LevelFactory : public pro::ILevelFactory {
public:
    // A new Level, not yet read; the caller owns it.
    pro::ILevel* createLevel() override;
};
