// The store half of TesselBridge: starting the host's billing, telling it which products exist,
// keeping the price of each for the shop buttons, starting purchases and handing each result to
// the game's purchases. What a product costs and grants is the catalogue's (model/Products.h).

#include "platform/TesselBridge.h"

#include "platform/HostCall.h"

#include "engine/core/Log.h"

#include <rapidjson/document.h>

namespace {

const char* const kSubscriptionSkus[] = {"pack.monthly", "pack.yearly"};

// Puts "|" between ids: {"a", "b"} gives "a|b" and an empty list gives "". The separator depends
// on text being non-empty, so empty ids at the front leave no trace.
std::string joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids)
        text += (text.empty() ? "" : "|") + id;
    return text;
}

// row must be a JSON object, because FindMember() requires one; parseSkuDetails() checks that
// before calling.
std::string stringMember(const rapidjson::Value& row, const char* name)
{
    const auto it = row.FindMember(name);
    if (it == row.MemberEnd() || !it->value.IsString())
        return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

} // namespace

// The ids and the callback are set before the host is started, since its ready report runs the
// callback, which reads _inAppSkus. The callback captures nothing and reads the statics when it
// runs, so a repeated ready report asks again only for lists the host still lacks.
void TesselBridge::startBilling(std::vector<std::string> inAppSkus)
{
    _inAppSkus = std::move(inAppSkus);
    _onBillingSetupSuccess = [] {
        if (!isReadyForInAppSkuList())
            queryInAppSkuDetails();
        if (!isReadyForSubsSkuList())
            querySubsSkuDetails();
    };
    initGoogleBilling();
}

void TesselBridge::initGoogleBilling() { HostCall::callVoid(HostMethodId::AppActivity_initGoogleBilling); }

void TesselBridge::queryInAppSkuDetails()
{
    // The ids go first, so that the host knows them when the query on the next line starts.
    HostCall::callVoid(HostMethodId::AppActivity_addInAppSku, {joined(_inAppSkus)});
    HostCall::callVoid(HostMethodId::AppActivity_queryInventoryInApp);
}

void TesselBridge::querySubsSkuDetails()
{
    const std::vector<std::string> ids(std::begin(kSubscriptionSkus), std::end(kSubscriptionSkus));
    HostCall::callVoid(HostMethodId::AppActivity_addSubsSuk, {joined(ids)});
    HostCall::callVoid(HostMethodId::AppActivity_queryInventorySubs);
}

bool TesselBridge::isReadyForInAppSkuList()
{
    return HostCall::callBool(HostMethodId::AppActivity_isQuerySuccessInApp);
}

bool TesselBridge::isReadyForSubsSkuList()
{
    return HostCall::callBool(HostMethodId::AppActivity_isQuerySuccessSubs);
}

// Until the host has the details the previous list stays. Once it has them the list is replaced
// whole, so a text that cannot be read leaves it empty.
void TesselBridge::getSkuDetailsForInApp()
{
    if (!isReadyForInAppSkuList())
        return;
    InAPPSkuList = parseSkuDetails(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp));
}

// For example [{"price":"$1","sku":"a"},5] gives one row with price "$1", sku "a" and code "": the
// missing member becomes empty and the number is skipped.
std::vector<BillingTableSet> TesselBridge::parseSkuDetails(const std::string& json)
{
    std::vector<BillingTableSet> rows;
    rapidjson::Document doc;
    // The iterative flag makes RapidJSON parse without recursion, so deeply nested text cannot
    // exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsArray()) {
        // Empty text is a parse error as well, but it gives no rows without a log line.
        if (!json.empty())
            eng::log("store price list refused: not a JSON array");
        return rows;
    }
    for (const rapidjson::Value& element : doc.GetArray()) {
        if (!element.IsObject())
            continue;
        // The values fill BillingTableSet by position, so their order must match its fields:
        // price, sku, code.
        rows.push_back({stringMember(element, "price"), stringMember(element, "sku"),
                        stringMember(element, "code")});
    }
    return rows;
}

// The return value tells only whether the request was taken, not whether the purchase succeeded;
// that comes through buySuccess().
bool TesselBridge::buyProduct(const char* productId)
{
    return HostCall::callVoid(HostMethodId::AppActivity_buyProduct, {std::string(productId ? productId : "")});
}

void TesselBridge::sendUmengPayInfo(float priceUsd, float coins)
{
    HostCall::callVoid(HostMethodId::AppActivity_sendUmengPayInfo, {priceUsd, coins});
}

void TesselBridge::buySuccess(const char* productId, bool ok)
{
    // A copy: the receiver may replace itself.
    auto receiver = _purchaseReceiver;
    if (!receiver) {
        eng::log("purchase result for %s dropped: nothing takes purchases", productId ? productId : "");
        return;
    }
    // A null product id becomes "", so the receiver can treat it as text; ok is passed on
    // unchanged, and failed purchases are reported too.
    receiver(productId ? productId : "", ok);
}
