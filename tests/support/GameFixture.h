#pragma once
// A fresh install under a running scene: the game's own assets and level list, an in-memory
// store, a fixed clock, a new saved game, recorded sounds, the simulated host recording every
// call, fixed seeds, and nothing left over from an earlier level scene. Helpers find named nodes
// and tap them where they show on screen.

#include "board/SpawnManager.h"
#include "common/LevelManager.h"
#include "common/LoadingScreen.h"
#include "common/ScaledLayer.h"
#include "common/SoundManager.h"
#include "common/SoundTables.h"
#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "host/desktop/SimulatedHost.h"
#include "model/GameData.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "platform/HostCall.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace fwtest {

class GameFixture : public SceneFixture {
protected:
    // Tuesday 5 January 2027, noon UTC.
    static constexpr time_t kNow = 1799150400;

    void SetUp() override
    {
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::LayoutLoader::purgeCache();
        pro::ScaledLayer::resetValues();
        eng::Clock::setFixedTime(kNow);
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
        std::srand(seed);
        eng::Random::getInstance().seed(seed);
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        audio->requireFiles = false;
        sounds = audio.get();
        eng::AudioEngine::setBackend(std::move(audio));
        pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
        SimulatedHost::getInstance().reset();
        SimulatedHost::getInstance().install();
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
        LoadingScreen::_imageShow = -1;
        LoadingScreen::_imageIndex = 0;
        SceneFixture::SetUp();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        auto* levels = pro::LevelManager::getInstance();
        delete levels->currentLevel;
        levels->currentLevel = nullptr;
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
        HostCall::setBackend(nullptr);
        SimulatedHost::getInstance().reset();
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        eng::AudioEngine::setBackend(nullptr);
        eng::Clock::useSystemTime();
    }

    // The seed of both random generators; a fixture may set its own before SetUp.
    unsigned seed = 3;

    static GameData* game() { return GameData::getInstance(); }
    static eng::Store& store() { return eng::Store::getInstance(); }
    // The level list of the game, read on this thread.
    static void readLevelList()
    {
        struct Levels : pro::ILevelFactory {
            pro::ILevel* createLevel() override { return new Level(); }
        };
        pro::LevelManager::getInstance()->init(new Levels(), "level/levels.txt");
    }
    // A saved game that reached level `top`.
    static void reached(int top)
    {
        store().setInt("toplevel", top);
        delete GameData::getInstance();
    }

    // ---- finding and touching ----
    static eng::Node* find(eng::Node* root, const std::string& name) { return eng::findNodeByName(root, name); }
    // The widget of that name, or the first widget inside the node of that name (a nested
    // button such as a booster's), else the node.
    static eng::Node* findWidget(eng::Node* root, const std::string& name)
    {
        eng::Node* node = find(root, name);
        if (!node || dynamic_cast<eng::ui::Widget*>(node))
            return node;
        for (const auto& child : node->getChildren())
            if (dynamic_cast<eng::ui::Widget*>(child.get()))
                return child.get();
        return node;
    }
    static std::string textOf(eng::Node* node)
    {
        auto* text = dynamic_cast<eng::ui::Text*>(node);
        return text ? text->getString() : "(no text)";
    }
    // Where a node's middle shows on screen.
    static eng::Vec2 centreOf(eng::Node* node)
    {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    }
    static void tapNode(eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
    }
    // Whether the node and every parent up to the scene are visible.
    static bool shown(const eng::Node* node)
    {
        for (; node; node = node->getParent())
            if (!node->isVisible())
                return false;
        return true;
    }

    // Host calls so far that start with `prefix`.
    static int hostCalls(const std::string& prefix)
    {
        const auto& calls = SimulatedHost::getInstance().getCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    // Times the effect was played.
    int soundCount(int effect) const
    {
        const std::string file = " " + eng::FileUtils::getInstance().fullPathForFilename(gszSoundFilenames[effect]) + " ";
        return static_cast<int>(std::count_if(sounds->calls.begin(), sounds->calls.end(), [&](const std::string& call) {
            return call.rfind("play ", 0) == 0 && call.find(file) != std::string::npos;
        }));
    }

    eng::RecordingAudioBackend* sounds = nullptr;
};

} // namespace fwtest
