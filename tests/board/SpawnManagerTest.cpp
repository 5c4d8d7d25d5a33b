// The pools: every piece class by type with its capabilities and removal delays, re-use of
// returned pieces, effects and score labels.

#include <typeinfo>

#include "board/BoardFixture.h"
#include "board/CandySource.h"
#include "board/SpawnManager.h"
#include "board/pieces/AppleCandySprite.h"
#include "board/pieces/BlockerCandySprite.h"
#include "board/pieces/BombCandySprite.h"
#include "board/pieces/BubbleCandySprite.h"
#include "board/pieces/CarpetrollCandySprite.h"
#include "board/pieces/ColorCandySprite.h"
#include "board/pieces/DropCandySprite.h"
#include "board/pieces/DropbakerCandySprite.h"
#include "board/pieces/FrozenCandySprite.h"
#include "board/pieces/GiftboxCandySprite.h"
#include "board/pieces/GrassCandySprite.h"
#include "board/pieces/GroundCandySprite.h"
#include "board/pieces/HarpCandySprite.h"
#include "board/pieces/HorizontalCandySprite.h"
#include "board/pieces/LampCandySprite.h"
#include "board/pieces/MagicHatCandySprite.h"
#include "board/pieces/MarbleCandySprite.h"
#include "board/pieces/MusicCandySprite.h"
#include "board/pieces/NutCandySprite.h"
#include "board/pieces/OilCandySprite.h"
#include "board/pieces/PaperboxCandySprite.h"
#include "board/pieces/PearCandySprite.h"
#include "board/pieces/PearPlatterCandySprite.h"
#include "board/pieces/PlaneCandySprite.h"
#include "board/pieces/RainbowCandySprite.h"
#include "board/pieces/RibbonCandySprite.h"
#include "board/pieces/SculptureCandySprite.h"
#include "board/pieces/ShutterCandySprite.h"
#include "board/pieces/StickyCandySprite.h"
#include "board/pieces/TelephoneCandySprite.h"
#include "board/pieces/TiedCandySprite.h"
#include "board/pieces/TimebombCandySprite.h"
#include "board/pieces/VerticalCandySprite.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using R = ExplosionReason;

// The capabilities of a piece as letters, in this order (a '-' where the answer is false):
// E explodable, S singly explodable, M movable, N hit through a neighbour's match, A hit through
// a neighbour's area blast, F effective to its neighbours, C conveyable, L stops lines, B shields
// the bottom; then its footprint.
std::string capabilities(const CandySprite& p)
{
    // The positions are fixed, so a mismatch in a test's message shows which answer changed:
    // "E-MN---L- 1x1" is explodable, not singly explodable, movable, hit by a neighbour's match
    // but not by its area blast, and stops lines. N and A come from the same method asked with two
    // reasons; its answer for other reasons, such as a rainbow's, is not part of the string.
    std::string out;
    out += p.isExplodable() ? 'E' : '-';
    out += p.isSinglyExplodable() ? 'S' : '-';
    out += p.isMovable() ? 'M' : '-';
    out += p.isExplodableByNeighbor(R::Match) ? 'N' : '-';
    out += p.isExplodableByNeighbor(R::Area) ? 'A' : '-';
    out += p.isEffectiveToNeighbors() ? 'F' : '-';
    out += p.isConveyable() ? 'C' : '-';
    out += p.isLinearBlockable() ? 'L' : '-';
    out += p.isBottomCoverable() ? 'B' : '-';
    const pro::IntVec2 size = p.getCandySize();
    return out + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
}

} // namespace

// Pieces come straight from the static factory, without a board, a level or a pool, so the table
// pins what a class answers in its freshly created state. Answers that depend on state, like the
// telephone's, need the extra checks after the loop.
TEST(SpawnManagerClasses, EachTypeHasItsClassAndCapabilities)
{
    // The class is held by reference because std::type_info cannot be copied; the objects typeid
    // refers to live as long as the program.
    struct Case {
        CandyTypeValue type;
        const std::type_info& cls;
        const char* caps;
    };
    // Two rows depend on the state at creation rather than on the class alone: the ground piece
    // has an empty footprint until it gets a variant, and the telephone starts idle. A changed
    // default there changes the expected string.
    const Case cases[] = {
        {CandyType::Color, typeid(ColorCandySprite), "E-M--FC-- 1x1"},
        {CandyType::Vertical, typeid(VerticalCandySprite), "ESM---C-- 1x1"},
        {CandyType::Horizontal, typeid(HorizontalCandySprite), "ESM---C-- 1x1"},
        {CandyType::Bomb, typeid(BombCandySprite), "ESM---C-- 1x1"},
        {CandyType::Timebomb, typeid(TimebombCandySprite), "E-M--FC-- 1x1"},
        {CandyType::Plane, typeid(PlaneCandySprite), "ESM---C-- 1x1"},
        {CandyType::Rainbow, typeid(RainbowCandySprite), "E-M---C-- 1x1"},
        {CandyType::Carpetroll, typeid(CarpetrollCandySprite), "E-MN----- 1x1"},
        {CandyType::Drop, typeid(DropCandySprite), "--M---C-- 1x1"},
        {CandyType::Apple, typeid(AppleCandySprite), "E--NA---- 1x1"},
        {CandyType::Sculpture, typeid(SculptureCandySprite), "E-------B 1x1"},
        {CandyType::Paperbox, typeid(PaperboxCandySprite), "E--N----B 1x1"},
        {CandyType::Blocker, typeid(BlockerCandySprite), "E-MN---L- 1x1"},
        {CandyType::Nut, typeid(NutCandySprite), "E-M------ 1x1"},
        {CandyType::Bubble, typeid(BubbleCandySprite), "E--NA---- 1x1"},
        {CandyType::Giftbox, typeid(GiftboxCandySprite), "E--N----B 1x1"},
        {CandyType::Ribbon, typeid(RibbonCandySprite), "E--N----- 1x1"},
        {CandyType::Pear, typeid(PearCandySprite), "E-------- 1x1"},
        {CandyType::Telephone, typeid(TelephoneCandySprite), "--------B 1x1"}, // idle
        {CandyType::Harp, typeid(HarpCandySprite), "E--N----B 1x1"},
        {CandyType::Music, typeid(MusicCandySprite), "E-------- 1x1"},
        {CandyType::Lamp, typeid(LampCandySprite), "E--N----B 1x1"},
        {CandyType::PearPlatter, typeid(PearPlatterCandySprite), "E--N----B 2x2"},
        {CandyType::Dropbaker, typeid(DropbakerCandySprite), "E--N----B 2x2"},
        {CandyType::MagicHat, typeid(MagicHatCandySprite), "E-------B 2x2"},
        {CandyType::Ground, typeid(GroundCandySprite), "E-------- 0x0"}, // variant 0
        {CandyType::Grass, typeid(GrassCandySprite), "--------- 1x1"},
        {CandyType::Oil, typeid(OilCandySprite), "E-------- 1x1"},
        {CandyType::Marble, typeid(MarbleCandySprite), "E-------- 1x1"},
        {CandyType::Frozen, typeid(FrozenCandySprite), "E-M-----B 1x1"},
        {CandyType::Sticky, typeid(StickyCandySprite), "E--NA---B 1x1"},
        {CandyType::Tied, typeid(TiedCandySprite), "E-------B 1x1"},
        {CandyType::Shutter, typeid(ShutterCandySprite), "E--N----B 1x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CandySprite* p = SpawnManager::createCandySprite(c.type);
        // Has to stop the test here: typeid on a dereferenced null pointer throws, and
        // capabilities() would call through it.
        ASSERT_TRUE(p);
        // typeid on the dereferenced pointer gives the dynamic type and must match exactly. A
        // dynamic_cast would also accept a subclass, so a factory entry that makes a more derived
        // piece would go unnoticed.
        EXPECT_TRUE(typeid(*p) == c.cls) << typeid(*p).name();
        EXPECT_EQ(capabilities(*p), c.caps);
    }
    // A telephone is hit while active; through a rainbow beside it even when idle.
    auto* phone = static_cast<TelephoneCandySprite*>(SpawnManager::createCandySprite(CandyType::Telephone));
    EXPECT_TRUE(phone->isExplodableByNeighbor(R::Rainbow));
    // Activity changes two letters: "--------B" while idle becomes "E--N----B". An area blast
    // beside it still does not hit it.
    phone->active = true;
    EXPECT_EQ(capabilities(*phone), "E--N----B 1x1");
    // Types without a class answer null rather than some default piece. The list has 0, a gap
    // inside the range, a value past the end and a negative one, so a lookup by index has to check
    // both ends.
    for (int type : {0, 5, 35, -1})
        EXPECT_EQ(SpawnManager::createCandySprite(type), nullptr) << type;
    // No frame runs in this test to drain the autorelease pool, so it is emptied by hand. The
    // piece pointers from above must not be used after this.
    eng::AutoreleasePool::getInstance().clear();
}

// The value under test is what destroyByFunction returns. Zero and -1 are different answers: a
// consumed plane gives 0, an idle telephone -1, which cannot be a time. The lamp shows that the
// reason counts too, with 0.45 for a sweep and -1 for a match.
TEST(SpawnManagerClasses, RemovalDelaysByClassAndFunction)
{
    struct Case {
        CandyTypeValue type;
        CandyFunction function;
        R reason;
        float delay;
    };
    using F = CandyFunction;
    // The two line pieces mirror each other: vertical takes 1/3 s alone and 0.2 s in a cross,
    // horizontal 0.2 s alone and 1/3 s in a cross. Changing one of them calls for a look at the
    // other's rows.
    const Case cases[] = {
        {CandyType::Color, F::Normal, R::Match, 0.1f},
        {CandyType::Vertical, F::Normal, R::Match, 1.f / 3.f},
        {CandyType::Vertical, F::Cross, R::Match, 0.2f},
        {CandyType::Vertical, F::BombLinearH, R::Match, 1.3f},
        {CandyType::Vertical, F::Consumed, R::Match, 0.f},
        {CandyType::Horizontal, F::Normal, R::Match, 0.2f},
        {CandyType::Horizontal, F::Cross, R::Match, 1.f / 3.f},
        {CandyType::Horizontal, F::BombLinearV, R::Match, 1.3f},
        {CandyType::Bomb, F::Normal, R::Match, 2.f / 9.f},
        {CandyType::Bomb, F::BigBomb, R::Match, 0.5f},
        {CandyType::Bomb, F::BombLinearH, R::Match, 1.3f},
        {CandyType::Plane, F::Normal, R::Match, 1.f},
        {CandyType::Plane, F::BigPlane, R::Match, 0.5f},
        {CandyType::Plane, F::Consumed, R::Match, 0.f},
        {CandyType::Rainbow, F::Normal, R::Match, 0.5f},
        {CandyType::Rainbow, F::BigRainbow, R::Match, 2.5f},
        {CandyType::Carpetroll, F::Normal, R::Match, 0.3f},
        {CandyType::Blocker, F::Normal, R::Line, 0.f},
        {CandyType::Lamp, F::Normal, R::Sweep, 0.45f},
        {CandyType::Lamp, F::Normal, R::Match, -1.f},
        {CandyType::Harp, F::Normal, R::Match, -1.f},
        {CandyType::MagicHat, F::Normal, R::HatBlast, -1.f},
        {CandyType::Telephone, F::Normal, R::Match, -1.f}, // idle
        {CandyType::Apple, F::Normal, R::Match, 0.1f},
        {CandyType::Sticky, F::Normal, R::Match, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " function " << static_cast<int>(c.function));
        CandySprite* p = SpawnManager::createCandySprite(c.type);
        // The piece did not go through spawnCandySprite, which is given a whole kind, so the test
        // fills in the type itself.
        p->kind.type = c.type;
        p->function = c.function;
        // Fractions such as 1/3 and 2/9 have no exact float value, so the comparison allows for
        // rounding in the last places.
        EXPECT_FLOAT_EQ(p->destroyByFunction(1, c.reason, false, false), c.delay);
    }
    eng::AutoreleasePool::getInstance().clear();
}

// Spawns a nut, spoils its state, returns it and spawns again. The second spawn must yield the
// same object, looking and behaving like a new one.
TEST_F(BoardFixture, ReturnedPieceIsSpawnedAgainReinitialisedAndOutOfAnyParent)
{
    build({"r g"});
    SpawnManager* pools = SpawnManager::getInstance();
    // An empty pool makes a new object.
    while (pools->pooledCandyCount(CandyType::Nut) > 0)
        pools->spawnCandySprite({CandyType::Nut, 0, 1, 0}, nullptr)->release();
    // The pool was drained just above, so after its return this nut is the only one in it and the
    // next spawn has to pick it. The drained pieces are released, not returned: returning them
    // would refill the pool and the loop would never end.
    CandySprite* nut = pools->spawnCandySprite({CandyType::Nut, 0, 2, 0}, board);
    ASSERT_TRUE(nut);
    layer->candyLayer->addChild(nut);
    nut->pos = {0, 0};
    // From here on the piece gets values that differ from a fresh one's, so a reset left out shows
    // up below: scale 0.16 against 1, opacity 0 against 255, two pending destroys against none.
    nut->state = CandyState::Destroying;
    nut->destroying = true;
    nut->pendingDestroys = 2;
    nut->reserved = true;
    nut->setScale(0.16f);
    nut->setOpacity(0);
    nut->setColor({10, 20, 30});
    nut->setRotation(30.f);
    nut->setVisible(false);
    // Lasts 5 s and so is still running at the return. If the pool did not stop it, it would carry
    // on in the piece's next use.
    nut->runAction(eng::DelayTime::create(5.f));
    pools->returnCandySprite(nut);
    // A node can have only one parent, so a pooled piece that stayed in the candy layer could not
    // be added elsewhere, and would still be drawn there.
    EXPECT_EQ(nut->getParent(), nullptr);
    EXPECT_EQ(nut->getNumberOfRunningActions(), 0u);

    // Value and board differ from the first spawn, 1 instead of 2 and null instead of the board,
    // so the checks below can tell new settings from leftovers.
    CandySprite* again = pools->spawnCandySprite({CandyType::Nut, 0, 1, 0}, nullptr);
    EXPECT_EQ(again, nut);
    EXPECT_EQ(again->getParent(), nullptr);
    EXPECT_EQ(again->kind.value, 1);
    // The picture follows the new value; a name kept from the first spawn would belong to value 2.
    EXPECT_EQ(again->frameName, "images/game/candy/nut1.png");
    EXPECT_EQ(again->state, CandyState::OffBoard);
    EXPECT_EQ(again->board, nullptr);
    EXPECT_EQ(again->pos, pro::IntVec2::MINUS_ONE);
    EXPECT_FALSE(again->destroying);
    EXPECT_FALSE(again->reserved);
    EXPECT_EQ(again->pendingDestroys, 0);
    EXPECT_FLOAT_EQ(again->getScaleX(), 1.f);
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_EQ(again->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(again->getRotation(), 0.f);
    EXPECT_TRUE(again->isVisible());
    // Returned rather than released, so the shared pool keeps the piece for later spawns.
    pools->returnCandySprite(again);

    // No piece for the empty kind, type 5 or above the last type.
    for (int type : {0, 5, 35})
        EXPECT_EQ(pools->spawnCandySprite({type, 0, 0, 0}, board), nullptr) << type;
    runUntilQuiet();
}

// A level without colours: the spawner's kind is empty, and the refill places nothing.
TEST_F(BoardFixture, LevelWithoutColoursRefillsWithNothing)
{
    boardtest::LevelOptions options;
    options.colors = "";
    build({".", "."}, options);
    // One column gives one source; the check also guards the index 0 used below.
    ASSERT_EQ(layer->sources.count, 1);
    // Starts at a value the call is not expected to give, so the 0 afterwards proves that
    // spawnNewCandy sets the delay even when it makes no piece.
    float delay = -1.f;
    EXPECT_EQ(layer->sources[0]->spawnNewCandy(delay), nullptr);
    EXPECT_EQ(delay, 0.f);
    // An empty kind passed directly must be refused as well, leaving the cell without a piece.
    EXPECT_EQ(layer->addNewCandy(0, 0, CandyKind{}, board), nullptr);
    EXPECT_EQ(piece(0, 0), nullptr);
    runUntilQuiet();
}

TEST_F(BoardFixture, PooledEffectsAndScoreLabels)
{
    build({"r"});
    SpawnManager* pools = SpawnManager::getInstance();
    // An effect played from the pool goes back to it when its timeline ends.
    eng::Node* blast = pools->spawnEffect(EffectType::ExplodeBomb);
    ASSERT_TRUE(blast);
    pools->returnEffect(blast);
    // Counted after the return, so at least one effect is pooled. The count may be higher, as the
    // pools are shared, hence the comparisons relative to it.
    const int pooled = pools->pooledEffectCount(EffectType::ExplodeBomb);
    eng::Node* seen = nullptr;
    eng::Node* played = pools->spawnEffect(EffectType::ExplodeBomb, "play", [&seen](eng::Node* n) { seen = n; });
    // The effect returned last is handed out first, even when the pool holds more of its type.
    EXPECT_EQ(played, blast);
    // The effect has to be in the scene for its timeline to advance and reach the end that sends
    // it back.
    layer->effectLayer->addChild(played);
    EXPECT_EQ(pools->pooledEffectCount(EffectType::ExplodeBomb), pooled - 1);
    run(1.f);
    // The callback got the node that was played. It writes to a local of this test, so the effect
    // must end before the test does.
    EXPECT_EQ(seen, blast);
    EXPECT_EQ(blast->getParent(), nullptr);
    EXPECT_EQ(pools->pooledEffectCount(EffectType::ExplodeBomb), pooled);
    // The trailing particles of a moving effect stay where they were emitted.
    eng::Node* flying = pools->spawnEffect(EffectType::PlaneFlying);
    ASSERT_TRUE(flying);
    for (const char* name : {"smoke", "tail"}) {
        auto* particles = dynamic_cast<eng::ParticleSystem*>(eng::findNodeByName(flying, name));
        ASSERT_TRUE(particles) << name;
        EXPECT_EQ(particles->getPositionType(), eng::ParticleSystem::PositionType::FREE);
    }
    pools->returnEffect(flying);

    // A node whose user data names no pool, or that carries none, is not taken.
    eng::RefPtr<eng::Node> stranger(eng::Node::create());
    // The pool is named by a number stored in the user data pointer, here one that fits no pool.
    // The plain node's null pointer equals the number 0, which is also a valid effect type, so the
    // two must be told apart.
    stranger->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(1000)));
    eng::RefPtr<eng::Node> plain(eng::Node::create());
    pools->returnEffect(stranger.get());
    pools->returnEffect(plain.get());
    // As the last node returned is the first handed out, one spawn per type is enough to bring up
    // a wrongly accepted node. The RefPtrs keep both nodes alive, so their addresses cannot be
    // reused by a new effect meanwhile.
    for (int t = 0; t < kEffectTypeCount; ++t) {
        eng::Node* taken = pools->spawnEffect(static_cast<EffectType>(t));
        EXPECT_NE(taken, stranger.get());
        EXPECT_NE(taken, plain.get());
        pools->returnEffect(taken);
    }

    // A label from the pool shows the new score and colour at full opacity.
    eng::Label* label = pools->spawnScoreLabel(800, CandyColor::Red);
    // Leaves the label invisible, as after a fade-out; the next spawn has to restore the opacity.
    label->setOpacity(0);
    pools->returnScoreLabel(label);
    eng::Label* reused = pools->spawnScoreLabel(12345, CandyColor::Blue);
    EXPECT_EQ(reused, label);
    // The score is shown with a thousands separator, so 12345 becomes "12,345".
    EXPECT_EQ(reused->getString(), "12,345");
    EXPECT_EQ(reused->getColor(), gCandyColors[CandyColor::Blue]);
    EXPECT_EQ(reused->getOpacity(), 255);
    EXPECT_EQ(reused->getFontName(), "fonts/fnt_common.fnt");
    pools->returnScoreLabel(reused);
    runUntilQuiet();
}

TEST_F(BoardFixture, PreloadFillsTheFrequentPoolsAndLoadsTheSheets)
{
    SpawnManager* pools = SpawnManager::getInstance();
    // The pools outlive a single test and may already hold pieces and effects, so the counts below
    // are lower bounds, not exact numbers.
    pools->preloadResources();
    for (int type : {CandyType::Horizontal, CandyType::Vertical, CandyType::Plane, CandyType::Bomb})
        EXPECT_GE(pools->pooledCandyCount(type), 20) << type;
    EXPECT_GE(pools->pooledEffectCount(EffectType::ExplodeHoriRight), 40);
    EXPECT_GE(pools->pooledEffectCount(EffectType::ExplodeBombLinear), 1);
    auto* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"images/img_game_board.plist", "images/img_game_candy.plist",
                              "images/img_game_new.plist", "images/img_mapnav.plist", "images/img_ui_level.plist",
                              "images/img_ui_dlg2.plist"})
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    // Asks for one frame by name as well, since a sheet marked as loaded does not by itself show
    // that its frames can be found.
    EXPECT_TRUE(frames->getSpriteFrameByName("images/game/candy/simple_red.png"));
}
