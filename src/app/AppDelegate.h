#pragma once
// AppDelegate: the application object. The launch hook sets the design surface and the frame
// rate, creates the managers, starts the host bridge and billing and runs the splash; going to
// the background pauses the engine, the audio and the level's play time, and coming back resumes
// them; its teardown deletes the saved game and ends the audio.
//
// One instance, made when the library is loaded (createApplication) and owned by a file-static
// pointer that the process destroys at exit.

#include "engine/core/Application.h"

class AchievementManager;
class BoosterManager;
class GameController;
class GameData;
namespace pro {
class Localization;
class ThemeManager;
} // namespace pro

// The managers the launch hook made; null once the teardown has deleted them.
extern GameData* s_GameData;
extern pro::Localization* s_Localization;
extern pro::ThemeManager* s_ThemeManager;
extern BoosterManager* s_BoosterManager;
extern AchievementManager* s_AchievementManager;
extern GameController* s_GameController;

class AppDelegate : public eng::Application {
public:
    // The window the backend opens for the game (a 450 by 900 phone at zoom 0.9).
    static constexpr const char* kWindowTitle = "Fernwick3";
    static constexpr int kWindowWidth = 405;
    static constexpr int kWindowHeight = 810;

    AppDelegate() = default;
    // The teardown.
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The library's load: logs it and makes the application object, replacing (and deleting) the one
// before. Answers the new one.
AppDelegate* createApplication();
// Deletes the application object (its teardown), as the process's exit does.
void destroyApplication();
