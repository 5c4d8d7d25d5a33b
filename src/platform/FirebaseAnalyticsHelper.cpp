/*
 * Passes analytics events to the host, one host call per event. Scene, dialog, button, coin and
 * level-start events carry their values as separate arguments, while the level results are packed
 * into a single JSON text. For those, a payload method lists the members, compactObject turns the
 * list into text, and the log method sends it unless it came back empty. Nothing is kept between
 * calls, and the host's success or failure is not passed on to the caller.
 */
#include "platform/FirebaseAnalyticsHelper.h"

#include "platform/HostCall.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// A std::string cannot be built from a null pointer, so null names and extras are sent as "".
std::string text(const char* s) { return s ? s : ""; }

// A flat object written in insertion order; numbers first or texts, as the member list says.
struct Member {
    // The key and value pointers are borrowed. They need to last only until compactObject returns,
    // because cJSON copies both into its tree.
    const char* key;
    // Decides which of number and value is written; the other one is ignored.
    bool isText;
    int number;
    const char* value;
};

// Builds a cJSON tree, prints it without spaces and returns a copy of the print. For example,
// num("levelId", 7) and str("startBooster", nullptr) give {"levelId":7,"startBooster":""}. If an
// allocation fails on the way the result is "", which cannot be mistaken for an object, since even
// one without members prints as "{}".
std::string compactObject(std::initializer_list<Member> members)
{
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return "";
    for (const Member& m : members) {
        // A null text is written as "", so the member stays in the object. Numbers pass through
        // cJSON's double, which holds a 32-bit int exactly.
        cJSON* item = m.isText ? cJSON_AddStringToObject(root, m.key, m.value ? m.value : "")
                               : cJSON_AddNumberToObject(root, m.key, m.number);
        // Deleting the root also frees the members added so far. Giving up here keeps a report
        // with missing members from being sent.
        if (!item) {
            cJSON_Delete(root);
            return "";
        }
    }
    char* printed = cJSON_PrintUnformatted(root);
    // The printed text is a buffer of its own, so the tree can go before the check, and one delete
    // serves both outcomes.
    cJSON_Delete(root);
    if (!printed)
        return "";
    std::string result(printed);
    // The buffer came from cJSON's allocator, so it goes back through cJSON_free, after the copy
    // into result.
    cJSON_free(printed);
    return result;
}

// These two helpers keep isText in step with the field that is filled, and the unused field gets a
// neutral value.
Member num(const char* key, int value) { return {key, false, value, nullptr}; }
Member str(const char* key, const char* value) { return {key, true, 0, value}; }

} // namespace

void FirebaseAnalyticsHelper::setCurrentScene(const char* name)
{
    HostCall::callVoid(HostMethodId::GAHelper_setCurrentScene, {text(name)});
}

void FirebaseAnalyticsHelper::setCurrentDialog(const char* name)
{
    HostCall::callVoid(HostMethodId::GAHelper_setCurrentDialog, {text(name)});
}

void FirebaseAnalyticsHelper::clickButton(const char* name)
{
    HostCall::callVoid(HostMethodId::GAHelper_clickButton, {text(name)});
}

void FirebaseAnalyticsHelper::spendCoin(const char* what, int coins, const char* extra)
{
    // The order and kinds here, text, int, text, must match the method's signature, or HostCall
    // logs the mismatch and refuses the call.
    HostCall::callVoid(HostMethodId::GAHelper_logSpendCoin, {text(what), coins, text(extra)});
}

void FirebaseAnalyticsHelper::earnCoin(const char* what, int coins, const char* extra)
{
    HostCall::callVoid(HostMethodId::GAHelper_logEarnCoin, {text(what), coins, text(extra)});
}

void FirebaseAnalyticsHelper::logLevelStart(int levelId)
{
    // The braces make an argument list holding the level id, not a list of that length.
    HostCall::callVoid(HostMethodId::GAHelper_logLevelStart, {levelId});
}

std::string FirebaseAnalyticsHelper::levelUpPayload(int levelId, int timeMillis, int score,
                                                    int addMove, int remainMove, int useMove,
                                                    const char* startBooster,
                                                    const char* levelBooster,
                                                    const char* generateElems,
                                                    const char* activeElems)
{
    // Six numbers come first, then four texts. Neighbours of the same type can be swapped without
    // the compiler noticing, so check each key against its parameter when changing this list.
    return compactObject({num("levelId", levelId), num("timeMillis", timeMillis),
                          num("score", score), num("addMove", addMove),
                          num("remainMove", remainMove), num("useMove", useMove),
                          str("startBooster", startBooster), str("levelBooster", levelBooster),
                          str("generateElems", generateElems), str("activeElems", activeElems)});
}

std::string FirebaseAnalyticsHelper::levelEndPayload(int levelId, int timeMillis, int score,
                                                     int addMove, const char* remainTargets,
                                                     const char* startBooster,
                                                     const char* levelBooster,
                                                     const char* generateElems,
                                                     const char* activeElems)
{
    // Unlike the level-up text, this one has no remainMove or useMove; remainTargets, a text,
    // follows addMove instead.
    return compactObject({num("levelId", levelId), num("timeMillis", timeMillis),
                          num("score", score), num("addMove", addMove),
                          str("remainTargets", remainTargets), str("startBooster", startBooster),
                          str("levelBooster", levelBooster), str("generateElems", generateElems),
                          str("activeElems", activeElems)});
}

void FirebaseAnalyticsHelper::logLevelUp(int levelId, int timeMillis, int score, int addMove,
                                         int remainMove, int useMove, const char* startBooster,
                                         const char* levelBooster, const char* generateElems,
                                         const char* activeElems)
{
    const std::string payload = levelUpPayload(levelId, timeMillis, score, addMove, remainMove,
                                               useMove, startBooster, levelBooster, generateElems,
                                               activeElems);
    // Zero or null arguments still give a full object, so an empty payload means that building it
    // failed, and the report is dropped.
    if (!payload.empty())
        HostCall::callVoid(HostMethodId::GAHelper_logLevelUp, {payload});
}

void FirebaseAnalyticsHelper::logLevelEndAndQuit(bool quit, int levelId, int timeMillis, int score,
                                                 int addMove, const char* remainTargets,
                                                 const char* startBooster,
                                                 const char* levelBooster,
                                                 const char* generateElems,
                                                 const char* activeElems)
{
    const std::string payload = levelEndPayload(levelId, timeMillis, score, addMove, remainTargets,
                                                startBooster, levelBooster, generateElems,
                                                activeElems);
    if (payload.empty())
        return;
    // The flag picks the host method and nothing else; the payload was built before it is looked
    // at.
    HostCall::callVoid(quit ? HostMethodId::GAHelper_logLevelQuit : HostMethodId::GAHelper_logLevelEnd,
                       {payload});
}

void FirebaseAnalyticsHelper::logLevelEnd(int levelId, int timeMillis, int score, int addMove,
                                          const char* remainTargets, const char* startBooster,
                                          const char* levelBooster, const char* generateElems,
                                          const char* activeElems)
{
    // Here false selects the level-end method, and the other arguments pass through in the same
    // order.
    logLevelEndAndQuit(false, levelId, timeMillis, score, addMove, remainTargets, startBooster,
                       levelBooster, generateElems, activeElems);
}

void FirebaseAnalyticsHelper::logLevelQuit(int levelId, int timeMillis, int score, int addMove,
                                           const char* remainTargets, const char* startBooster,
                                           const char* levelBooster, const char* generateElems,
                                           const char* activeElems)
{
    // Here true selects the level-quit method, with the payload built just as for a level end.
    logLevelEndAndQuit(true, levelId, timeMillis, score, addMove, remainTargets, startBooster,
                       levelBooster, generateElems, activeElems);
}
