/*
 * Plays a generated sound through the static audio engine, first over a backend that records its
 * calls, then over SDL_mixer where the desktop build has it. The fixture writes the sound to a
 * temporary asset folder and collects log lines, so tests can check returned ids, states and how
 * often a failure is reported. A backend has to be set before anything is played, and teardown
 * removes it again.
 */
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#ifdef FW_HAVE_DESKTOP
#include "engine/backend/desktop/SdlMixerAudioBackend.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using eng::AudioEngine;

namespace {

// Half a second of a quiet 16-bit mono tone as a WAV file.
void writeWav(const std::string& path)
{
    // 22050 / 2 = 11025 samples of two bytes each give 22050 data bytes.
    const uint32_t rate = 22050, samples = rate / 2, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Numbers go out in the byte order of the host, which matches WAV on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: a 44-byte header less 8 is 36.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    // The format chunk holds its size of 16, PCM, one channel, the sample rate, the bytes per
    // second, two bytes per frame and 16 bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(dataBytes);
    // The sign flips every 20 samples, so one wave is 40 samples long, about 551 Hz.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / 20) % 2 ? 300 : -300));
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(assets.file("sounds"));
        writeWav(assets.file("sounds/click.wav"));
        eng::FileUtils::getInstance().setAssetRoot(assets.path());
        eng::Log::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        AudioEngine::setBackend(nullptr);
        // The sink captures the fixture, so it must be gone before the fixture is destroyed.
        eng::Log::setSink({});
        eng::FileUtils::getInstance().resetToDefaults();
    }

    fwtest::TempDir assets;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(AudioEngineTest, MissingSoundAnswersInvalidAndIsLoggedOnce)
{
    AudioEngine::setBackend(std::make_unique<eng::RecordingAudioBackend>());
    EXPECT_EQ(AudioEngine::play2d("sounds/none.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("sounds/none.mp3", true, 0.5f), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::preload("sounds/none.mp3");
    EXPECT_EQ(AudioEngine::play2d("../outside.wav"), AudioEngine::INVALID_AUDIO_ID);
    // Three requests for the missing file add one line between them; the path outside the folder
    // adds the other.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("sounds/none.mp3"), std::string::npos);
    EXPECT_GE(AudioEngine::play2d("sounds/click.wav"), 0);
}

// pauseAll passes over a sound that is already paused, but resumeAll wakes every paused sound,
// including the one paused by id.
TEST_F(AudioEngineTest, PauseAllAndResumeAllLeaveWhatWasPausedByIdAlone)
{
    auto owned = std::make_unique<eng::RecordingAudioBackend>();
    // Taken before ownership moves to the engine; it stays valid while that backend is installed.
    eng::RecordingAudioBackend* backend = owned.get();
    AudioEngine::setBackend(std::move(owned));
    const int music = AudioEngine::play2d("sounds/click.wav", true, 0.8f);
    const int effect = AudioEngine::play2d("sounds/click.wav");
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    AudioEngine::pause(effect);
    // Drops the earlier play and pause entries, so the list compared below holds only what
    // pauseAll and resumeAll did.
    backend->calls.clear();

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::PLAYING);
    const std::string m = std::to_string(music), e = std::to_string(effect);
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"pause " + m, "resume " + m, "resume " + e}))
        << "each sound is paused once and every paused one comes back";

    AudioEngine::stopAll();
    // An id that is no longer playing answers ERROR, so the same state covers stopped sounds.
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::ERROR);
    EXPECT_TRUE(backend->playing.empty());
}

#ifdef FW_HAVE_DESKTOP
TEST_F(AudioEngineTest, SdlMixerPlaysPausesAndStopsById)
{
    // No sound card is needed: SDL's dummy driver mixes into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = std::make_unique<eng::SdlMixerAudioBackend>();
    if (!backend->isOpen())
        GTEST_SKIP() << "SDL_mixer cannot open even the dummy audio driver";
    AudioEngine::setBackend(std::move(backend));

    // Preloading happens off the main thread, and the join makes sure it is over before the log is
    // read and the sound is played.
    std::thread worker([] { AudioEngine::preload("sounds/click.wav"); });
    worker.join();
    EXPECT_TRUE(logged.empty());

    const int music = AudioEngine::play2d("sounds/click.wav", true, 0.8f);
    const int effect = AudioEngine::play2d("sounds/click.wav", false, 1.f);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    EXPECT_NE(music, effect);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PLAYING);
    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED);
    AudioEngine::resume(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PLAYING);
    AudioEngine::stop(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::ERROR);

    EXPECT_EQ(AudioEngine::play2d("sounds/none.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("sounds/none.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(logged.size(), 1u);
    AudioEngine::stopAll();
    AudioEngine::end();
    // After end even a file that exists gets the invalid id.
    EXPECT_EQ(AudioEngine::play2d("sounds/click.wav"), AudioEngine::INVALID_AUDIO_ID);
}
#endif
