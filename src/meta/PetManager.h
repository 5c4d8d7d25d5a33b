#pragma once
// PetManager: makes the player's pet as the saved game has it.

class PetAnimal;

class PetManager {
public:
    // A new pet (the caller owns it) of the stored stage, hungry when its mood is 0; one kind of
    // pet serves every stage.
    static PetAnimal* getCurrentPet();
};
