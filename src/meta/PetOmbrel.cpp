#include "meta/PetOmbrel.h"

#include "common/Math.h"
#include "model/GameData.h"

const char* const gPetOmbrelAnims[kPetOmbrelAnimCount] = {
    "1-sleep1", "1-sleep2", "2-sit-idle1", "2-sit-idle2", "2-shenlanyao", "2-zou1",   "2-zou2",
    "3-pa1",    "3-pa2",    "3-pa3",       "2-sit-sleep", "2-sleep-sit",  "1-hungry", "3-strong",
};

namespace {

enum Anim {
    Sleep1 = 0,
    Sleep2 = 1,
    SitIdle1 = 2,
    SitIdle2 = 3,
    Stretch = 4,
    Walk1 = 5,
    SitToSleep = 10,
    SleepToSit = 11,
    Hungry = 12,
    Strong = 13,
};

// The draw for a tap is 1 up to (not including) this: stage 0 reaches the first walk, stage 1 the
// second, stage 2 two plays, stage 3 and above all three.
int drawLimit(int stage)
{
    if (stage <= 0)
        return 6;
    if (stage == 1)
        return 7;
    if (stage == 2)
        return 9;
    return 10;
}

} // namespace

void PetOmbrel::loop(int index)
{
    lastIndex = index;
    playAnim(gPetOmbrelAnims[index], true, nullptr, 1.f);
}

void PetOmbrel::playInitialAnim()
{
    if (hungry) {
        loop(Hungry);
        return;
    }
    GameData& game = *GameData::getInstance();
    if (stage == game.getPetStage1()) {
        loop(Sleep1);
        return;
    }
    game.setPetStage1(stage);
    lastIndex = Strong;
    playAnim(
        gPetOmbrelAnims[Strong], false, [this] { loop(SitIdle1); }, 1.f);
}

std::vector<std::string> PetOmbrel::getAnimsRandomly()
{
    const int limit = drawLimit(stage);
    int a = pro::Math::random(1, limit);
    while (a == lastIndex)
        a = pro::Math::random(1, limit);
    std::vector<std::string> batch;
    const bool sitting = lastIndex == SitIdle1 || lastIndex == SitIdle2;
    const bool sleeping = lastIndex == Sleep1 || lastIndex == Sleep2;
    if (sitting && a == Sleep2)
        batch.push_back(gPetOmbrelAnims[SitToSleep]);
    else if (sleeping)
        batch.push_back(gPetOmbrelAnims[SleepToSit]);
    else if (a != SitIdle1)
        batch.push_back(gPetOmbrelAnims[SitIdle1]);
    batch.push_back(gPetOmbrelAnims[a]);
    lastIndex = a;
    return batch;
}

void PetOmbrel::playIdleAnim()
{
    // After the stretch, the second walk and the plays the pet sits down again.
    if (lastIndex == Stretch || lastIndex > Walk1)
        lastIndex = SitIdle1;
    loop(lastIndex);
}
