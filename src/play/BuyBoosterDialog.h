#pragma once
// BuyBoosterDialog: sells three of one booster for three times its price. In a level (with the
// level scene) the dialog stays open after a purchase so the player may buy again, and each
// purchase sends the booster's icon flying, above the dialog, to its button on the bottom bar;
// outside a level (the level start dialog) it closes after the purchase. Either way the coins
// and the boosters are stored together at once (one commit), and the flight only shows them:
// the button counts them in when the icon lands. Too few coins open the coin shop.
//
//     auto* dialog = BuyBoosterDialog::create();
//     if (dialog && dialog->initWithBooster(type, levelScene)) // null outside a level
//         dialog->show(parent, 6, nullptr);

#include "common/Localization.h"
#include "common/Popup.h"
#include "model/BoosterInfo.h"

class GamePlayScene;

// The title of each booster by BoosterType, then its description by type + 9 (type 0 empty).
extern const char* const gBoosterTexts[18];

class BuyBoosterDialog : public pro::Popup, private pro::ILocalized {
public:
    static constexpr int kPackSize = 3;
    // Seconds the bought icon flies to its button.
    static constexpr float kFlightTime = 0.6f;
    // The flight's global z order: above every dialog of the scene.
    static constexpr float kFlightGlobalZ = 100.f;

    [[nodiscard]] static BuyBoosterDialog* create();
    // Builds the dialog for `type`; `scene` is the level scene, or null outside a level. False
    // for a type with no price or without the layout.
    bool initWithBooster(BoosterType type, GamePlayScene* scene);
    void refreshCoin();
    // Opens the coin shop over the dialog; the coin label follows it when it closes.
    void onPlusCoin();
    void onLanguageChanged() override;

    // Three times the booster's price.
    int getPrice() const;
    // The purchase of the buy button: nothing while the dialog closes or with too few coins
    // (the shop opens instead).
    void buy();

    BoosterType type = BoosterType::None;
    eng::Node* titleLabel = nullptr; // "lbl_title"
    eng::Node* textLabel = nullptr;  // "lbl_text"
    eng::Node* buyButton = nullptr;  // "btn_buy"
    eng::Node* coinLabel = nullptr;  // "count" inside "btn_coin"
    eng::Node* boosterImage = nullptr; // "img_booster"

private:
    void flyToButton();

    GamePlayScene* _scene = nullptr;
};
