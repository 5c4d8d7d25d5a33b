// The challenge page on the simulated host, entered from the map and played by touches on named
// nodes with the director stepped at 1/60 s: what the page shows for a stored challenge, the cat's
// walk after a win, the bonus gifts, losing the last flower, the refill for coins or by the wait,
// the loss warning's flowers and the daily notice.

#include "MapFixture.h"
#include "support/LevelEnding.h"

#include "meta/ChallengeBuyFlowerDialog.h"
#include "meta/ChallengeFlowerLoseDialog.h"
#include "meta/ChallengeScene.h"
#include "meta/MapDialogs.h"

#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace metatest;

// Plays the challenge page through touches and compares the page, its dialogs and the stored game
// data. challengeAt writes a stored challenge, and enterPage then opens the page from the map and
// keeps it in page, so they run in that order. From there tests tap positions, play or decline the
// offered level and advance time until walks, gifts and dialogs have finished. The same page
// object is used before and after a level, while GameData holds the progress, so a test can
// compare what is stored with what is shown.
class ChallengeSceneTest : public MapFixture {
protected:
    // A player at level 40 on a Monday (challenge period) in a stored challenge: page, position
    // and flowers, started `startedAgo` seconds before.
    void challengeAt(int chalPage, int position, int flowers, long startedAgo = 3600)
    {
        reached(40);
        eng::Clock::setFixedTime(monday());
        store().setInt(StoredKey::kChallengePage, chalPage);
        store().setInt(StoredKey::kChallengeIndex, position);
        store().setInt(StoredKey::kChallengeFlower, flowers);
        stamp(StoredKey::kChallengeLastTime, monday() - startedAgo);
        // The values above were written straight to the store, so the old GameData object is
        // dropped and the next one starts from them.
        delete GameData::getInstance();
    }
    // From the map to the page, its curtain open.
    void enterPage()
    {
        showMap();
        map->onChallenge();
        // Two waits: the first covers the change of scene, the second the opening of the curtain,
        // after which the page can be tapped.
        run(0.7f);
        ASSERT_EQ(running()->getName(), "ChallengeScene");
        run(1.05f);
        page = ChallengeScene::_instance;
        ASSERT_NE(page, nullptr);
    }

    // ---- the page's dialogs ----
    std::vector<std::string> pagePopups() const
    {
        std::vector<std::string> names;
        // Closing popups are left out, so a dialog counts as gone here as soon as it starts to
        // close. pagePopup still finds it until it is removed from the page.
        for (const auto& child : page->getChildren())
            if (auto* popup = dynamic_cast<pro::Popup*>(child.get()); popup && !popup->isClosing())
                names.push_back(popup->getName());
        return names;
    }
    pro::Popup* pagePopup(const std::string& name) const
    {
        for (const auto& child : page->getChildren())
            if (auto* popup = dynamic_cast<pro::Popup*>(child.get()); popup && popup->getName() == name)
                return popup;
        return nullptr;
    }
    // Taps the named widget under the parent, then runs a moment for the tap to take effect. The
    // ASSERT macros return from the function they stand in, so helpers that use them return void.
    void pressOn(eng::Node* parent, const std::string& button)
    {
        ASSERT_NE(parent, nullptr);
        eng::Node* node = findWidget(parent, button);
        ASSERT_NE(node, nullptr) << button;
        tapNode(node);
        run(0.15f);
    }
    void pressOnPage(const std::string& popupName, const std::string& button)
    {
        pro::Popup* popup = pagePopup(popupName);
        ASSERT_NE(popup, nullptr) << popupName;
        pressOn(popup, button);
    }
    // Closes the level start dialog without playing, by its close button.
    void declineStart()
    {
        ASSERT_NE(pagePopup("LevelStartDialog"), nullptr);
        pressOnPage("LevelStartDialog", "btn_close");
        // The wait must cover the whole closing, because pagePopup also finds a popup that is
        // still closing.
        run(0.5f);
        ASSERT_EQ(pagePopup("LevelStartDialog"), nullptr);
    }
    // Waits until the page's dialog of that name has gone (a gift closes by itself).
    void waitGone(const std::string& name)
    {
        // Waits at most 8 * 60 frames, 8 seconds at 1/60 s, but stops on the frame the dialog is
        // removed, so what follows it can be checked early.
        for (int frame = 0; frame < 8 * 60 && pagePopup(name); ++frame)
            step();
        ASSERT_EQ(pagePopup(name), nullptr) << name << " still open";
        run(0.1f);
    }

    // ---- positions and cats ----
    void tapPosition(int position)
    {
        // Positions count from 1 and the arrays from 0, hence the - 1 here and wherever buttons,
        // bonusMarks or flowerNodes are read.
        tapNode(page->buttons[position - 1].button);
        run(0.1f);
    }
    std::string textOf(const std::string& popupName, const char* name) const
    {
        auto* text = dynamic_cast<eng::ui::Text*>(findIn(popup(popupName), name));
        // A missing text node gives a string that no expected text equals, so the comparison fails
        // with a message rather than a crash.
        return text ? text->getString() : "(no text)";
    }
    // Gives 0 when the page holds no level; level numbers on the page start at 1.
    int offeredLevel() const { return page->currentLevel ? page->currentLevel->index : 0; }
    // Where the walking cat stands at a position.
    eng::Vec2 catSpot(int position) const
    {
        // Goes through world space because the position's node and the cat may have different
        // parents, then adds the height at which the cat stands above the node.
        eng::Node* node = page->buttons[position - 1].layoutNode;
        return page->cat2->getParent()->convertToNodeSpace(
                   node->getParent()->convertToWorldSpace(node->getPosition())) +
               eng::Vec2(0.f, ChallengeScene::CAT_RAISE);
    }
    // Half a unit of tolerance absorbs rounding in the conversions.
    bool catAt(int position) const { return page->cat2->getPosition().distance(catSpot(position)) < 0.5f; }
    static bool playing(eng::Timeline* timeline, const char* animation, bool loop)
    {
        // Recognises an animation by its frame range and loop flag, since the timeline is asked
        // for frames and not for a name.
        const eng::AnimationInfo info = timeline->getAnimationInfo(animation);
        return timeline->getStartFrame() == info.startIndex && timeline->getEndFrame() == info.endIndex &&
               timeline->isLoop() == loop;
    }
    static bool enabled(eng::Node* node)
    {
        // A null node or one that is not a widget reads as not enabled.
        auto* widget = dynamic_cast<eng::ui::Widget*>(node);
        return widget && widget->isEnabled();
    }

    // From the start dialog on the page: play the level and end it won or lost in the level
    // scene, back to the page with its curtain open.
    void playOffered(bool win)
    {
        // Needs the start dialog open. It returns once the page's curtain is open again, which is
        // before a winning cat has finished its walk, so callers can check the walk itself.
        pressOnPage("LevelStartDialog", "btn_play");
        run(0.7f);
        ASSERT_EQ(running()->getName(), "GamePlayScene");
        ASSERT_TRUE(win ? fwtest::LevelEnding::win() : fwtest::LevelEnding::lose());
        ASSERT_EQ(running()->getName(), "ChallengeScene");
        run(1.05f);
    }
    int boosters() const
    {
        // Sums all booster types, so a gift can be checked by the total without knowing which
        // boosters it gave.
        int n = 0;
        for (int t = 1; t <= 8; ++t)
            n += game()->getBoosterCount(static_cast<BoosterType>(t));
        return n;
    }

    // Not owned: set by enterPage, and no longer usable once the page has been left for the map.
    ChallengeScene* page = nullptr;
};

TEST_F(ChallengeSceneTest, PageThreeHoldsLevels25To33WithGiftsAfterTheEvenPositions)
{
    challengeAt(3, 1, 3);
    enterPage();
    EXPECT_EQ(page->page, 3);
    for (int p = 1; p <= 9; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        ASSERT_NE(page->buttons[p - 1].button, nullptr);
        // The tag is the level number, page * 8 + position: on page 3 position 1 is 25 and the
        // goal, position 9, is 33.
        EXPECT_EQ(page->buttons[p - 1].button->getTag(), 24 + p);
        EXPECT_EQ(page->buttons[p - 1].label->getString(), std::to_string(p == 9 ? 1 : p))
            << "the goal reads 1";
        if (p <= 8) {
            EXPECT_EQ(page->bonusMarks[p - 1] != nullptr, p % 2 == 0);
        }
    }
}

TEST_F(ChallengeSceneTest, RefreshShowsThePositionsReachedTheGiftAheadAndTheFlowersLeft)
{
    challengeAt(0, 1, 3);
    enterPage();
    struct Case {
        int position, flowers;
        int giftAhead; // the bonus position whose gift bounces, 0 for none
    };
    // The bouncing gift is the first even position not yet passed: from 3 it is 4, from 8 it is 8
    // itself, and at the goal none is left.
    const Case cases[] = {{1, 3, 2}, {2, 2, 2}, {3, 3, 4}, {5, 1, 6}, {8, 0, 8}, {9, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.position) + " with " + std::to_string(c.flowers) + " flowers");
        // Changes the game data directly and redraws, so one page goes through all cases without
        // being entered again.
        game()->challengeIndex = c.position;
        game()->challengeFlower = c.flowers;
        page->refresh();
        for (int p = 1; p <= 8; ++p) {
            EXPECT_EQ(enabled(page->buttons[p - 1].button), p <= c.position) << "position " << p;
            if (eng::Node* mark = page->bonusMarks[p - 1]) {
                EXPECT_EQ(mark->isVisible(), p >= c.position) << "gift " << p;
                // The count must be exactly 1. The first two cases both bounce gift 2, so a
                // refresh that added a second action to it would show up here.
                EXPECT_EQ(mark->getNumberOfRunningActions(), p == c.giftAhead ? 1u : 0u) << "gift " << p;
            }
        }
        EXPECT_TRUE(enabled(page->buttons[8].button)) << "the goal stays as the layout has it";
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(enabled(page->flowerNodes[j - 1]), j <= c.flowers) << "flower " << j;
    }
}

TEST_F(ChallengeSceneTest, TheCatStandsAboveItsPositionFacingTheWayThePathGoes)
{
    challengeAt(1, 1, 3);
    enterPage();
    for (int p = 1; p <= 9; ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        // With true the cat is placed at once, so its spot can be checked without running any
        // frames.
        page->moveCat2To(p, true);
        EXPECT_TRUE(catAt(p));
        // The path runs leftwards into positions 3, 4, 7, 8 and 9; facing left is a negative x
        // scale.
        const bool left = p == 3 || p == 4 || p >= 7;
        EXPECT_EQ(page->cat2->getScaleX() < 0.f, left);
        EXPECT_FLOAT_EQ(std::fabs(page->cat2->getScaleX()), 1.f) << "only the sign changes";
        EXPECT_TRUE(playing(page->cat2Timeline, "idle", true));
    }
    EXPECT_FALSE(page->catMoving);
}

TEST_F(ChallengeSceneTest, TheLossWarningShowsTheFlowerAtStake)
{
    challengeAt(1, 1, 3);
    enterPage();
    for (int flowers = 1; flowers <= 3; ++flowers) {
        SCOPED_TRACE(std::to_string(flowers) + " flowers before the loss");
        ChallengeFlowerLoseDialog* warning = ChallengeFlowerLoseDialog::create();
        ASSERT_TRUE(warning && warning->initWithFlower(flowers));
        std::vector<int> reasons;
        // The callback holds a reference to a vector local to this pass, so the dialog has to be
        // closed before the pass ends.
        warning->closeCallbacks.push_back([&](int reason) { reasons.push_back(reason); });
        warning->show(page, 6, nullptr);
        run(0.5f); // the flower at stake is halfway through losing its colour
        EXPECT_EQ(findIn(warning, "lbl_text")->isVisible(), flowers > 1);
        EXPECT_EQ(findIn(warning, "lbl_text1")->isVisible(), flowers < 2) << "the last flower";
        // With 2 flowers, the first is shown at full strength, the second is shown but faded, and
        // the third shows its off image. The flower at stake still counts as present.
        auto check = [&] {
            for (int j = 1; j <= 3; ++j) {
                eng::Node* flower = findIn(warning->flowerNodes[j - 1], "flower");
                eng::Node* gone = findIn(warning->flowerNodes[j - 1], "flower_off");
                EXPECT_EQ(flower->isVisible(), j <= flowers) << "flower " << j;
                EXPECT_EQ(gone->isVisible(), j > flowers) << "flower " << j;
                EXPECT_EQ(flower->getOpacity() < 200, j == flowers) << "flower " << j;
            }
        };
        check();
        // Half a second was halfway, so the animation lasts one second, and another full second
        // lands on the same half-faded moment.
        run(1.0f);
        check(); // "lose" loops, the others hold
        // The return button is tried with three flowers and the close button otherwise. The
        // comparison below also requires the callback to have fired exactly once.
        pressOn(warning, flowers == 3 ? "btn_return" : "btn_close");
        run(0.5f);
        EXPECT_EQ(reasons,
                  std::vector<int>{flowers == 3 ? ChallengeFlowerLoseDialog::CLOSE_REASON_RETURN : 0});
    }
}

TEST_F(ChallengeSceneTest, LosingWithOneFlowerEndsAtOnceWithTwoTheRetryCostsOne)
{
    using fwtest::LevelEnding;
    for (int flowers : {1, 2}) {
        SCOPED_TRACE(std::to_string(flowers) + " flowers");
        challengeAt(2, 3, flowers);
        enterPage();
        tapPosition(3);
        run(0.5f);
        pressOnPage("LevelStartDialog", "btn_play");
        run(0.7f);
        GamePlayScene* level = LevelEnding::running();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(LevelEnding::started(level));
        // Level scene and page share one level object, not two equal ones.
        EXPECT_EQ(level->level, page->currentLevel.get()) << "the page's level";
        // Uses up every remaining move and then reports the failure directly, so no board has to
        // be played.
        level->level->decRemainMove(level->level->remain);
        level->onGameFailed();
        // Waits up to 4 seconds for the named dialog, presses the button and lets the dialog
        // close. The order of the calls below is therefore also the order in which the dialogs
        // must appear.
        auto answer = [&](const char* dialog, const char* button) {
            pro::Popup* found = nullptr;
            ASSERT_TRUE(LevelEnding::waitFor([&] { return (found = LevelEnding::openDialog(level, dialog)); }, 4.f))
                << dialog;
            ASSERT_TRUE(LevelEnding::press(found, button));
            run(0.6f);
        };
        answer("OutofMovesDialog", "btn_close");
        answer("ChallengeFlowerLoseDialog", "btn_close");
        if (flowers == 1) {
            // No retry: the level ends lost, the page takes it back.
            step(2);
            ASSERT_TRUE(LevelEnding::waitFor([] { return running()->getName() == "ChallengeScene"; }, 2.f));
            EXPECT_EQ(game()->challengeFlower, 0);
            EXPECT_EQ(game()->challengePage, -1) << "the challenge is over";
        } else {
            pro::Popup* retry = nullptr;
            ASSERT_TRUE(LevelEnding::waitFor(
                [&] { return (retry = LevelEnding::openDialog(level, "LevelStartDialog")); }, 2.f));
            pressOn(retry, "btn_play");
            // Checked right after the press: the flower is taken when the retry starts, 2 down to
            // 1, before the new level scene appears.
            EXPECT_EQ(game()->challengeFlower, 1) << "the retry costs a flower";
            // From here the old level pointer is only compared, never followed, as its scene may
            // already be gone.
            ASSERT_TRUE(LevelEnding::waitFor([&] { return LevelEnding::running() != level; }, 2.f));
            step();
            GamePlayScene* again = LevelEnding::running();
            ASSERT_NE(again, nullptr) << "the same level again";
            EXPECT_EQ(again->level, page->currentLevel.get());
            EXPECT_EQ(game()->challengeIndex, 3);
        }
        // Gives the second pass the clean start a separate test would have; challengeAt then
        // stores its own challenge.
        eng::Director::getInstance()->reset();
        SceneFixture::SetUp();
    }
}

TEST_F(ChallengeSceneTest, WinningPositionTwoWalksTheCatToThreeThenGivesTheGiftThenOffersThree)
{
    challengeAt(3, 2, 3);
    enterPage();
    EXPECT_TRUE(catAt(2)) << "placed, not walked";
    // Position 1 has been won and 3 is not reached yet; only the current position, 2, may open a
    // dialog.
    tapPosition(1);
    tapPosition(3);
    run(0.5f);
    EXPECT_TRUE(pagePopups().empty()) << "a passed position and one ahead do nothing";

    tapPosition(2);
    run(0.5f);
    ASSERT_EQ(pagePopups(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(pagePopup("LevelStartDialog")->getLocalZOrder(), 1);
    EXPECT_EQ(offeredLevel(), 26);
    // Counted before the win, so that the gift shows as a difference.
    const int before = boosters();
    playOffered(true);
    // The progress is already stored while the cat is still on its way; only the page's picture
    // lags behind.
    EXPECT_EQ(game()->challengeIndex, 3);
    EXPECT_TRUE(page->catMoving);
    EXPECT_TRUE(playing(page->cat2Timeline, "jump", false));
    tapPosition(3);
    EXPECT_TRUE(pagePopups().empty()) << "taps wait for the cat";

    // Lets the walk finish. The gift must open only after the cat has arrived, and the next level
    // only after the gift has closed.
    run(1.1f);
    EXPECT_TRUE(catAt(3));
    EXPECT_LT(page->cat2->getScaleX(), 0.f);
    EXPECT_TRUE(playing(page->cat2Timeline, "idle", true));
    ASSERT_EQ(pagePopups(), std::vector<std::string>{"LevelBonusDialog"});
    EXPECT_EQ(pagePopup("LevelBonusDialog")->getLocalZOrder(), 1);
    waitGone("LevelBonusDialog");
    EXPECT_EQ(boosters(), before + 2);
    EXPECT_FALSE(page->bonusMarks[1]->isVisible()) << "the gift of 2 is taken";
    run(0.5f);
    // The next level is offered without a tap: 3 * 8 + 3 = 27.
    EXPECT_EQ(pagePopups(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(offeredLevel(), 27);

    // The back key leaves the page at once; an open dialog takes it first.
    key(eng::KeyCode::KEY_BACK, true);
    key(eng::KeyCode::KEY_BACK, false);
    // The dialog must be fully gone before the second press, which is the one meant for the page.
    run(0.6f);
    EXPECT_EQ(running()->getName(), "ChallengeScene");
    EXPECT_TRUE(pagePopups().empty());
    key(eng::KeyCode::KEY_BACK, true);
    key(eng::KeyCode::KEY_BACK, false);
    step(2);
    EXPECT_EQ(running()->getName(), "LevelSelectScene");
    // The page is destroyed on leaving, so the fixture's page pointer must not be used after this
    // point.
    EXPECT_EQ(ChallengeScene::_instance, nullptr);
}

TEST_F(ChallengeSceneTest, WinningPositionEightReachesTheGoalWithAGiftAndNothingOffered)
{
    challengeAt(5, 8, 2);
    enterPage();
    tapPosition(8);
    run(0.5f);
    // The last level of page 5: 5 * 8 + 8 = 48.
    EXPECT_EQ(offeredLevel(), 48);
    playOffered(true);
    EXPECT_EQ(game()->challengeIndex, 9);
    EXPECT_EQ(game()->challengePage, -1) << "the challenge is over";
    run(1.1f);
    EXPECT_TRUE(catAt(9));
    EXPECT_LT(page->cat2->getScaleX(), 0.f);
    ASSERT_EQ(pagePopups(), std::vector<std::string>{"LevelBonusDialog"});
    waitGone("LevelBonusDialog");
    // Waits longer than the half second after which the other test sees its next level offered, so
    // an unwanted dialog would have appeared.
    run(1.f);
    EXPECT_TRUE(pagePopups().empty());
    EXPECT_TRUE(playing(page->cat1Timeline, "happy", true));
    EXPECT_TRUE(playing(page->cat2Timeline, "happy", true));
    // The stored page is already -1, yet the buttons keep page 5: 5 * 8 + 1 = 41.
    EXPECT_EQ(page->buttons[0].button->getTag(), 41) << "the page still shows the challenge played";
}

TEST_F(ChallengeSceneTest, AfterTheLastFlowerTheRefillStartsANewPageWhosePositionOneIsPlayed)
{
    challengeAt(2, 3, 1);
    enterPage();
    tapPosition(3);
    run(0.5f);
    playOffered(false);
    // Losing the last flower ends the challenge: no page is stored and the position returns to 1,
    // which is why the cat is moved back.
    EXPECT_EQ(game()->challengeFlower, 0);
    EXPECT_EQ(game()->challengePage, -1);
    EXPECT_EQ(game()->challengeIndex, 1);
    EXPECT_FALSE(page->catMoving);
    EXPECT_TRUE(catAt(1)) << "back at the start, without a walk";
    for (int j = 1; j <= 3; ++j)
        EXPECT_FALSE(enabled(page->flowerNodes[j - 1]));
    EXPECT_FALSE(enabled(page->buttons[2].button));

    // Adds the difference, negative if need be, to land on exactly 499, one coin short of the
    // price.
    game()->plusCoin(499 - game()->coin);
    // With no challenge running, a tap on position 1 opens the refill rather than a level.
    tapPosition(1);
    run(0.5f);
    ASSERT_EQ(pagePopups(), std::vector<std::string>{"ChallengeBuyFlowerDialog"});
    auto* refill = dynamic_cast<ChallengeBuyFlowerDialog*>(pagePopup("ChallengeBuyFlowerDialog"));
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(refill->getLocalZOrder(), 1);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(refill->timeText)->getString(), "4:00:00");
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(findIn(refill->refillButton, "lbl_coin"))->getString(), "500");
    for (eng::Node* flower : refill->flowerNodes)
        EXPECT_FALSE(enabled(flower));

    // 499 coins: the coin shop over the refill, nothing paid.
    pressOn(refill, "btn_refill");
    run(0.5f);
    eng::Node* shop = refill->getChildByName("BuyCoinDialog");
    // The shop is a child of the refill dialog, not of the page, so pagePopup would not find it.
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 100);
    EXPECT_EQ(game()->coin, 499);
    EXPECT_EQ(game()->challengePage, -1);
    pressOn(shop, "btn_close");
    run(0.6f);
    ASSERT_EQ(refill->getChildByName("BuyCoinDialog"), nullptr);

    // 500: paid, a new challenge, and the page offers the new page's first level.
    game()->plusCoin(1);
    // The one added coin makes exactly 500, so an equal amount is enough and nothing is left over.
    pressOn(refill, "btn_refill");
    EXPECT_EQ(game()->coin, 0);
    const int newPage = game()->challengePage;
    ASSERT_GE(newPage, 0);
    // With the old page drawn again, the level checks below could not tell a redrawn page from a
    // stale one.
    ASSERT_NE(newPage, 2) << "the test needs a page other than the old one";
    EXPECT_EQ(game()->challengeIndex, 1);
    EXPECT_EQ(game()->challengeFlower, 3);
    // The open refill dialog shows the result first: the countdown disappears and all three
    // flowers light up. It then closes by itself.
    EXPECT_FALSE(refill->timeText->isVisible());
    for (eng::Node* flower : refill->flowerNodes)
        EXPECT_TRUE(enabled(flower));
    run(0.6f);
    EXPECT_EQ(page->page, newPage);
    EXPECT_EQ(page->buttons[0].button->getTag(), newPage * 8 + 1);
    for (int j = 1; j <= 3; ++j)
        EXPECT_TRUE(enabled(page->flowerNodes[j - 1]));
    ASSERT_EQ(pagePopups(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(offeredLevel(), newPage * 8 + 1) << "the new page's level, not the old page's";

    // Its result counts on the new page: the cat walks to 2 and 2 is offered.
    playOffered(true);
    EXPECT_EQ(game()->challengeIndex, 2);
    EXPECT_EQ(game()->challengePage, newPage);
    run(1.1f);
    EXPECT_TRUE(catAt(2));
    // Position 1 has no gift, so the second level is offered as soon as the walk ends.
    EXPECT_EQ(offeredLevel(), newPage * 8 + 2);
}

TEST_F(ChallengeSceneTest, TheWaitForNewFlowersEndsInANewChallengeOnThePage)
{
    challengeAt(6, 1, 1);
    enterPage();
    tapPosition(1);
    run(0.5f);
    playOffered(false);
    ASSERT_EQ(game()->challengeFlower, 0);
    // The loss renewed this time stamp, and the four hour wait counts from it.
    const time_t ended = game()->challengeLastTime;

    // Three seconds before the four hours are up the refill counts down and then starts one itself.
    eng::Clock::setFixedTime(ended + 4 * 3600 - 3);
    tapPosition(1);
    // Kept well under a second so that the countdown still reads 0:03.
    run(0.2f);
    auto* refill = dynamic_cast<ChallengeBuyFlowerDialog*>(pagePopup("ChallengeBuyFlowerDialog"));
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(refill->timeText)->getString(), "0:03");
    const int coins = game()->coin;
    run(3.f);
    EXPECT_EQ(game()->challengeFlower, 3);
    EXPECT_EQ(game()->coin, coins) << "free";
    run(0.6f);
    EXPECT_EQ(page->page, game()->challengePage);
    ASSERT_EQ(pagePopups(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(offeredLevel(), game()->challengePage * 8 + 1);
    // Clears the start dialog so that the next tap reaches the page.
    declineStart();

    // Past the four hours a tap starts the new challenge at once and the page redraws.
    for (int i = 0; i < 3; ++i)
        game()->onChallengeLevelFail(1);
    // Three failures spent the three flowers without a level being played, so the page has to be
    // told to redraw.
    page->refresh();
    // Exactly four hours already counts as waited.
    eng::Clock::setFixedTime(game()->challengeLastTime + 4 * 3600);
    tapPosition(1);
    run(0.5f);
    // Here the tap only starts the challenge and offers no level, unlike the refill dialog's way
    // above.
    EXPECT_TRUE(pagePopups().empty());
    EXPECT_EQ(game()->challengeFlower, 3);
    EXPECT_EQ(page->page, game()->challengePage);
    EXPECT_EQ(page->buttons[8].button->getTag(), game()->challengePage * 8 + 9);
    for (int j = 1; j <= 3; ++j)
        EXPECT_TRUE(enabled(page->flowerNodes[j - 1]));
}

TEST_F(ChallengeSceneTest, TheNoticeCountsDownToTheEndOfTheChallengeAndGoOpensThePage)
{
    reached(40);
    // Clears the time of the last notice, so an earlier showing cannot hold this one back.
    stamp(StoredKey::kLastChallengeShowTime, 0);
    eng::Clock::setFixedTime(localAt(2027, 1, 5, 23, 59, 57)); // Tuesday, 3 s before the end
    delete GameData::getInstance();
    showMap();
    map->showChallengeNotiDlg();
    settle();
    ASSERT_EQ(shownPopups(), std::vector<std::string>{"ChallengeNotifyDialog"});
    EXPECT_EQ(textOf("ChallengeNotifyDialog", "txt_time"), "0:03");
    run(3.f);
    // Time for the notice to finish closing after its countdown ran out.
    run(0.5f);
    EXPECT_TRUE(shownPopups().empty()) << "closed when the challenge ended";

    eng::Clock::setFixedTime(localAt(2027, 1, 11, 12)); // the next Monday, noon
    map->showChallengeNotiDlg();
    settle();
    // The challenge ends with Tuesday: 12 hours left of Monday plus 24 make 36.
    EXPECT_EQ(textOf("ChallengeNotifyDialog", "txt_time"), "36:00:00");
    pressIn("ChallengeNotifyDialog", "btn_go");
    run(0.7f);
    EXPECT_EQ(running()->getName(), "ChallengeScene");
    // Going to the page is enough to start a challenge; no position has been tapped.
    EXPECT_EQ(game()->challengeFlower, 3) << "a new challenge";
}

} // namespace
