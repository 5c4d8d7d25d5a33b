// The main-layer obstacles: what a hit that gets through does to each class (layers, effects,
// sounds, survival, the hits they count down themselves), the gift's special and the carpet
// that unrolls.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/SoundLog.h"
#include "board/pieces/BubbleCandySprite.h"
#include "board/pieces/GiftboxCandySprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"

namespace {

using R = ExplosionReason;

// The names of the effects playing on the board layer's effect layer.
std::vector<std::string> effectsShown(const MatchGameLayer* layer)
{
    std::vector<std::string> out;
    for (const eng::Node* node : layer->effectLayer->getChildren())
        out.push_back(node->getName());
    return out;
}

} // namespace

TEST_F(BoardFixture, LayeredObstaclesTakeOneLayerPerHit)
{
    struct Case {
        const char* cell;
        R reason, cause;
        int layersLeft; // after one hit; -1: removed
        float removedAfter; // seconds, for a removed piece
        std::vector<int> sounds;
        std::vector<std::string> effects;
        int pendingLeft; // of 2 scheduled hits, for a survivor: the class may count one down itself
    };
    const Case cases[] = {
        {"S3", R::Match, R::Match, 2, 0, {30}, {"explode_sculpture3"}, 0},
        {"S1", R::Line, R::Match, -1, 0.1f, {29}, {}, 0},
        {"P3", R::Area, R::Match, 2, 0, {21}, {"explode_paperbox2"}, 0}, // the outer layers share one effect
        {"P2", R::Neighbor, R::Match, 1, 0, {21}, {"explode_paperbox2"}, 0},
        {"P1", R::Match, R::Match, -1, 0.1f, {20}, {"explode_paperbox1"}, 0},
        {"B2", R::Line, R::Match, 1, 0, {41}, {"explode_blocker2"}, 1},
        {"B1", R::Line, R::Match, -1, 0.f, {40}, {"explode_blocker1"}, 0},
        {"N3", R::Match, R::Match, 2, 0, {33}, {"explode_nut3"}, 0},
        {"N1", R::Match, R::Match, -1, 0.1f, {31}, {"explode_nut1"}, 0},
        {"G2", R::Booster, R::Match, 1, 0, {28}, {}, 0},
        {"K3", R::Match, R::Match, 2, 0, {76}, {"explode_carpetroll3"}, 1},
        {"K5", R::Match, R::Match, 4, 0, {77}, {"explode_carpetroll5"}, 1},
        {"U", R::Neighbor, R::Area, -1, 0.1f, {23}, {}, 0},
        {"A", R::Neighbor, R::Line, -1, 0.1f, {19}, {}, 0},
        // Refused: a neighbour hit on what takes none, an idle telephone, a drop.
        {"S2", R::Neighbor, R::Match, 2, 0, {}, {}, 2},
        {"P2", R::Neighbor, R::Area, 2, 0, {}, {}, 2},
        {"E", R::Area, R::Match, 0, 0, {}, {}, 1},
        {"D", R::Match, R::Match, 0, 0, {}, {}, 1},
    };
    boardtest::SoundLog sounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " reason " << static_cast<int>(c.reason));
        build({". . .", std::string(". ").append(c.cell).append(" .").c_str()});
        CandySprite* target = piece(1, 1);
        ASSERT_TRUE(target);
        // Two hits are due (as when two blasts reach it); this one comes first.
        target->state = CandyState::Destroying;
        target->pendingDestroys = 2;
        sounds.clear();
        const int bubbles = BubbleCandySprite::_explodedCount;
        target->destroy(CandyList::generateUid(), c.reason, 0, false, c.cause);
        EXPECT_EQ(effectsShown(layer), c.effects);
        EXPECT_EQ(sounds.played(), c.sounds);
        if (c.layersLeft >= 0) {
            EXPECT_EQ(target->kind.value, c.layersLeft);
            EXPECT_EQ(target->pendingDestroys, c.pendingLeft);
            target->pendingDestroys = 0;
            target->state = CandyState::OnBoard;
        } else if (c.removedAfter > 0.f) {
            run(c.removedAfter - 1.f / 60.f);
            EXPECT_EQ(piece(1, 1), target) << "removed too early";
        }
        step(2);
        EXPECT_EQ(piece(1, 1) == target, c.layersLeft >= 0);
        EXPECT_EQ(BubbleCandySprite::_explodedCount - bubbles, c.cell[0] == 'U' ? 1 : 0);
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, AppleGoesWithTheHitThatTakesItsLastCover)
{
    boardtest::SoundLog sounds;
    build({"A+t2 r"});
    CandySprite* apple = piece(0, 0);
    apple->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
    EXPECT_EQ(sounds.played(), (std::vector<int>{24}));
    ASSERT_EQ(covers(0, 0).count, 1);
    EXPECT_EQ(covers(0, 0)[0]->kind.value, 1);
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), apple);

    // A neighbour hit does not get through a chain at all.
    sounds.clear();
    apple->destroy(CandyList::generateUid(), R::Neighbor, 0, false, R::Match);
    EXPECT_EQ(sounds.played(), std::vector<int>{});
    EXPECT_EQ(covers(0, 0).count, 1);

    sounds.clear();
    apple->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
    EXPECT_EQ(sounds.played(), (std::vector<int>{24, 19}));
    EXPECT_EQ(covers(0, 0).count, 0);
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), nullptr);
}

TEST_F(BoardFixture, GiftLeavesAWeightedRandomSpecial)
{
    build({"G1 r"});
    piece(0, 0)->destroy(CandyList::generateUid(), R::Area, 0, false, R::Match);
    run(0.12f);
    ASSERT_TRUE(piece(0, 0));
    EXPECT_TRUE(isSpecialType(piece(0, 0)->kind.type)) << piece(0, 0)->kind.type;
    EXPECT_EQ(level->score, 800);
    runUntilQuiet();

    // A gift taken away without a hit (its cell converted) leaves nothing of its own.
    build({"G2 r"});
    CandySprite* special = board->convertCandy({0, 0}, ConvertType::Bomb, 0, true);
    ASSERT_TRUE(special);
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), special);
    EXPECT_EQ(mainRows(), boardtest::rows({"X r"}));

    int counts[9] = {};
    for (int i = 0; i < 4000; ++i)
        ++counts[static_cast<int>(GiftboxCandySprite::drawSpecial())];
    EXPECT_EQ(counts[0] + counts[6], 0);
    for (ConvertType t : {ConvertType::Vertical, ConvertType::Horizontal, ConvertType::Plane})
        EXPECT_NEAR(counts[static_cast<int>(t)], 1000, 120);
    EXPECT_NEAR(counts[static_cast<int>(ConvertType::Bomb)], 800, 110);
    EXPECT_NEAR(counts[static_cast<int>(ConvertType::Rainbow)], 200, 60); // about one in twenty
}

// The carpet passes what does not stop lines, stops at walls and uncovered blockers, grows grass
// on every cell it reaches (under plain pieces too, which it leaves) and unrolls the carpets it
// meets.
TEST_F(BoardFixture, CarpetUnrollsUntilWallsAndBlockers)
{
    boardtest::SoundLog sounds;
    build({
        ". # # . # # #",
        "# # # r # # #",
        ". # S2 K1 B+t1 K1 r<",
        "# # # B # # #",
        "# # # . # # #",
    });
    piece(2, 3)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
    EXPECT_EQ(sounds.played(), (std::vector<int>{78}));
    run(0.25f);
    EXPECT_EQ(bottom(2, 3), nullptr) << "the carpet reaches its own cell after 0.3 s";
    runUntilQuiet();
    auto grassAt = [this](int r, int c) {
        return bottom(r, c) && bottom(r, c)->kind.type == CandyType::Grass;
    };
    for (auto [r, c] : {std::pair{0, 3}, {1, 3}, {2, 3}, {2, 0}, {2, 5}})
        EXPECT_TRUE(grassAt(r, c)) << r << "," << c;
    for (auto [r, c] : {std::pair{4, 3}, {2, 6}, {2, 2}, {2, 4}, {3, 3}})
        EXPECT_FALSE(grassAt(r, c)) << r << "," << c;
    EXPECT_EQ(mainRows(), boardtest::rows({
                              ". # # . # # #",
                              "# # # r # # #",
                              ". # S2 . B . r",
                              "# # # B # # #",
                              "# # # . # # #",
                          }));
    EXPECT_EQ(covers(2, 4).count, 1); // a covered blocker is passed, not hit
}

// Every effect a piece plays when it is hit is a layout of the game's, with what it plays.
TEST_F(BoardFixture, HitEffectsOfThePiecesAreAllThere)
{
    struct Effect {
        const char* format;
        int first, last;
        const char* anim;
    };
    const Effect effects[] = {
        {"effects/explode_sculpture%d.csb", 2, 4, nullptr},
        {"effects/explode_paperbox%d.csb", 1, 2, nullptr},
        {"effects/explode_blocker%d.csb", 1, 4, nullptr},
        {"effects/explode_nut%d.csb", 1, 4, nullptr},
        {"effects/explode_carpetroll%d.csb", 1, 5, nullptr},
        {"effects/explode_ribbon%d.csb", 1, 3, nullptr},
        {"effects/explode_tied%d.csb", 1, 3, nullptr},
        {"effects/explode_frozen%d.csb", 1, 3, nullptr},
        {"effects/explode_sticky%d.csb", 1, 2, nullptr},
        {"effects/explode_pear_platter.csb", 0, 0, "go_out"},
        {"effects/explode_magichat.csb", 0, 0, nullptr},
    };
    for (const Effect& e : effects) {
        for (int n = e.first; n <= e.last; ++n) {
            char file[96];
            std::snprintf(file, sizeof file, e.format, n);
            SCOPED_TRACE(file);
            eng::Timeline* timeline = nullptr;
            eng::RefPtr<eng::Node> node(eng::LayoutLoader::createNodeWithTimeline(file, &timeline));
            ASSERT_TRUE(node);
            ASSERT_TRUE(timeline);
            if (e.anim) {
                EXPECT_TRUE(timeline->isAnimationInfoExists(e.anim));
            }
            EXPECT_GT(timeline->getDuration(), 0);
        }
    }
}
