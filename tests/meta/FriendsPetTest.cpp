// The friends gallery and the pet room, by touches, with the random numbers seeded.

#include "MetaFixture.h"
#include "meta/FriendNames.h"
#include "meta/MyFriendsDialog.h"
#include "meta/PetManager.h"
#include "meta/PetOmbrel.h"
#include "meta/PetPlayDialog.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Opens the real friends gallery and pet room, taps their named nodes, and reads the dialogs' own
// fields to check which animation plays, how it loops and at what speed. The starting state comes
// from the store or the game data, so it has to be written before the dialog opens. The last two
// tests skip the room and drive a PetOmbrel directly, because its random draws and its idle loop
// depend on the index it played last.
class FriendsPetTest : public MetaFixture {
protected:
    MyFriendsDialog* openFriends(bool greeting)
    {
        // The null check short-circuits, so a failed create() reaches showMade() as false and
        // initWithFlag() is not called on null.
        MyFriendsDialog* friends = MyFriendsDialog::create();
        return showMade(friends, friends && friends->initWithFlag(greeting));
    }
    static eng::Node* slot(MyFriendsDialog* friends, int index)
    {
        // Slots are named from "1" while the animals array counts from 0, so index 0 finds the
        // node "1".
        return find(friends, std::to_string(index + 1).c_str());
    }
    // The animation a figure plays on track 0 and how: "choose loop 1".
    static std::string playing(eng::SkeletonAnimation* figure)
    {
        // A null figure and an empty track both end as "(none)", so a comparison fails with
        // readable text instead of crashing.
        const eng::TrackEntry* entry = figure ? figure->getCurrent(0) : nullptr;
        if (!entry)
            return "(none)";
        char speed[16];
        // %g drops trailing zeros and rounds to six digits, so a scale of 1 reads "1" and the
        // float 0.66f reads "0.66", which the expected strings rely on.
        std::snprintf(speed, sizeof speed, "%g", static_cast<double>(figure->getTimeScale()));
        return entry->animation + (entry->loop ? " loop " : " once ") + speed;
    }

    PetPlayDialog* openRoom() { return showMade(PetPlayDialog::create(), true, 1.f / 60.f); }
    // The saved game of a pet of that stage and mood, with the stage last celebrated.
    static void storePet(int stage, int mood, int celebrated)
    {
        store().setInt("pstage", stage);
        store().setInt("phunger", mood);
        store().setInt("stage1", celebrated);
        // Must follow the writes: dropping the instance makes the next getInstance() build the
        // game data again from the values just stored.
        delete GameData::getInstance();
    }
};

TEST_F(FriendsPetTest, OneFriendUnlockedIsSelectedAtFullSpeedAndTheOthersAreLocked)
{
    eng::RefPtr<MyFriendsDialog> friends(openFriends(false));
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->lastUnlocked, 0);
    EXPECT_EQ(friends->selected, 0);
    EXPECT_EQ(playing(friends->animals[0].anim), "choose loop 1");
    eng::Node* first = slot(friends.get(), 0);
    // The figure is a child of the slot itself. It stands where the hidden "cat" node is, moved by
    // the friend's own offset, and both offset and skeleton scale are shrunk by the same 0.22.
    EXPECT_EQ(friends->animals[0].anim->getParent(), first);
    eng::Node* anchor = find(first, "cat");
    EXPECT_FALSE(anchor->isVisible());
    EXPECT_EQ(friends->animals[0].anim->getPosition(), anchor->getPosition() + gFriendOffsets[0] * 0.22f);
    EXPECT_FLOAT_EQ(friends->animals[0].anim->getSkeletonScale(), gFriendScales[0] * 0.22f);
    EXPECT_EQ(dynamic_cast<eng::ui::Button*>(find(first, "name"))->getTitleText(), "Ombrel");
    for (int i = 1; i < kFriendCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(dynamic_cast<eng::ui::Button*>(slot(friends.get(), i))->isEnabled());
        EXPECT_TRUE(find(slot(friends.get(), i), "disabled")->isVisible());
        EXPECT_FALSE(dynamic_cast<eng::ui::Button*>(find(slot(friends.get(), i), "name"))->isEnabled());
        // A locked friend has no figure at all, so code that walks the animals must expect null
        // past lastUnlocked.
        EXPECT_EQ(friends->animals[i].anim, nullptr);
    }
    EXPECT_FALSE(friends->tutorialNode->isVisible());
    tapNode(find(friends.get(), "btn_close"));
    EXPECT_EQ(soundCount(0), 1);
    run(0.6f);
    // The RefPtr still holds the dialog after it has left its parent, which is what makes this
    // read valid.
    EXPECT_EQ(friends->getParent(), nullptr);
}

TEST_F(FriendsPetTest, GreetingTheSecondFriendPlaysChooseOnceThenTheTutorial)
{
    // Top level 6 unlocks the second friend, so the greeting selects index 1 while friend 0 stays
    // unselected at 0.66 speed.
    game().storeTopLevel(6);
    eng::RefPtr<MyFriendsDialog> friends(openFriends(true));
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->selected, 1);
    EXPECT_EQ(playing(friends->animals[1].anim), "choose once 1");
    EXPECT_EQ(playing(friends->animals[0].anim), "choose loop 0.66");
    EXPECT_EQ(dynamic_cast<eng::ui::Button*>(find(slot(friends.get(), 1), "name"))->getTitleText(),
              "Giraffe");
    EXPECT_FALSE(friends->tutorialNode->isVisible());
    run(0.6f); // "choose" lasts 1 s from the opening
    EXPECT_TRUE(friends->tutorialNode->isVisible());
    // Two more seconds are well past the end of the 1 s animation. The finished entry stays on the
    // track, so a "once" here shows that no loop replaced it.
    run(2.f);
    EXPECT_EQ(playing(friends->animals[1].anim), "choose once 1") << "once, not again";
    tapNode(find(friends->tutorialNode, "panel"));
    EXPECT_FALSE(friends->tutorialNode->isVisible());

    // Greeting a later friend shows no tutorial.
    game().storeTopLevel(51);
    eng::RefPtr<MyFriendsDialog> third(openFriends(true));
    EXPECT_EQ(third->selected, 2);
    run(1.f);
    EXPECT_FALSE(third->tutorialNode->isVisible());
}

TEST_F(FriendsPetTest, TappingAnotherFriendSwapsTheSpeeds)
{
    game().storeTopLevel(60);
    eng::RefPtr<MyFriendsDialog> friends(openFriends(false));
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->lastUnlocked, 2);
    tapNode(slot(friends.get(), 2));
    EXPECT_EQ(soundCount(0), 0) << "a friend's tap plays no sound";
    EXPECT_EQ(friends->selected, 2);
    EXPECT_EQ(playing(friends->animals[0].anim), "choose loop 0.66");
    EXPECT_EQ(playing(friends->animals[2].anim), "choose loop 1");
    EXPECT_EQ(playing(friends->animals[1].anim), "choose loop 0.66");
    // No frames are run between this reading and the comparison below, so the entry's time can be
    // compared exactly.
    const double played = friends->animals[2].anim->getCurrent(0)->time;
    tapNode(slot(friends.get(), 2)); // the selected one again
    tapNode(slot(friends.get(), 4)); // a locked one
    EXPECT_EQ(friends->selected, 2);
    EXPECT_EQ(friends->animals[2].anim->getCurrent(0)->time, played) << "nothing restarted";
}

TEST_F(FriendsPetTest, HungryPetLoopsHungryAndIgnoresTaps)
{
    // Stage 1 is already celebrated and the mood is 0, so hunger alone decides what the pet plays.
    storePet(1, 0, 1);
    eng::RefPtr<PetPlayDialog> room(openRoom());
    ASSERT_TRUE(room);
    EXPECT_EQ(room->getPosition(), eng::Vec2::ZERO);
    EXPECT_FALSE(room->mask->isVisible());
    EXPECT_EQ(playing(room->pet->anim), "1-hungry loop 1");
    EXPECT_EQ(room->pet->lastIndex, 12);
    tapNode(find(room.get(), "touch"));
    run(3.f);
    // The tap must not even queue a batch: an animation left waiting here could start later, in
    // place of the hungry loop.
    EXPECT_TRUE(room->pet->queue.empty());
    EXPECT_EQ(playing(room->pet->anim), "1-hungry loop 1");
    EXPECT_EQ(textOf(room->hungerLabel), "0/6");
}

TEST_F(FriendsPetTest, NewStageIsCelebratedOnceAndTheRoomLoopsItsScenery)
{
    // Stage 2 against a last celebrated stage of 1 is what triggers the celebration.
    storePet(2, 3, 1);
    store().setInt("pstar", 75);
    // storePet() has already dropped the game data, but the star count was written after that, so
    // it is dropped once more before the room reads it.
    delete GameData::getInstance();
    {
        eng::RefPtr<PetPlayDialog> room(openRoom());
        ASSERT_TRUE(room);
        EXPECT_EQ(playing(room->pet->anim), "3-strong once 1");
        EXPECT_EQ(game().getPetStage1(), 2) << "the stage is recorded as celebrated";
        EXPECT_EQ(store().getInt("stage1", 0), 2);
        // The scenery loops on track 1 of the same skeleton while the pet's own animations use
        // track 0, so the two run side by side.
        const eng::TrackEntry* scenery = room->pet->anim->getCurrent(1);
        ASSERT_NE(scenery, nullptr);
        EXPECT_EQ(scenery->animation, "changjing");
        EXPECT_TRUE(scenery->loop);
        EXPECT_EQ(room->pet->anim->getLocalZOrder(), -1);
        EXPECT_EQ(find(room.get(), "pet"), nullptr) << "the placeholder gives way to the pet";
        // By now the one-shot celebration is over and the pet has gone on to the sitting loop,
        // index 2.
        run(2.1f);
        EXPECT_EQ(playing(room->pet->anim), "2-sit-idle1 loop 1");
        EXPECT_EQ(room->pet->lastIndex, 2);
        auto percent = [](eng::Node* bar) { return dynamic_cast<eng::ui::LoadingBar*>(bar)->getPercent(); };
        // 75 of 150 stars and a mood of 3 out of 6 both come to 50 percent.
        EXPECT_FLOAT_EQ(percent(room->starBar), 50.f);
        EXPECT_EQ(textOf(room->starLabel), "75/150");
        EXPECT_FLOAT_EQ(percent(room->hungerBar), 50.f);
        EXPECT_EQ(textOf(room->hungerLabel), "3/6");
        tapNode(find(room.get(), "btn_back"));
        run(0.2f);
        EXPECT_EQ(room->getParent(), nullptr);
    }
    // The first opening recorded stage 2 as celebrated, so stage and record are now equal and the
    // room starts with the sleeping loop at index 0.
    eng::RefPtr<PetPlayDialog> again(openRoom());
    EXPECT_EQ(playing(again->pet->anim), "1-sleep1 loop 1") << "the next opening sleeps";
    EXPECT_EQ(again->pet->lastIndex, 0);
}

TEST_F(FriendsPetTest, TwoQuickTapsPlayBothBatchesInOrderThenTheIdleLoop)
{
    storePet(3, 4, 3);
    eng::RefPtr<PetPlayDialog> room(openRoom());
    ASSERT_TRUE(room);
    tapNode(find(room.get(), "touch"));
    tapNode(find(room.get(), "touch"));
    // After two taps the first animation is already on the track and the rest wait in the queue,
    // so the full order is the current entry followed by the queue.
    std::vector<std::string> expected = {room->pet->anim->getCurrent(0)->animation};
    expected.insert(expected.end(), room->pet->queue.begin(), room->pet->queue.end());
    // With nothing to celebrate the room opens asleep, so the first batch is a transition plus the
    // drawn animation, and the second adds at least one more.
    ASSERT_GE(expected.size(), 3u);
    EXPECT_TRUE(room->pet->playing);
    std::vector<std::string> played = {expected[0]};
    const eng::TrackEntry* shown = room->pet->anim->getCurrent(0);
    // The time is copied because the entry may be the same object on the next frame, with its time
    // already changed.
    double shownTime = shown->time;
    int frames = 0;
    // The limit of 1200 frames, 20 s, ends the test if the pet never stops playing.
    for (; frames < 60 * 20 && room->pet->playing; ++frames) {
        step();
        const eng::TrackEntry* entry = room->pet->anim->getCurrent(0);
        // A new entry, or a time that went backwards on the same one, means another animation
        // began; the second check catches a reused entry. Testing playing again after the step
        // keeps the final idle loop out of the list.
        if (room->pet->playing && (entry != shown || entry->time < shownTime))
            played.push_back(entry->animation);
        shown = entry;
        shownTime = entry->time;
    }
    EXPECT_EQ(played, expected) << "both batches, one after the other";
    float length = 0.f;
    for (const std::string& name : expected)
        length += room->pet->anim->getAnimationDuration(name);
    ASSERT_GT(length, 4.f) << "longer than a loop of the scenery";
    // Both tracks belong to one skeleton, so a scenery loop mistaken for the end of a track 0
    // animation would cut the batch short. Animations adding up to 5 s must take 300 frames, give
    // or take 2.
    EXPECT_NEAR(frames / 60.f, length, 2.f / 60.f) << "each played to its end: the scenery's loops cut none";
    EXPECT_FALSE(room->pet->playing);
    const int last = room->pet->lastIndex;
    EXPECT_EQ(playing(room->pet->anim), std::string(gPetOmbrelAnims[last]) + " loop 1");
    // Draws run from 1 to 9 at this stage, and the idle loop turns 4 and 6 to 9 into sitting, 2,
    // which leaves these four.
    EXPECT_TRUE(last == 1 || last == 2 || last == 3 || last == 5) << last;
}

TEST_F(FriendsPetTest, DrawsFollowTheStageNeverRepeatAndTransitionAsTheyMust)
{
    struct Stage {
        int stage;
        int limit; // the draw is 1 up to this, exclusive
    };
    std::set<std::string> transitions;
    for (const Stage s : {Stage{0, 6}, Stage{1, 7}, Stage{2, 9}, Stage{3, 10}, Stage{7, 10}}) {
        SCOPED_TRACE(s.stage);
        PetOmbrel pet(s.stage, false);
        std::set<int> drawn;
        for (int previous = 0; previous < kPetOmbrelAnimCount; ++previous) {
            for (int n = 0; n < 40; ++n) {
                // getAnimsRandomly() moves lastIndex to what it drew, so the starting index is set
                // again before each draw.
                pet.lastIndex = previous;
                const std::vector<std::string> batch = pet.getAnimsRandomly();
                const int a = pet.lastIndex;
                drawn.insert(a);
                EXPECT_NE(a, previous);
                ASSERT_EQ(batch.back(), gPetOmbrelAnims[a]);
                // The order of the cases below matters. From 2 to 1 the pet first lies down, from
                // 0 to 4 it first sits up, from 5 to 3 it passes through the sitting idle, and
                // from 5 to 2 it needs no transition.
                const bool sitting = previous == 2 || previous == 3;
                const bool sleeping = previous == 0 || previous == 1;
                std::string first = "";
                if (sitting && a == 1)
                    first = "2-sit-sleep";
                else if (sleeping)
                    first = "2-sleep-sit";
                else if (a != 2)
                    first = "2-sit-idle1";
                ASSERT_EQ(batch.size(), first.empty() ? 1u : 2u) << previous << " to " << a;
                if (!first.empty()) {
                    EXPECT_EQ(batch[0], first) << previous << " to " << a;
                    transitions.insert(first);
                }
            }
        }
        std::set<int> all;
        for (int a = 1; a < s.limit; ++a)
            all.insert(a);
        // The draws are gathered over all starting indexes, since one start can never draw itself.
        // Index 0 is never drawn, and at stage 0 the set is 1 to 5.
        EXPECT_EQ(drawn, all);
    }
    EXPECT_EQ(transitions, (std::set<std::string>{"2-sit-sleep", "2-sleep-sit", "2-sit-idle1"}));
}

TEST_F(FriendsPetTest, IdleLoopAfterTheStretchTheSecondWalkAndThePlaysIsSitting)
{
    PetOmbrel pet(3, false);
    ASSERT_TRUE(pet.init(1.f));
    scene->addChild(pet.anim);
    // Position is the index played last and value the index that loops: 4 and 6 to 9 fall back to
    // 2. playIdleAnim() also stores that value in lastIndex, so the next transition starts from
    // the pose shown.
    const int loops[] = {0, 1, 2, 3, 2, 5, 2, 2, 2, 2};
    for (int last = 0; last < 10; ++last) {
        pet.lastIndex = last;
        pet.playIdleAnim();
        EXPECT_EQ(pet.lastIndex, loops[last]) << last;
        EXPECT_EQ(playing(pet.anim), std::string(gPetOmbrelAnims[loops[last]]) + " loop 1") << last;
    }
    PetAnimal* current = PetManager::getCurrentPet();
    EXPECT_NE(dynamic_cast<PetOmbrel*>(current), nullptr);
    EXPECT_EQ(current->stage, 0);
    EXPECT_TRUE(current->hungry) << "a fresh saved game's mood is 0";
    // The pet from getCurrentPet() is deleted by the test, as nothing else here takes it over.
    delete current;
}

} // namespace
