/*
 * Reads stage and mood at creation; a pet already made keeps them.
 */
#include "meta/PetManager.h"

#include "meta/PetOmbrel.h"

#include "model/GameData.h"

PetAnimal* PetManager::getCurrentPet()
{
    const GameData& game = *GameData::getInstance();
    return new PetOmbrel(game.petStage, game.petHunger == 0);
}
