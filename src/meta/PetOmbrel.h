#pragma once
// PetOmbrel: the pet of every stage. Young pets only sleep, sit and stretch (and take the first
// walk); older ones also walk and play. A tap moves it on from what it did last, through a
// transition between sleeping and sitting where one is needed.

#include "meta/PetAnimal.h"

constexpr int kPetOmbrelAnimCount = 14;
// The pet's animations by index.
extern const char* const gPetOmbrelAnims[kPetOmbrelAnimCount];

class PetOmbrel : public PetAnimal {
public:
    using PetAnimal::PetAnimal;

    std::string getFilename() override { return "ombrel"; }
    // Hungry: "1-hungry" looped. The stage already celebrated: "1-sleep1" looped. A new stage:
    // it is recorded as celebrated, "3-strong" plays once and "2-sit-idle1" loops.
    void playInitialAnim() override;
    std::vector<std::string> getAnimsRandomly() override;
    void playIdleAnim() override;

private:
    void loop(int index);
};
