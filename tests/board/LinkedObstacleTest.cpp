// Ribbons that go as a linked group, telephones hit only while active, lamps lit by hits and
// swept together, harps that send a music note for every play.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/SoundLog.h"
#include "board/pieces/HarpCandySprite.h"
#include "board/pieces/RibbonCandySprite.h"
#include "board/pieces/TelephoneCandySprite.h"
#include "common/Math.h"

namespace {

using R = ExplosionReason;

void hit(CandySprite* piece, int uid = CandyList::generateUid(), R reason = R::Match, R cause = R::Match)
{
    piece->destroy(uid, reason, 0, false, cause);
}

} // namespace

TEST_F(BoardFixture, LinkedRibbonsGoAsAGroupOneStepEveryTenthOfASecond)
{
    build({"R1 R3 r", "R2 g R1", "b y R1^"});
    auto* corner = static_cast<RibbonCandySprite*>(piece(0, 0));
    auto* right = static_cast<RibbonCandySprite*>(piece(0, 1));
    auto* below = static_cast<RibbonCandySprite*>(piece(1, 0));
    EXPECT_EQ(corner->fellows[RibbonCandySprite::Right], right);
    EXPECT_EQ(corner->fellows[RibbonCandySprite::Down], below);
    EXPECT_EQ(right->fellows[RibbonCandySprite::Left], corner);
    EXPECT_EQ(below->fellows[RibbonCandySprite::Up], corner);
    // Only links up and to the left show a connector, half a cell from the ribbon.
    ASSERT_TRUE(right->connectors[RibbonCandySprite::Left]);
    EXPECT_TRUE(right->connectors[RibbonCandySprite::Left]->isVisible());
    EXPECT_FLOAT_EQ(right->connectors[RibbonCandySprite::Left]->getPositionX(),
                    right->getPositionX() - layer->cellSize.width / 2.f);
    ASSERT_TRUE(below->connectors[RibbonCandySprite::Up]);
    EXPECT_EQ(corner->connectors[RibbonCandySprite::Right], nullptr);
    // A wall between two ribbons keeps them apart.
    auto* walled = static_cast<RibbonCandySprite*>(piece(2, 2));
    EXPECT_EQ(walled->fellows[RibbonCandySprite::Up], nullptr);
    EXPECT_EQ(static_cast<RibbonCandySprite*>(piece(1, 2))->fellows[RibbonCandySprite::Down], nullptr);

    // A ribbon of more layers than one loses a layer to a hit of its own.
    hit(right);
    EXPECT_EQ(right->kind.value, 2);
    EXPECT_EQ(right->state, CandyState::OnBoard);
    runUntilQuiet();

    // The corner's last layer takes the whole group, whatever their layers.
    hit(corner);
    run(0.15f);
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(piece(0, 1), right);
    EXPECT_EQ(right->fellows[RibbonCandySprite::Left], nullptr);
    run(0.07f);
    EXPECT_EQ(piece(0, 1), nullptr);
    EXPECT_EQ(piece(1, 0), nullptr);
    runUntilQuiet();
    EXPECT_EQ(level->score, 2 * 800);
    EXPECT_EQ(mainRows(), boardtest::rows({". . r", ". g R1", "b y R1"}));
    // The connectors faded away with their ribbons.
    EXPECT_EQ(layer->candyLayer->getChildrenCount(), 6u);
}

TEST_F(BoardFixture, TelephoneIsHitOnlyWhileActive)
{
    boardtest::SoundLog sounds;
    build({"E r g", "y b p"});
    auto* phone = static_cast<TelephoneCandySprite*>(piece(0, 0));
    for (R reason : {R::Match, R::Line, R::Area, R::Booster, R::HatBlast})
        hit(phone, CandyList::generateUid(), reason);
    EXPECT_FALSE(phone->queryExplodableByNeighbor(R::Match));
    EXPECT_TRUE(phone->queryExplodableByNeighbor(R::Rainbow)); // a rainbow beside it reaches it even idle
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), phone);

    phone->setActive(true);
    EXPECT_EQ(sounds.played(), (std::vector<int>{85}));
    phone->setActive(true); // no change, no sound
    EXPECT_EQ(sounds.played(), (std::vector<int>{85}));
    // An active telephone takes the hit of a neighbouring match and goes after its "explode".
    hit(phone, CandyList::generateUid(), R::Neighbor, R::Match);
    EXPECT_EQ(phone->state, CandyState::Destroying);
    run(0.45f);
    EXPECT_EQ(piece(0, 0), phone);
    run(0.1f);
    EXPECT_EQ(piece(0, 0), nullptr);
    runUntilQuiet();

    // Re-used from its pool, a telephone starts idle.
    CandySprite* again =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Telephone, 0, 0, 0}, nullptr);
    EXPECT_FALSE(static_cast<TelephoneCandySprite*>(again)->active);
    SpawnManager::getInstance()->returnCandySprite(again);
}

TEST_F(BoardFixture, TelephonesThatWereActiveRestForTheIdleOnes)
{
    // A seed that draws a wanted count of two.
    unsigned seed = 1;
    for (;; ++seed) {
        std::srand(seed);
        if (pro::Math::random(1, 4) == 2)
            break;
    }
    build({"E E E E"});
    auto phone = [this](int c) { return static_cast<TelephoneCandySprite*>(piece(0, c)); };
    phone(0)->setActive(true);
    phone(1)->setActive(true);
    std::srand(seed);
    TelephoneCandySprite::onNewTurn(board);
    EXPECT_FALSE(phone(0)->active);
    EXPECT_FALSE(phone(1)->active);
    EXPECT_TRUE(phone(2)->active);
    EXPECT_TRUE(phone(3)->active);
    runUntilQuiet();
}

TEST_F(BoardFixture, LampIsLitByHitsAndGoesOnlyWithTheSweep)
{
    boardtest::SoundLog sounds;
    build({"L1 r"}); // a lamp always starts unlit
    CandySprite* lamp = piece(0, 0);
    EXPECT_EQ(lamp->kind.value, 0);
    hit(lamp, CandyList::generateUid(), R::Line);
    EXPECT_EQ(lamp->kind.value, 1);
    EXPECT_EQ(sounds.played(), (std::vector<int>{86}));
    hit(lamp, CandyList::generateUid(), R::Area);
    EXPECT_EQ(sounds.played(), (std::vector<int>{86})); // lit already
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), lamp);
    hit(lamp, CandyList::generateUid(), R::Sweep);
    run(0.4f);
    EXPECT_EQ(piece(0, 0), lamp);
    run(0.1f);
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(sounds.played(), (std::vector<int>{86, 86}));
    runUntilQuiet();
}

TEST_F(BoardFixture, HarpPlaysOnceForEveryHitAndSendsANoteToTheMusicGoal)
{
    boardtest::SoundLog sounds;
    build({"M r g"}, boardtest::withGoal(TargetId::Music, 10));
    auto* harp = static_cast<HarpCandySprite*>(piece(0, 0));
    hit(harp);
    EXPECT_TRUE(harp->playing);
    // Three more during the play: queued, played one after the other.
    for (int i = 0; i < 3; ++i)
        hit(harp);
    EXPECT_EQ(harp->queuedPlays, 3);
    run(0.55f);
    EXPECT_EQ(board->pendingCollect, 1); // the first note is on its way
    EXPECT_EQ(harp->queuedPlays, 2);
    runUntilQuiet();
    EXPECT_EQ(sounds.played(), (std::vector<int>{87, 87, 87, 87}));
    EXPECT_EQ(level->curTargets[0].remaining, 6);
    EXPECT_EQ(piece(0, 0), harp);
    EXPECT_FALSE(harp->playing);

    // One match beside it, two of its pieces touching it: one play.
    sounds.clear();
    const int match = CandyList::generateUid();
    hit(harp, match, R::Neighbor);
    hit(harp, match, R::Neighbor);
    runUntilQuiet();
    EXPECT_EQ(sounds.played(), (std::vector<int>{87}));
    EXPECT_EQ(level->curTargets[0].remaining, 5);
}

TEST_F(BoardFixture, HarpWithoutAMusicGoalPlaysButSendsNothing)
{
    build({"M r"});
    auto* harp = static_cast<HarpCandySprite*>(piece(0, 0));
    hit(harp);
    run(0.45f);
    EXPECT_TRUE(harp->playing);
    EXPECT_EQ(layer->pendingAnimations, 1); // the turn waits for the play
    run(0.1f);
    EXPECT_FALSE(harp->playing);
    EXPECT_EQ(layer->pendingAnimations, 0);
    EXPECT_EQ(board->pendingCollect, 0);
    EXPECT_EQ(layer->candyLayer->getChildrenCount(), 2u);
    runUntilQuiet();
}
