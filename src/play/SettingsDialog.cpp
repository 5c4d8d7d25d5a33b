/*
 * Lets the player switch music and effects and leave the level from one dialog. init() loads the
 * layout, finds the buttons by name and wires them. The on/off state is not kept here: a press
 * flips it in the sound manager, and showSwitches() then reads it back to choose the visible
 * buttons.
 */
#include "play/SettingsDialog.h"

#include <utility>

#include "common/SoundManager.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/core/Ref.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "play/DialogParts.h"

SettingsDialog* SettingsDialog::create() { return eng::createAutoreleased<SettingsDialog>(); }

bool SettingsDialog::init()
{
    if (!initWithMask(false, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = addRootLayout("scene/SettingDlg.csb");
    // Checked before the dialog registers for language changes, so a missing layout ends init()
    // early.
    if (!root)
        return false;
    pro::Localization::getInstance().registerLocalized(this);
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "title_leaf"));
    titleLabel = pro::Util::getChildByName(root, "lbl_title");
    DialogParts::onPressClose(pro::Util::getChildByName(root, "btn_close"), this, CLOSE_REASON_NONE);

    musicOnButton = pro::Util::getChildByName(root, "btn_music_on");
    musicOffButton = pro::Util::getChildByName(root, "btn_music_off");
    soundOnButton = pro::Util::getChildByName(root, "btn_sound_on");
    soundOffButton = pro::Util::getChildByName(root, "btn_sound_off");
    // The on and off buttons share one toggle, since just one of the two shows at a time and a
    // press means "the other state".
    auto toggleMusic = [this] {
        pro::SoundManager::toggleBgMusicOn();
        showSwitches();
    };
    auto toggleSound = [this] {
        pro::SoundManager::toggleEffectsOn();
        showSwitches();
    };
    DialogParts::onPress(musicOnButton, this, toggleMusic);
    DialogParts::onPress(musicOffButton, this, toggleMusic);
    DialogParts::onPress(soundOnButton, this, toggleSound);
    DialogParts::onPress(soundOffButton, this, toggleSound);
    showSwitches();

    exitButton = pro::Util::getChildByName(root, "btn_exit");
    DialogParts::onPressClose(exitButton, this, CLOSE_REASON_EXIT);
    // No press handler is attached to this button here, so it is hidden.
    if (eng::Node* rate = pro::Util::getChildByName(root, "btn_rateus"))
        rate->setVisible(false);
    FirebaseAnalyticsHelper::setCurrentDialog("settings");
    onLanguageChanged();
    return true;
}

void SettingsDialog::showSwitches()
{
    const bool music = pro::SoundManager::_bgMusicOn;
    const bool sound = pro::SoundManager::_effectsOn;
    // Each pair gets opposite values: with music on and effects off, "btn_music_on" and
    // "btn_sound_off" show. A button the layout lacks is skipped.
    for (auto [button, shown] : {std::pair{musicOnButton, music}, std::pair{musicOffButton, !music},
                                 std::pair{soundOnButton, sound}, std::pair{soundOffButton, !sound}})
        if (button)
            button->setVisible(shown);
}
