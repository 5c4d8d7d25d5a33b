/*
 * Plays one looping music track and any number of one-shot effects, obeying the player's switches.
 * The music state is an audio id, a file name waiting for the switch to be turned on, and a held
 * flag that separates a pause of the music alone from a pause of all audio. playBgMusic() either
 * starts a track or stores its name, and resumeBgMusic() continues the track or starts the stored
 * one. init() comes first, since without its tables every index is out of range.
 */
#include "common/SoundManager.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/Store.h"

#include <string>

namespace pro {

namespace {
int s_bgMusicId = eng::AudioEngine::INVALID_AUDIO_ID;
std::string s_pendingBgMusic;
// The game paused the music itself (a paused level, the switch): resuming all audio after the
// background keeps it paused.
bool s_bgMusicHeld = false;

void startMusic(const std::string& file)
{
    s_bgMusicId = eng::AudioEngine::play2d(file, true, SoundManager::_bgMusicVolume);
}
} // namespace

int SoundManager::_musicCount = 0;
const char* const* SoundManager::_musicFilenames = nullptr;
int SoundManager::_soundCount = 0;
const char* const* SoundManager::_soundFilenames = nullptr;
bool SoundManager::_bgMusicOn = true;
bool SoundManager::_effectsOn = true;
float SoundManager::_bgMusicVolume = 0.7f;
float SoundManager::_effectsVolume = 0.7f;

void SoundManager::init(int musicCount, const char* const* music, int soundCount,
                        const char* const* sounds)
{
    // A missing table counts as empty, so the index checks reject every request. Only the pointers
    // are kept: the arrays must outlive their use here.
    _musicCount = music ? musicCount : 0;
    _musicFilenames = music;
    _soundCount = sounds ? soundCount : 0;
    _soundFilenames = sounds;
    auto& store = eng::Store::getInstance();
    _bgMusicOn = store.getBool("bgMusicOn", true);
    _effectsOn = store.getBool("effectsOn", true);
    _bgMusicVolume = store.getFloat("bgMusicVolume", 0.7f);
    _effectsVolume = store.getFloat("effectsVolume", 0.7f);
    s_bgMusicId = eng::AudioEngine::INVALID_AUDIO_ID;
    s_pendingBgMusic.clear();
    s_bgMusicHeld = false;
}

void SoundManager::preloadSounds()
{
    for (int i = 0; i < _musicCount; ++i)
        eng::AudioEngine::preload(_musicFilenames[i]);
    for (int i = 0; i < _soundCount; ++i)
        eng::AudioEngine::preload(_soundFilenames[i]);
}

void SoundManager::playBgMusic(int index)
{
    // A bad index leaves the current music playing.
    if (index < 0 || index >= _musicCount)
        return;
    // Stopped whatever the switch says, so asking for the track already playing restarts it.
    if (s_bgMusicId != eng::AudioEngine::INVALID_AUDIO_ID)
        eng::AudioEngine::stop(s_bgMusicId);
    s_bgMusicHeld = false;
    if (_bgMusicOn) {
        startMusic(_musicFilenames[index]);
        s_pendingBgMusic.clear();
    } else {
        s_bgMusicId = eng::AudioEngine::INVALID_AUDIO_ID;
        // Remembered so that switching the music on later starts the track asked for last.
        s_pendingBgMusic = _musicFilenames[index];
    }
}

void SoundManager::pauseBgMusic()
{
    if (s_bgMusicId == eng::AudioEngine::INVALID_AUDIO_ID)
        return;
    // The id is kept, so resumeBgMusic() continues this track instead of starting it anew.
    eng::AudioEngine::pause(s_bgMusicId);
    s_bgMusicHeld = true;
}

void SoundManager::resumeBgMusic()
{
    // With the switch off a resume does nothing, so leaving a paused level cannot bring back music
    // the player turned off.
    if (!_bgMusicOn)
        return;
    s_bgMusicHeld = false;
    if (s_bgMusicId != eng::AudioEngine::INVALID_AUDIO_ID) {
        eng::AudioEngine::resume(s_bgMusicId);
    } else if (!s_pendingBgMusic.empty()) {
        startMusic(s_pendingBgMusic);
        // Cleared only after the start, because startMusic() receives this very string by
        // reference.
        s_pendingBgMusic.clear();
    }
}

// The result is the id to pass to stopEffectSound(); it is the invalid id when effects are off or
// the index is out of range.
int SoundManager::playEffectSound(int id)
{
    if (!_effectsOn || id < 0 || id >= _soundCount)
        return eng::AudioEngine::INVALID_AUDIO_ID;
    return eng::AudioEngine::play2d(_soundFilenames[id], false, _effectsVolume);
}

void SoundManager::stopEffectSound(unsigned id)
{
    // An invalid id of -1 arrives here as a huge unsigned number, and the cast turns it back.
    if (static_cast<int>(id) == eng::AudioEngine::INVALID_AUDIO_ID)
        return;
    eng::AudioEngine::stop(static_cast<int>(id));
}

void SoundManager::toggleBgMusicOn()
{
    // Flipped before the calls below, because resumeBgMusic() reads the switch.
    _bgMusicOn = !_bgMusicOn;
    if (_bgMusicOn)
        resumeBgMusic();
    else
        pauseBgMusic();
    saveSettings();
}

void SoundManager::toggleEffectsOn()
{
    // Effects already sounding play on; the switch is read only when a new one starts.
    _effectsOn = !_effectsOn;
    saveSettings();
}

void SoundManager::pauseall() { eng::AudioEngine::pauseAll(); }

void SoundManager::resumeall()
{
    eng::AudioEngine::resumeAll();
    // resumeAll() also wakes music that was held before, so it is paused again at once.
    if (s_bgMusicHeld && s_bgMusicId != eng::AudioEngine::INVALID_AUDIO_ID)
        eng::AudioEngine::pause(s_bgMusicId);
}

int SoundManager::currentMusicId() { return s_bgMusicId; }

// The pointer is good only until the waiting name next changes; copy the text to keep it.
const char* SoundManager::pendingMusic() { return s_pendingBgMusic.c_str(); }

void SoundManager::saveSettings()
{
    auto& store = eng::Store::getInstance();
    store.setBool("bgMusicOn", _bgMusicOn);
    store.setBool("effectsOn", _effectsOn);
    store.setFloat("bgMusicVolume", _bgMusicVolume);
    store.setFloat("effectsVolume", _effectsVolume);
    store.flush();
}

} // namespace pro
