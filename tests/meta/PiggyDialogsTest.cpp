/*
 * Plays the piggy bank and the fill dialog through simulated touches and timed frames, checking
 * labels, coin sprites, sounds and saved coins. Each test first seeds the store through bankHolds,
 * which drops the GameData singleton so that whatever opens next works from the seeded values. The
 * clock stands still unless a test sets it, so the countdown test moves clock and frames
 * separately. A pay-out credits the whole sum before its sprites land, whereas a fill credits each
 * coin as it lands.
 */
#include "MetaFixture.h"
#include "meta/PiggyBankDialog.h"
#include "meta/PiggyFillDialog.h"

#include "engine/input/EventListener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace {

class PiggyDialogsTest : public MetaFixture {
protected:
    // A bank holding `coins`, full since `fullAt` when it holds 5000.
    static void bankHolds(int coins, time_t fullAt = kNow)
    {
        // The singleton goes first: a GameData kept alive would carry on with its old piggyCoin,
        // while the next getInstance() makes one from the keys written below. A reference to
        // GameData taken before this call dangles after it.
        delete GameData::getInstance();
        store().setInt("pcoin", coins);
        store().setString("pft", std::to_string(fullAt));
    }
    // Callers keep the result in a RefPtr, so its members can still be read once closing has taken
    // it off the scene.
    PiggyBankDialog* openBank()
    {
        PiggyBankDialog* bank = PiggyBankDialog::create();
        EXPECT_NE(bank, nullptr);
        if (bank) {
            bank->show(scene, 3, nullptr);
            run(0.5f);
        }
        return bank;
    }
    // Coin sprites on a node, the pay-out's or the fill's.
    static int coinsOn(eng::Node* node)
    {
        int n = 0;
        // Looks at direct children only and skips sprites that have a name, so a coin picture
        // named in the layout is not counted with the flying ones.
        for (eng::Node* child : node->getChildren())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child))
                n += sprite->getDisplayName().find("img_coin") != std::string::npos && sprite->getName().empty();
        return n;
    }
};

TEST_F(PiggyDialogsTest, BankBelowCapacityShowsItsProgressAndNoTimer)
{
    // One coin short of capacity. bankHolds stores a fill time here too, so it is the coin count,
    // not a missing time, that keeps the bank in its not-full view.
    bankHolds(4999);
    eng::RefPtr<PiggyBankDialog> bank(openBank());
    ASSERT_TRUE(bank);
    EXPECT_EQ(PiggyBankDialog::_instance, bank.get());
    EXPECT_EQ(textOf(bank->progressLabel), "4999/5000");
    EXPECT_TRUE(bank->notFullView->isVisible());
    EXPECT_FALSE(bank->fullView->isVisible());
    EXPECT_EQ(textOf(bank->infoLabel), "Store up to 5000 coins, then purchased at low price.");
    EXPECT_FALSE(find(bank.get(), "btn_coin")->isVisible());
    EXPECT_EQ(textOf(bank->coinLabel), "1000");
    const std::string before = textOf(bank->timeLabel);
    run(2.f);
    EXPECT_EQ(textOf(bank->timeLabel), before) << "no countdown below capacity";
}

TEST_F(PiggyDialogsTest, FullBankCountsDownThreeDaysThenEmptiesItself)
{
    bankHolds(5000);
    eng::RefPtr<PiggyBankDialog> bank(openBank());
    ASSERT_TRUE(bank);
    EXPECT_TRUE(bank->fullView->isVisible());
    EXPECT_FALSE(bank->notFullView->isVisible());
    EXPECT_EQ(textOf(bank->timeLabel), "72:00:00");
    // Time is fixed, so each turn sets the clock a second on and then runs a second of frames for
    // the label to follow: 72:00:00 less 3 s is 71:59:57.
    for (int second = 1; second <= 3; ++second) {
        eng::Clock::setFixedTime(kNow + second);
        run(1.f);
    }
    EXPECT_EQ(textOf(bank->timeLabel), "71:59:57");
    // The wait is 3 * 86400 = 259200 s, so one second is left here; the text drops its hours part
    // by then.
    eng::Clock::setFixedTime(kNow + 259199);
    run(1.f);
    EXPECT_EQ(textOf(bank->timeLabel), "00:01");
    EXPECT_EQ(game().piggyCoin, 5000);
    eng::Clock::setFixedTime(kNow + 259200);
    run(1.f);
    EXPECT_EQ(game().piggyCoin, 0) << "emptied 259200 s after it filled";
    EXPECT_EQ(store().getInt("pcoin", -1), 0);
    EXPECT_TRUE(bank->notFullView->isVisible());
    EXPECT_EQ(textOf(bank->progressLabel), "0/5000");

    eng::Clock::setFixedTime(kNow);
    // The fill lies 100 s ahead of the clock. Taken plainly, the time left would be 72:01:40, so
    // the label has to be capped at the full wait.
    bankHolds(5000, kNow + 100);
    eng::RefPtr<PiggyBankDialog> early(openBank());
    EXPECT_EQ(textOf(early->timeLabel), "72:00:00") << "a clock before the fill shows the whole wait";
    EXPECT_TRUE(early->fullView->isVisible());
}

TEST_F(PiggyDialogsTest, PayOutByTouchesIsGrantedAtOnceAndLandsAsTwentyCoins)
{
    bankHolds(5000);
    eng::RefPtr<PiggyBankDialog> bank(openBank());
    ASSERT_TRUE(bank);
    const int coins = game().coin;
    tapNode(bank->buyButton);
    run(0.2f);
    EXPECT_FALSE(bank->buyButton->isEnabled()) << "one purchase at a time";
    EXPECT_EQ(hostCalls("AppActivity.buyProduct(\"pay_piggybank\")"), 1);
    // The host holds its answer back for kAnswerFrames frames, so the purchase was still pending
    // at the checks above and is settled by this point.
    run(0.15f);
    EXPECT_EQ(game().coin, coins + 5000);
    EXPECT_EQ(game().piggyCoin, 0);
    EXPECT_EQ(hostCalls("AppActivity.sendUmengPayInfo"), 0) << "the piggy bank is not reported";
    EXPECT_FALSE(bank->closeOnBackKey);
    EXPECT_EQ(coinsOn(bank->root), 20);

    // The hidden counter counts the coins in as they land, 250 each.
    std::vector<std::string> shown;
    // Samples the label before each step, so the starting value is caught as well, and keeps a
    // text only when it differs from the last one. Two coins landing in one frame would merge into
    // a single entry and fail the size check.
    for (int frame = 0; frame < 200; ++frame) {
        const std::string now = textOf(bank->coinLabel);
        if (shown.empty() || shown.back() != now)
            shown.push_back(now);
        step();
    }
    // The starting value plus one entry for each of the 20 landings, 5000 / 20 = 250 apart: from
    // 1000 coins that is 1000, 1250 and so on up to 6000.
    ASSERT_EQ(shown.size(), 21u);
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(shown[i], std::to_string(coins + 250 * i));
    EXPECT_EQ(soundCount(90), 20);
    EXPECT_EQ(coinsOn(bank->root), 0);
    EXPECT_TRUE(bank->notFullView->isVisible());
    EXPECT_EQ(bank->getParent(), scene) << "the bank stays open";
    EXPECT_EQ(game().coin, coins + 5000);
}

TEST_F(PiggyDialogsTest, PayOutClosedMidwayKeepsTheCoinsAndTheEmptyBank)
{
    bankHolds(5000);
    eng::RefPtr<PiggyBankDialog> bank(openBank());
    const int coins = game().coin;
    tapNode(bank->buyButton);
    // Long enough for the grant to have happened, but with coins still in the air when the bank is
    // closed.
    run(0.6f);
    tapNode(find(bank.get(), "btn_close"));
    run(3.f);
    EXPECT_EQ(bank->getParent(), nullptr);
    // The comma expression deletes the singleton and then fetches a new one, so the checks below
    // see what was saved and not what was left in memory.
    GameData& reloaded = *(delete GameData::getInstance(), GameData::getInstance());
    EXPECT_EQ(reloaded.coin, coins + 5000);
    EXPECT_EQ(reloaded.piggyCoin, 0);
}

TEST_F(PiggyDialogsTest, FillOfFiveHundredAtFourThousandEightHundred)
{
    bankHolds(4800);
    eng::RefPtr<PiggyFillDialog> fill(PiggyFillDialog::create());
    // The amount is split over ten coins, here 50 each. Only 200 fit above 4800, so four land and
    // six bounce.
    ASSERT_TRUE(fill->initWithCount(500));
    EXPECT_FALSE(fill->coinFrom->isVisible());
    EXPECT_FALSE(fill->coinTo->isVisible());
    EXPECT_EQ(textOf(fill->progressLabel), "4800/5000");
    std::vector<int> bank;
    GameData& g = game();
    // The listener holds a reference to the local vector, so it must be reset before the test
    // returns.
    g.piggyListener = [&](int coins) { bank.push_back(coins); };
    fill->show(scene, 100, nullptr);
    run(1.9f);
    EXPECT_EQ(bank, (std::vector<int>{4850, 4900, 4950, 5000})) << "four coins of 50, then the bank is full";
    EXPECT_EQ(soundCount(90), 4);
    EXPECT_EQ(soundCount(91), 6) << "the other six bounce off";
    EXPECT_TRUE(fill->isFull);
    EXPECT_NE(fill->piggy->getActionByTag(1002), nullptr) << "the piggy plays \"full\"";
    EXPECT_EQ(textOf(fill->progressLabel), "5000/5000");
    EXPECT_FALSE(fill->isClosing());
    run(0.1f);
    EXPECT_TRUE(fill->isClosing()) << "closes 2 s after it entered";
    g.piggyListener = nullptr;
}

TEST_F(PiggyDialogsTest, FillLetsKeysAndTouchesThroughAndLandsEvenFromAboveTheApex)
{
    bankHolds(0);
    int touches = 0;
    auto* below = eng::EventListenerTouchOneByOne::create();
    // Counts the touches that get past the dialog; it captures a local by reference and is
    // therefore removed at the end of the test.
    below->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++touches, true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 10);

    eng::RefPtr<PiggyFillDialog> fill(PiggyFillDialog::create());
    ASSERT_TRUE(fill->initWithCount(1000));
    // The start above the apex: the arc turns at its start and falls onto the bank.
    fill->coinFrom->setPosition(fill->coinTo->getPosition() + eng::Vec2(0.f, 300.f));
    fill->show(scene, 100, nullptr);
    step();
    tap({360.f, 640.f});
    EXPECT_EQ(touches, 1);
    run(0.6f);
    EXPECT_EQ(game().piggyCoin, 0) << "the first coin is still on its way";
    // The first of ten coins, 100 each, lands between 0.6 s and 0.75 s, so its flight starts a
    // little after the dialog is shown.
    run(0.15f);
    EXPECT_EQ(game().piggyCoin, 100) << "it lands at the end of its 0.5 s flight";
    run(1.f);
    EXPECT_EQ(game().piggyCoin, 1000);
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(below);
}

} // namespace
