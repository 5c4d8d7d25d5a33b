#pragma once
// GameSaveHelper: the cloud-save document. A GameSave becomes one compact JSON object
// {"topLevel":..,"totalCoins":..,"levelData":"..","boosterData":".."}, and a downloaded document
// becomes a GameSave again. Downloaded text is outside input: anything that is not a well-formed
// document of a real player's progress parses as no copy, so the local save stays as it was.

#include "model/GameSave.h"

#include <string>
#include <vector>

class GameSaveHelper {
public:
    // "topLevel" is the save's documentTopLevel().
    static std::string toJson(const GameSave& save);

    // No copy ({1, 0, "", ""}) for an empty or unparsable text, a root that is not an object, a
    // missing "topLevel" or one below 2. A malformed document (members of the wrong type, negative
    // coins) also gives no copy, and the reason is written to refusal (left empty otherwise), as
    // does a game without levels (levelCount below 1). A top level beyond levelCount + 1 (a build
    // with more levels wrote the copy) is capped at levelCount + 1 and kept in aheadTopLevel.
    static GameSave parseGameSave(const std::string& json, int levelCount,
                                  std::string* refusal = nullptr);
    // The same against the level list the game has loaded.
    static GameSave parseGameSave(const std::string& json);

    // Merges the copy into the local saved game (stars keep the better, the top level, coins and
    // listed boosters are replaced) and uploads the result. No copy is refused with false and
    // changes nothing, so a failed download can never wipe the local progress.
    static bool restoreGameSave(const GameSave& save);
};

// The pieces of text between separators, in order; empty pieces are dropped ("1,,2" gives two).
std::vector<std::string> componentsSeparatedByString(const std::string& text,
                                                     const std::string& separator);
