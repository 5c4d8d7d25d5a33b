// The booster purchase dialog in a level: three for three times the price, stored at once with
// the coins, the icon flying above the dialog to its button, which counts them in when it lands.

#include "LevelEndFixture.h"
#include "engine/render/Sprite.h"
#include "model/BoosterManager.h"
#include "play/BuyBoosterDialog.h"

#include <string>
#include <vector>

namespace {

using playtest::LevelEndFixture;

class BuyBoosterDialogTest : public LevelEndFixture {
protected:
    // The icons flying on the scene's overlay.
    std::vector<eng::Node*> flights() const
    {
        std::vector<eng::Node*> icons;
        for (const auto& child : playScene->overlayLayer->getChildren())
            if (child->getGlobalZOrder() == BuyBoosterDialog::kFlightGlobalZ)
                icons.push_back(child.get());
        return icons;
    }
    // Where in the frame's painting order the first command of `node` (or of its subtree) comes.
    static int paintedAt(const eng::Node* node)
    {
        const auto& commands = eng::Director::getInstance()->getDrawList().commands;
        for (size_t i = 0; i < commands.size(); ++i)
            for (const eng::Node* n = commands[i].node; n; n = n->getParent())
                if (n == node)
                    return static_cast<int>(i);
        return -1;
    }
};

TEST_F(BuyBoosterDialogTest, PricesAndTextsByBooster)
{
    struct Case {
        BoosterType type;
        int price;
        const char* title;
    };
    const Case cases[] = {
        {BoosterType::StartLineOrBomb, 1500, "Bomb + Rocket"}, {BoosterType::StartRainbow, 1800, "Rainbow Ball"},
        {BoosterType::Hammer, 1500, "Hammer"},                 {BoosterType::Shuffle, 1200, "Shuffler"},
        {BoosterType::Cross, 1800, "Sledgehammer"},            {BoosterType::Rainbow, 2400, "Rainbow"},
    };
    playing(1);
    for (const Case& c : cases) {
        BuyBoosterDialog* dialog = BuyBoosterDialog::create();
        ASSERT_TRUE(dialog && dialog->initWithBooster(c.type, nullptr));
        EXPECT_EQ(dialog->getPrice(), c.price);
        EXPECT_EQ(textOf(find(dialog->buyButton, "lbl_cost")), std::to_string(c.price));
        EXPECT_EQ(textOf(dialog->titleLabel), c.title);
        EXPECT_EQ(textOf(dialog->coinLabel), "1000");
    }
    EXPECT_FALSE(BuyBoosterDialog::create()->initWithBooster(BoosterType::None, nullptr));
    EXPECT_FALSE(BuyBoosterDialog::create()->initWithBooster(BoosterType::FreeBomb, nullptr));
}

TEST_F(BuyBoosterDialogTest, TwoQuickPurchasesFlyTwoIconsAboveTheDialogAndCountSixWhenTheyLand)
{
    reached(11); // the Cross is unlocked
    game()->storeBoosterCount(BoosterType::Cross, 0);
    setCoins(4000);
    playing(11);
    ItemButton* cross = playScene->getItemButton(BoosterType::Cross);
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(shown(cross->plusBadge));
    tapNode(cross->button); // none owned: the purchase
    auto* dialog = dynamic_cast<BuyBoosterDialog*>(waitDialog("BuyBoosterDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), GamePlayScene::kPopupZ);
    EXPECT_EQ(textOf(find(dialog->buyButton, "lbl_cost")), "1800");

    tapNode(dialog->buyButton);
    run(0.15f);
    EXPECT_EQ(game()->coin, 2200);
    EXPECT_EQ(game()->getBoosterCount(BoosterType::Cross), 3) << "stored with the coins";
    EXPECT_EQ(flights().size(), 1u);
    tapNode(dialog->buyButton);
    run(0.15f);
    EXPECT_EQ(game()->coin, 400);
    EXPECT_EQ(game()->getBoosterCount(BoosterType::Cross), 6);
    ASSERT_EQ(flights().size(), 2u) << "each purchase its own flight";
    EXPECT_EQ(textOf(dialog->coinLabel), "400");
    EXPECT_TRUE(shown(cross->plusBadge)) << "the button waits for the icons";
    EXPECT_GT(paintedAt(flights()[0]), paintedAt(find(dialog, "img_booster"))) << "drawn above the dialog";
    EXPECT_FALSE(dialog->isClosing()) << "the dialog stays open";

    run(0.45f); // the first lands
    EXPECT_EQ(textOf(cross->countLabel), "3");
    EXPECT_FALSE(shown(cross->plusBadge));
    run(0.2f);
    EXPECT_EQ(textOf(cross->countLabel), "6");
    EXPECT_TRUE(flights().empty());

    // Too few coins now: the coin shop opens over the dialog; nothing is charged.
    tapNode(dialog->buyButton);
    run(0.6f);
    EXPECT_EQ(game()->coin, 400);
    EXPECT_NE(dialog->getChildByName("BuyCoinDialog"), nullptr);
    EXPECT_EQ(game()->getBoosterCount(BoosterType::Cross), 6);
}

TEST_F(BuyBoosterDialogTest, ATapWhileTheDialogClosesBuysNothing)
{
    playing(1);
    setCoins(5000);
    BuyBoosterDialog* dialog = BuyBoosterDialog::create();
    ASSERT_TRUE(dialog && dialog->initWithBooster(BoosterType::Hammer, playScene));
    int closes = 0;
    dialog->closeCallbacks.push_back([&](int) { ++closes; });
    dialog->show(playScene, GamePlayScene::kPopupZ, nullptr);
    run(0.5f);
    tapNode(find(dialog, "btn_close"));
    run(0.13f); // the close has begun
    dialog->buy();
    tapNode(dialog->buyButton);
    run(0.6f);
    EXPECT_EQ(game()->coin, 5000);
    EXPECT_EQ(closes, 1);
}

} // namespace
