/*
 * Runs the map's settings dialog: it wires the layout's buttons, mirrors the sound flags and
 * player data, and switches the account box between a logged-in and an anonymous look. init() must
 * create _sync before it draws the account box, since the photo listener ties its lifetime to it.
 * Login goes through CloudSync, whose callbacks lead back to setAuthUser() and showProgress();
 * logout goes through a confirmation and ends in setAnonymous(). Listeners sit in static slots, so
 * onExit() empties them.
 */
#include "meta/SettingsMapDialog.h"

#include "meta/CloudSync.h"
#include "meta/ExitFacebookDialog.h"
#include "meta/MetaButtons.h"
#include "meta/MetaHooks.h"

#include "common/SoundManager.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "model/BoosterManager.h"
#include "model/GameData.h"
#include "platform/FBHelper.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/TesselBridge.h"

#include <string>

namespace {
constexpr const char* kPhotoName = "fbphoto";
constexpr int kInventorySlots = 8;
} // namespace

SettingsMapDialog* SettingsMapDialog::create() { return eng::createAutoreleased<SettingsMapDialog>(); }

SettingsMapDialog::SettingsMapDialog() { pro::Localization::getInstance().registerLocalized(this); }

bool SettingsMapDialog::init()
{
    if (!initWithMask(false, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    _root = addRootLayout("scene/SettingsMapDlg.csb");
    if (!_root)
        return false;

    MetaButtons::onPress(_root, "btn_close", [this] { close(nullptr); });
    MetaButtons::onPress(_root, "btn_rate", [] { TesselBridge::rateApp(); });
    MetaButtons::onPress(_root, "btn_facebook_link", [] { TesselBridge::openGooglePlayApp(kSocialPageUrl); });
    exitButton = MetaButtons::onPress(_root, "btn_exit", [this] {
        close(nullptr);
        if (_onQuit)
            _onQuit();
    });

    // Both switches flip the flag in SoundManager and then redraw from it, so the buttons hold no
    // state of their own that could drift.
    auto switchEffects = [this] {
        pro::SoundManager::toggleEffectsOn();
        showSwitches();
    };
    auto switchMusic = [this] {
        pro::SoundManager::toggleBgMusicOn();
        showSwitches();
    };
    musicOnButton = MetaButtons::onPress(_root, "btn_music_on", switchEffects);
    musicOffButton = MetaButtons::onPress(_root, "btn_music_off", switchEffects);
    soundOnButton = MetaButtons::onPress(_root, "btn_sound_on", switchMusic);
    soundOffButton = MetaButtons::onPress(_root, "btn_sound_off", switchMusic);
    showSwitches();

    // The player's name may hold letters the layout's font lacks: the system font has them.
    nameLabel = pro::Util::getChildByName(_root, "lbl_name");
    // The label is created just to read the default font name from it.
    if (auto* name = dynamic_cast<eng::ui::Text*>(nameLabel))
        name->setFontName(eng::Label::create()->getFontName());
    photoImage = dynamic_cast<eng::ui::ImageView*>(pro::Util::getChildByName(_root, "img_photo"));
    levelLabel = pro::Util::getChildByName(_root, "lbl_level");
    loginButton = MetaButtons::onClick(_root, "btn_facebook", [this] { login(); });

    // This has to precede the setAuthUser() call below: a weak pointer taken from a null _sync
    // counts as expired, and the photo would be dropped.
    _sync = CloudSync::create({this, [this] { setAuthUser(false); }, true, [this] { showProgress(); }});
    showProgress();
    FirebaseAnalyticsHelper::setCurrentDialog("mapsettings");
    onLanguageChanged();

    // Both branches pass false because opening the dialog gives the map's world nothing new to
    // show.
    if (FBHelper::isLogged()) {
        setAuthUser(false);
        FBHelper::handleUserData(false);
    } else {
        setAnonymous(false);
    }
    return true;
}

void SettingsMapDialog::showSwitches()
{
    const bool effects = pro::SoundManager::_effectsOn;
    const bool music = pro::SoundManager::_bgMusicOn;
    // One button of each pair is visible at a time: with effects on, musicOnButton shows and
    // musicOffButton hides, and pressing the visible one flips the flag.
    for (auto [button, shown] : {std::pair{musicOnButton, effects}, std::pair{musicOffButton, !effects},
                                 std::pair{soundOnButton, music}, std::pair{soundOffButton, !music}})
        if (button)
            button->setVisible(shown);
}

void SettingsMapDialog::showProgress()
{
    GameData* data = GameData::getInstance();
    UITools::setText(levelLabel, "Level " + std::to_string(data->topLevel));
    for (int i = 1; i <= kInventorySlots; ++i) {
        eng::Node* slot = pro::Util::getChildByName(_root, ("item_" + std::to_string(i)).c_str());
        if (!slot)
            continue;
        // The layout's slot number doubles as the booster type, so item_3 shows the type with
        // value 3. Renumbering the enum would put other boosters into these slots.
        const auto type = static_cast<BoosterType>(i);
        if (auto* icon = dynamic_cast<eng::ui::ImageView*>(pro::Util::getChildByName(slot, "icon_booster")))
            icon->loadTexture(BoosterManager::getInstance()->getItemImageFilename(type));
        UITools::setText(pro::Util::getChildByName(slot, "lbl_total"),
                         std::to_string(data->getBoosterCount(type)));
    }
}

// ---- the account box ---------------------------------------------------------------------------

void SettingsMapDialog::setAuthUser(bool refreshMap)
{
    if (loginButton)
        loginButton->loadTextureNormal(kLogoutPicture);
    // The sync lives as long as this dialog: a photo that comes after it finds nothing to show.
    std::weak_ptr<CloudSync> alive = _sync;
    // The slot is static and can outlast the dialog. The listener holds the sync weakly because a
    // shared copy would keep it alive, and the test below would then never fail.
    FBHelper::_onUserPhotoDonwloadListener = [this, alive](const char* path) {
        if (!alive.expired())
            showPhoto(path);
    };
    // While there is no user id the label keeps its present text.
    if (!FBHelper::currentUser.uid.empty())
        UITools::setText(nameLabel, FBHelper::currentUser.displayName);
    if (refreshMap && MetaHooks::refreshMapWorld)
        MetaHooks::refreshMapWorld();
}

void SettingsMapDialog::setAnonymous(bool refreshMap)
{
    if (loginButton)
        loginButton->loadTextureNormal(kLoginPicture);
    UITools::setText(nameLabel, "Anonymous");
    // showPhoto() hides the default picture, so it has to be made visible again as well as
    // reloaded.
    if (photoImage) {
        photoImage->loadTexture(kDefaultPhoto);
        photoImage->setVisible(true);
    }
    removePhoto();
    // A photo still downloading for the old account would otherwise arrive later and cover the
    // default picture.
    stopListening();
    if (refreshMap && MetaHooks::refreshMapWorld)
        MetaHooks::refreshMapWorld();
}

void SettingsMapDialog::showPhoto(const char* path)
{
    // The parent is needed because the clipped photo is added beside photoImage, not inside it.
    if (!path || !photoImage || !photoImage->getParent())
        return;
    eng::Sprite* photo = eng::Sprite::create(path);
    // A file that is no picture leaves the default photo where it is.
    if (!photo || photo->isPlaceholder() || photo->getContentSize().width <= 0 ||
        photo->getContentSize().height <= 0)
        return;
    eng::Sprite* stencil = eng::Sprite::create(kDefaultPhoto);
    if (!stencil || stencil->getContentSize().width <= 0 || stencil->getContentSize().height <= 0)
        return;
    // The old photo goes only after both new sprites have passed their checks, so a bad file
    // leaves it in place. Removing it also keeps repeated downloads from stacking up.
    removePhoto();
    const eng::Size photoSize = photo->getContentSize();
    // The stencil covers the photo's box, and the clip scales both over the default photo's.
    stencil->setScale(photoSize.width / stencil->getContentSize().width,
                      photoSize.height / stencil->getContentSize().height);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setInverted(false);
    // Stencil pixels count only where their alpha is above 0.5, so the transparent part of the
    // default picture cuts the photo to its shape.
    clip->setAlphaThreshold(0.5f);
    clip->setName(kPhotoName);
    clip->addChild(photo);
    const eng::Rect box = photoImage->getBoundingBox();
    clip->setPosition(box.getMidX(), box.getMidY());
    // A 200 x 100 photo over an 80 x 80 box gets the scales 0.4 and 0.8. The photo is thus
    // squeezed to the box, not cropped, and the stencil, already stretched to 200 x 100, returns
    // to 80 x 80 with it.
    clip->setScale(box.size.width / photoSize.width, box.size.height / photoSize.height);
    photoImage->getParent()->addChild(clip, photoImage->getLocalZOrder());
    // Hidden rather than removed: its box and parent place the next photo, and setAnonymous()
    // shows it again.
    photoImage->setVisible(false);
}

void SettingsMapDialog::removePhoto()
{
    if (photoImage && photoImage->getParent())
        photoImage->getParent()->removeChildByName(kPhotoName);
}

// ---- login and logout --------------------------------------------------------------------------

void SettingsMapDialog::login()
{
    // One button serves both directions, so the login state at the moment of the click decides
    // which way it goes.
    if (FBHelper::isLogged()) {
        exitFacebook();
        return;
    }
    _sync->login();
}

void SettingsMapDialog::exitFacebook()
{
    ExitFacebookDialog* confirm = ExitFacebookDialog::create();
    if (!confirm)
        return;
    // The logout waits for the yes button. It comes before setAnonymous(true), which resets the
    // account box and asks for the map to be redrawn.
    if (confirm->yesButton)
        confirm->yesButton->addClickEventListener([this, confirm](eng::Ref*) {
            confirm->close(nullptr);
            pro::SoundManager::playEffectSound(0);
            FBHelper::logout();
            setAnonymous(true);
        });
    confirm->show(this, getLocalZOrder() + 1, nullptr);
}

void SettingsMapDialog::stopListening()
{
    CloudSync::stopListening();
    // The photo slot is emptied without asking who filled it, so a listener set elsewhere would be
    // lost too.
    FBHelper::_onUserPhotoDonwloadListener = nullptr;
}

void SettingsMapDialog::onExit()
{
    pro::Popup::onExit();
    // The photo listener captures this dialog, so it must be gone before the dialog can be
    // destroyed; leaving the scene covers both closing and a scene change.
    stopListening();
}

// This and the two calls below need a successful init(), because _sync is null until then.
void SettingsMapDialog::uploadLocalData(bool handleResult) { _sync->uploadLocalData(handleResult); }

void SettingsMapDialog::showConflictDialog(const DeviceData& cloud) { _sync->showConflictDialog(cloud); }

void SettingsMapDialog::showFacebookReward() { _sync->showFacebookReward(); }
