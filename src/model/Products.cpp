/*
 * Holds the catalogue tables and turns a store product id into what a purchase of it grants.
 * Product::find maps the id to a kind and a row index, and the other methods use that pair to look
 * things up again, so a Product carries no prices or amounts itself. The index is not
 * range-checked, so a Product built by hand must keep within its kind's table. Button prices come
 * from priceLabel, which works from an id and a fallback price and needs no Product.
 */
#include "model/Products.h"

#include "model/GameData.h"

#include "platform/TesselBridge.h"

#include <cstdio>

namespace {

constexpr int32_t kStartRainbow = static_cast<int32_t>(BoosterType::StartRainbow);
constexpr int32_t kStartLineOrBomb = static_cast<int32_t>(BoosterType::StartLineOrBomb);
constexpr int32_t kStartPlanes = static_cast<int32_t>(BoosterType::StartDoublePlanes);
constexpr int32_t kHammer = static_cast<int32_t>(BoosterType::Hammer);
constexpr int32_t kShuffle = static_cast<int32_t>(BoosterType::Shuffle);
constexpr int32_t kCross = static_cast<int32_t>(BoosterType::Cross);
constexpr int32_t kBomb = static_cast<int32_t>(BoosterType::Bomb);
constexpr int32_t kRainbow = static_cast<int32_t>(BoosterType::Rainbow);

// The five boosters of the larger bundles, n of each.
constexpr BundlePack fiveOfEach(const char* name, int32_t n)
{
    return {name, 5, {n, n, n, n, n}, {kStartRainbow, kStartLineOrBomb, kStartPlanes, kHammer, kShuffle}};
}

} // namespace

// The position of a row matters: rows 0 to 5 are paired by index with gBundlePacks, and
// kRemoveAdsRow points at the last. Inserting or moving a row can break both links.
const CoinPack gCoinPacks[kCoinPackCount] = {
    {1500, 1.49f, 0, "pay_gems1500_pack"},
    {5500, 5.49f, 0, "pay_gems5500_pack"},
    {12000, 10.49f, 0, "pay_gems12000_pack"},
    {25000, 20.49f, 0, "pay_gems25000_pack"},
    {53000, 40.49f, 0, "pay_gems53000_pack"},
    {110000, 80.49f, 0, "pay_gems110000_pack"},
    {1000, 0.99f, 0, "pay_gems1000"},
    {5000, 4.99f, 0, "pay_gems5000"},
    {12000, 9.99f, 0, "pay_gems12000"},
    {25000, 19.99f, 0, "pay_gems25000"},
    {53000, 39.99f, 0, "pay_gems53000"},
    {150000, 79.99f, 0, "pay_gems150000"},
    {1000, 0.99f, 1, "pay_gems1000removead"},
};

const BundlePack gBundlePacks[kBundlePackCount] = {
    {"Starter Pack", 3, {1, 1, 1}, {kStartRainbow, kStartLineOrBomb, kStartPlanes}},
    {"Apprentice Pack", 3, {2, 2, 2}, {kStartRainbow, kStartLineOrBomb, kStartPlanes}},
    fiveOfEach("Pro Pack", 3),
    fiveOfEach("Veteran Pack", 6),
    fiveOfEach("Master Pack", 7),
    fiveOfEach("Champion Pack", 13),
};

const CoinPack gOnetimeProducts[kOnetimeOfferCount] = {
    {1000, 0.99f, 0, "pay_gems1000_onetime"},
    {5000, 4.99f, 0, "pay_gems5000_onetime"},
};

const BundlePack gOnetimePacks[kOnetimeOfferCount] = {
    {"First Value Gift", 4, {1000, 1, 1, 1}, {Goods::COIN_ITEM, kStartLineOrBomb, kStartRainbow, kCross}},
    {"First Super Gift", 4, {5000, 5, 5, 5}, {Goods::COIN_ITEM, kBomb, kCross, kRainbow}},
};

std::optional<Product> Product::find(const std::string& productId)
{
    // No id occurs in two tables, so the order of the searches does not affect the result. The
    // match is exact, and an empty id finds nothing.
    for (int i = 0; i < kCoinPackCount; ++i)
        if (productId == gCoinPacks[i].productId)
            return Product{Kind::CoinShop, i};
    for (int j = 0; j < kOnetimeOfferCount; ++j)
        if (productId == gOnetimeProducts[j].productId)
            return Product{Kind::OnetimeOffer, j};
    if (productId == kPiggyBankProductId)
        return Product{Kind::PiggyBank, 0};
    return std::nullopt;
}

const CoinPack* Product::pack() const
{
    switch (kind) {
    case Kind::CoinShop: return &gCoinPacks[index];
    case Kind::OnetimeOffer: return &gOnetimeProducts[index];
    default: return nullptr;
    }
}

const char* Product::productId() const
{
    const CoinPack* row = pack();
    return row ? row->productId : kPiggyBankProductId;
}

Goods Product::goods() const
{
    Goods goods;
    switch (kind) {
    case Kind::CoinShop:
        goods.coins = gCoinPacks[index].coins;
        // Row 2, for example, gives 12000 coins plus the Pro Pack, three each of five boosters;
        // rows from 6 on bring coins without a bundle.
        if (index < kBundlePackCount)
            goods.addBundle(gBundlePacks[index]);
        goods.removesAds = index == kRemoveAdsRow;
        break;
    case Kind::OnetimeOffer:
        // The coins come in through the bundle's COIN_ITEM entry, 1000 or 5000, so the product
        // row's equal amount is left out here.
        goods.addBundle(gOnetimePacks[index]);
        goods.oneTimeOffer = index;
        break;
    case Kind::PiggyBank:
        goods.coins = GameData::kPiggyCapacity;
        goods.emptiesPiggyBank = true;
        break;
    }
    return goods;
}

const char* Product::coinReason() const
{
    switch (kind) {
    case Kind::CoinShop: return "iab";
    case Kind::OnetimeOffer: return "bonus";
    default: return nullptr;
    }
}

std::vector<std::string> inAppProductIds()
{
    std::vector<std::string> ids;
    for (const CoinPack& pack : gCoinPacks)
        ids.push_back(pack.productId);
    for (const CoinPack& pack : gOnetimeProducts)
        ids.push_back(pack.productId);
    ids.push_back(kPiggyBankProductId);
    return ids;
}

std::string priceLabel(const char* productId, float priceUsd)
{
    const std::string id = productId ? productId : "";
    // Rows with an empty id are skipped, so a null or empty productId falls through to the dollar
    // price instead of matching one of them.
    for (const BillingTableSet& row : TesselBridge::InAPPSkuList)
        if (!row.sku.empty() && row.sku == id)
            return row.price;
    char text[32];
    // 1.49f prints as $1.49; a text longer than the buffer would be cut short, not written past
    // its end.
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(priceUsd));
    return text;
}
