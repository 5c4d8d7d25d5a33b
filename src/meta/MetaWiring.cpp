/*
 * Fills the MetaHooks slots with lambdas that build or refresh the real screens, so code calling a
 * hook reaches them without naming their classes.
 */
#include "meta/MetaWiring.h"

#include "common/LoadingScreen.h"
#include "meta/LevelSelectScene.h"
#include "meta/MapDialogs.h"
#include "meta/MetaHooks.h"

#include <memory>

namespace {

// The scene curtain behind the title scene's Curtain interface.
class LoadingCurtain : public Curtain {
public:
    // The interface returns nothing, so the result of the screen's own init is dropped here.
    void init(eng::Layer* layer, int z) override { (void)_screen.init(layer, z); }
    void reset(bool newPicture, int mode) override { _screen.reset(newPicture, mode); }
    void close(std::function<void()> then) override { _screen.close(std::move(then)); }

private:
    LoadingScreen _screen;
};

} // namespace

void installMetaHooks()
{
    MetaHooks::createMapScene = [] { return LevelSelectScene::createScene(); };
    MetaHooks::createLevelScene = [] { return MapDialogs::levelScene(); };
    MetaHooks::refreshMapWorld = [] {
        // The hook may fire while no map exists; then there is nothing to refresh.
        if (LevelSelectScene::_instance)
            LevelSelectScene::_instance->refreshWorld();
    };
    MetaHooks::createExitDialog = [] { return MapDialogs::exitGameDialog(); };
    MetaHooks::createCurtain = []() -> std::unique_ptr<Curtain> { return std::make_unique<LoadingCurtain>(); };
}
