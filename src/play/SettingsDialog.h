#pragma once
// SettingsDialog: the pause dialog of a level. It switches the music and the sound effects on
// and off at once (the sound manager keeps them), offers to quit the level and otherwise lets
// the level go on when it closes. The game stays visible behind it (its mask is not drawn).
// Close reasons: 0 the close button, -2 the back key, CLOSE_REASON_EXIT the quit button; the
// level scene turns them into resuming or quitting.

#include "common/Localization.h"
#include "common/Popup.h"

class SettingsDialog : public pro::Popup, private pro::ILocalized {
public:
    static constexpr int CLOSE_REASON_EXIT = 1;

    // A ready dialog (autoreleased), or null when its layout cannot be read.
    [[nodiscard]] static SettingsDialog* create();
    [[nodiscard]] bool init() override;
    void onLanguageChanged() override {}

    eng::Node* titleLabel = nullptr;     // "lbl_title"
    eng::Node* musicOnButton = nullptr;  // "btn_music_on": shown while the music plays
    eng::Node* musicOffButton = nullptr; // "btn_music_off"
    eng::Node* soundOnButton = nullptr;  // "btn_sound_on": shown while effects sound
    eng::Node* soundOffButton = nullptr; // "btn_sound_off"
    eng::Node* exitButton = nullptr;     // "btn_exit"

private:
    void showSwitches();
};
