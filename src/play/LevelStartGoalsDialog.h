#pragma once
// LevelStartGoalsDialog: the banner that shows a level's goals before its first move. It plays
// its figure's "idle" once and closes itself (code 0); neither the back key nor a touch closes
// it. The board layer shows it and starts play in its close callback.

#include "common/Popup.h"

class Level;

class LevelStartGoalsDialog : public pro::Popup {
public:
    [[nodiscard]] static LevelStartGoalsDialog* create();
    // Builds the banner for the level's goals. False without a level.
    bool initWithLevel(Level* level);
};
