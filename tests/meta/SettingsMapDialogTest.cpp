/*
 * Opens the settings dialog on a scene and drives it as a player would, with taps and stretches of
 * run time. The tests then compare its widgets with the sound flags, the saved game and the
 * simulated host's recorded calls. Login, photo and quit results reach the dialog through
 * listeners, and some tests call these directly or check that they are cleared. Sound flags, saved
 * game and login state live outside the dialog, so a test sets them before opening it.
 */
#include "CloudFixture.h"

#include "common/MessageDialog.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "meta/ExitFacebookDialog.h"
#include "meta/FacebookGiftDialog.h"
#include "meta/SettingsMapDialog.h"
#include "model/BoosterManager.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using metatest::CloudFixture;

class SettingsMapDialogTest : public CloudFixture {
protected:
    // Shows the dialog at z 3 and runs 0.6 s, so that the tests tap a dialog that has finished
    // opening.
    SettingsMapDialog* openSettings()
    {
        SettingsMapDialog* settings = SettingsMapDialog::create();
        settings->show(scene, 3, nullptr);
        run(0.6f);
        return settings;
    }

    // Gives "?" when no such label exists, so a missing label fails the comparison with a readable
    // value instead of crashing on a null pointer.
    static std::string textOf(const char* name, eng::Node* under)
    {
        auto* text = find<eng::ui::Text>(name, under);
        return text ? text->getString() : "?";
    }

    // Has to come before openSettings(), since the dialog then opens with the logout picture and
    // the player's name. The four frames give the host time to answer the login before the user
    // data is handled.
    void loggedInEarlier()
    {
        FBHelper::login("");
        step(4);
        FBHelper::handleUserData(false);
    }
};

} // namespace

// "btn_music_*" are the sound effects' switch and "btn_sound_*" the music's.
TEST_F(SettingsMapDialogTest, SwitchesShowAndFlipTheirSetting)
{
    // One press: the flags before it, the one button of each pair that must be visible, the button
    // tapped, and the flags expected afterwards.
    struct Case {
        bool effects, music;
        const char* shown[2];
        const char* press;
        bool effectsAfter, musicAfter;
    };
    // In the first row effects are off and music is on, so "btn_music_off" and "btn_sound_on"
    // show. Tapping "btn_music_off" turns effects on and leaves music alone.
    const Case cases[] = {
        {false, true, {"btn_music_off", "btn_sound_on"}, "btn_music_off", true, true},
        {true, true, {"btn_music_on", "btn_sound_on"}, "btn_music_on", false, true},
        {true, false, {"btn_music_on", "btn_sound_off"}, "btn_sound_off", true, true},
        {false, true, {"btn_music_off", "btn_sound_on"}, "btn_sound_on", false, false},
    };
    const char* all[] = {"btn_music_on", "btn_music_off", "btn_sound_on", "btn_sound_off"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        pro::SoundManager::_effectsOn = c.effects;
        pro::SoundManager::_bgMusicOn = c.music;
        SettingsMapDialog* settings = openSettings();
        for (const char* name : all)
            EXPECT_EQ(find(name, settings)->isVisible(),
                      std::string(name) == c.shown[0] || std::string(name) == c.shown[1])
                << name;
        tapOn(find(c.press, settings));
        run(0.2f);
        EXPECT_EQ(pro::SoundManager::_effectsOn, c.effectsAfter);
        EXPECT_EQ(pro::SoundManager::_bgMusicOn, c.musicAfter);
        // The default passed is the opposite of the expected value, so a key that was never
        // written fails too. The third row also needs a fresh write: the second left false in the
        // store, and setting _effectsOn directly does not change that, yet true is expected after
        // a press on the music switch.
        EXPECT_EQ(eng::Store::getInstance().getBool("effectsOn", !c.effectsAfter), c.effectsAfter);
        EXPECT_EQ(find("btn_music_on", settings)->isVisible(), c.effectsAfter);
        EXPECT_EQ(find("btn_music_off", settings)->isVisible(), !c.effectsAfter);
        EXPECT_EQ(find("btn_sound_on", settings)->isVisible(), c.musicAfter);
        EXPECT_EQ(find("btn_sound_off", settings)->isVisible(), !c.musicAfter);
        // The next row opens another dialog at the same z, so this one must be gone before new
        // taps are made.
        settings->removeFromParent();
    }
}

TEST_F(SettingsMapDialogTest, InventoryAndLevelShowTheSavedGame)
{
    game()->storeTopLevel(23);
    // Indexed by booster type; types start at 1, so the first entry is only filler.
    const int counts[] = {0, 0, 7, 2, 0, 11, 1, 3, 40};
    for (int t = 1; t <= 8; ++t)
        game()->storeBoosterCount(static_cast<BoosterType>(t), counts[t]);
    game()->storeBoosterCount(BoosterType::Shuffle, -1); // a stored -1 owns none
    SettingsMapDialog* settings = openSettings();
    EXPECT_EQ(textOf("lbl_level", settings), "Level 23");
    for (int t = 1; t <= 8; ++t) {
        SCOPED_TRACE(t);
        eng::Node* slot = find(("item_" + std::to_string(t)).c_str(), settings);
        ASSERT_NE(slot, nullptr);
        // The expected text comes from getBoosterCount() rather than counts[], because the Shuffle
        // entry was overwritten with -1 after the loop.
        EXPECT_EQ(textOf("lbl_total", slot),
                  std::to_string(game()->getBoosterCount(static_cast<BoosterType>(t))));
        EXPECT_EQ(find<eng::ui::ImageView>("icon_booster", slot)->getImage(),
                  BoosterManager::getInstance()->getItemImageFilename(static_cast<BoosterType>(t)));
    }
    // Fixed texts for two slots, so that the label and getBoosterCount() cannot both be wrong in
    // the same way and still agree.
    EXPECT_EQ(textOf("lbl_total", find("item_1", settings)), "0");
    EXPECT_EQ(textOf("lbl_total", find("item_2", settings)), "7");
}

// Answers the confirmation with no and then with yes; only the second may end the login.
TEST_F(SettingsMapDialogTest, LogoutIsConfirmed)
{
    loggedInEarlier();
    SettingsMapDialog* settings = openSettings();
    EXPECT_EQ(settings->loginButton->getNormalImage(), SettingsMapDialog::kLogoutPicture);
    EXPECT_EQ(textOf("lbl_name", settings), "Desktop Player");

    tapOn(settings->loginButton);
    ExitFacebookDialog* confirm = findOf<ExitFacebookDialog>(settings);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getLocalZOrder(), 4);
    // Lets the confirmation finish opening before its button is tapped.
    run(0.6f);
    tapOn(confirm->noButton);
    run(0.6f);
    EXPECT_EQ(findOf<ExitFacebookDialog>(settings), nullptr);
    EXPECT_TRUE(host().isLoggedIn());
    EXPECT_EQ(textOf("lbl_name", settings), "Desktop Player");

    tapOn(settings->loginButton);
    run(0.6f);
    tapOn(findOf<ExitFacebookDialog>(settings)->yesButton);
    run(0.6f);
    EXPECT_FALSE(host().isLoggedIn());
    EXPECT_EQ(findOf<ExitFacebookDialog>(settings), nullptr);
    EXPECT_EQ(textOf("lbl_name", settings), "Anonymous");
    EXPECT_EQ(settings->loginButton->getNormalImage(), SettingsMapDialog::kLoginPicture);
    EXPECT_TRUE(settings->photoImage->isVisible());
    // With the listener cleared, a photo that arrives after the logout cannot replace the default
    // picture of an anonymous player.
    EXPECT_FALSE(FBHelper::_onUserPhotoDonwloadListener);
}

// The gift belongs to the first login only, while the login counter goes up both times.
TEST_F(SettingsMapDialogTest, TheSecondLoginPaysNoGift)
{
    SettingsMapDialog* settings = openSettings();
    tapOn(settings->loginButton);
    run(4.f);
    tapOn(find("btn_ok", findOf<FacebookGiftDialog>(settings)));
    run(1.f);
    EXPECT_EQ(game()->coin, 1500);

    // Logs out without the confirmation dialog, so the settings dialog has to be told by hand to
    // show an anonymous player.
    FBHelper::logout();
    settings->setAnonymous(true);
    tapOn(settings->loginButton);
    // Longer than the 4 s in which the first login brought up its gift, so a missing gift dialog
    // is not just a late one.
    run(6.f);
    EXPECT_EQ(findOf<FacebookGiftDialog>(settings), nullptr);
    EXPECT_EQ(game()->coin, 1500);
    EXPECT_EQ(eng::Store::getInstance().getInt("auth_user_login_totals", 0), 2) << "each login is counted";
}

TEST_F(SettingsMapDialogTest, RepliesAfterTheDialogClosedAreDropped)
{
    eng::RefPtr<SettingsMapDialog> settings(openSettings()); // kept to look at once it has closed
    // At 60 frames a second the answer takes a full second, while closing below gets 0.6 s, about
    // 36 frames. The login is therefore still unanswered when the dialog goes.
    host().setDelayFrames(60);
    tapOn(settings->loginButton);
    // The spinner covers the dialog while the login runs; the map may still close it.
    tapOn(find("btn_close", settings.get()));
    step();
    // The tap on the close button had no effect, so the dialog is still on the scene; the direct
    // close() call below does not depend on touches.
    EXPECT_EQ(settings->getParent(), scene);
    settings->close(nullptr);
    run(0.6f);
    EXPECT_EQ(settings->getParent(), nullptr);
    EXPECT_FALSE(FBHelper::_onLoginListener);
    EXPECT_FALSE(FHelper::_onDownloadGameIndexListener);
    EXPECT_FALSE(FBHelper::_onUserPhotoDonwloadListener);
    // Runs well past the delayed answer, so the checks below cover the moment at which it arrives.
    run(3.f);
    EXPECT_EQ(findOf<MessageDialog>(), nullptr);
    EXPECT_FALSE(called("FirebaseStorageHelper.downloadGameDataIndex()"));
}

TEST_F(SettingsMapDialogTest, ThePhotoIsClippedToTheDefaultPhotosShape)
{
    const std::string photo = data.file("photo");
    // copy_file throws if the target already exists, so the path must be unused when the test
    // starts.
    std::filesystem::copy_file(FW_TEST_DIR "/platform/fixtures/photo.png", photo);
    loggedInEarlier();
    SettingsMapDialog* settings = openSettings();
    // Taken while the default photo is still showing; it is the reference for where the clipped
    // photo must appear.
    const eng::Rect box = settings->photoImage->getBoundingBox();

    FBHelper::_onUserPhotoDonwloadListener(nullptr); // no photo: the default one stays
    EXPECT_TRUE(settings->photoImage->isVisible());
    FBHelper::_onUserPhotoDonwloadListener(photo.c_str());
    FBHelper::_onUserPhotoDonwloadListener(photo.c_str()); // a second delivery replaces the first
    auto* clip =
        dynamic_cast<eng::ClippingNode*>(settings->photoImage->getParent()->getChildByName("fbphoto"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::count_if(settings->photoImage->getParent()->getChildren().begin(),
                            settings->photoImage->getParent()->getChildren().end(),
                            [](const auto& c) { return c->getName() == "fbphoto"; }),
              1);
    EXPECT_FALSE(settings->photoImage->isVisible());
    // Not inverted, the photo shows where the stencil is. The threshold makes the stencil's alpha
    // decide the shape, not its whole rectangle.
    EXPECT_FALSE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    auto* stencil = dynamic_cast<eng::Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getDisplayName(), SettingsMapDialog::kDefaultPhoto);
    // Photo and stencil both cover the default photo's box.
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    // A bounding box is in its parent's space, here the clip's. The transform brings it into the
    // space of the clip's parent, which is also where box was measured.
    const eng::Rect shown =
        clip->getNodeToParentTransform().applyToRect(clip->getChildren().front()->getBoundingBox());
    const eng::Rect shape = clip->getNodeToParentTransform().applyToRect(stencil->getBoundingBox());
    for (const eng::Rect& r : {shown, shape}) {
        EXPECT_NEAR(r.getMinX(), box.getMinX(), 0.01f);
        EXPECT_NEAR(r.getMinY(), box.getMinY(), 0.01f);
        EXPECT_NEAR(r.size.width, box.size.width, 0.01f);
        EXPECT_NEAR(r.size.height, box.size.height, 0.01f);
    }

    // Applying the user state again removes the clipped photo and brings back the default one,
    // even for a player who is not anonymous.
    settings->setAnonymous(false);
    EXPECT_EQ(settings->photoImage->getParent()->getChildByName("fbphoto"), nullptr);
    EXPECT_TRUE(settings->photoImage->isVisible());
}

TEST_F(SettingsMapDialogTest, ButtonsReachTheHostAndQuit)
{
    eng::RefPtr<SettingsMapDialog> settings(openSettings()); // kept to look at once it has closed
    int quits = 0;
    settings->setOnQuitListener([&] { ++quits; });
    tapOn(find("btn_rate", settings.get()));
    tapOn(find("btn_facebook_link", settings.get()));
    // The host calls are checked only after both buttons have had time to finish their press.
    run(0.3f);
    EXPECT_TRUE(called("CPController.rateApp()"));
    EXPECT_TRUE(
        called(std::string("CPController.openGooglePlayApp(\"") + SettingsMapDialog::kSocialPageUrl + "\")"));
    tapOn(settings->exitButton);
    run(0.6f);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(settings->getParent(), nullptr);
}
