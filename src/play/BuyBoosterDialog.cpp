/*
 * Runs the purchase of a pack of one booster, from building the layout to the icon's flight.
 * initWithBooster must succeed before anything else is used, as it sets the type that the price,
 * picture and texts depend on. buy() then checks the coins, stores the exchange and either closes
 * the dialog or, when the scene has a button for the booster, hands over to flyToButton. The two
 * share the button's arriving count: buy() raises it, and flyToButton lowers it on every path, at
 * once or on landing.
 */
#include "play/BuyBoosterDialog.h"

#include <string>

#include "common/SoundManager.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/platform/Store.h"
#include "engine/render/Sprite.h"
#include "model/BoosterManager.h"
#include "model/GameData.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "play/DialogParts.h"
#include "play/GamePlayScene.h"
#include "play/ItemButton.h"

const char* const gBoosterTexts[18] = {
    "",
    "Bomb + Rocket",
    "Rainbow Ball",
    "Double Planes",
    "Hammer",
    "Shuffler",
    "Sledgehammer",
    "Bomb",
    "Rainbow",
    "",
    "Start the game with a Bomb and a Rocket!",
    "Use the Rainbow Ball to clear tiles!",
    "Double all the Paper Planes you activate!",
    "Remove any one tile.",
    "Reshuffle all pieces.",
    "Removes one row and one column.",
    "Explode a bomb on a tile.",
    "Explode a rainbow.",
};

namespace {
constexpr int kTextsPerKind = 9;
} // namespace

BuyBoosterDialog* BuyBoosterDialog::create()
{
    // Nothing can fail here; the real setup waits for initWithBooster, which needs the type and
    // the scene.
    return eng::createAutoreleasedWith<BuyBoosterDialog>([](BuyBoosterDialog*) { return true; });
}

bool BuyBoosterDialog::initWithBooster(BoosterType boosterType, GamePlayScene* scene)
{
    const int t = static_cast<int>(boosterType);
    // The range is checked before the mask is built. Type 0 is refused because it stands for no
    // booster.
    if (t <= 0 || t >= kOwnedBoosterTypes || !initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    type = boosterType;
    _scene = scene;
    eng::Node* root = addRootLayout("scene/BuyBoosterDlg.csb");
    if (!root)
        return false;
    pro::Localization::getInstance().registerLocalized(this);
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "title_leaf"));
    titleLabel = pro::Util::getChildByName(root, "lbl_title");
    textLabel = pro::Util::getChildByName(root, "lbl_text");
    DialogParts::onPressClose(pro::Util::getChildByName(root, "btn_close"), this, CLOSE_REASON_NONE);

    boosterImage = pro::Util::getChildByName(root, "img_booster");
    if (boosterImage) {
        // Measured before the picture changes, so the new one can be scaled to the size the layout
        // gave the old one.
        const eng::Size size = pro::Util::getRealSize(boosterImage);
        UITools::setPicture(boosterImage, BoosterManager::getInstance()->getItemImageFilename(type));
        pro::Util::setScaleForSize(boosterImage, size);
    }
    buyButton = pro::Util::getChildByName(root, "btn_buy");
    UITools::setText(pro::Util::getChildByName(buyButton, "lbl_cost"), std::to_string(getPrice()));
    DialogParts::onPress(buyButton, this, [this] { buy(); });

    eng::Node* coinButton = pro::Util::getChildByName(root, "btn_coin");
    coinLabel = pro::Util::getChildByName(coinButton, "count");
    UITools::onClick(coinButton, [this] { onPlusCoin(); });
    UITools::onClick(pro::Util::getChildByName(coinButton, "btn_plus"), [this] { onPlusCoin(); });
    refreshCoin();
    // Fills the title and the description for the first time; type and both labels must be set by
    // now.
    onLanguageChanged();
    return true;
}

// An item cost of 100 gives a price of 300.
int BuyBoosterDialog::getPrice() const { return kPackSize * BoosterManager::getInstance()->getItemCost(type); }

void BuyBoosterDialog::refreshCoin() { UITools::setText(coinLabel, std::to_string(GameData::getInstance()->coin)); }

void BuyBoosterDialog::onPlusCoin()
{
    if (isClosing())
        return;
    pro::SoundManager::playEffectSound(0);
    // The label is refreshed when the shop closes, since coins may have been bought there.
    DialogParts::openCoinShop(this, true, [this] { refreshCoin(); });
}

void BuyBoosterDialog::onLanguageChanged()
{
    const int t = static_cast<int>(type);
    UITools::setText(titleLabel, gBoosterTexts[t]);
    // Type 4 has its title at index 4 and its description at 4 + 9 = 13.
    UITools::setText(textLabel, gBoosterTexts[t + kTextsPerKind]);
}

void BuyBoosterDialog::buy()
{
    if (isClosing())
        return;
    const int price = getPrice();
    GameData& game = *GameData::getInstance();
    // Having exactly the price is enough. Nothing has been changed yet, so the player can simply
    // press again after the shop.
    if (game.coin < price) {
        onPlusCoin();
        return;
    }
    // In a level the button counts the pack in when its icon lands: it is told before the
    // boosters are stored, so their listener shows the count without them meanwhile.
    ItemButton* item = _scene ? _scene->getItemButton(type) : nullptr;
    // Added rather than set, because the dialog stays open: a second purchase during the first
    // flight makes it 6, and each landing takes off its own 3.
    if (item)
        item->arriving += kPackSize;
    {
        // The braces end the group right after both changes, so the coins never get stored without
        // the boosters.
        eng::Store::Group purchase(eng::Store::getInstance());
        game.plusCoin(-price);
        game.plusBoosterCount(type, kPackSize);
    }
    FirebaseAnalyticsHelper::spendCoin(("buybooster" + std::to_string(static_cast<int>(type))).c_str(), price, "");
    refreshCoin();
    if (item) {
        flyToButton();
        return;
    }
    close(nullptr);
}

void BuyBoosterDialog::flyToButton()
{
    // Reached only from buy() once the scene has given a button, so neither is null here.
    ItemButton* item = _scene->getItemButton(type);
    eng::Node* overlay = _scene->overlayLayer;
    eng::Sprite* icon = eng::Sprite::create(BoosterManager::getInstance()->getItemImageFilename(type));
    // Without a flight the pack is counted in immediately; otherwise the button would go on
    // showing three too few.
    if (!overlay || !icon || !boosterImage || !item->node) {
        item->arriving -= kPackSize;
        item->refresh();
        return;
    }
    icon->setGlobalZOrder(kFlightGlobalZ);
    // Both ends of the flight are converted from world positions to the overlay's space, as the
    // picture and the button sit under different parents.
    icon->setPosition(overlay->convertToNodeSpace(pro::Util::getWorldPosition(boosterImage)));
    icon->setScale(boosterImage->getScaleX(), boosterImage->getScaleY());
    overlay->addChild(icon);
    const eng::Vec2 to = overlay->convertToNodeSpace(pro::Util::getWorldPosition(item->node));
    // The icon shrinks or grows to the width of the button's own icon: a picture 128 wide and a
    // target of 64 give 0.5. Without an icon on the button the target is the picture's own size, a
    // scale of 1.
    const eng::Size target = item->icon ? pro::Util::getRealSize(item->icon) : icon->getContentSize();
    const eng::Size picture = icon->getContentSize();
    const float scale = picture.width > 0.f ? target.width / picture.width : 1.f;
    // The button is a member of the scene, which outlives the icon on its overlay.
    icon->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(kFlightTime, to), eng::ScaleTo::create(kFlightTime, scale)),
        eng::CallFunc::create([item] {
            // Runs after both the move and the scaling end, and before the icon removes itself.
            // The amount must equal what buy() added.
            item->arriving -= kPackSize;
            item->refresh();
        }),
        eng::RemoveSelf::create()));
}
