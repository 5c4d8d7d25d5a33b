#pragma once
// The meta screens on the simulated host: the game's own layouts, a fresh saved game in memory, a
// cloud folder of its own, the sound switches on, every result slot and hook empty, and a
// running scene stepped at 1/60 s. Helpers find nodes on screen and touch them as a finger would.

#include "host/desktop/SimulatedHost.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

#include "common/LevelManager.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "meta/CloudSync.h"
#include "meta/MetaHooks.h"
#include "model/GameData.h"
#include "platform/FBHelper.h"
#include "platform/FHelper.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace metatest {

class CloudFixture : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::FileUtils::getInstance().setWritablePath(data.path());
        std::filesystem::remove_all(data.file("simulated_cloud"));
        eng::LayoutLoader::purgeCache();
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
        savedLevelCount = pro::LevelManager::getInstance()->levelCount;
        pro::LevelManager::getInstance()->levelCount = 40;
        pro::SoundManager::_effectsOn = true;
        pro::SoundManager::_bgMusicOn = true;
        emptySlots();
        MetaHooks::clear();
        FBHelper::currentUser.clear();
        fwtest::SceneFixture::SetUp();
        host().reset();
        host().setDelayFrames(2);
        host().install();
    }
    void TearDown() override
    {
        fwtest::SceneFixture::TearDown();
        emptySlots();
        MetaHooks::clear();
        FBHelper::currentUser.clear();
        HostCall::setBackend(nullptr);
        host().reset();
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        pro::LevelManager::getInstance()->levelCount = savedLevelCount;
        eng::FileUtils::getInstance().resetToDefaults();
    }

    static SimulatedHost& host() { return SimulatedHost::getInstance(); }
    // Whether the game made this host call ("CPController.rateApp()") since the host was reset.
    static bool called(const std::string& call)
    {
        const auto& calls = host().getCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    static GameData* game() { return GameData::getInstance(); }

    static void emptySlots()
    {
        CloudSync::stopListening();
        FBHelper::_onUserPhotoDonwloadListener = nullptr;
    }

    // The first node of that name on screen (searched from the running scene), as T.
    template <class T = eng::Node>
    static T* find(const char* name, eng::Node* under = nullptr)
    {
        eng::Node* root = under ? under : eng::Director::getInstance()->getRunningScene();
        return dynamic_cast<T*>(pro::Util::getChildByName(root, name));
    }

    // The first node of type T under `root` (the running scene when null), searched in child
    // order, depth first.
    template <class T>
    static T* findOf(eng::Node* root = nullptr)
    {
        if (!root)
            root = eng::Director::getInstance()->getRunningScene();
        for (const auto& child : root->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child.get()))
                return hit;
            if (T* deeper = findOf<T>(child.get()))
                return deeper;
        }
        return nullptr;
    }

    // A finger down and up on the middle of the node.
    static void tapOn(eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    }

    static void backKey()
    {
        key(eng::KeyCode::KEY_BACK, true);
        key(eng::KeyCode::KEY_BACK, false);
    }

    // What the simulated cloud holds for a device: its whole save ("" when none).
    std::string cloudSave(const std::string& device) const
    {
        return eng::FileUtils::getInstance()
            .getStringFromFile(host().cloudFolder() + device + "/save.json")
            .value_or("");
    }
    // Another device's copy in the cloud: its save, and the top level and coins the index shows.
    void putCloudSave(const std::string& device, const std::string& save, int topLevel, int coins) const
    {
        const std::string dir = host().cloudFolder() + device + "/";
        std::filesystem::create_directories(dir);
        auto& files = eng::FileUtils::getInstance();
        files.writeStringToFile(save, dir + "save.json");
        files.writeStringToFile("{\"topLevel\":" + std::to_string(topLevel) +
                                    ",\"totalCoins\":" + std::to_string(coins) + "}",
                                dir + "values.json");
    }

    fwtest::TempDir data;
    int savedLevelCount = 0;
};

} // namespace metatest
