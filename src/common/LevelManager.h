#pragma once
// pro::LevelManager: reads the level list once, knows how many levels exist and owns the level
// being played.

#include <rapidjson/document.h>

#include <memory>

namespace pro {

// A level object, made by the level factory and owned by the level manager.
class ILevel {
public:
    virtual ~ILevel() = default;
    // Reads level `number` (from 1) whose level-list entry is `entry`; false when it cannot.
    [[nodiscard]] virtual bool init(int number, const rapidjson::Value& entry) = 0;
    virtual void reset() = 0;
    virtual int getIndex() const = 0;
};

class ILevelFactory {
public:
    virtual ~ILevelFactory() = default;
    [[nodiscard]] virtual ILevel* createLevel() = 0;
};

class LevelManager {
public:
    int levelCount = 0;
    ILevel* currentLevel = nullptr;
    rapidjson::Document doc;
    ILevelFactory* factory = nullptr;

    static LevelManager* getInstance();

    // Keeps the factory (owned from now on) and loads the level list from `file`.
    void init(ILevelFactory* levelFactory, const char* file);
    // A new level for entry i (from 0), initialised as number i + 1; null when out of range,
    // without a factory, or when the level cannot be read. The caller owns it.
    ILevel* getLevel(int i);
    // Makes level n (from 1) current: the same number again is reset; another replaces it.
    // False, with no current level, when it cannot be made.
    bool setCurrentLevel(int n);

    ~LevelManager();

private:
    LevelManager() = default;
    void load(const char* file);
};

} // namespace pro
