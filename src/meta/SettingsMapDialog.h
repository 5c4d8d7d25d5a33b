#pragma once
// The level map's settings: the effect and music switches, rating, the game's social page, the
// booster inventory, the quit button and the account box of the social login (name, photo, top
// level, log in or out). Logging in runs the cloud-save sync (CloudSync) on this dialog, which
// then also redraws the map's world after a restored copy. Whatever this dialog put into a
// result slot is emptied when it leaves the scene (closed, or gone with its scene).

#include "common/Localization.h"
#include "common/Popup.h"

#include <functional>
#include <memory>

namespace eng {
class Node;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace eng
class CloudSync;
struct DeviceData;

class SettingsMapDialog : public pro::Popup, public pro::ILocalized {
public:
    // The game's page on the social network.
    static constexpr const char* kSocialPageUrl = "https://www.facebook.com/fernwick3";
    static constexpr const char* kDefaultPhoto = "images/ui/dlg/icon_default.png";
    static constexpr const char* kLoginPicture = "images/ui/dlg/btn_facebook_login.png";
    static constexpr const char* kLogoutPicture = "images/ui/dlg/btn_facebook_logout.png";

    [[nodiscard]] static SettingsMapDialog* create();
    SettingsMapDialog();
    [[nodiscard]] bool init() override;

    // Called after "btn_exit" has closed the dialog.
    void setOnQuitListener(std::function<void()> listener) { _onQuit = std::move(listener); }
    // The account box of a logged-in player (logout picture, name, photo when it comes) or of an
    // anonymous one; with refreshMap the map's world is redrawn too.
    void setAuthUser(bool refreshMap);
    void setAnonymous(bool refreshMap);
    // Asks to log out.
    void exitFacebook();

    // The steps of the cloud-save sync (CloudSync) on this dialog.
    void uploadLocalData(bool handleResult);
    void showConflictDialog(const DeviceData& cloud);
    void showFacebookReward();

    void onLanguageChanged() override {}
    void onExit() override;

    eng::ui::Button* musicOnButton = nullptr;
    eng::ui::Button* musicOffButton = nullptr;
    eng::ui::Button* soundOnButton = nullptr;
    eng::ui::Button* soundOffButton = nullptr;
    eng::ui::Button* exitButton = nullptr;
    eng::Node* nameLabel = nullptr;
    eng::ui::ImageView* photoImage = nullptr;
    eng::Node* levelLabel = nullptr;
    eng::ui::Button* loginButton = nullptr;

private:
    void login();
    // The downloaded photo, clipped to the default photo's round shape, in its place ("fbphoto").
    void showPhoto(const char* path);
    void removePhoto();
    // "btn_music_*" follow the sound effects, "btn_sound_*" the music.
    void showSwitches();
    // The top level and the owned boosters.
    void showProgress();
    void stopListening();

    eng::Node* _root = nullptr;
    std::function<void()> _onQuit;
    std::shared_ptr<CloudSync> _sync;
};
