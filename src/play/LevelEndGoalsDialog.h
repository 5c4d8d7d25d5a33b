#pragma once
// LevelEndGoalsDialog: the banner that announces every goal met, before the bonus phase. It plays
// its figure's "idle" once and closes itself (code 0); neither the back key nor a touch closes
// it. The board layer shows it and starts the bonus phase in its close callback.

#include "common/Localization.h"
#include "common/Popup.h"

class Level;

class LevelEndGoalsDialog : public pro::Popup, private pro::ILocalized {
public:
    eng::Node* textLabel = nullptr; // "lbl_text": the layout's own text

    [[nodiscard]] static LevelEndGoalsDialog* create();
    // Builds the banner. False without a level.
    bool initWithLevel(Level* level);
    void onLanguageChanged() override {}
};
