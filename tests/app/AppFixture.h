#pragma once
// The start-up on a fresh install: the application object made as the library's load makes it,
// and a gate that holds the splash's worker until the test lets it go, so that a test decides
// whether the worker is still loading.

#include "app/AppDelegate.h"
#include "app/SplashScene.h"
#include "meta/MetaHooks.h"
#include "model/Purchases.h"
#include "platform/TesselBridge.h"
#include "play/GamePlayScene.h"
#include "play/MetaRoutes.h"
#include "support/GameFixture.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace apptest {

// Holds whoever waits until it is opened.
class Gate {
public:
    void wait()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [this] { return _open; });
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _open = true;
        }
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

class AppFixture : public fwtest::GameFixture {
protected:
    void SetUp() override
    {
        fwtest::GameFixture::SetUp();
        SplashScene::s_loadJumpDone = false;
        SplashScene::workerLoad = nullptr;
    }
    void TearDown() override
    {
        // A worker still held would outlive the test.
        if (gate)
            gate->open();
        SplashScene::waitForLoads();
        SplashScene::workerLoad = nullptr;
        destroyApplication();
        MetaHooks::clear();
        MetaRoutes::install(nullptr);
        Purchases::uninstall();
        TesselBridge::_onBillingSetupSuccess = nullptr;
        fwtest::GameFixture::TearDown();
    }

    // The worker waits for the gate before it loads as usual.
    void holdWorker()
    {
        gate = std::make_shared<Gate>();
        SplashScene::workerLoad = [held = gate] {
            held->wait();
            SplashScene::loadLevelDataThread();
        };
    }
    void releaseWorker()
    {
        gate->open();
        SplashScene::waitForLoads();
    }

    // The library's load and the engine's launch, on a director with no scene yet.
    AppDelegate* launch()
    {
        eng::Director::getInstance()->reset();
        AppDelegate* app = createApplication();
        EXPECT_TRUE(eng::Application::launch());
        return app;
    }

    static eng::Node* runningLayer()
    {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        return running && running->getChildrenCount() ? running->getChildren()[0].get() : nullptr;
    }
    template <class Layer>
    static Layer* running()
    {
        return dynamic_cast<Layer*>(runningLayer());
    }

    std::shared_ptr<Gate> gate;
};

} // namespace apptest
