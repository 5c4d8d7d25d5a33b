/*
 * Carries a purchase from the buy button to the granted goods, with a stored count per product id
 * as the link between the two. buy raises the count and calls the host; onResult later lowers it
 * and, on success, grants the goods. Dialogs take part only through gSlots, one receiver per
 * product kind, which onResult calls last. install has to run before a result can arrive, and
 * start does so ahead of billing.
 */
#include "model/Purchases.h"

#include "model/GameController.h"
#include "model/StoredKeys.h"

#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "platform/TesselBridge.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

struct Slot {
    const void* owner = nullptr;
    Purchases::Receiver receiver;
};

// Indexed by the value of Product::Kind without a bounds check, so a new kind needs a larger
// array.
std::array<Slot, 3> gSlots;

Slot& slotFor(Product::Kind kind) { return gSlots[static_cast<size_t>(kind)]; }

void tell(Product::Kind kind, int result)
{
    // A copy: the dialog may close and so empty its own slot.
    Purchases::Receiver receiver = slotFor(kind).receiver;
    if (receiver)
        receiver(result);
}

eng::Store& store() { return eng::Store::getInstance(); }

std::string pendingKey(const std::string& productId)
{
    return StoredKey::named(StoredKey::kPendingPurchasePrefix, productId);
}

void storePending(const std::string& productId, int count)
{
    // A count of 0 is kept as an absent key, which pendingCount reads as 0 too.
    if (count > 0)
        store().setInt(pendingKey(productId), count);
    else
        store().remove(pendingKey(productId));
}

} // namespace

void Purchases::start()
{
    install();
    TesselBridge::startBilling(inAppProductIds());
}

void Purchases::install() { TesselBridge::_purchaseReceiver = &Purchases::onResult; }

void Purchases::uninstall() { TesselBridge::_purchaseReceiver = nullptr; }

int Purchases::pendingCount(const std::string& productId)
{
    // A stored count below 0 is no purchase of ours.
    return std::max(0, store().getInt(pendingKey(productId), 0));
}

bool Purchases::buy(const char* productId)
{
    const std::string id = productId ? productId : "";
    if (!Product::find(id)) {
        eng::log("purchase of %s refused: not in the catalogue", id.c_str());
        return false;
    }
    // Marked before the host is asked: an answer that finds the game restarted still counts.
    const int before = pendingCount(id);
    // At INT_MAX the count stays put, since adding 1 would overflow. If the host refuses, the old
    // count is written back, so earlier pending purchases of the same product survive.
    storePending(id, before == INT_MAX ? before : before + 1);
    if (TesselBridge::buyProduct(id.c_str()))
        return true;
    storePending(id, before);
    return false;
}

void Purchases::onResult(const char* productId, bool ok)
{
    const std::string id = productId ? productId : "";
    const std::optional<Product> product = Product::find(id);
    const int pending = product ? pendingCount(id) : 0;
    if (!ok) {
        if (pending > 0)
            storePending(id, pending - 1);
        for (size_t kind = 0; kind < gSlots.size(); ++kind)
            tell(static_cast<Product::Kind>(kind), -1);
        return;
    }
    if (!product || pending < 1) {
        eng::log("purchase result for %s dropped: no purchase of it is waiting", id.c_str());
        return;
    }
    // With two purchases of a product pending, the first success stores 1 and the second removes
    // the key, so both are granted and a third answer is dropped.
    product->goods().grant(product->coinReason(), [&] { storePending(id, pending - 1); });
    // The piggy bank has no row, so its purchase sends no pay info.
    if (const CoinPack* pack = product->pack())
        TesselBridge::sendUmengPayInfo(pack->priceUsd, static_cast<float>(pack->coins));
    GameController::getInstance()->notifyBuySomething();
    tell(product->kind, product->index);
}

void Purchases::setReceiver(Product::Kind kind, const void* owner, Receiver receiver)
{
    Slot& slot = slotFor(kind);
    slot.owner = owner;
    slot.receiver = std::move(receiver);
}

void Purchases::clearReceiver(Product::Kind kind, const void* owner)
{
    Slot& slot = slotFor(kind);
    // Once cleared, the owner is null, so a second call by the same dialog changes nothing.
    if (slot.owner != owner)
        return;
    slot.owner = nullptr;
    slot.receiver = nullptr;
}

bool Purchases::isOpen(Product::Kind kind) { return static_cast<bool>(slotFor(kind).receiver); }

void Purchases::clearReceivers()
{
    for (Slot& slot : gSlots)
        slot = Slot{};
}
