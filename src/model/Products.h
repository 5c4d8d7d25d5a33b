#pragma once
// The store's product catalogue: 13 coin-shop products (the first six with a booster bundle, the
// last one also removing the ads), the two one-time offers and the piggy bank; what a purchase of
// each hands over; and the price shown on its buy button.

#include "model/Goods.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One product of the store.
struct CoinPack {
    int32_t coins;      // coins credited for the product
    float priceUsd;     // shown only while the store has not reported a localised price
    int32_t removesAds; // 1 on the remove-ads pack (row 12), else 0
    const char* productId;
};

constexpr int kBundleItemSlots = 5;

// The items that come with a product.
struct BundlePack {
    const char* name;
    int32_t itemCount; // items used, from the first
    int32_t amounts[kBundleItemSlots];
    int32_t types[kBundleItemSlots]; // 1 to 8 that booster, Goods::COIN_ITEM coins
};

constexpr int kCoinPackCount = 13;
constexpr int kBundlePackCount = 6; // the bundles of coin-shop rows 0..5
constexpr int kRemoveAdsRow = 12;
constexpr int kOnetimeOfferCount = 2;
inline constexpr const char* kPiggyBankProductId = "pay_piggybank";

extern const CoinPack gCoinPacks[kCoinPackCount];
extern const BundlePack gBundlePacks[kBundlePackCount];
// The one-time offers: the product and its bundle share the index. The bundle's first item holds
// the coins; the product's coins are the same amount.
extern const CoinPack gOnetimeProducts[kOnetimeOfferCount];
extern const BundlePack gOnetimePacks[kOnetimeOfferCount];

// A product of the catalogue, as a purchase names it.
struct Product {
    enum class Kind { CoinShop, OnetimeOffer, PiggyBank };

    Kind kind;
    int index; // coin-shop row 0..12, offer 0..1, 0 for the piggy bank

    // The product with that id; none for an id outside the catalogue.
    static std::optional<Product> find(const std::string& productId);

    const char* productId() const;
    // Its catalogue row; null for the piggy bank, which has none.
    const CoinPack* pack() const;
    // Everything a purchase of it hands over: the coins, the bundle, the ad removal, the offer's
    // mark, or the piggy bank's coins with the bank emptied.
    Goods goods() const;
    // The analytics reason of its coins: "iab" for the coin shop, "bonus" for an offer's bundle;
    // null for the piggy bank, whose pay-out is not reported.
    const char* coinReason() const;
};

// The in-app product ids the store is told of, in catalogue order: the coin shop's, the offers',
// then the piggy bank's.
std::vector<std::string> inAppProductIds();

// The price on a buy button: the price text of the store's first row for the product (when it has
// one with a non-empty id), else "$%.2f" of the dollar price.
std::string priceLabel(const char* productId, float priceUsd);
