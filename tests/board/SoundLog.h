#pragma once
// The effect sounds a board scenario plays, by their index in the game's table: while a SoundLog
// lives, the game's sound tables are in place and a recording audio backend hears every call
// (sound files need not exist).

#include <memory>
#include <string>
#include <vector>

#include "common/SoundManager.h"
#include "common/SoundTables.h"
#include "engine/platform/AudioEngine.h"

namespace boardtest {

class SoundLog {
public:
    SoundLog()
    {
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        backend->requireFiles = false;
        recorder = backend.get();
        eng::AudioEngine::setBackend(std::move(backend));
        pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
        pro::SoundManager::_effectsOn = true;
    }
    ~SoundLog()
    {
        pro::SoundManager::init(0, nullptr, 0, nullptr);
        eng::AudioEngine::setBackend(std::make_unique<eng::RecordingAudioBackend>());
    }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // The effects played since the last clear, in order.
    std::vector<int> played() const
    {
        std::vector<int> out;
        for (const std::string& call : recorder->calls) {
            if (call.rfind("play ", 0) != 0)
                continue;
            for (int i = 0; i < kSoundCount; ++i) {
                const std::string name = std::string(gszSoundFilenames[i]) + " once";
                if (call.find(name) != std::string::npos) {
                    out.push_back(i);
                    break;
                }
            }
        }
        return out;
    }
    int count(int sound) const
    {
        int n = 0;
        for (int s : played())
            n += s == sound ? 1 : 0;
        return n;
    }
    void clear() { recorder->calls.clear(); }

private:
    eng::RecordingAudioBackend* recorder = nullptr;
};

} // namespace boardtest
