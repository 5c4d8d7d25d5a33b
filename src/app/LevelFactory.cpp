/*
 * Supplies the level list with blank Level objects through the factory interface.
 */
#include "app/LevelFactory.h"

#include "model/Level.h"

pro::ILevel* LevelFactory::createLevel() { return new Level(); }
