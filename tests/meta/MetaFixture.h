#pragma once
// A running scene with the game's own layouts, a fresh saved game in memory at a fixed time, the
// simulated host answering purchases and videos after a few frames, the purchase results taken by the game,
// sounds recorded, and fixed random seeds (fwtest::GameFixture, seeded with 7).

#include "host/desktop/SimulatedHost.h"
#include "meta/MapHooks.h"
#include "support/GameFixture.h"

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

class MetaFixture : public fwtest::GameFixture {
protected:
    static constexpr int kAnswerFrames = 10;

    void SetUp() override
    {
        seed = 7;
        fwtest::GameFixture::SetUp();
        host().setDelayFrames(kAnswerFrames);
        Purchases::install();
        RewardVideoDispatch::reset();
    }
    void TearDown() override
    {
        fwtest::GameFixture::TearDown();
        MapHooks::clear();
        Purchases::clearReceivers();
        Purchases::uninstall();
        RewardVideoDispatch::reset();
        TesselBridge::InAPPSkuList.clear();
    }

    static SimulatedHost& host() { return SimulatedHost::getInstance(); }
    static GameData& game() { return *GameData::getInstance(); }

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
};
