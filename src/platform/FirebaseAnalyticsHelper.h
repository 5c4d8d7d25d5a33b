#pragma once
// Reports what the player does to the host's analytics: the scene and dialog on screen, button
// presses, coins earned and spent, and the start and end of each level. Fire and forget: sent at
// once on the main thread; a host without analytics simply receives nothing.

#include <string>

class FirebaseAnalyticsHelper {
public:
    static void setCurrentScene(const char* name);
    static void setCurrentDialog(const char* name);
    static void clickButton(const char* name);
    static void spendCoin(const char* what, int coins, const char* extra);
    static void earnCoin(const char* what, int coins, const char* extra);
    static void logLevelStart(int levelId);

    static void logLevelUp(int levelId, int timeMillis, int score, int addMove, int remainMove,
                           int useMove, const char* startBooster, const char* levelBooster,
                           const char* generateElems, const char* activeElems);
    static void logLevelEnd(int levelId, int timeMillis, int score, int addMove,
                            const char* remainTargets, const char* startBooster,
                            const char* levelBooster, const char* generateElems,
                            const char* activeElems);
    static void logLevelQuit(int levelId, int timeMillis, int score, int addMove,
                             const char* remainTargets, const char* startBooster,
                             const char* levelBooster, const char* generateElems,
                             const char* activeElems);
    // logLevelQuit when quit is true, logLevelEnd otherwise; both send the same text.
    static void logLevelEndAndQuit(bool quit, int levelId, int timeMillis, int score, int addMove,
                                   const char* remainTargets, const char* startBooster,
                                   const char* levelBooster, const char* generateElems,
                                   const char* activeElems);

    // The compact JSON texts the level reports carry (members in this order); "" only when the
    // text cannot be built.
    static std::string levelUpPayload(int levelId, int timeMillis, int score, int addMove,
                                      int remainMove, int useMove, const char* startBooster,
                                      const char* levelBooster, const char* generateElems,
                                      const char* activeElems);
    static std::string levelEndPayload(int levelId, int timeMillis, int score, int addMove,
                                       const char* remainTargets, const char* startBooster,
                                       const char* levelBooster, const char* generateElems,
                                       const char* activeElems);
};
