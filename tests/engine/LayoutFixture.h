#pragma once
// Shared set-up of the layout and widget tests: a fresh director, the layout fixtures as the asset
// root, and the console log caught.

#include "common/Util.h"
#include "engine/Engine.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::getInstance()->reset();
        _oldRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(std::string(FW_TEST_DIR) + "/engine/fixtures/layouts");
        eng::LayoutLoader::purgeCache();
        eng::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        eng::Director::getInstance()->reset();
        eng::Log::setSink(nullptr);
        eng::LayoutLoader::purgeCache();
        eng::FileUtils::getInstance().setAssetRoot(_oldRoot);
    }

    // A running scene holding `node`, after one frame.
    eng::Scene* runInScene(eng::Node* node)
    {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(node);
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->step(1.f / 60);
        return scene;
    }

    static void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance()->step(1.f / 60);
    }

    // A touch through the real dispatcher, in the input phase of the next frame.
    static void touch(eng::EventTouch::EventCode code, const eng::Vec2& at)
    {
        eng::Director::getInstance()->postInput([code, at] {
            eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 1, at);
        });
        eng::Director::getInstance()->step(1.f / 60);
    }

    // The game's recursive child search.
    template <class T = eng::Node>
    static T* find(eng::Node* root, const std::string& name)
    {
        return dynamic_cast<T*>(pro::Util::getChildByName(root, name.c_str()));
    }

    std::vector<std::string> logLines;

private:
    std::string _oldRoot;
};

} // namespace enginetest
