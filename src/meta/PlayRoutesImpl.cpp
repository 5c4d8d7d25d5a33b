/*
 * Answers the level's requests for dialogs and surrounding scenes through one stateless object,
 * which installPlayRoutes() hands to MetaRoutes. The dialog factories create a popup, initialise
 * it where it needs data and give it a name, but leave showing it to the caller, who must expect
 * null on failure. The challenge and map calls go through the static _instance of their scene and
 * do nothing, or return null or false, while that scene does not exist.
 */
#include "meta/PlayRoutesImpl.h"

#include "common/Util.h"
#include "engine/core/Director.h"
#include "meta/BuyCoinDialog.h"
#include "meta/ChallengeFlowerLoseDialog.h"
#include "meta/ChallengeScene.h"
#include "meta/DialogTools.h"
#include "meta/LevelSelectScene.h"
#include "meta/MapDialogs.h"
#include "meta/OpenRewardDialog.h"
#include "meta/PiggyFillDialog.h"
#include "meta/StreakEndDialog.h"
#include "model/RewardItem.h"
#include "play/MetaRoutes.h"

namespace {

class PlayRoutes : public MetaRoutes {
public:
    pro::Popup* createBuyCoinDialog(bool showCoinBar) override
    {
        BuyCoinDialog* shop = BuyCoinDialog::create();
        if (!shop)
            return nullptr;
        shop->setName("BuyCoinDialog");
        // The bar can only be turned on here: with showCoinBar false, a bar that is already
        // visible stays visible.
        if (eng::Node* bar = pro::Util::getChildByName(shop, "coin_bar"))
            bar->setVisible(showCoinBar || bar->isVisible());
        return shop;
    }
    pro::Popup* createPiggyFillDialog(int coins) override
    {
        PiggyFillDialog* fill = PiggyFillDialog::create();
        if (!fill || !fill->initWithCount(coins))
            return nullptr;
        fill->setName("PiggyFillDialog");
        return fill;
    }
    pro::Popup* createLuckyDayBox(int row, const std::string& title) override
    {
        // The row indexes gLuckyDayBonusItems directly, so -1 or kLuckyDayBoxCount must be turned
        // away before the table is read.
        if (row < 0 || row >= kLuckyDayBoxCount)
            return nullptr;
        OpenRewardDialog* box = OpenRewardDialog::create();
        if (!box || !box->initWithRewards(OpenRewardDialog::LUCKY_DAY, kRewardRowSize, gLuckyDayBonusItems[row]))
            return nullptr;
        box->setName("OpenRewardDialog");
        DialogTools::setText(box->titleLabel, title);
        return box;
    }
    pro::Popup* createStreakEndDialog() override
    {
        StreakEndDialog* warning = StreakEndDialog::create();
        if (warning)
            warning->setName("StreakEndDialog");
        return warning;
    }
    pro::Popup* createChallengeFlowerLoseDialog(int flowers) override
    {
        ChallengeFlowerLoseDialog* warning = ChallengeFlowerLoseDialog::create();
        if (!warning || !warning->initWithFlower(flowers))
            return nullptr;
        warning->setName("ChallengeFlowerLoseDialog");
        return warning;
    }
    pro::Popup* createMyFriendsDialog(bool newFriend) override { return MapDialogs::myFriendsDialog(newFriend); }

    Level* challengeLevel() override
    {
        // The pointer is borrowed: currentLevel keeps its ownership, so the caller must not delete
        // it.
        return ChallengeScene::_instance ? ChallengeScene::_instance->currentLevel.get() : nullptr;
    }
    void refreshChallenge() override
    {
        if (ChallengeScene::_instance)
            ChallengeScene::_instance->refresh();
    }

    bool hasLevelMap() override { return LevelSelectScene::_instance != nullptr; }
    void returnToLevelMap(bool success) override
    {
        LevelSelectScene* map = LevelSelectScene::_instance;
        if (!map)
            return;
        map->refresh(true);
        map->showResultDlg(success);
    }
    eng::Scene* createLevelMapScene() override { return LevelSelectScene::createScene(); }
};

// MetaRoutes is given this object's address, so it needs static storage; a local object would
// leave a dangling pointer.
PlayRoutes gPlayRoutes;

} // namespace

void installPlayRoutes() { MetaRoutes::install(&gPlayRoutes); }
