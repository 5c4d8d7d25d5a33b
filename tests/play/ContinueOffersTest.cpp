// The continue offers: the out-of-moves offer's rising table, its video continue, the coin shop
// when the coins fall short, and the fail dialog's fixed price.

#include "LevelEndFixture.h"
#include "model/Level.h"
#include "play/LevelFailDialog.h"
#include "play/OutofMovesDialog.h"

#include <string>
#include <vector>

namespace {

using playtest::LevelEndFixture;

class ContinueOffersTest : public LevelEndFixture {
protected:
    // An offer for the level's continues so far, shown on the level scene.
    OutofMovesDialog* offer()
    {
        // The offer is laid out from the level as it stands now, so a test sets the continues
        // taken and the goals before calling this. Coins may still change afterwards.
        OutofMovesDialog* dialog = OutofMovesDialog::create();
        // ASSERT_TRUE works only in functions returning void, hence EXPECT_TRUE in this helper.
        EXPECT_TRUE(dialog && dialog->initWithLevel(level()));
        dialog->setName("OutofMovesDialog");
        dialog->show(playScene, GamePlayScene::kPopupZ, nullptr);
        // Gives the dialog time to open before a test taps it.
        run(0.5f);
        return dialog;
    }
    // Collects every visible node of "try1" to "try6", so comparing the result with a single
    // number also proves that the other five are hidden.
    std::vector<int> shownTries(pro::Popup* dialog) const
    {
        std::vector<int> tries;
        for (int n = 1; n <= 6; ++n)
            if (shown(find(dialog, "try" + std::to_string(n))))
                tries.push_back(n);
        return tries;
    }
};

TEST_F(ContinueOffersTest, EachContinueOffersTheNextRowAndOnlyTheFirstAVideo)
{
    struct Row {
        int tryNode, price, moves;
        BoosterType item1, item2;
    };
    // Indexed by the continues already taken. The last row stands twice because the offer stops
    // rising: after six continues it is still 3800 coins for 15 moves.
    const Row rows[] = {
        {1, 900, 5, BoosterType::None, BoosterType::None},
        {2, 1200, 5, BoosterType::StartLineOrBomb, BoosterType::None},
        {3, 2000, 5, BoosterType::StartRainbow, BoosterType::None},
        {4, 2800, 5, BoosterType::FreeBomb, BoosterType::FreeLine},
        {5, 3300, 5, BoosterType::FreeBomb, BoosterType::StartRainbow},
        {6, 3800, 15, BoosterType::FreeLine, BoosterType::StartRainbow},
        {6, 3800, 15, BoosterType::FreeLine, BoosterType::StartRainbow},
    };
    playing(1);
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE("continues taken " + std::to_string(n));
        const Row& row = rows[n];
        level()->continueCount = n;
        // Cleared on each pass so that the check against row.moves sees this purchase alone.
        level()->addMove = 0;
        // More than the dearest row costs (3800), so no pass ends in the coin shop.
        setCoins(5000);
        OutofMovesDialog* dialog = offer();
        EXPECT_EQ(shownTries(dialog), std::vector<int>{row.tryNode});
        EXPECT_EQ(textOf(find(dialog, "lbl_coin")), std::to_string(row.price));
        EXPECT_EQ(shown(dialog->watchButton), n == 0) << "the video only for the first";

        std::vector<int> bought;
        dialog->buyListener = [&](int moves, BoosterType a, BoosterType b) {
            bought = {moves, static_cast<int>(a), static_cast<int>(b)};
        };
        // 99 marks a callback that has not run, and `closes` catches one that runs twice.
        int closes = 0, reason = 99;
        dialog->closeCallbacks.push_back([&](int r) { ++closes, reason = r; });
        tapNode(dialog->continueButton);
        // Three taps must make one purchase. In the first row 5000 - 900 leaves 4100; a second
        // charge at that price would leave 3200 and fail the coin check below.
        tapNode(dialog->continueButton); // a second tap during the press
        run(0.2f);
        tapNode(dialog->continueButton); // and one while it closes
        run(0.6f);
        EXPECT_EQ(bought, (std::vector<int>{row.moves, static_cast<int>(row.item1), static_cast<int>(row.item2)}));
        EXPECT_EQ(game()->coin, 5000 - row.price) << "charged once";
        EXPECT_EQ(level()->continueCount, n + 1);
        EXPECT_EQ(level()->addMove, row.moves);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(reason, OutofMovesDialog::CLOSE_REASON_BOUGHT);
    }
}

TEST_F(ContinueOffersTest, TooFewCoinsOpenTheShopAndTheOfferStays)
{
    playing(1);
    // One coin short of the first row's 900.
    setCoins(899);
    OutofMovesDialog* dialog = offer();
    bool bought = false;
    dialog->buyListener = [&](int, BoosterType, BoosterType) { bought = true; };
    tapNode(dialog->continueButton);
    run(0.7f);
    EXPECT_FALSE(bought);
    EXPECT_EQ(game()->coin, 899) << "nothing charged";
    EXPECT_EQ(level()->continueCount, 0);
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_NE(dialog->getChildByName("BuyCoinDialog"), nullptr) << "the shop opens over the offer";

    // Coins bought meanwhile: the next tap pays.
    setCoins(900);
    // The shop lies over the offer, so it is closed first and given time to go before the offer is
    // tapped again.
    tapNode(findWidget(dialog->getChildByName("BuyCoinDialog"), "btn_close"));
    run(0.6f);
    tapNode(dialog->continueButton);
    run(0.2f);
    EXPECT_TRUE(bought);
    // 900 - 900: the failed tap earlier left no charge behind, and the offer still asks the first
    // row's price.
    EXPECT_EQ(game()->coin, 0);
}

TEST_F(ContinueOffersTest, BackKeyDeclinesTheOfferAndDoesNothingOnTheFailDialog)
{
    playing(1);
    OutofMovesDialog* dialog = offer();
    int reason = 99;
    dialog->closeCallbacks.push_back([&](int r) { reason = r; });
    back();
    run(0.5f);
    EXPECT_EQ(reason, pro::Popup::CLOSE_REASON_BACK_KEY);

    // The same `reason` is reused here. It keeps the back key's value until this dialog closes, so
    // the final check for 0 shows that the continue set it anew.
    LevelFailDialog* fail = LevelFailDialog::create();
    ASSERT_TRUE(fail && fail->initWithLevel(level()));
    int quits = 0, continues = 0, closes = 0;
    fail->setOnQuitListener([&] { ++quits; });
    fail->continueListener = [&] { ++continues; };
    fail->closeCallbacks.push_back([&](int r) { ++closes, reason = r; });
    fail->show(playScene, GamePlayScene::kPopupZ, nullptr);
    run(0.5f);
    EXPECT_EQ(textOf(find(fail, "lbl_coin")), "800");
    // Unlike the offer above, this dialog must stay open on the back key, so that a level is not
    // given up by accident of a key press.
    back();
    run(0.5f);
    EXPECT_FALSE(fail->isClosing()) << "the back key is ignored";
    setCoins(1000);
    tapNode(fail->continueButton);
    run(0.2f);
    // Tapped 0.2 s after the continue. The purchase has already won: 1000 - 800 = 200 coins, one
    // continue, no quit and a single close.
    tapNode(fail->closeButton); // too late: it is closing
    run(0.6f);
    EXPECT_EQ(game()->coin, 200);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(reason, 0);
}

TEST_F(ContinueOffersTest, GoalsStillOpenShowTheirCountAndThoseMetTheirCheck)
{
    boardtest::LevelOptions options = boardtest::withGoal(TargetId::Red, 12);
    options.goals.push_back({TargetId::Apple, 2});
    open({"r g b y", "A . . A"}, options);
    play();
    // Progress is written straight into the level before the offer is made: five reds still
    // missing, the apples all collected.
    level()->curTargets[0].remaining = 5;
    level()->curTargets[1].remaining = 0;
    OutofMovesDialog* dialog = offer();
    // With two goals the dialog fills "target1" and "target2" in the order of curTargets and
    // leaves "target0" hidden.
    EXPECT_FALSE(shown(find(dialog, "target0")));
    eng::Node* red = find(dialog, "target1");
    eng::Node* apple = find(dialog, "target2");
    // Stops the test if a node is not shown, since their children are read next.
    ASSERT_TRUE(shown(red) && shown(apple));
    EXPECT_EQ(textOf(red->getChildByName("count")), "5");
    EXPECT_FALSE(shown(red->getChildByName("check")));
    EXPECT_FALSE(shown(apple->getChildByName("count")));
    EXPECT_TRUE(shown(apple->getChildByName("check")));
}

} // namespace
