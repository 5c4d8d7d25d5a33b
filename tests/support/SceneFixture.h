/*
 * Each test gets a freshly reset director already running `scene`, and the reset in TearDown keeps
 * one test's state out of the next. Time moves only when a test calls run or step, and touches and
 * keys go straight to the event dispatcher. Frame and design size are equal, so touch points are
 * given in design units.
 */
#pragma once
// A running scene under a fresh director, stepped at 1/60 s.

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace fwtest {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* director = eng::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
        director->setFrameSize(720, 1280);
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->step();
    }
    void TearDown() override { eng::Director::getInstance()->reset(); }

    // Runs frames worth `seconds` of game time.
    static void run(float seconds)
    {
        // Rounds to the nearest frame: 0.01 s gives 0.6 + 0.5, cut to 1 frame.
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->step(1.f / 60.f);
    }
    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->step(1.f / 60.f);
    }
    static void touch(eng::EventTouch::EventCode code, eng::Vec2 at, int id = 0)
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(code, id, at);
    }
    static void tap(eng::Vec2 at)
    {
        touch(eng::EventTouch::EventCode::BEGAN, at);
        touch(eng::EventTouch::EventCode::ENDED, at);
    }
    static void key(eng::KeyCode code, bool pressed)
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
    }

    eng::Scene* scene = nullptr;
};

} // namespace fwtest
