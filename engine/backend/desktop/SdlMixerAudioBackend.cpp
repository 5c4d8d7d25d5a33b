/*
 * Plays sounds by id on a fixed set of mixer channels. chunk decodes a file on first use and keeps
 * it, and play ties the id to the channel the mixer picked; the later calls look that channel up
 * and do nothing for an unknown id. The public calls that use the maps hold one mutex, while chunk
 * and channelOf expect it to be held already.
 */
#include "engine/backend/desktop/SdlMixerAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace eng {

namespace {
constexpr int kChannels = 32;

// Scales to the mixer's whole steps, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
} // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); sounds are silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s); sounds are silent", Mix_GetError());
        // Undoes the steps taken so far; _open stays false, so shutdown does not close them a
        // second time.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    _open = true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() { shutdown(); }

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& fullPath)
{
    if (auto it = _chunks.find(fullPath); it != _chunks.end())
        return it->second;
    // A file that fails to load is not remembered, so the next call tries it again.
    Mix_Chunk* loaded = Mix_LoadWAV(fullPath.c_str());
    if (loaded)
        _chunks[fullPath] = loaded;
    return loaded;
}

int SdlMixerAudioBackend::channelOf(int id) const
{
    auto it = _channelOfId.find(id);
    return it == _channelOfId.end() ? -1 : it->second;
}

bool SdlMixerAudioBackend::preload(const std::string& fullPath)
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _open && chunk(fullPath) != nullptr;
}

// Must run on the thread whose data is to go. It touches no member and so takes no lock.
void SdlMixerAudioBackend::releaseThread() { SDL_TLSCleanup(); }

bool SdlMixerAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open)
        return false;
    Mix_Chunk* sound = chunk(fullPath);
    if (!sound)
        return false;
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0)
        return false; // every channel is busy
    // The channel may have carried an earlier sound that ended: that id is over.
    if (auto old = _idOnChannel.find(channel); old != _idOnChannel.end())
        _channelOfId.erase(old->second);
    // Written after the old id is erased: when an id restarts on its own former channel, the other
    // order would delete the entry just made.
    _idOnChannel[channel] = id;
    _channelOfId[id] = channel;
    // A channel keeps the volume of its previous sound, so it is set on every start.
    Mix_Volume(channel, mixVolume(volume));
    return true;
}

void SdlMixerAudioBackend::pause(int id)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Pause(channel);
}

void SdlMixerAudioBackend::resume(int id)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Resume(channel);
}

void SdlMixerAudioBackend::stop(int id)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const int channel = channelOf(id);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    _channelOfId.erase(id);
    _idOnChannel.erase(channel);
}

void SdlMixerAudioBackend::setVolume(int id, float volume)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Volume(channel, mixVolume(volume));
}

bool SdlMixerAudioBackend::isPlaying(int id)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const int channel = channelOf(id);
    // The mixer counts a paused channel as playing, so a paused sound still answers true.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::shutdown()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open)
        return;
    // The channels stop before the chunks they read from are freed.
    Mix_HaltChannel(-1);
    for (auto& [path, sound] : _chunks)
        Mix_FreeChunk(sound);
    _chunks.clear();
    _channelOfId.clear();
    _idOnChannel.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

} // namespace eng
