#pragma once
// Sound through SDL_mixer: every file is decoded once into a chunk and played on a mixer channel;
// an audio id maps to the channel it was started on until that channel is reused. Preloading
// decodes a file ahead of time and may be called from a worker thread.

#include "engine/platform/AudioEngine.h"

#include <map>
#include <mutex>
#include <string>

struct Mix_Chunk;

namespace eng {

class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    // Whether an audio device was opened; without one every play answers false.
    bool isOpen() const { return _open; }

    bool preload(const std::string& fullPath) override;
    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void setVolume(int id, float volume) override;
    bool isPlaying(int id) override;
    void shutdown() override;
    // SDL keeps per-thread data (its error text) for threads it did not start; it goes here.
    void releaseThread() override;

private:
    Mix_Chunk* chunk(const std::string& fullPath);
    int channelOf(int id) const;

    std::mutex _mutex;
    bool _open = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<int, int> _channelOfId;
    std::map<int, int> _idOnChannel;
};

} // namespace eng
