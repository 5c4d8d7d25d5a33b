// The cloud-save sync after a social login, on the simulated host, driven by touches: each row
// scripts the host's answers and the cloud folder, runs the login from the title scene and from
// the map settings dialog, and checks what the player saw, the saved game and the cloud folder.

#include "CloudFixture.h"

#include "common/LoadingDialog.h"
#include "common/MessageDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ConflictDlg.h"
#include "meta/FacebookGiftDialog.h"
#include "meta/SettingsMapDialog.h"
#include "meta/StartScene.h"
#include "model/GameSave.h"
#include "model/GameSaveHelper.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using metatest::CloudFixture;

// Every row of the table runs once with each value. The value also decides what is checked at the
// end: a map refresh and the account box's level apply to Settings alone.
enum class HostScreen { Title, Settings };
// None leaves a conflict unanswered, for rows that expect no conflict at all.
enum class Choice { None, Keep, Cloud };
enum class GiftClose { Ok, BackKey };

// Level 5 with 3 and 1 stars on levels 1 and 2, 700 coins, two of every booster.
const std::string kLocal =
    R"({"topLevel":5,"totalCoins":700,"levelData":"31000","boosterData":"2,2,2,2,2,2,2,2,2"})";
// levelData holds one digit per level from level 1 on, so "0230" means no stars on level 1, two on
// level 2 and three on level 3. Against kLocal's "31000" the better digits are 3, 2, 3 and 0, and
// the merged string is filled with zeros to 40 digits, one for each level up to the top one.
const std::string kPhone40 =
    R"({"topLevel":40,"totalCoins":300,"levelData":"0230","boosterData":"1,1,1,1,1,1,1,1,1"})";
// kPhone40 restored over kLocal: the better stars of each level, the cloud's coins and boosters.
const std::string kMerged = R"({"topLevel":40,"totalCoins":300,"levelData":"3230)" + std::string(36, '0') +
                            R"(","boosterData":"1,1,1,1,1,1,1,1,1"})";

// Takes the document by value, so the shared constants stay as they are. withCoins(kLocal, 1200)
// turns the 700 into 1200, which is how a row expresses the gift's 500 coins.
std::string withCoins(std::string doc, int coins)
{
    // 13 is the length of the quoted key with its colon, so `at` is the first digit. A comma has
    // to follow the number: without one the replacement would run to the end of the text and take
    // the closing brace with it.
    const size_t at = doc.find("\"totalCoins\":") + 13;
    return doc.replace(at, doc.find(',', at) - at, std::to_string(coins));
}

// A missing node or one of another type gives "?", so a wrong layout shows up as a text mismatch
// in the compared list instead of a crash.
std::string textOf(eng::Node* node)
{
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "?";
}

// Plays one login per table row: SetUp builds the kLocal game, open() brings up a screen,
// loginButton() gives the button to touch, and watch() plays the frames and answers the dialogs.
// The node from open() has to be passed on to the other two, because the dialogs are looked for
// among its direct children.
class CloudSyncTest : public CloudFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the base replaces the store and deletes the game, so progress stored
        // earlier would be lost. The boosters in kLocal are not stored here; they are what a fresh
        // game starts with.
        CloudFixture::SetUp();
        game()->storeTopLevel(5);
        game()->storeLevelStar(1, 3);
        game()->storeLevelStar(2, 1);
        game()->storeCoin(700);
        mapRefreshes = 0;
        // Set after the base SetUp, which clears the hooks. It captures this fixture, and the base
        // TearDown clears it again before the fixture goes away.
        MetaHooks::refreshMapWorld = [this] { ++mapRefreshes; };
    }

    // Opens the screen that offers the login; answers the node the sync shows its dialogs on.
    eng::Node* open(HostScreen screen)
    {
        // The title is a scene of its own and replaces the running one, while the settings dialog
        // is shown inside the fixture's scene. The 0.6 s lets either one come up before it is
        // touched.
        if (screen == HostScreen::Title) {
            eng::Scene* title = StartScene::createScene();
            eng::Director::getInstance()->replaceScene(title);
            run(0.6f);
            return title->getChildren().front().get();
        }
        SettingsMapDialog* settings = SettingsMapDialog::create();
        settings->show(scene, 3, nullptr);
        run(0.6f);
        return settings;
    }

    static eng::ui::Button* loginButton(HostScreen screen, eng::Node* host)
    {
        // The casts are unchecked, so `host` must come from open() with the same `screen`.
        return screen == HostScreen::Title ? static_cast<StartScene*>(host)->facebookButton
                                           : static_cast<SettingsMapDialog*>(host)->loginButton;
    }

    // Runs the game for `seconds`, noting each message, conflict and gift as it appears on the
    // host; a conflict is answered with `choice` and a gift closed by `giftClose` once each is up.
    std::vector<std::string> watch(eng::Node* host, float seconds, Choice choice, GiftClose giftClose)
    {
        std::vector<std::string> seen;
        std::vector<eng::RefPtr<eng::Node>> known; // kept, so a new dialog never reuses an address
        eng::RefPtr<ConflictDlg> conflict;
        eng::RefPtr<FacebookGiftDialog> gift;
        // -1 means not shown yet. An age starts at 0 when its dialog is noted and is already
        // raised to 1 in that same frame.
        int conflictAge = -1, giftAge = -1;
        const int frames = static_cast<int>(seconds * 60.f);
        for (int frame = 0; frame < frames; ++frame) {
            step();
            // Only noting happens inside this loop. The touches wait until it has ended, since a
            // touch may add or remove children of the host while the list is being walked.
            for (const auto& child : host->getChildren()) {
                eng::Node* node = child.get();
                if (std::any_of(known.begin(), known.end(), [&](const auto& k) { return k.get() == node; }))
                    continue;
                if (auto* message = dynamic_cast<MessageDialog*>(node)) {
                    seen.push_back(textOf(message->getLabel()));
                } else if (auto* dialog = dynamic_cast<ConflictDlg*>(node)) {
                    // Gives one comparable line, this device first and then the cloud: "conflict 5
                    // 700 / 40 300" is level 5 with 700 coins against level 40 with 300.
                    seen.push_back("conflict " + textOf(find("txt_local_level", dialog)) + " " +
                                   textOf(find("txt_local_coins", dialog)) + " / " +
                                   textOf(find("txt_cloud_level", dialog)) + " " +
                                   textOf(find("txt_cloud_coins", dialog)));
                    conflict = dialog;
                    conflictAge = 0;
                } else if (auto* shown = dynamic_cast<FacebookGiftDialog*>(node)) {
                    seen.push_back("gift");
                    gift = shown;
                    giftAge = 0;
                } else {
                    continue;
                }
                known.emplace_back(node);
            }
            // Comparing for exactly 40, about two thirds of a second, makes this a single touch:
            // the age keeps growing, so a conflict that stays open after a failed download is not
            // answered again.
            if (conflictAge >= 0 && ++conflictAge == 40 && choice != Choice::None)
                tapOn(choice == Choice::Keep ? conflict->keepButton : conflict->cloudButton);
            if (giftAge >= 0 && ++giftAge == 40) {
                if (giftClose == GiftClose::BackKey)
                    backKey();
                else
                    tapOn(find("btn_ok", gift.get()));
            }
        }
        return seen;
    }

    int mapRefreshes = 0;
};

} // namespace

TEST_F(CloudSyncTest, EveryAnswerOfTheHostEndsWhereItShould)
{
    // The host codes default to 0, success, so a row names only what differs. Designated
    // initialisers must follow the order of declaration, so a new field belongs where the rows can
    // still list it in order.
    struct Row {
        const char* name;
        int loginCode = 0, indexCode = 0, uploadCode = 0, downloadCode = 0;
        // Another device's copy in the cloud: its save, and what the index shows of it.
        std::string phoneSave = "";
        // Kept apart from phoneSave because the two may disagree: in the last row the index shows
        // level 12 while the save itself says level 1.
        int phoneTop = 0, phoneCoins = 0;
        Choice choice = Choice::None;
        GiftClose giftClose = GiftClose::Ok;
        std::vector<std::string> seen;
        // Shows the order of upload and gift: after an upload the cloud holds 700 coins while
        // localAfter has 1200, so the gift's coins are not in the uploaded copy.
        std::string deviceSave = ""; // what this device's cloud folder holds after the row
        std::string localAfter;
        bool restored = false;
        bool conflictStaysOpen = false;
    };
    const std::string conflict40 = "conflict 5 700 / 40 300";
    const Row rows[] = {
        {.name = "login refused", .loginCode = 1, .seen = {CloudSync::kLoginFailed}, .localAfter = kLocal},
        {.name = "login failed otherwise", .loginCode = 7, .seen = {CloudSync::kLoginFailed},
         .localAfter = kLocal},
        {.name = "index not fetched", .indexCode = 2, .seen = {CloudSync::kUploadFailed},
         .localAfter = kLocal},
        {.name = "empty cloud, the gift closed by the back key", .giftClose = GiftClose::BackKey,
         .seen = {CloudSync::kUploaded, "gift"}, .deviceSave = kLocal, .localAfter = withCoins(kLocal, 1200)},
        {.name = "the best entry is this progress", .phoneSave = kLocal, .phoneTop = 5, .phoneCoins = 700,
         .seen = {CloudSync::kUploaded, "gift"}, .deviceSave = kLocal, .localAfter = withCoins(kLocal, 1200)},
        {.name = "upload refused", .uploadCode = 4, .seen = {CloudSync::kUploadFailed}, .localAfter = kLocal},
        {.name = "keep this device's progress", .phoneSave = kPhone40, .phoneTop = 40, .phoneCoins = 300,
         .choice = Choice::Keep, .seen = {conflict40}, .deviceSave = kLocal, .localAfter = kLocal},
        {.name = "the cloud's copy does not come", .downloadCode = 1, .phoneSave = kPhone40, .phoneTop = 40,
         .phoneCoins = 300, .choice = Choice::Cloud, .seen = {conflict40, CloudSync::kDownloadFailed},
         .localAfter = kLocal, .conflictStaysOpen = true},
        {.name = "the cloud's copy restored", .phoneSave = kPhone40, .phoneTop = 40, .phoneCoins = 300,
         .choice = Choice::Cloud, .seen = {conflict40, CloudSync::kRestored, "gift"}, .deviceSave = kMerged,
         .localAfter = withCoins(kMerged, 800), .restored = true},
        {.name = "the cloud's copy never passed level 1", .phoneSave = R"({"topLevel":1,"totalCoins":50})",
         .phoneTop = 12, .phoneCoins = 50, .choice = Choice::Cloud,
         .seen = {"conflict 5 700 / 12 50", CloudSync::kDownloadFailed}, .localAfter = kLocal,
         .conflictStaysOpen = true},
    };
    // Guards the table: the rows compare whole JSON texts, key order included, so the starting
    // game must serialise to exactly kLocal.
    ASSERT_EQ(GameSaveHelper::toJson(game()->getLocalGameSave()), kLocal);
    for (HostScreen screen : {HostScreen::Title, HostScreen::Settings}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(screen == HostScreen::Title ? "title: " : "settings: ") + row.name);
            // Gives each row a fresh game, host and cloud folder. The calls stay paired, because
            // the framework has already run SetUp once and runs TearDown after the last row.
            TearDown();
            SetUp();
            // The answers are set after SetUp, which resets the host.
            host().setLoginCode(row.loginCode);
            host().setIndexCode(row.indexCode);
            host().setUploadCode(row.uploadCode);
            host().setDownloadCode(row.downloadCode);
            // The folder is filled after SetUp too, since that deletes the whole simulated cloud.
            // With no phone save nothing is written, and the later check compares "" with "".
            if (!row.phoneSave.empty())
                putCloudSave("phone", row.phoneSave, row.phoneTop, row.phoneCoins);

            eng::Node* hostNode = open(screen);
            tapOn(loginButton(screen, hostNode));
            // 12 s are 720 frames, enough for the longest row: conflict, restore message and gift.
            // The list must match in order and length, so an extra or repeated dialog fails as
            // well.
            EXPECT_EQ(watch(hostNode, 12.f, row.choice, row.giftClose), row.seen);

            EXPECT_EQ(GameSaveHelper::toJson(game()->getLocalGameSave()), row.localAfter);
            EXPECT_EQ(cloudSave(host().getDeviceId()), row.deviceSave);
            EXPECT_EQ(cloudSave("phone"), row.phoneSave) << "another device's copy is never written";
            EXPECT_EQ(mapRefreshes, row.restored && screen == HostScreen::Settings ? 1 : 0);
            if (screen == HostScreen::Settings) {
                auto* level = find<eng::ui::Text>("lbl_level", hostNode);
                ASSERT_NE(level, nullptr);
                // Reads "Level 40" after the restore and "Level 5" in the other rows.
                EXPECT_EQ(level->getString(), "Level " + std::to_string(game()->topLevel))
                    << "the account box follows";
            }
            EXPECT_EQ(ConflictDlg::_instance != nullptr, row.conflictStaysOpen);
            EXPECT_EQ(LoadingDialog::_instance, nullptr) << "the spinner is gone";
            // The login is recorded with the gift's coins, on the paths that end in the gift.
            const bool paid = std::count(row.seen.begin(), row.seen.end(), "gift") == 1;
            // Keeping this device's progress uploads it but brings no gift, so that row still
            // counts as a first login.
            EXPECT_EQ(game()->isFirstLoginFacebook(), !paid);
        }
    }
}
