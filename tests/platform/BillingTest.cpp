/*
 * Checks the store side of the bridge: billing setup, the price list and purchase results. A
 * RecordingHost supplies the answers and records the calls, while a log sink collects refusals.
 * Setup runs in two steps, because the host's answer arrives on its own thread and takes effect
 * once the main thread queue is drained. The bridge keeps its lists and callbacks in static
 * members, so the fixture empties them after each test.
 */
#include "RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "platform/HostCallbacks.h"
#include "platform/TesselBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The host is a member, so it exists before SetUp runs and is still there during TearDown.
class BillingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::getInstance()->reset();
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        eng::Log::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        eng::Log::setSink(nullptr);
        // These members are static and outlive the test. A receiver may hold references to a
        // test's local variables, so one left behind would point at dead objects.
        TesselBridge::_onBillingSetupSuccess = nullptr;
        TesselBridge::_purchaseReceiver = nullptr;
        TesselBridge::InAPPSkuList.clear();
        TesselBridge::_inAppSkus.clear();
        eng::Director::getInstance()->reset();
    }

    // The rows as "sku=price/code", one a line.
    static std::string describe(const std::vector<BillingTableSet>& rows)
    {
        std::string text;
        for (const BillingTableSet& row : rows)
            text += row.sku + "=" + row.price + "/" + row.code + "\n";
        return text;
    }

    platformtest::RecordingHost host;
    std::vector<std::string> logged;
};

// startBilling only starts the setup. The SKU lists are sent after the host has answered, and a
// list is skipped when the host already reports it as queried.
TEST_F(BillingTest, ReadyBillingAsksForEachListTheHostLacks)
{
    const std::string inAppReady = "AppActivity.isQuerySuccessInApp()";
    const std::string subsReady = "AppActivity.isQuerySuccessSubs()";
    // The ids are joined with "|" into one argument, and they have to be added before the query
    // that uses them.
    const std::string inApp[] = {"AppActivity.addInAppSku(\"a|b|c\")", "AppActivity.queryInventoryInApp()"};
    // These ids are not among those passed to startBilling, which here supplies the in-app list
    // alone.
    const std::string subs[] = {"AppActivity.addSubsSuk(\"pack.monthly|pack.yearly\")",
                                "AppActivity.queryInventorySubs()"};
    struct Case {
        bool inAppReady, subsReady;
        std::vector<std::string> calls; // once the main thread has the answer
    };
    // The third case still expects "a|b|c" although startBilling has then run three times, so a
    // new list must replace the old one rather than extend it.
    const Case cases[] = {
        {false, false, {inAppReady, inApp[0], inApp[1], subsReady, subs[0], subs[1]}},
        {true, false, {inAppReady, subsReady, subs[0], subs[1]}},
        {false, true, {inAppReady, inApp[0], inApp[1], subsReady}},
        {true, true, {inAppReady, subsReady}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inAppReady) + " " + std::to_string(c.subsReady));
        host.texts.clear();
        host.answers[HostMethodId::AppActivity_isQuerySuccessInApp] = c.inAppReady;
        host.answers[HostMethodId::AppActivity_isQuerySuccessSubs] = c.subsReady;
        TesselBridge::startBilling({"a", "b", "c"});
        EXPECT_EQ(host.texts, std::vector<std::string>{"AppActivity.initGoogleBilling()"});
        // Clearing here separates the setup call from the calls that the host's answer causes.
        host.texts.clear();

        // Joining before the checks means the answer is already queued and no other thread touches
        // host.texts while it is read.
        std::thread hostThread([] { HostCallbacks::onNativeBillingSetupSuccess(); });
        hostThread.join();
        EXPECT_TRUE(host.texts.empty()) << "nothing before the main thread runs the answer";
        eng::Director::getInstance()->getMainThreadQueue().drain();
        EXPECT_EQ(host.texts, c.calls);
    }
}

// A member that is absent or not a string gives an empty field, but its object still makes a row:
// {"price":5,"sku":"a","code":null} becomes "a=/". Elements that are not objects, nested arrays
// included, make no row. Text that is broken or not an array gives no rows at all.
TEST_F(BillingTest, PriceListRowsComeFromTheObjectsOfAnArray)
{
    struct Case {
        const char* name;
        const char* json;
        const char* rows;
    };
    const Case cases[] = {
        {"three rows", R"([{"price":"US$0.99","sku":"a","code":"USD"},{"price":"1,99 €","sku":"b","code":"EUR"},
                            {"price":"￥160","sku":"c","code":"JPY"}])",
         "a=US$0.99/USD\nb=1,99 €/EUR\nc=￥160/JPY\n"},
        {"no code", R"([{"price":"US$0.99","sku":"a"}])", "a=US$0.99/\n"},
        {"members of other types", R"([{"price":5,"sku":"a","code":null},{"price":"p","sku":["b"],"code":{}}])",
         "a=/\n=p/\n"},
        {"elements that are no objects", R"(["a",7,null,[{"sku":"x"}],{"sku":"d"},true])", "d=/\n"},
        {"an object, not an array", R"({"price":"US$0.99","sku":"a"})", ""},
        {"broken text", R"([{"price":"US$0.99","sku":"a"})", ""},
        {"empty text", "", ""},
        {"an empty array", "[]", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(TesselBridge::parseSkuDetails(c.json)), c.rows) << c.name;
}

// Whether the store is ready decides if the list is touched. When it is not, the old rows stay;
// when it is, the new answer replaces them, even if it turns out to be unreadable.
TEST_F(BillingTest, PriceListIsReplacedOnlyOnceTheStoreHasIt)
{
    std::string sixteen = "[";
    // The comma goes before each element except the first, which keeps the array valid JSON.
    for (int i = 0; i < 16; ++i)
        sixteen += std::string(i ? "," : "") + "{\"price\":\"p\",\"sku\":\"s" + std::to_string(i) + "\"}";
    sixteen += "]";
    host.answers[HostMethodId::AppActivity_getSkuDetailsForInApp] = sixteen;

    // The details are already set, but the readiness question has no answer yet and counts as
    // false.
    TesselBridge::getSkuDetailsForInApp();
    EXPECT_TRUE(TesselBridge::InAPPSkuList.empty()) << "the store has no details yet";
    EXPECT_TRUE(host.callsOf(HostMethodId::AppActivity_getSkuDetailsForInApp).empty());

    host.answers[HostMethodId::AppActivity_isQuerySuccessInApp] = true;
    TesselBridge::getSkuDetailsForInApp();
    EXPECT_EQ(TesselBridge::InAPPSkuList.size(), 16u);

    // Going from 16 rows to 3, not 19, shows that the list is replaced and not appended to.
    host.answers[HostMethodId::AppActivity_getSkuDetailsForInApp] =
        std::string(R"([{"price":"a"},{"price":"b"},{"price":"c"}])");
    TesselBridge::getSkuDetailsForInApp();
    ASSERT_EQ(TesselBridge::InAPPSkuList.size(), 3u);
    EXPECT_EQ(TesselBridge::InAPPSkuList[2].price, "c");

    host.answers[HostMethodId::AppActivity_isQuerySuccessInApp] = false;
    TesselBridge::getSkuDetailsForInApp();
    EXPECT_EQ(TesselBridge::InAPPSkuList.size(), 3u) << "kept while the store says it has none";

    host.answers[HostMethodId::AppActivity_isQuerySuccessInApp] = true;
    host.answers[HostMethodId::AppActivity_getSkuDetailsForInApp] = std::string("not json");
    TesselBridge::getSkuDetailsForInApp();
    EXPECT_TRUE(TesselBridge::InAPPSkuList.empty());
    // Exactly one line is expected, so the earlier calls made while the store was not ready must
    // not log anything.
    EXPECT_EQ(logged, std::vector<std::string>{"store price list refused: not a JSON array"});
}

TEST_F(BillingTest, PurchasesGoToTheHostAndTheirResultsToTheReceiver)
{
    EXPECT_TRUE(TesselBridge::buyProduct("pay_gems1000"));
    TesselBridge::sendUmengPayInfo(4.99f, 5000);
    EXPECT_EQ(host.texts, (std::vector<std::string>{"AppActivity.buyProduct(\"pay_gems1000\")",
                                                    "AppActivity.sendUmengPayInfo(4.99, 5000)"}));
    host.missingClasses.insert(HostClass::AppActivity);
    EXPECT_FALSE(TesselBridge::buyProduct("pay_gems1000")) << "a host without billing takes no purchase";

    // No receiver is set yet, so the result is logged and dropped. It is not kept for the receiver
    // set below, which hears just the two later results.
    TesselBridge::buySuccess("pay_gems1000", true);
    EXPECT_EQ(logged, std::vector<std::string>{"purchase result for pay_gems1000 dropped: nothing takes purchases"});
    std::vector<std::string> got;
    TesselBridge::_purchaseReceiver = [&](const char* id, bool ok) { got.push_back(std::string(id) + (ok ? "+" : "-")); };
    TesselBridge::buySuccess("pay_piggybank", false);
    // The receiver builds a std::string from the id, which a null pointer would make undefined. It
    // therefore relies on getting an empty string, and the recorded entry is a bare "+".
    TesselBridge::buySuccess(nullptr, true);
    EXPECT_EQ(got, (std::vector<std::string>{"pay_piggybank-", "+"}));
}

} // namespace
