/*
 * Plays the host's purchase answers through TesselBridge::buySuccess() and checks what the player
 * gets, what open dialogs hear and what is reported back to the host. The stored count "pending_"
 * plus the product id links a purchase to its answer: buy() or the test sets it, and an answer
 * grants only while it is above zero. Most checks take an Owned snapshot before and after and
 * compare the difference as text. The receivers, the log sink and the bridge's lists are global,
 * so the fixture sets them up and clears them around each test.
 */
#include "SavedGameFixture.h"
#include "engine/core/Log.h"
#include "model/GameController.h"
#include "model/Purchases.h"
#include "platform/RecordingHost.h"
#include "platform/TesselBridge.h"
#include "support/KilledWriter.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using modeltest::SavedGameTest;

namespace {

// What the player owns that a purchase or a reward can change.
struct Owned {
    int coins = 0;
    int boosters[kOwnedBoosterTypes] = {};
    // Taken from lastEnergyTime; changes() prints it relative to the present time.
    time_t livesUntil = 0;
    bool noAds = false;
    bool offers[2] = {};
    int piggy = 0;

    static Owned of(GameData& g)
    {
        // A copy of the values, so it stays as it was while the game goes on changing.
        Owned o;
        o.coins = g.coin;
        for (int t = 0; t < kOwnedBoosterTypes; ++t)
            o.boosters[t] = g.getBoosterCount(static_cast<BoosterType>(t));
        o.livesUntil = g.lastEnergyTime;
        o.noAds = g.isNoAds();
        o.offers[0] = g.oneTimePurchased[0];
        o.offers[1] = g.oneTimePurchased[1];
        o.piggy = g.piggyCoin;
        return o;
    }
};

// The changes from `a` to `b`, as "coins +5000, booster6 +1, lives until +3600, no ads, offer 0,
// piggy 0"; "" for none.
std::string changes(const Owned& a, const Owned& b)
{
    std::vector<std::string> parts;
    // The plus sign is fixed text, so a loss would show as "coins +-300" and fail the comparison
    // instead of passing as a gain.
    if (a.coins != b.coins)
        parts.push_back("coins +" + std::to_string(b.coins - a.coins));
    for (int t = 0; t < kOwnedBoosterTypes; ++t)
        if (a.boosters[t] != b.boosters[t])
            parts.push_back("booster" + std::to_string(t) + " +" + std::to_string(b.boosters[t] - a.boosters[t]));
    // Measured from the clock and not from the old value: going from 0 to an hour from now prints
    // "+3600". This relies on the fixture's fixed clock.
    if (a.livesUntil != b.livesUntil)
        parts.push_back("lives until now +" + std::to_string(b.livesUntil - eng::Clock::now()));
    if (a.noAds != b.noAds)
        parts.push_back("no ads");
    for (int j = 0; j < 2; ++j)
        if (a.offers[j] != b.offers[j])
            parts.push_back("offer " + std::to_string(j));
    // Prints the new content and not the difference: emptying a bank of 5000 gives "piggy 0".
    if (a.piggy != b.piggy)
        parts.push_back("piggy " + std::to_string(b.piggy));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Keeps what the outside world would notice: host calls, dialog results and log lines. Tests read
// these after an answer, and a test that plays several answers clears them between cases.
class PurchasesTest : public SavedGameTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because it puts the fresh store and the fixed clock in
        // place.
        SavedGameTest::SetUp();
        Purchases::install();
        // The sink holds a pointer to this fixture, so TearDown() has to remove it before the
        // fixture goes away.
        eng::Log::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        eng::Log::setSink(nullptr);
        Purchases::uninstall();
        Purchases::clearReceivers();
        // These lists and the callback are static and would otherwise carry over into the next
        // test.
        TesselBridge::InAPPSkuList.clear();
        TesselBridge::_inAppSkus.clear();
        TesselBridge::_onBillingSetupSuccess = nullptr;
        SavedGameTest::TearDown();
    }
    // Fills the slot of each kind of dialog named in `open` ("shop", "offer", "piggy").
    void openDialogs(const std::vector<std::string>& open)
    {
        const std::pair<const char*, Product::Kind> kinds[] = {{"shop", Product::Kind::CoinShop},
                                                               {"offer", Product::Kind::OnetimeOffer},
                                                               {"piggy", Product::Kind::PiggyBank}};
        // Receivers are set in the order of this table, whatever the order of the names in `open`.
        for (const auto& [name, kind] : kinds) {
            if (std::find(open.begin(), open.end(), name) == open.end())
                continue;
            // A structured binding cannot be captured by a lambda in C++17, so the name is copied;
            // the copy also lives as long as the receiver.
            const std::string who = name;
            // Each result is kept as the dialog's name and the number it got, such as "shop 7".
            Purchases::setReceiver(kind, this, [this, who](int result) { told.push_back(who + " " + std::to_string(result)); });
        }
    }
    // The host's purchase reports, as "price coins".
    std::vector<std::string> reports() const
    {
        std::vector<std::string> found;
        for (const platformtest::RecordingHost::Call* call : host.callsOf(HostMethodId::AppActivity_sendUmengPayInfo)) {
            char text[64];
            // Two decimals hide the rounding of a float: 4.99f prints as "4.99".
            std::snprintf(text, sizeof text, "%.2f %.0f", static_cast<double>(std::get<float>(call->args[0])),
                          static_cast<double>(std::get<float>(call->args[1])));
            found.push_back(text);
        }
        return found;
    }

    platformtest::RecordingHost host;
    std::vector<std::string> told;
    std::vector<std::string> logged;
};

// Each case runs one answer against a prepared pending count, compares all visible effects, then
// sends the same answer again.
TEST_F(PurchasesTest, ResultsGrantAPendingPurchaseWholeOnce)
{
    struct Case {
        const char* id;
        bool ok;
        std::vector<std::string> open; // dialogs open when the result comes
        int pending;                   // purchases of the id waiting
        std::string told;              // what the open dialogs hear
        std::string grant;
        std::string report;
    };
    // On success only the dialog of the product's own kind hears the result; a failure reaches
    // every open dialog as -1. An unknown or empty id, or a success nobody waits for, changes
    // nothing and tells nobody.
    const Case cases[] = {
        {"pay_gems5000", true, {}, 1, "", "coins +5000", "4.99 5000"},
        {"pay_gems5000", true, {"shop", "piggy"}, 1, "shop 7", "coins +5000", "4.99 5000"},
        {"pay_gems25000_pack", true, {}, 1, "",
         "coins +25000, booster1 +6, booster2 +6, booster3 +6, booster4 +6, booster5 +6", "20.49 25000"},
        {"pay_gems1000removead", true, {"shop"}, 1, "shop 12", "coins +1000, no ads", "0.99 1000"},
        {"pay_gems1000_onetime", true, {}, 1, "", "coins +1000, booster1 +1, booster2 +1, booster6 +1, offer 0",
         "0.99 1000"},
        {"pay_gems5000_onetime", true, {"offer"}, 1, "offer 1",
         "coins +5000, booster6 +5, booster7 +5, booster8 +5, offer 1", "4.99 5000"},
        {"pay_piggybank", true, {"piggy"}, 1, "piggy 0", "coins +5000, piggy 0", ""},
        {"pay_gems5000", false, {"shop", "piggy"}, 1, "shop -1;piggy -1", "", ""},
        {"pay_gems5000", false, {}, 0, "", "", ""},
        {"pay_gems999", true, {"shop"}, 1, "", "", ""},
        {"", true, {"shop"}, 1, "", "", ""},
        {"pay_gems5000", true, {"shop"}, 0, "", "", ""},
        {"pay_gems5000", true, {"shop"}, 2, "shop 7", "coins +5000", "4.99 5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.ok ? " ok" : " failed") + " pending " + std::to_string(c.pending));
        // The old game goes first, so that getInstance() below loads the values written here.
        dropGame();
        // A piggy bank of 5000 lets the pay_piggybank case show both its coins and the emptied
        // bank.
        store().setInt("pcoin", 5000);
        store().setString("pft", std::to_string(eng::Clock::now()));
        // The store serves all cases, and a count may be left from an earlier case with the same
        // id. Other stored values carry over, which is why grants are measured as differences.
        store().remove("pending_" + std::string(c.id));
        if (c.pending)
            store().setInt("pending_" + std::string(c.id), c.pending);
        GameData& g = *GameData::getInstance();
        // The controller's count runs on from case to case, so only its growth is compared.
        const int purchasesBefore = GameController::getInstance()->purchaseCount;
        host.calls.clear();
        told.clear();
        // Receivers of the previous case would still be set, and would hear results meant for
        // closed dialogs.
        Purchases::clearReceivers();
        openDialogs(c.open);
        const Owned before = Owned::of(g);

        TesselBridge::buySuccess(c.id, c.ok);
        std::string heard;
        for (const std::string& t : told)
            heard += (heard.empty() ? "" : ";") + t;
        EXPECT_EQ(heard, c.told);
        EXPECT_EQ(changes(before, Owned::of(g)), c.grant);
        // An empty text expects no report at all, as for the piggy bank, which grants coins
        // without one.
        EXPECT_EQ(reports(), c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report});
        const bool granted = !c.grant.empty();
        EXPECT_EQ(GameController::getInstance()->purchaseCount - purchasesBefore, granted ? 1 : 0);
        // A grant or a failure uses up one waiting purchase: 2 become 1 after a success. A success
        // that grants nothing, as for pay_gems999, leaves the count at 1. The lower bound covers a
        // failure with none waiting.
        EXPECT_EQ(Purchases::pendingCount(c.id), std::max(0, c.pending - ((granted || !c.ok) ? 1 : 0)));

        // The same answer again finds nothing waiting (but one of two purchases still was).
        const Owned after = Owned::of(g);
        TesselBridge::buySuccess(c.id, c.ok);
        // With two waiting, the second answer rightly grants again, so that case is left out.
        if (c.pending < 2 && c.ok) {
            EXPECT_EQ(changes(after, Owned::of(g)), "") << "a second answer grants nothing";
        }
    }
}

TEST_F(PurchasesTest, APurchaseStillPendingAfterARestartIsGrantedThen)
{
    ASSERT_TRUE(Purchases::buy("pay_gems12000_pack"));
    EXPECT_EQ(host.textArg(HostMethodId::AppActivity_buyProduct), "pay_gems12000_pack");
    EXPECT_EQ(Purchases::pendingCount("pay_gems12000_pack"), 1);
    // reopen() drops the game object but keeps the store, so the waiting purchase can only be
    // known from its stored count.
    GameData& g = *reopen();
    const Owned before = Owned::of(g);
    TesselBridge::buySuccess("pay_gems12000_pack", true);
    EXPECT_EQ(changes(before, Owned::of(g)),
              "coins +12000, booster1 +3, booster2 +3, booster3 +3, booster4 +3, booster5 +3");
    // The last waiting purchase removes the key altogether; it does not stay behind as 0.
    EXPECT_FALSE(store().has("pending_pay_gems12000_pack"));

    // After a second restart the repeated answer must still be refused, which shows that the
    // removal was stored as well.
    GameData& again = *reopen();
    const Owned later = Owned::of(again);
    TesselBridge::buySuccess("pay_gems12000_pack", true);
    EXPECT_EQ(changes(later, Owned::of(again)), "") << "answered before the restart: nothing";
    EXPECT_EQ(logged.back(), "purchase result for pay_gems12000_pack dropped: no purchase of it is waiting");
}

TEST_F(PurchasesTest, OnlyCatalogueProductsAHostTakesArePending)
{
    // Unknown and null ids are refused before the host is asked, hence no buyProduct call.
    EXPECT_FALSE(Purchases::buy("pay_gems999"));
    EXPECT_FALSE(Purchases::buy(nullptr));
    EXPECT_TRUE(host.callsOf(HostMethodId::AppActivity_buyProduct).empty());
    // With the host lacking the method, buy() has to fail and leave no count behind.
    host.missingMethods.insert(HostMethodId::AppActivity_buyProduct);
    EXPECT_FALSE(Purchases::buy("pay_gems1000"));
    EXPECT_FALSE(store().has("pending_pay_gems1000")) << "no result will come: nothing is kept";
    store().setInt("pending_pay_gems1000", -4);
    EXPECT_EQ(Purchases::pendingCount("pay_gems1000"), 0) << "a corrupt count is no purchase";
}

TEST_F(PurchasesTest, StoreIsToldTheCatalogueAndPricesComeFromItsRows)
{
    // start() has to run before the bridge reports that billing is ready; the ids must have
    // reached the host by the end of that report.
    Purchases::start();
    TesselBridge::onBillingSetupSuccess();
    const std::string ids = host.textArg(HostMethodId::AppActivity_addInAppSku);
    // Fifteen separators mean sixteen products.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), '|'), 15);
    // rfind() from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(ids.rfind("pay_gems1500_pack|pay_gems5500_pack|", 0), 0u);
    EXPECT_NE(ids.find("|pay_gems1000removead|pay_gems1000_onetime|pay_gems5000_onetime|pay_piggybank"),
              std::string::npos);
    // The list ends with the last letter of an id, so no separator trails it.
    EXPECT_EQ(ids.back(), 'k');
    EXPECT_EQ(host.textArg(HostMethodId::AppActivity_addSubsSuk), "pack.monthly|pack.yearly");

    // Each row starts with the shown price and the product id. The rows hold one product twice and
    // one row without an id, for the lookups below.
    TesselBridge::InAPPSkuList = {{"1,99 €", "pay_gems5000", "EUR"}, {"US$9", "", ""}, {"2,99 €", "pay_gems5000", ""}};
    EXPECT_EQ(priceLabel("pay_gems5000", 4.99f), "1,99 €") << "the first row of the product";
    // No row names this product, so the label falls back to the dollar price.
    EXPECT_EQ(priceLabel(gCoinPacks[0].productId, gCoinPacks[0].priceUsd), "$1.49");
    EXPECT_EQ(priceLabel("", 0.99f), "$0.99") << "a row without an id prices nothing";
}

TEST_F(PurchasesTest, RewardRowsGrantTheirKinds)
{
    GameData& g = *GameData::getInstance();
    struct Case {
        const RewardItem* row;
        std::string grant;
    };
    const Case cases[] = {
        {gLuckyDayBonusItems[3], "coins +300, booster6 +1, lives until now +3600"},
        {gLuckyDayBonusItems[0], "coins +100, booster4 +1"},
        {gQuestBonusItems[2], "coins +200, booster7 +1, lives until now +3600"},
    };
    for (const Case& c : cases) {
        // The first case moves this time an hour ahead. Left there, the third case would show
        // either no change or a later time, not "+3600", so both the loaded field and its stored
        // copy are reset.
        g.lastEnergyTime = 0;
        store().setString("lasttime", "0");
        Goods goods;
        for (int i = 0; i < kRewardRowSize; ++i)
            goods.addReward(c.row[i]);
        const Owned before = Owned::of(g);
        goods.grant("bonus");
        EXPECT_EQ(changes(before, Owned::of(g)), c.grant);
    }
    // Zero coins, a reward of kind 7 and item 0 must all be ignored, so that the goods count as
    // empty.
    Goods nothing;
    nothing.addReward({RewardItem::COINS, 0, 0});
    nothing.addReward({7, 0, 50});
    nothing.addItem(0, 3);
    EXPECT_TRUE(nothing.isEmpty());
}

// A purchase answered while the game is killed at any of its store writes is either granted
// whole, its pending mark gone, or not at all, still pending, so the answer after the restart
// grants it once.
TEST_F(PurchasesTest, KilledWhileGrantingLeavesAllOrNothingAndStillOwed)
{
    // The work has to survive a kill, so this test uses a real SQLite file instead of the
    // in-memory store.
    fwtest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    const char* id = "pay_gems25000_pack";
    auto freshFile = [&] {
        std::filesystem::remove(path);
        // SQLite's side files go too: a leftover write-ahead log could bring old pages into the
        // new database.
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        auto file = eng::SqliteStore::open(path);
        file->setInt("coin", 700);
        file->setInt("pending_" + std::string(id), 1);
    };
    // Loads the game from the store before answering, so the stored count and coins of freshFile()
    // are what it works on.
    auto work = [&] {
        dropGame();
        GameData::getInstance();
        TesselBridge::buySuccess(id, true);
    };
    freshFile();
    // With 0 the work runs to its end, and the returned number of steps bounds the loop below.
    const int steps = fwtest::runKilledAt(path, 0, work);
    ASSERT_GT(steps, 5);
    // The round at steps + 1 lies past the last step, so there the work completes and the grant
    // must be visible.
    for (int killAt = 1; killAt <= steps + 1; ++killAt) {
        SCOPED_TRACE(killAt);
        freshFile();
        fwtest::runKilledAt(path, killAt, work);
        // Reads the same file as a restarted game would, with whatever the killed run left in it.
        eng::Store::setInstance(eng::SqliteStore::open(path));
        GameData& g = *reopen();
        // 700 coins stored plus 25000 from the pack.
        const bool granted = g.coin == 25700;
        EXPECT_TRUE(granted || g.coin == 700) << g.coin;
        EXPECT_EQ(Purchases::pendingCount(id), granted ? 0 : 1);
        // The game starts with 2 of each of these boosters and the pack adds 6, hence 8. A mix of
        // 2 and 8 would be a half-written grant.
        for (int t = 1; t <= 5; ++t)
            EXPECT_EQ(g.getBoosterCount(static_cast<BoosterType>(t)), granted ? 8 : 2) << t;
        EXPECT_EQ(killAt > steps, granted) << "only the whole work grants";

        // If the grant is already stored, this answer must add nothing; otherwise it pays the
        // whole pack. Both ways end at 25700.
        TesselBridge::buySuccess(id, true);
        EXPECT_EQ(g.coin, 25700) << "the answer after the restart grants what is owed, once";
        EXPECT_EQ(g.getBoosterCount(BoosterType::Hammer), 8);
        // The game is dropped while its store still exists, and the file store is replaced before
        // the next freshFile() deletes its file.
        dropGame();
        eng::Store::setInstance(eng::Store::createInMemory());
    }
}

} // namespace
