#pragma once
// The title scene, the first screen after the splash: play (the first level for a new player,
// else the level map) and the social login with its cloud-save sync (CloudSync). The level map,
// the level scene, the exit dialog and the curtain are reached through MetaHooks.

#include "meta/MetaHooks.h"

#include "engine/core/Scene.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

#include <memory>

namespace eng {
class Timeline;
namespace ui {
class Button;
}
} // namespace eng
class CloudSync;
struct DeviceData;

class StartScene : public eng::Layer {
public:
    // A new scene holding a StartScene.
    [[nodiscard]] static eng::Scene* createScene();
    [[nodiscard]] static StartScene* create();
    [[nodiscard]] bool init() override;

    // Level 1 at once, behind the curtain.
    void startFirstLevel();
    void onEnterTransitionDidFinish() override;
    // Leaves the result slots of the sync empty: replies that come later are dropped.
    void onExit() override;
    // The back key and backspace open the exit dialog.
    void onKeyReleased(eng::KeyCode code, eng::Event* event);

    // The steps of the cloud-save sync (CloudSync) on this scene.
    void uploadLocalData(bool handleResult);
    void showConflictDialog(const DeviceData& cloud);
    void showFacebookReward();

    eng::ui::Button* facebookButton = nullptr;
    std::unique_ptr<Curtain> curtain;

private:
    void play();
    // Covers the scene with the curtain, then replaces it with the one `next` makes.
    void leaveFor(const std::function<eng::Scene*()>& next);
    void hideFacebookButton();

    std::shared_ptr<CloudSync> _sync;
    eng::RefPtr<eng::EventListenerKeyboard> _keys;
};
