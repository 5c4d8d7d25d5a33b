#include "common/SoundManager.h"

#include "app/SoundTables.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Store::setInstance(eng::Store::createInMemory());
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        backend->requireFiles = false;
        audio = backend.get();
        eng::AudioEngine::setBackend(std::move(backend));
        pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
    }
    void TearDown() override
    {
        eng::AudioEngine::setBackend(nullptr);
        eng::Store::setInstance(nullptr);
    }
    bool called(const std::string& prefix) const
    {
        return std::any_of(audio->calls.begin(), audio->calls.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }

    eng::RecordingAudioBackend* audio = nullptr;
};

TEST_F(SoundManagerTest, TablesKeepTheirIndexes)
{
    EXPECT_STREQ(gszMusicFilenames[1], "sounds/Match3_1_track.ogg");
    EXPECT_STREQ(gszSoundFilenames[0], "sounds/ButtonClick2.ogg");
    EXPECT_STREQ(gszSoundFilenames[49], "sounds/not_allow.ogg");
    EXPECT_STREQ(gszSoundFilenames[92], "sounds/piggybank_success_popup_sfx.ogg");
}

TEST_F(SoundManagerTest, FreshInstallHasSoundOnAtSevenTenths)
{
    EXPECT_TRUE(pro::SoundManager::_bgMusicOn);
    EXPECT_TRUE(pro::SoundManager::_effectsOn);
    EXPECT_FLOAT_EQ(pro::SoundManager::_bgMusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(pro::SoundManager::_effectsVolume, 0.7f);
}

TEST_F(SoundManagerTest, MusicOffThenOnResumesTheSameTrack)
{
    pro::SoundManager::playBgMusic(1);
    const int id = pro::SoundManager::currentMusicId();
    ASSERT_NE(id, -1);
    EXPECT_TRUE(called("play " + std::to_string(id)));
    pro::SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(called("pause " + std::to_string(id)));
    pro::SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(called("resume " + std::to_string(id)));
    EXPECT_EQ(pro::SoundManager::currentMusicId(), id);
}

TEST_F(SoundManagerTest, TrackAskedForWhileMusicIsOffStartsWhenSwitchedOn)
{
    pro::SoundManager::toggleBgMusicOn(); // off
    audio->calls.clear();
    pro::SoundManager::playBgMusic(1);
    EXPECT_FALSE(called("play"));
    EXPECT_EQ(pro::SoundManager::currentMusicId(), -1);
    pro::SoundManager::toggleBgMusicOn(); // on
    EXPECT_TRUE(called("play 0 " + eng::FileUtils::getInstance().fullPathForFilename(gszMusicFilenames[1]) + " loop 0.70"));
    EXPECT_STREQ(pro::SoundManager::pendingMusic(), "");
}

TEST_F(SoundManagerTest, EffectsAnswerInvalidWhenOffOrOutOfRange)
{
    EXPECT_NE(pro::SoundManager::playEffectSound(0), -1);
    EXPECT_EQ(pro::SoundManager::playEffectSound(93), -1);
    EXPECT_EQ(pro::SoundManager::playEffectSound(-1), -1);
    pro::SoundManager::playBgMusic(7); // ignored
    EXPECT_EQ(pro::SoundManager::currentMusicId(), -1);
    pro::SoundManager::toggleEffectsOn();
    for (int id : {0, 10, 92})
        EXPECT_EQ(pro::SoundManager::playEffectSound(id), -1);
}

TEST_F(SoundManagerTest, ToggleWritesAllFourSettings)
{
    auto& store = eng::Store::getInstance();
    store.setFloat("bgMusicVolume", 0.3f);
    pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
    pro::SoundManager::toggleEffectsOn();
    EXPECT_TRUE(store.has("bgMusicOn"));
    EXPECT_FALSE(store.getBool("effectsOn", true));
    EXPECT_FLOAT_EQ(store.getFloat("bgMusicVolume", 0.f), 0.3f);
    EXPECT_FLOAT_EQ(store.getFloat("effectsVolume", 0.f), 0.7f);
}

} // namespace
