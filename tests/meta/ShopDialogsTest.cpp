/*
 * Buys from the coin shop and the one-time offer dialog through taps, with a simulated host that
 * answers each purchase after some frames. A tap starts a press animation, then the host is asked,
 * and its answer grants the goods; the coin flight, the reward and the closing follow on timers.
 * Many checks therefore depend on exact run times. Coins, boosters and sound counts carry on
 * within a test, so most expectations are relative to values read beforehand.
 */
#include "MetaFixture.h"
#include "meta/BuyCoinDialog.h"
#include "meta/BuyOnetimeDialog.h"
#include "meta/RewardDialog.h"

#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace {

class ShopDialogsTest : public MetaFixture {
protected:
    // The shop, shown on the scene at z 3 and slid in.
    BuyCoinDialog* openShop()
    {
        BuyCoinDialog* shop = BuyCoinDialog::create();
        // A fatal assertion cannot be used in a function that returns a value, so a failed
        // creation is recorded here and null is handed to the caller.
        EXPECT_NE(shop, nullptr);
        if (!shop)
            return nullptr;
        shop->show(scene, 3, nullptr);
        run(0.5f);
        return shop;
    }
    // Looks for the pack first, because every pack has its own "btn_buy", and takes the view
    // because pack names can occur in both the collapsed and the expanded one.
    static eng::Node* buyButtonOf(eng::Node* view, const char* pack) { return find(find(view, pack), "btn_buy"); }
    // Coins flying on the shop: the sprites it added at z 10.
    static int flyingCoins(eng::Node* shop)
    {
        int n = 0;
        // The cast leaves out other kinds of node that may share z 10 with the coins.
        for (eng::Node* node : shop->getChildren())
            if (node->getLocalZOrder() == 10 && dynamic_cast<eng::Sprite*>(node))
                ++n;
        return n;
    }
    // Runs until the purchase answer has been taken (the press, the host's delay, the next frame).
    static void untilAnswered() { run(0.12f + (kAnswerFrames + 2) / 60.f); }
    // Steps frames until `done` holds (at most two seconds' worth); answers whether it did.
    template <class Done>
    static bool stepUntil(Done done)
    {
        // 120 frames are 2 s at 60 frames a second.
        for (int frame = 0; frame < 120; ++frame) {
            if (done())
                return true;
            step();
        }
        // One more look after the last step, or a condition that became true in frame 120 would be
        // missed.
        return done();
    }
    static int boosters(BoosterType t) { return game().getBoosterCount(t); }
};

// Follows one bundle from the tap to the end of its reward dialog, and checks that nothing is
// bought or granted twice on the way.
TEST_F(ShopDialogsTest, BundleRowThreeByTouchesFliesNineCoinsThenGivesWayToItsReward)
{
    // The reference keeps the shop alive after it has left the scene, so its parent can still be
    // checked at the end.
    eng::RefPtr<BuyCoinDialog> shop(openShop());
    ASSERT_TRUE(shop);
    EXPECT_EQ(BuyCoinDialog::_instance, shop.get());
    const int coins = game().coin;
    eng::Node* row3 = buyButtonOf(shop->collapsedView, "pack4");
    EXPECT_EQ(textOf(find(find(shop->collapsedView, "pack4"), "lbl_name")), "Veteran Pack");
    EXPECT_EQ(textOf(find(find(shop->collapsedView, "pack4"), "lbl_coin")), "25,000");
    // The bundle's five boosters stand side by side inside their pack.
    eng::Node* pack = find(shop->collapsedView, "pack4");
    const eng::Rect frame = find(pack, "img_frame")->getBoundingBox();
    eng::Rect before;
    for (int i = 1; i <= 5; ++i) {
        const eng::Rect item = find(pack, ("item" + std::to_string(i)).c_str())->getBoundingBox();
        EXPECT_TRUE(frame.containsPoint({item.getMinX(), item.getMinY()}) &&
                    frame.containsPoint({item.getMaxX(), item.getMaxY()}))
            << i;
        // Each item is compared with the one before it; the first has no predecessor.
        EXPECT_TRUE(i == 1 || !item.intersectsRect(before)) << i;
        before = item;
    }
    tapNode(row3);
    EXPECT_EQ(hostCalls("GAHelper.clickButton(\"dlg_buycoin_pay_gems25000_pack\")"), 1);
    // The click is reported at the tap, but the store is asked only once the press animation has
    // ended.
    run(0.2f);
    EXPECT_TRUE(shop->buying);
    EXPECT_EQ(hostCalls("AppActivity.buyProduct(\"pay_gems25000_pack\")"), 1);

    // Any buy press while the store has not answered does nothing, not even a sound.
    const int clicks = soundCount(0);
    // One ordinary buy button and the ad pack, which is tapped as a whole, stand for the presses
    // that must be ignored while buying is set.
    eng::Node* row0 = buyButtonOf(shop->collapsedView, "pack1");
    tapNode(row0);
    tapNode(find(shop->collapsedView, "pack_removeAd"));
    EXPECT_EQ(row0->getNumberOfRunningActions(), 0u) << "no press animation";
    EXPECT_EQ(soundCount(0), clicks);
    EXPECT_EQ(hostCalls("GAHelper.clickButton(\"dlg_buycoin_pay_gems1500_pack\")"), 0);

    // Stops on the very frame in which the coins change, so the times below count from the answer.
    // untilAnswered() runs a fixed time and could overshoot it.
    ASSERT_TRUE(stepUntil([&] { return game().coin != coins; }));
    // Given without a product, the call name counts purchases of any product, so the ignored
    // presses would show up here.
    EXPECT_EQ(hostCalls("AppActivity.buyProduct"), 1);
    EXPECT_EQ(game().coin, coins + 25000);
    // 8 is what the player owns after the purchase, not what the bundle adds.
    for (BoosterType t : {BoosterType::StartLineOrBomb, BoosterType::StartRainbow, BoosterType::StartDoublePlanes,
                          BoosterType::Hammer, BoosterType::Shuffle})
        EXPECT_EQ(boosters(t), 8) << static_cast<int>(t);
    EXPECT_EQ(textOf(shop->coinLabel), std::to_string(coins + 25000));
    EXPECT_EQ(soundCount(35), 1);
    EXPECT_EQ(flyingCoins(shop.get()), 9);
    EXPECT_FALSE(shop->buying);

    // 1.45 s and then 0.05 s bracket the 1.5 s mark: still open just before it, closing once it is
    // reached.
    run(1.45f);
    EXPECT_FALSE(shop->isClosing());
    run(0.05f);
    EXPECT_TRUE(shop->isClosing()) << "the shop goes 1.5 s after the answer";
    // Held by reference because the reward dialog closes by itself during the 2.5 s run below, and
    // its parent is read after that.
    eng::RefPtr<RewardDialog> reward;
    for (eng::Node* node : scene->getChildren())
        if (auto* r = dynamic_cast<RewardDialog*>(node))
            reward = r;
    ASSERT_TRUE(reward) << "the bundle's reward takes the shop's place";
    EXPECT_EQ(reward->getLocalZOrder(), 3);
    EXPECT_EQ(reward->itemCount, 5);
    EXPECT_EQ(textOf(find(reward->items[3].slot, "count")), "x6");
    run(2.5f);
    EXPECT_EQ(reward->getParent(), nullptr);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(game().coin, coins + 25000) << "the reward dialog only shows the bundle";
    EXPECT_EQ(boosters(BoosterType::Hammer), 8);
}

// Coins and the no-ads flag come with the answer, but the pack stays visible for up to 1.5 s more.
// Unlike after a bundle, the shop remains open.
TEST_F(ShopDialogsTest, RemoveAdsPackGoesAtOneAndAHalfSecondsAndTheShopStays)
{
    eng::RefPtr<BuyCoinDialog> shop(openShop());
    ASSERT_TRUE(shop);
    const int coins = game().coin;
    eng::Node* pack = find(shop->collapsedView, "pack_removeAd");
    EXPECT_EQ(textOf(find(pack, "lbl_count")), "1,000");
    tapNode(pack);
    EXPECT_EQ(hostCalls("GAHelper.clickButton(\"dlg_buy_noads\")"), 1);
    untilAnswered();
    EXPECT_EQ(game().coin, coins + 1000);
    EXPECT_TRUE(game().isNoAds());
    EXPECT_TRUE(pack->isVisible());
    run(1.5f);
    EXPECT_FALSE(pack->isVisible());
    EXPECT_FALSE(shop->isClosing());
    EXPECT_EQ(shop->getParent(), scene);

    shop->close(nullptr);
    run(0.5f);
    // A newly opened shop must take the pack's visibility from the saved flag, with no purchase of
    // its own to hide it.
    eng::RefPtr<BuyCoinDialog> again(openShop());
    EXPECT_FALSE(find(again->collapsedView, "pack_removeAd")->isVisible());
    EXPECT_FALSE(find(again->expandedView, "pack_removeAd")->isVisible()) << "in neither view once ads are gone";
}

// What was paid for must arrive even if the shop closes early; only the reward dialog is left out.
TEST_F(ShopDialogsTest, ShopClosedBeforeItsShowEndsKeepsTheWholeBundle)
{
    using Answer = SimulatedHost::PurchaseAnswer;
    struct Case {
        const char* name;
        Answer answer;
        bool closeBeforeAnswer;
    };
    // The first row closes after the answer but before the 1.5 s are over. The second closes 0.2 s
    // after the tap, while the answer is still 120 frames, or 2 s, away.
    const Case cases[] = {{"closed within 1.5 s", Answer::Ok, false}, {"answered after close", Answer::Late, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each row, because the previous row's purchase stays in the game.
        const int coins = game().coin;
        const int rainbows = boosters(BoosterType::StartRainbow);
        host().scriptPurchase(c.answer);
        host().setLateFrames(120);
        eng::RefPtr<BuyCoinDialog> shop(openShop());
        ASSERT_TRUE(shop);
        tapNode(buyButtonOf(shop->collapsedView, "pack1"));
        if (!c.closeBeforeAnswer)
            untilAnswered();
        else
            run(0.2f);
        tapNode(find(shop.get(), "btn_close"));
        run(0.6f);
        EXPECT_EQ(shop->getParent(), nullptr);
        // In the late case 0.2 + 0.6 + 2 = 2.8 s have passed since the tap, which covers the press
        // and the 2 s delay.
        run(2.f);
        EXPECT_EQ(game().coin, coins + 1500);
        EXPECT_EQ(boosters(BoosterType::StartRainbow), rainbows + 1);
        for (eng::Node* node : scene->getChildren())
            EXPECT_EQ(dynamic_cast<RewardDialog*>(node), nullptr) << "a closed shop shows no reward";
    }
}

TEST_F(ShopDialogsTest, AnswersTwiceGrantOnceAndAFailureGrantsNothing)
{
    using Answer = SimulatedHost::PurchaseAnswer;
    // The gap is the number of frames between the two answers: 0 puts both in one frame, 1 puts
    // the second in the next.
    for (int gap : {0, 1}) {
        SCOPED_TRACE(gap);
        host().scriptPurchase(Answer::Twice);
        host().setTwiceGapFrames(gap);
        eng::RefPtr<BuyCoinDialog> shop(openShop());
        const int coins = game().coin;
        tapNode(buyButtonOf(shop->collapsedView, "coin1"));
        untilAnswered();
        run(0.1f);
        EXPECT_EQ(game().coin, coins + 1000);
        // The sound count adds up over the loop, and gap also serves as the round number: one
        // sound after the first round, two after the second.
        EXPECT_EQ(soundCount(35), gap + 1) << "one coin show per purchase";
        shop->close(nullptr);
        run(2.f);
    }
    // The failed purchase must still release buying, or no later buy press would be accepted.
    host().scriptPurchase(Answer::Failed);
    eng::RefPtr<BuyCoinDialog> shop(openShop());
    const int coins = game().coin;
    tapNode(buyButtonOf(shop->collapsedView, "coin2"));
    run(0.2f);
    EXPECT_TRUE(shop->buying);
    untilAnswered();
    EXPECT_FALSE(shop->buying) << "a failure ends the purchase";
    EXPECT_EQ(game().coin, coins);
    EXPECT_EQ(flyingCoins(shop.get()), 0);
}

TEST_F(ShopDialogsTest, PricesComeFromTheStoreWhereItHasThem)
{
    // Covers a normal price, an empty price and an entry without a product.
    host().setPriceList(R"([{"price":"1,99 €","sku":"pay_gems1500_pack","code":"EUR"},
                            {"price":"","sku":"pay_gems25000_pack"},{"price":"9 €","sku":""}])");
    // The price list is fetched before the shop is opened, so the prices are there when its labels
    // are filled.
    HostCall::callVoid(HostMethodId::AppActivity_queryInventoryInApp);
    eng::RefPtr<BuyCoinDialog> shop(openShop());
    ASSERT_TRUE(shop);
    auto price = [&](eng::Node* view, const char* pack) { return textOf(find(buyButtonOf(view, pack), "label")); };
    EXPECT_EQ(price(shop->collapsedView, "pack1"), "1,99 €");
    // An empty price in the list counts as a price and is shown as it is; the built-in text is
    // used only for products the list does not name, such as "coin1".
    EXPECT_EQ(price(shop->collapsedView, "pack4"), "") << "the store's own (empty) text for its row";
    EXPECT_EQ(price(shop->collapsedView, "coin1"), "$0.99");
    EXPECT_EQ(price(shop->expandedView, "coin6"), "$79.99");
    // This pack has no buy button of its own, so its price label is looked up in the pack itself.
    EXPECT_EQ(textOf(find(find(shop->collapsedView, "pack_removeAd"), "label")), "$0.99");

    tapNode(find(shop->collapsedView, "btn_more"));
    run(0.2f);
    EXPECT_TRUE(shop->expandedView->isVisible());
    EXPECT_FALSE(shop->collapsedView->isVisible());
    tapNode(find(shop->expandedView, "btn_less"));
    run(0.2f);
    EXPECT_TRUE(shop->collapsedView->isVisible());
}

TEST_F(ShopDialogsTest, OfferBoughtBeforeLeavesTheOtherInItsPlace)
{
    struct Case {
        bool bought[2];
        bool shown[2];
        float secondY; // where offer 1 stands
    };
    // With only the first offer bought, the second moves from 430 up to 790. With both bought,
    // both are hidden and the second keeps its 430.
    const Case cases[] = {{{false, false}, {true, true}, 430.f},
                          {{true, false}, {false, true}, 790.f},
                          {{true, true}, {false, false}, 430.f}};
    for (const Case& c : cases) {
        game().oneTimePurchased[0] = c.bought[0];
        game().oneTimePurchased[1] = c.bought[1];
        eng::RefPtr<BuyOnetimeDialog> offer(BuyOnetimeDialog::create());
        ASSERT_TRUE(offer->initWithScene(nullptr));
        EXPECT_EQ(BuyOnetimeDialog::_instance, offer.get());
        EXPECT_EQ(find(offer.get(), "pack1")->isVisible(), c.shown[0]);
        EXPECT_EQ(find(offer.get(), "pack2")->isVisible(), c.shown[1]);
        EXPECT_EQ(find(offer.get(), "pack2")->getPositionY(), c.secondY);
        EXPECT_FALSE(find(offer.get(), "coin_bar")->isVisible());
    }
}

// Buys both offers in turn: the first dialog is closed early to show that the goods are already
// granted, the second runs on to its timed end.
TEST_F(ShopDialogsTest, OfferByTouchesGrantsItsBundleWholeAndClosesAfterASecond)
{
    int refreshed = 0;
    MapHooks::refreshOnetime = [&] { ++refreshed; };
    eng::RefPtr<BuyOnetimeDialog> offer(BuyOnetimeDialog::create());
    ASSERT_TRUE(offer->initWithScene(nullptr));
    offer->show(scene, 3, nullptr);
    run(0.5f);
    eng::Node* pack = find(offer.get(), "pack1");
    EXPECT_EQ(textOf(find(pack, "lbl_name")), "First Value Gift");
    EXPECT_EQ(textOf(find(find(pack, "item1"), "count")), "1000");
    EXPECT_FALSE(find(find(pack, "item2"), "count")->isVisible());
    const int coins = game().coin;
    const int crosses = boosters(BoosterType::Cross);
    tapNode(find(pack, "btn_buy"));
    untilAnswered();
    EXPECT_EQ(game().coin, coins + 1000) << "the bundle's coins, not twice";
    EXPECT_EQ(boosters(BoosterType::Cross), crosses + 1);
    // The purchase is checked both in memory and in the store, where it has to be found on a later
    // start.
    EXPECT_TRUE(game().oneTimePurchased[0]);
    EXPECT_TRUE(store().getBool("onetime0", false));

    // Closed before the items have flown: nothing of the offer is lost.
    offer->close(nullptr);
    // Longer than the second after which the refresh would have come, so the zero shows that
    // closing cancelled it.
    run(1.5f);
    EXPECT_EQ(refreshed, 0) << "a closed offer's timers are gone";
    EXPECT_EQ(boosters(BoosterType::StartRainbow), 3);

    eng::RefPtr<BuyOnetimeDialog> second(BuyOnetimeDialog::create());
    ASSERT_TRUE(second->initWithScene(nullptr));
    second->show(scene, 3, nullptr);
    run(0.5f);
    tapNode(find(find(second.get(), "pack2"), "btn_buy"));
    untilAnswered();
    EXPECT_TRUE(game().oneTimePurchased[1]);
    EXPECT_EQ(boosters(BoosterType::Rainbow), 7);
    // untilAnswered() may end up to about two frames, 0.03 s, after the answer. That makes 0.93 s
    // at most here, still short of the second, and the next 0.1 s passes it.
    run(0.9f);
    EXPECT_EQ(refreshed, 0);
    run(0.1f);
    EXPECT_EQ(refreshed, 1) << "the map's offer button is refreshed a second after the purchase";
    EXPECT_TRUE(second->isClosing());
}

} // namespace
