/*
 * Parses the level list into one JSON document and builds levels from it on request. init stores
 * the factory and loads the list, so it has to come before any request for a level.
 * setCurrentLevel goes through getLevel, which takes a blank level from the factory and lets it
 * read its own entry of the document.
 */
#include "common/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace pro {

LevelManager* LevelManager::getInstance()
{
    // Lives until the process ends: the level scene may still read the current level at exit.
    static LevelManager* instance = new LevelManager();
    return instance;
}

LevelManager::~LevelManager()
{
    delete currentLevel;
    delete factory;
}

void LevelManager::init(ILevelFactory* levelFactory, const char* file)
{
    // The factory already held may be passed again; it must then survive, as it is stored once
    // more below.
    if (factory != levelFactory)
        delete factory;
    factory = levelFactory;
    load(file);
}

void LevelManager::load(const char* file)
{
    // The count drops to 0 first, so after any failing return below getLevel answers null instead
    // of using the previous list.
    levelCount = 0;
    doc.SetObject();
    const auto text = eng::FileUtils::getInstance().getStringFromFile(file ? file : "");
    if (!text || text->empty()) {
        eng::log("level list %s: missing or empty", file ? file : "(none)");
        return;
    }
    doc.Parse(text->c_str(), text->size());
    if (doc.HasParseError() || !doc.IsObject()) {
        eng::log("level list %s: not a JSON object", file);
        doc.SetObject();
        return;
    }
    const rapidjson::Value& root = doc;
    auto levels = root.FindMember("levels");
    if (levels == root.MemberEnd() || !levels->value.IsArray()) {
        eng::log("level list %s: no \"levels\" array", file);
        return;
    }
    levelCount = static_cast<int>(levels->value.Size());
}

ILevel* LevelManager::getLevel(int i)
{
    if (i < 0 || i >= levelCount || !factory)
        return nullptr;
    ILevel* level = factory->createLevel();
    if (!level)
        return nullptr;
    // The lookup needs no check of its own: levelCount is above 0 only after load has found the
    // "levels" array.
    const rapidjson::Value& entry = doc["levels"][static_cast<rapidjson::SizeType>(i)];
    if (!level->init(i + 1, entry)) {
        delete level;
        return nullptr;
    }
    return level;
}

bool LevelManager::setCurrentLevel(int n)
{
    if (currentLevel && currentLevel->getIndex() == n) {
        currentLevel->reset();
        return true;
    }
    // The old level goes before the new one is built, so a failure leaves none current. For n = 5,
    // getLevel reads entry 4 and initialises it as number 5.
    delete currentLevel;
    currentLevel = getLevel(n - 1);
    return currentLevel != nullptr;
}

} // namespace pro
