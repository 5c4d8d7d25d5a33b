/*
 * Sets up the pet room: the layout, the pet's figure in place of a marker node, and bars filled
 * from the saved game. init runs placePet before it wires the tap, so the tap handler finds a pet
 * object. The bars are filled once, from the values stored when the room opens.
 */
#include "meta/PetPlayDialog.h"

#include "meta/DialogTools.h"
#include "meta/PetAnimal.h"
#include "meta/PetManager.h"

#include "common/ScaledLayer.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "model/GameData.h"

#include <string>

namespace {

constexpr int kStarsPerStage = 150;
constexpr int kFullMood = 6;
constexpr int kSceneryTrack = 1;

std::string outOf(int value, int total) { return std::to_string(value) + "/" + std::to_string(total); }

} // namespace

PetPlayDialog* PetPlayDialog::create() { return eng::createAutoreleased<PetPlayDialog>(); }

// The pet is no node, so the scene tree does not free it. When init fails before placePet the
// pointer is still null and the delete does nothing.
PetPlayDialog::~PetPlayDialog() { delete pet; }

bool PetPlayDialog::init()
{
    if (!initWithMask(false, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = eng::LayoutLoader::createNode("scene/PetScene.csb");
    if (!root)
        return false;
    addChild(root);
    eng::Node* back = DialogTools::child(root, "btn_back");
    DialogTools::onPressClose(back, this);
    if (back)
        pro::ScaledLayer::adjustNodeScale(back, pro::ScaleMode::FIT);

    placePet(root);
    DialogTools::onClick(DialogTools::child(root, "touch"), [this] { pet->playAnimRandomly(); });

    const GameData& game = *GameData::getInstance();
    starBar = DialogTools::child(root, "star_bar");
    starLabel = DialogTools::child(root, "star_num");
    hungerBar = DialogTools::child(root, "eat_bar");
    hungerLabel = DialogTools::child(root, "eat_num");
    // The bar and its label use the same total: 75 stars give 50 percent and "75/150".
    DialogTools::setPercent(starBar, game.petStar * 100.f / kStarsPerStage);
    DialogTools::setText(starLabel, outOf(game.petStar, kStarsPerStage));
    DialogTools::setPercent(hungerBar, game.petHunger * 100.f / kFullMood);
    DialogTools::setText(hungerLabel, outOf(game.petHunger, kFullMood));
    return true;
}

void PetPlayDialog::placePet(eng::Node* root)
{
    pet = PetManager::getCurrentPet();
    // Without its figure the room still shows its bars; the pet's calls then do nothing.
    if (!pet->init(kPetScale))
        return;
    eng::Node* placeholder = DialogTools::child(root, "pet");
    // The marker's position counts in its parent's coordinates, so the figure joins that same
    // parent. Without a marker it goes straight under the root.
    eng::Node* room = placeholder && placeholder->getParent() ? placeholder->getParent() : root;
    if (placeholder)
        pet->anim->setPosition(placeholder->getPosition());
    // The negative order draws the figure beneath siblings of order 0 and above.
    room->addChild(pet->anim, -1);
    pro::ScaledLayer::adjustNodeScale(pet->anim, pro::ScaleMode::FIT);
    // Removed last, since its parent and position are read above.
    if (placeholder)
        placeholder->removeFromParent();
    // The room's scenery plays under whatever the pet plays.
    pet->anim->setAnimation(kSceneryTrack, "changjing", true);
}
