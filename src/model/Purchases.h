#pragma once
// Purchases: the game's side of store purchases. buy() stores a purchase as pending before it asks
// the host, and a result counts only for a pending purchase, once: the success clears the mark in
// the same grouped commit as the goods it grants. So a second answer, an answer nobody asked for,
// or one whose purchase was answered before a restart grants nothing, while the answer to a
// purchase still pending after a restart grants it in full.
//
// Every accepted success is granted whole here, whether a shop is open or not: the coins, the
// bundle, the ad removal, the offer's mark, the piggy bank's reset. The open dialog that sells the
// product is told afterwards and only shows it; a failure reaches every open shop dialog.
//
// Main thread only.

#include "model/Products.h"

#include <functional>
#include <string>

class Purchases {
public:
    // What an open shop dialog is told: the product's index (coin-shop row, offer, 0 for the
    // piggy bank) once it is granted, or -1 for a failed or cancelled purchase.
    using Receiver = std::function<void(int result)>;

    // At start-up, after TesselBridge::init(): takes the store's results and starts billing with
    // the catalogue's products.
    static void start();
    // Takes the store's results (start does it too); uninstall lets them go.
    static void install();
    static void uninstall();

    // Marks the purchase pending and asks the host. False, with nothing kept, for a product
    // outside the catalogue or a host that takes no purchase.
    static bool buy(const char* productId);
    // Purchases of the product started and not answered yet.
    static int pendingCount(const std::string& productId);

    // A purchase result; TesselBridge::buySuccess hands each one here.
    static void onResult(const char* productId, bool ok);

    // The open dialog that sells a kind of product. It fills the slot when it is built and
    // empties it when it goes (as the owner, so it never empties a newer dialog's slot).
    static void setReceiver(Product::Kind kind, const void* owner, Receiver receiver);
    static void clearReceiver(Product::Kind kind, const void* owner);
    static bool isOpen(Product::Kind kind);
    static void clearReceivers();
};
