/*
 * Runs SoundManager against a recording audio backend and an in-memory store, and reads back the
 * calls, states and saved settings. SoundManager is static, so the fixture installs a new store
 * and backend and calls init again before each test. The tests then switch, pause and play sounds
 * and compare the backend's call list, whose entries are texts such as "play", an id, a path,
 * "loop" and the volume. Audio ids are not reset between tests, so they are taken from
 * currentMusicId and not written as fixed numbers.
 */
#include "common/SoundManager.h"

#include "common/SoundTables.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"

#include "support/WatchedStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// An in-memory store that tells which keys were written and how often it was flushed.
class KeyStore : public fwtest::WatchedStore {
public:
    // A set, so a key written twice shows once. It tells which settings were saved, not how many
    // times.
    std::set<std::string> written;
    int flushes = 0;

protected:
    void onWrite(const std::string& key) override { written.insert(key); }
    void onFlush() override { ++flushes; }
};

class SoundManagerTest : public ::testing::Test {
protected:
    // The store and the backend must be in place before init, which reads the saved settings.
    // Ownership of both moves away here; the raw pointers are taken beforehand and serve only
    // while the objects stay installed.
    void SetUp() override
    {
        auto watched = std::make_unique<KeyStore>();
        store = watched.get();
        eng::Store::setInstance(std::move(watched));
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
    // True when some recorded call starts with the prefix. rfind with position 0 can match only at
    // the start, so "play" finds "play 3 ..." but not "preload ...".
    bool called(const std::string& prefix) const
    {
        return std::any_of(audio->calls.begin(), audio->calls.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }

    int count(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(audio->calls.begin(), audio->calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    // Gives the resolved path, because the backend records files in that form and not as the
    // tables spell them.
    static std::string path(const char* file)
    {
        return eng::FileUtils::getInstance().fullPathForFilename(file);
    }

    eng::RecordingAudioBackend* audio = nullptr;
    KeyStore* store = nullptr;
};

// Sounds are asked for by number, so an entry added or removed in the middle would silently shift
// the ones after it. These samples, spread up to index 92, catch such a shift.
TEST_F(SoundManagerTest, TablesKeepTheirIndexes)
{
    EXPECT_STREQ(gszMusicFilenames[1], "sounds/Match3_1_track.ogg");
    EXPECT_STREQ(gszSoundFilenames[0], "sounds/ButtonClick2.ogg");
    EXPECT_STREQ(gszSoundFilenames[34], "sounds/show_hint.ogg");
    EXPECT_STREQ(gszSoundFilenames[49], "sounds/not_allow.ogg");
    EXPECT_STREQ(gszSoundFilenames[63], "sounds/Match3Counter.ogg");
    EXPECT_STREQ(gszSoundFilenames[90], "sounds/piggybank_stars_to_goldbar_sfx.ogg");
    EXPECT_STREQ(gszSoundFilenames[92], "sounds/piggybank_success_popup_sfx.ogg");
}

// Nothing has been written to the new store, so these are the defaults that init falls back on.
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
    // Switching off must pause the track and not stop it. That is what lets the next toggle resume
    // the same id at the place it had reached.
    pro::SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(called("pause " + std::to_string(id)));
    pro::SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(called("resume " + std::to_string(id)));
    EXPECT_EQ(pro::SoundManager::currentMusicId(), id);
    EXPECT_EQ(count("play"), 1) << "continued, not started again";
    EXPECT_FALSE(called("stop"));
}

TEST_F(SoundManagerTest, AnotherTrackStopsTheOneBefore)
{
    pro::SoundManager::playBgMusic(0);
    const int first = pro::SoundManager::currentMusicId();
    pro::SoundManager::playBgMusic(2);
    EXPECT_TRUE(called("stop " + std::to_string(first)));
    // The new track must loop and start at the default volume 0.7, recorded with two decimals.
    EXPECT_TRUE(called("play " + std::to_string(pro::SoundManager::currentMusicId()) + " " +
                       path(gszMusicFilenames[2]) + " loop 0.70"));
}

TEST_F(SoundManagerTest, PreloadsMusicThenEffectsInTableOrder)
{
    // The whole list is compared below, so calls recorded earlier must not stay in it.
    audio->calls.clear();
    pro::SoundManager::preloadSounds();
    std::vector<std::string> expected;
    for (const char* file : gszMusicFilenames)
        expected.push_back("preload " + path(file));
    for (const char* file : gszSoundFilenames)
        expected.push_back("preload " + path(file));
    EXPECT_EQ(audio->calls, expected);
}

TEST_F(SoundManagerTest, TrackAskedForWhileMusicIsOffStartsWhenSwitchedOn)
{
    pro::SoundManager::toggleBgMusicOn(); // off
    audio->calls.clear();
    // With music off the request is only remembered: no call reaches the backend and there is no
    // current id. Switching on plays the remembered track and then clears it, so a later toggle
    // does not start it again.
    pro::SoundManager::playBgMusic(1);
    EXPECT_FALSE(called("play"));
    EXPECT_EQ(pro::SoundManager::currentMusicId(), -1);
    pro::SoundManager::toggleBgMusicOn(); // on
    // Audio ids count on through the process: the track gets whichever id is next.
    const int id = pro::SoundManager::currentMusicId();
    ASSERT_NE(id, -1);
    EXPECT_TRUE(called("play " + std::to_string(id) + " " + path(gszMusicFilenames[1]) + " loop 0.70"));
    EXPECT_STREQ(pro::SoundManager::pendingMusic(), "");
}

TEST_F(SoundManagerTest, EffectsAnswerInvalidWhenOffOrOutOfRange)
{
    EXPECT_NE(pro::SoundManager::playEffectSound(0), -1);
    // The first index past the table's last entry, 92, which is itself among the ids tried further
    // down. Both ends of the range are refused with -1.
    EXPECT_EQ(pro::SoundManager::playEffectSound(93), -1);
    EXPECT_EQ(pro::SoundManager::playEffectSound(-1), -1);
    pro::SoundManager::playBgMusic(7); // ignored
    EXPECT_EQ(pro::SoundManager::currentMusicId(), -1);
    pro::SoundManager::toggleEffectsOn();
    audio->calls.clear();
    for (int id : {0, 10, 92})
        EXPECT_EQ(pro::SoundManager::playEffectSound(id), -1);
    EXPECT_TRUE(audio->calls.empty()) << "nothing is played";
}

TEST_F(SoundManagerTest, ToggleWritesAllFourSettings)
{
    // Stored before init runs again, so 0.3 becomes the loaded volume. Finding 0.3 after the
    // toggles shows that they save the current value and not the default 0.7.
    store->setFloat("bgMusicVolume", 0.3f);
    pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
    const std::set<std::string> four = {"bgMusicOn", "effectsOn", "bgMusicVolume", "effectsVolume"};
    store->written.clear();
    pro::SoundManager::toggleEffectsOn();
    EXPECT_EQ(store->written, four);
    // One toggle writes four keys but flushes once. The counter is never cleared, so this also
    // shows that neither init nor the direct setFloat flushed.
    EXPECT_EQ(store->flushes, 1);
    EXPECT_TRUE(store->getBool("bgMusicOn", false));
    EXPECT_FALSE(store->getBool("effectsOn", true));
    EXPECT_FLOAT_EQ(store->getFloat("bgMusicVolume", 0.f), 0.3f);
    EXPECT_FLOAT_EQ(store->getFloat("effectsVolume", 0.f), 0.7f);

    store->written.clear();
    pro::SoundManager::toggleBgMusicOn();
    EXPECT_EQ(store->written, four);
    EXPECT_EQ(store->flushes, 2);
    EXPECT_FALSE(store->getBool("bgMusicOn", true));
    // Still false from the first toggle: switching music must save the effects setting as it
    // stands, not turn it back on.
    EXPECT_FALSE(store->getBool("effectsOn", true));
    EXPECT_FLOAT_EQ(store->getFloat("bgMusicVolume", 0.f), 0.3f);
}

TEST_F(SoundManagerTest, ResumingAllAudioKeepsMusicTheGamePaused)
{
    using State = eng::AudioEngine::AudioState;
    // Two pauses are kept apart below: one made by the game for the music alone, and one made for
    // all audio. resumeall may undo only the second.
    pro::SoundManager::playBgMusic(1);
    const int music = pro::SoundManager::currentMusicId();
    // Started directly on the engine, so SoundManager's music pause does not cover it. It has to
    // play again after resumeall even when the music is held back.
    const int loop = eng::AudioEngine::play2d("sounds/loop.ogg", true);
    // Paused by the background only: both come back.
    pro::SoundManager::pauseall();
    pro::SoundManager::resumeall();
    EXPECT_EQ(eng::AudioEngine::getState(music), State::PLAYING);
    EXPECT_EQ(eng::AudioEngine::getState(loop), State::PLAYING);

    // Paused by the game first (a paused level): the music waits for the game's own resume.
    pro::SoundManager::pauseBgMusic();
    pro::SoundManager::pauseall();
    pro::SoundManager::resumeall();
    EXPECT_EQ(eng::AudioEngine::getState(music), State::PAUSED);
    EXPECT_EQ(eng::AudioEngine::getState(loop), State::PLAYING);
    pro::SoundManager::resumeBgMusic();
    EXPECT_EQ(eng::AudioEngine::getState(music), State::PLAYING);

    // A new track is not held by the old one's pause.
    pro::SoundManager::pauseBgMusic();
    pro::SoundManager::playBgMusic(2);
    pro::SoundManager::pauseall();
    pro::SoundManager::resumeall();
    EXPECT_EQ(eng::AudioEngine::getState(pro::SoundManager::currentMusicId()), State::PLAYING);
}

} // namespace
