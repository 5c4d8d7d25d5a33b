#pragma once
// What the level scene and its dialogs ask of the screens around the level: the shop and reward
// dialogs, the warnings and greetings of the events, the level map and the challenge page. Those
// live in meta/, above play/, so play declares what it needs here and meta installs the real
// routes at start-up (installPlayRoutes in meta/PlayRoutesImpl.h).
//
// Without installed routes every dialog answers null and every scene query answers "none": the
// callers then go on as if the dialog had been closed by the program (reason 0), and a level
// returns to nothing (the level scene tests run that way).

#include <string>

namespace eng {
class Scene;
}
namespace pro {
class Popup;
}
class Level;

class MetaRoutes {
public:
    virtual ~MetaRoutes() = default;

    // The installed routes, or the empty ones.
    static MetaRoutes& get();
    // Installs routes (not owned; they must outlive their use); null restores the empty ones.
    static void install(MetaRoutes* routes);

    // ---- dialogs, made and initialised, not shown; null when they cannot be made ----
    // The coin shop; with `showCoinBar` its bar with the coin counter shows.
    virtual pro::Popup* createBuyCoinDialog(bool showCoinBar) { (void)showCoinBar; return nullptr; }
    // Adds `coins` to the piggy bank with its animation, and closes itself.
    virtual pro::Popup* createPiggyFillDialog(int coins) { (void)coins; return nullptr; }
    // The lucky-day box of row `row` of gLuckyDayBonusItems, titled `title`; grants on opening.
    virtual pro::Popup* createLuckyDayBox(int row, const std::string& title) { (void)row, (void)title; return nullptr; }
    // The warning that giving up ends the win streak: close reason 2 goes back to the offer.
    virtual pro::Popup* createStreakEndDialog() { return nullptr; }
    // The warning that giving up costs a challenge flower: close reason 2 goes back.
    virtual pro::Popup* createChallengeFlowerLoseDialog(int flowers) { (void)flowers; return nullptr; }
    // The friends gallery; with `newFriend` it greets the friend just won.
    virtual pro::Popup* createMyFriendsDialog(bool newFriend) { (void)newFriend; return nullptr; }

    // ---- scenes around the level ----
    // The level of the live challenge page, or null when no challenge page is open.
    virtual Level* challengeLevel() { return nullptr; }
    // The challenge page below the level scene redraws itself after its level (the level scene
    // has been popped already).
    virtual void refreshChallenge() {}
    // Whether a level map lies below the level scene.
    virtual bool hasLevelMap() { return false; }
    // The map below takes the level's result: it redraws (refresh(true)) and shows what follows
    // a win or a loss (showResultDlg).
    virtual void returnToLevelMap(bool success) { (void)success; }
    // A new level map scene, for a level started from the title scene; null when none can be made.
    virtual eng::Scene* createLevelMapScene() { return nullptr; }
};
