#pragma once
// What the title scene and the map settings dialog reach in screens built elsewhere: the level
// map, the first level, the live map's world, the title scene's exit dialog and the curtain that
// covers a scene change. The game's start-up fills each slot with the real screen; an empty slot
// does nothing (no scene change, no dialog, no curtain), so these screens also run alone, and
// tests fill the slots with recorders.

#include <functional>
#include <memory>

namespace eng {
class Layer;
class Scene;
} // namespace eng
namespace pro {
class Popup;
}

// The loading curtain of a scene that leaves: made once per scene, set up on its layer, then
// reset and closed over it before the scene change.
class Curtain {
public:
    virtual ~Curtain() = default;
    // Adds the curtain to `layer` at z, hidden.
    virtual void init(eng::Layer* layer, int z) = 0;
    // Prepares the next close: a new picture or the last one, and the picture mode.
    virtual void reset(bool newPicture, int mode) = 0;
    // Covers the scene, then calls `then`, where the caller changes the scene.
    virtual void close(std::function<void()> then) = 0;
};

struct MetaHooks {
    // The level map scene, made and ready to run (LevelSelectScene::createScene()).
    static std::function<eng::Scene*()> createMapScene;
    // The scene of the current level (GamePlayScene::createScene()).
    static std::function<eng::Scene*()> createLevelScene;
    // Redraws the live map's world after its progress changed; does nothing while no map exists
    // (LevelSelectScene::_instance->refreshWorld()).
    static std::function<void()> refreshMapWorld;
    // The title scene's exit dialog, made and initialised, not shown (ExitGameDialog).
    static std::function<pro::Popup*()> createExitDialog;
    // A curtain for one scene (a LoadingScreen behind the Curtain interface).
    static std::function<std::unique_ptr<Curtain>()> createCurtain;

    // Empties every slot.
    static void clear();
};
