#pragma once
// SplashScene: the first scene. Its bar fills in about three seconds while a worker thread reads
// the level list and preloads every sound; the sprite sheets and the piece pools are loaded on
// the main thread before the first frame. Once the bar is full and the worker has finished, the
// next scene replaces it.
//
// The worker is the game's only thread of its own. It touches the level list and the sound
// tables, and the main thread touches neither until the hand-over: the worker sets its flag as
// its very last step (release), the bar's tick reads it (acquire). The flag is shared with the
// worker, so a splash that goes first leaves the worker nothing dangling.

#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/Scene.h"

namespace eng::ui {
class LoadingBar;
}

class SplashScene : public eng::Layer {
public:
    // The bar's tick, seconds.
    static constexpr float kTick = 0.1f;
    // Seconds a full bar takes.
    static constexpr float kFillTime = 3.f;
    // The top level from which the hand-over asks for an interstitial.
    static constexpr int kAdsFromLevel = 16;

    // Set once the bar has made its one jump; lives for the whole process.
    static bool s_loadJumpDone;
    // What the worker runs before it sets its flag: by default the level list and the sounds
    // (loadLevelDataThread). Tests put their own work here.
    static std::function<void()> workerLoad;

    eng::ui::LoadingBar* loadingBar = nullptr; // "loadingbar"
    // Set by the worker, as its last step, when it has finished.
    std::shared_ptr<std::atomic<bool>> loaded;

    // A new scene holding a new splash; it stays empty when the splash cannot be made.
    [[nodiscard]] static eng::Scene* createScene();
    [[nodiscard]] static SplashScene* create();
    [[nodiscard]] bool init() override;

    // The bar's tick: fills it, makes its one jump when the worker is done early, and hands over
    // once the bar is full and the worker has finished.
    void updateLoad(float dt);
    // The worker's default load: the level list, then the sound tables and their preloads.
    static void loadLevelDataThread();
    // The scene the splash hands over to: the title scene.
    [[nodiscard]] static eng::Scene* createNextScene();

    // A worker is loading now: the level list and the sounds are its until it has finished.
    static bool isLoading();
    // Waits until no worker is loading (the game's teardown).
    static void waitForLoads();

private:
    void startWorker();
};
