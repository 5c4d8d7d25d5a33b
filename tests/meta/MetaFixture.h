#pragma once
// A running scene with the game's own layouts, a fresh saved game in memory at a fixed time, the
// simulated host answering purchases and videos after a few frames, the purchase results taken by the game,
// sounds recorded, and fixed random seeds.

#include "host/desktop/SimulatedHost.h"
#include "meta/MapHooks.h"
#include "support/SceneFixture.h"

#include "common/Math.h"
#include "common/ScaledLayer.h"
#include "common/SoundManager.h"
#include "common/SoundTables.h"
#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "model/Purchases.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/TesselBridge.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

class MetaFixture : public fwtest::SceneFixture {
protected:
    // Tuesday 5 January 2027, noon UTC.
    static constexpr time_t kNow = 1799150400;
    static constexpr int kAnswerFrames = 10;

    void SetUp() override
    {
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::LayoutLoader::purgeCache();
        pro::ScaledLayer::resetValues();
        eng::Clock::setFixedTime(kNow);
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
        std::srand(7);
        eng::Random::getInstance().seed(7);
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        audio->requireFiles = false;
        sounds = audio.get();
        eng::AudioEngine::setBackend(std::move(audio));
        pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
        host().reset();
        host().setDelayFrames(kAnswerFrames);
        host().install();
        Purchases::install();
        RewardVideoDispatch::reset();
        fwtest::SceneFixture::SetUp();
    }
    void TearDown() override
    {
        fwtest::SceneFixture::TearDown();
        MapHooks::clear();
        Purchases::clearReceivers();
        Purchases::uninstall();
        RewardVideoDispatch::reset();
        TesselBridge::InAPPSkuList.clear();
        HostCall::setBackend(nullptr);
        host().reset();
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        eng::AudioEngine::setBackend(nullptr);
        eng::Clock::useSystemTime();
    }

    static SimulatedHost& host() { return SimulatedHost::getInstance(); }
    static GameData& game() { return *GameData::getInstance(); }
    static eng::Store& store() { return eng::Store::getInstance(); }

    // Shows a dialog that was made and set up (`ready`) on the scene at z 3, then runs `settle`
    // seconds (its slide); null when it was not made or not set up.
    template <class Dialog>
    Dialog* showMade(Dialog* dialog, bool ready = true, float settle = 0.5f)
    {
        EXPECT_TRUE(dialog && ready);
        if (!dialog || !ready)
            return nullptr;
        dialog->show(scene, 3, nullptr);
        run(settle);
        return dialog;
    }

    static eng::Node* find(eng::Node* root, const char* name) { return pro::Util::getChildByName(root, name); }
    static std::string textOf(eng::Node* node)
    {
        auto* text = dynamic_cast<eng::ui::Text*>(node);
        return text ? text->getString() : "(no text)";
    }
    // Taps the middle of a node, where it shows on screen.
    static void tapNode(eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    }
    // Times the effect was played since the fixture started.
    int soundCount(int effect) const
    {
        const std::string file = std::string(" ") + eng::FileUtils::getInstance().fullPathForFilename(gszSoundFilenames[effect]);
        return static_cast<int>(std::count_if(sounds->calls.begin(), sounds->calls.end(), [&](const std::string& call) {
            return call.rfind("play ", 0) == 0 && call.find(file + " ") != std::string::npos;
        }));
    }
    // The host calls so far that start with `prefix`.
    static int hostCalls(const std::string& prefix)
    {
        const auto& calls = host().getCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    eng::RecordingAudioBackend* sounds = nullptr;
};
