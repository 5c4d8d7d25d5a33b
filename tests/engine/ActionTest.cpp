/*
 * Steps actions on a node through the director, mostly in frames of 1/60 s, and checks what they
 * leave on the node, in callback counters and in the running-action counts. The fixture supplies
 * the node, scene and director; a test starts its actions, steps time, then reads the result.
 * Exact frame numbers are expected, so a duration of d seconds should end on frame d * 60. A
 * subclassed action that records the progress it is given serves the tests about ordering,
 * restarting and handing an action to another node.
 */
#include "EngineFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

using ActionTest = enginetest::NodeFixture;

// The call has no length of its own, so the sequence lasts 0.5 + 0.5 + 0 = 1 s. Sixty float steps
// of 1/60 need not add up to exactly 1, so the exact frames expected here also demand that
// rounding neither delays nor hastens an end.
TEST_F(ActionTest, MoveDelayCallEndsExactlyAtItsDuration)
{
    int calls = 0;
    int callFrame = -1;
    // Declared outside the loops and captured by reference, so the callback can note the frame
    // during which it ran.
    int frame = 0;
    auto* sequence = eng::Sequence::create(eng::MoveTo::create(0.5f, eng::Vec2(100, 50)),
                                           eng::DelayTime::create(0.5f), eng::CallFunc::create([&] {
                                               ++calls;
                                               callFrame = frame;
                                           }));
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.f);
    node->runAction(sequence);
    for (frame = 1; frame <= 29; ++frame)
        director->step(1.f / 60);
    EXPECT_LT(node->getPositionX(), 100.f);
    director->step(1.f / 60); // frame 30: 0.5 s
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 50)) << "the move ends on its end point";
    // The loop leaves frame at 60, one past its last pass, so the single step after it runs with
    // the counter already at the value the callback should record.
    for (frame = 31; frame <= 59; ++frame)
        director->step(1.f / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    director->step(1.f / 60); // frame 60: 1.0 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame, 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A further second shows that the finished sequence neither calls again nor moves the node.
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 50));
}

// Calls inside long sequences come on the frame that reaches their time, not one late.
TEST_F(ActionTest, CallsInsideLongSequencesComeOnTime)
{
    // Expected frames are the running time times 60: for 7.3 and 0.5 the calls fall at 7.3 * 60 =
    // 438 and 7.8 * 60 = 468.
    struct Case { float first, second; int firstFrame, secondFrame; };
    // The lengths are chosen to strain rounding: in the last case the first call comes after 0.1 s
    // of 20 s, only 0.005 of the whole.
    const Case cases[] = {
        {10.f, 10.f, 600, 1200}, {7.3f, 0.5f, 438, 468}, {33.35f, 1.f, 2001, 2061},
        {0.1f, 19.9f, 6, 1200},
    };
    for (const Case& c : cases) {
        // The value -1 stays if a call never comes, which tells a missing call from a late one.
        int frame = 0, firstAt = -1, secondAt = -1;
        node->runAction(eng::Sequence::create(
            eng::DelayTime::create(c.first), eng::CallFunc::create([&] { firstAt = frame; }),
            eng::DelayTime::create(c.second), eng::CallFunc::create([&] { secondAt = frame; })));
        // Running five frames past the expected end lets a late call still be recorded, so a
        // failure shows the frame it really came on.
        for (frame = 1; frame <= c.secondFrame + 5; ++frame)
            director->step(1.f / 60);
        EXPECT_EQ(firstAt, c.firstFrame) << c.first << " then " << c.second;
        EXPECT_EQ(secondAt, c.secondFrame) << c.first << " then " << c.second;
    }
}

// A sequence runs its leading zero-length actions in one step and halts at the first one that
// takes time. Here both calls, the hide and the place happen on frame 1, while the show has to
// wait for the delay.
TEST_F(ActionTest, InstantActionsAtTheStartRunOnTheFirstStep)
{
    std::vector<std::string> log;
    node->runAction(eng::Sequence::create(
        eng::CallFunc::create([&] { log.push_back("a"); }), eng::Hide::create(),
        eng::Place::create(eng::Vec2(7, 8)), eng::CallFunc::create([&] { log.push_back("b"); }),
        eng::DelayTime::create(0.1f), eng::Show::create()));
    EXPECT_TRUE(log.empty()) << "actions wait for the frame";
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), eng::Vec2(7, 8));
    // These make seven frames in all, one more than the six that the 0.1 s delay takes.
    frames(6);
    EXPECT_TRUE(node->isVisible());
}

// The length is the greatest of 0.25, 0.5 and 0.1, and a member that ends early must hold its end
// value while the others go on.
TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest)
{
    node->setOpacity(255);
    auto* spawn = eng::Spawn::create(eng::MoveBy::create(0.25f, eng::Vec2(40, 0)),
                                     eng::FadeTo::create(0.5f, 0), eng::ScaleTo::create(0.1f, 3.f));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(spawn);
    // Fifteen frames are 0.25 s: the scale was done at frame 6, the move ends now, and the fade is
    // only halfway.
    frames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.f);
    EXPECT_FLOAT_EQ(node->getScale(), 3.f);
    EXPECT_GT(node->getOpacity(), 0);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One round is 0.1 s, or 6 frames, so three rounds end on frame 18. The move is relative and
// starts each round where the last one ended, which gives 3 * 10 = 30.
TEST_F(ActionTest, RepeatRunsItsActionTheGivenTimes)
{
    int calls = 0;
    node->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::MoveBy::create(0.1f, eng::Vec2(10, 0)),
                              eng::CallFunc::create([&] { ++calls; })),
        3));
    frames(6);
    EXPECT_EQ(calls, 1);
    frames(12);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Time for two more rounds passes, to show that no fourth one starts.
    frames(12);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatForeverCarriesTheTimePastEachRound)
{
    int rounds = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.1f, eng::Vec2(10, 0)), eng::CallFunc::create([&] { ++rounds; }))));
    // One step of 0.15 s finishes the 0.1 s round and must hand the remaining 0.05 s to the next.
    // If that rest were dropped, x would be 10 and a repeating action would fall behind the clock
    // with each round.
    director->step(0.15f);
    EXPECT_EQ(rounds, 1);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-4f) << "half of the second round is done";
    // The total is now 0.4 s, so this step completes rounds 2, 3 and 4, and the callback runs for
    // each of them.
    director->step(0.25f);
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(node->getPositionX(), 40.f, 1e-4f);
    // One more second adds ten rounds of 0.1 s: 4 + 10 = 14 rounds and 14 * 10 = 140 units.
    frames(60);
    EXPECT_EQ(rounds, 14);
    EXPECT_NEAR(node->getPositionX(), 140.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsFindAndStopActions)
{
    auto* a = eng::MoveBy::create(1.f, eng::Vec2(10, 0));
    auto* b = eng::RotateBy::create(1.f, 90.f);
    auto* c = eng::ScaleBy::create(1.f, 2.f);
    a->setTag(7);
    b->setTag(7);
    c->setTag(8);
    node->runAction(a);
    node->runAction(b);
    node->runAction(c);
    // Two actions share the tag, and the one that was run first is the answer.
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(7), 2u);
    // Stops a single match, the first one, so the other action with tag 7 becomes the one found.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    // runAction returns the action it was given, so the tag can still be set after the action has
    // been handed over.
    node->runAction(eng::MoveBy::create(1.f, eng::Vec2(10, 0)))->setTag(7);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(7), 0u);
    // The action left is the scale with tag 8, which stopping by tag 7 must not touch.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
}

// The stop arrives while the sequence is in the middle of its own update, with another zero-length
// call due on the very same frame. That call must be skipped, and the sequence must survive until
// its update returns.
TEST_F(ActionTest, StoppingAnActionFromItsOwnCallbackIsSafe)
{
    // Captured by reference because the pointer is known only once runAction returns; the callback
    // reads it later, on a frame.
    eng::Action* sequence = nullptr;
    int after = 0;
    sequence = node->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.05f), eng::CallFunc::create([&] { node->stopAction(sequence); }),
        eng::CallFunc::create([&] { ++after; })));
    frames(10);
    EXPECT_EQ(after, 0) << "a stopped sequence does not go on";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Ten rounds of 0.05 s would fit into the one step of 0.5 s, so the loop inside the action has to
// notice, between rounds, that its node was removed. Otherwise the count would run on past 2.
TEST_F(ActionTest, RemovedNodeInsideRepeatForeverStopsIt)
{
    // Holds the node past its removal from the scene, so it can still be used afterwards; the
    // release at the end balances it.
    node->retain();
    int rounds = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.05f, eng::Vec2(1, 0)), eng::CallFunc::create([&] {
            if (++rounds == 2)
                node->removeFromParent();
        }))));
    director->step(0.5f); // many rounds fit in one step; the removal ends them
    EXPECT_EQ(rounds, 2);
    node->release();
}

TEST_F(ActionTest, RemovedNodeInsideRepeatOrSpawnStopsThem)
{
    node->retain();
    int calls = 0;
    // Only the first call removes the node, and later ones merely count. A repeat that carried on
    // would therefore show up as a count above 1. The counter is captured by reference, so setting
    // it back to 0 arms the lambda again.
    auto removeOnFirst = [&] {
        if (++calls == 1)
            node->removeFromParent();
    };
    node->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::MoveBy::create(0.05f, eng::Vec2(1, 0)),
                              eng::CallFunc::create(removeOnFirst)),
        3));
    director->step(0.5f);
    EXPECT_EQ(calls, 1);

    // The node is still alive thanks to the retain above, so it can go back into the scene for the
    // second half.
    scene->addChild(node);
    calls = 0;
    // The call stands first, so the node is removed before the move beside it has taken effect;
    // the position must then stay as it was.
    node->runAction(eng::Spawn::create(eng::CallFunc::create(removeOnFirst),
                                       eng::MoveBy::create(0.1f, eng::Vec2(5, 0))));
    const eng::Vec2 at = node->getPosition();
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), at);
    node->release();
}

// A game action made by subclassing: it sees t from 0 to 1 and ends on 1 exactly once.
class RecordingAction : public eng::ActionInterval {
public:
    // Only the address of the vector is kept, so the caller must let it outlive the action and its
    // clones. The bool from initWithDuration is passed on as the outcome of the creation.
    static RecordingAction* create(float duration, std::vector<float>* seen)
    {
        return eng::createAutoreleasedWith<RecordingAction>([&](RecordingAction* action) {
            action->_seen = seen;
            return action->initWithDuration(duration);
        });
    }
    // The base class still does its own start; the counter on top lets a test tell a restart from
    // a run that simply went on.
    void startWithTarget(eng::Node* target) override
    {
        eng::ActionInterval::startWithTarget(target);
        ++starts;
    }
    // Appends one value per update, so the size of the vector is also the number of updates.
    void update(float t) override { _seen->push_back(t); }
    // A clone writes into the same vector as its original but counts its starts from 0.
    RecordingAction* clone() const override { return create(_duration, _seen); }
    // Recording has no direction, so a plain copy serves as the reverse.
    RecordingAction* reverse() const override { return clone(); }
    int starts = 0;

private:
    std::vector<float>* _seen = nullptr;
};

TEST_F(ActionTest, SubclassedIntervalActionSeesTimeFromZeroToOne)
{
    std::vector<float> seen;
    // This reference keeps the inner action readable after the ease around it has finished and
    // been dropped.
    eng::RefPtr<RecordingAction> action(RecordingAction::create(0.1f, &seen));
    node->runAction(eng::EaseSineIn::create(action.get()));
    // The action takes six of these ten frames, so exactly six values must be recorded and the
    // four spare frames must add none.
    frames(10);
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 1.f);
    EXPECT_EQ(action->starts, 1);
    EXPECT_NE(action->clone(), nullptr);
}

// A node that leaves the scene without cleanup keeps its actions; when its enter code runs one of
// them again, or another node runs it, the one action restarts where it is held.
TEST_F(ActionTest, ActionRunAgainWhileHeldRestartsInPlace)
{
    std::vector<float> seen;
    eng::RefPtr<RecordingAction> action(RecordingAction::create(1.f, &seen));
    node->runAction(action.get());
    frames(10);
    // Keeps the node alive while it has no parent; removing it without cleanup leaves its actions
    // in place.
    eng::RefPtr<eng::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    node->runAction(action.get());
    // A count of 2 shows that running the held action started it over instead of being ignored.
    EXPECT_EQ(action->starts, 2);
    seen.clear();
    frames(1);
    // Had the action been entered a second time, one frame would record two values.
    ASSERT_EQ(seen.size(), 1u) << "stepped once a frame";
    EXPECT_NEAR(seen[0], 1.f / 60, 1e-4f) << "from its start";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    auto* other = eng::Node::create();
    scene->addChild(other);
    // An action has one target at a time, so running it on another node takes it away from the
    // first. This is its third start.
    other->runAction(action.get());
    EXPECT_EQ(action->getTarget(), other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);

    // Run again by a call earlier in the frame, it waits for the next frame as a new action does.
    auto* earlier = eng::Node::create();
    scene->addChild(earlier);
    other->stopAction(action.get());
    seen.clear();
    // This call is started before the action on the other node, so within the frame it runs first
    // and restarts that action before its turn comes.
    earlier->runAction(eng::CallFunc::create([&] { other->runAction(action.get()); }));
    other->runAction(action.get());
    frames(1);
    // The starts add up as first run, run again, other node, run after the stop, and the restart
    // from the callback.
    EXPECT_EQ(action->starts, 5);
    EXPECT_TRUE(seen.empty());
    frames(1);
    EXPECT_EQ(seen.size(), 1u);

    other->stopAction(action.get());
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(director->getActionManager()->containsAction(action.get()));
    EXPECT_EQ(action->getReferenceCount(), 1u) << "only this test holds it";
    frames(2);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ActionTest, EasesStartAtZeroAndEndAtOne)
{
    using Curve = std::function<float(float)>;
    // The elastic and rate curves take a second parameter, which the lambdas fix so that they fit
    // the one-argument type.
    const std::vector<std::pair<const char*, Curve>> curves = {
        {"sineIn", eng::ease::sineIn},         {"sineOut", eng::ease::sineOut},
        {"sineInOut", eng::ease::sineInOut},   {"backIn", eng::ease::backIn},
        {"backOut", eng::ease::backOut},       {"backInOut", eng::ease::backInOut},
        {"bounceIn", eng::ease::bounceIn},     {"bounceOut", eng::ease::bounceOut},
        {"bounceInOut", eng::ease::bounceInOut}, {"quadIn", eng::ease::quadIn},
        {"quadOut", eng::ease::quadOut},       {"cubicInOut", eng::ease::cubicInOut},
        {"exponentialOut", eng::ease::exponentialOut},
        {"elasticOut", [](float t) { return eng::ease::elasticOut(t, 0.3f); }},
        {"rateIn", [](float t) { return eng::ease::rateIn(t, 2.f); }},
        {"rateInOut", [](float t) { return eng::ease::rateInOut(t, 3.f); }},
    };
    for (const auto& [name, curve] : curves) {
        EXPECT_NEAR(curve(0.f), 0.f, 1e-5f) << name;
        EXPECT_NEAR(curve(1.f), 1.f, 1e-5f) << name;
    }
    // Between the two ends the back curves leave the range from 0 to 1, so code that takes eased
    // progress must cope with values on both sides of it.
    EXPECT_GT(eng::ease::backOut(0.7f), 1.f) << "back out overshoots";
    EXPECT_LT(eng::ease::backIn(0.2f), 0.f) << "back in pulls back first";
}

TEST_F(ActionTest, EasedActionsLandOnTheirEndValue)
{
    // Made one by one: an action nobody runs is gone with the frame's pool.
    using Wrap = std::function<eng::ActionInterval*(eng::ActionInterval*)>;
    const std::vector<Wrap> eases = {
        [](auto* a) { return eng::EaseSineOut::create(a); },
        [](auto* a) { return eng::EaseBackOut::create(a); },
        [](auto* a) { return eng::EaseBounceOut::create(a); },
        [](auto* a) { return eng::EaseExponentialIn::create(a); },
        [](auto* a) { return eng::EaseElasticInOut::create(a); },
    };
    for (const auto& wrap : eases) {
        // The node is reused for each ease, so it has to go back to the start, or later moves
        // would begin on their end point.
        node->setPosition(0, 0);
        auto* action = wrap(eng::MoveTo::create(0.3f, eng::Vec2(90, 0)));
        node->runAction(action);
        // 0.3 s is 18 frames; the end position is compared without tolerance, whatever the shape
        // of the curve.
        frames(18);
        EXPECT_EQ(node->getPosition(), eng::Vec2(90, 0));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, PropertyTweensReachTheirTargets)
{
    // From 350 to 10 the short way is +20, not -340, so the angle passes 360 halfway and ends at
    // 370 without being wrapped.
    node->setRotation(350.f);
    node->runAction(eng::RotateTo::create(0.2f, 10.f));
    frames(6);
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f) << "halfway";
    frames(6);
    // Brings the angle back into one turn: 370 + 360 = 730, which leaves 10 after two full turns.
    EXPECT_NEAR(std::fmod(node->getRotation() + 360.f, 360.f), 10.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 370.f, 1e-3f) << "the short way round, clockwise";

    node->setColor(eng::Color3B(0, 0, 0));
    node->runAction(eng::TintTo::create(0.1f, eng::Color3B(200, 100, 50)));
    // Out and in take three frames each and end together with the tint, so both run side by side
    // and the opacity is back at 255.
    node->runAction(eng::Sequence::create(eng::FadeOut::create(0.05f), eng::FadeIn::create(0.05f)));
    frames(6);
    EXPECT_EQ(node->getColor(), eng::Color3B(200, 100, 50));
    EXPECT_EQ(node->getOpacity(), 255);

    node->setPosition(0, 0);
    // The end point comes first, then the two control points. At the middle the weights are 1/8,
    // 3/8, 3/8 and 1/8, so y is 3/8 of 100 twice, or 75, and x is 3/8 + 1/8 of 100, or 50.
    eng::BezierConfig curve{eng::Vec2(100, 0), eng::Vec2(0, 100), eng::Vec2(100, 100)};
    node->runAction(eng::BezierTo::create(0.2f, curve));
    frames(6);
    EXPECT_NEAR(node->getPositionY(), 75.f, 1e-3f) << "the middle of the curve";
    frames(6);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 0));
    // The same curve taken as offsets runs on from where the node stands.
    node->runAction(eng::BezierBy::create(0.2f, curve));
    frames(6);
    // The start at x 100 plus the 50 of the curve's middle gives 150; the full offset then ends at
    // 200.
    EXPECT_NEAR(node->getPositionX(), 150.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 75.f, 1e-3f);
    frames(6);
    EXPECT_EQ(node->getPosition(), eng::Vec2(200, 0));
}

TEST_F(ActionTest, RotateToTakesTheShortWayFromAnyTurn)
{
    node->setRotation(0.f);
    node->runAction(eng::RotateTo::create(0.1f, 720.f));
    // Checked halfway, where a turn of two full circles would show 360 instead of 0.
    frames(3);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-3f) << "720 is where it already points";
}

TEST_F(ActionTest, ReverseUndoesAMove)
{
    auto* move = eng::MoveBy::create(0.1f, eng::Vec2(30, -10));
    // The reverse is a separate action with the offset (-30, 10), so both can stand in one
    // sequence, six frames each.
    node->runAction(eng::Sequence::create(move, move->reverse()));
    frames(6);
    EXPECT_NE(node->getPosition(), eng::Vec2(0, 0));
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0.f, 1e-4f);
}

TEST_F(ActionTest, ActionsOfAPausedDirectorWait)
{
    node->runAction(eng::MoveBy::create(0.1f, eng::Vec2(10, 0)));
    director->pause();
    // Ten paused frames outlast the 0.1 s move, so any time that leaked through would show as a
    // changed position.
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.f);
    director->resume();
    frames(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
}

} // namespace
