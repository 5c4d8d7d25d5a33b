#pragma once
// The effect sounds a board scenario plays, by their index in the game's effect table: while a
// SoundLog lives, pro::SoundManager plays the real table into a recording audio backend that
// needs no files.

#include <memory>
#include <string>
#include <vector>

#include "common/SoundManager.h"
#include "common/SoundTables.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace boardtest {

class SoundLog {
public:
    SoundLog()
        : savedCount(pro::SoundManager::_soundCount), savedNames(pro::SoundManager::_soundFilenames),
          savedOn(pro::SoundManager::_effectsOn)
    {
        auto recorder = std::make_unique<eng::RecordingAudioBackend>();
        recorder->requireFiles = false;
        backend = recorder.get();
        eng::AudioEngine::setBackend(std::move(recorder));
        pro::SoundManager::_soundCount = kSoundCount;
        pro::SoundManager::_soundFilenames = gszSoundFilenames;
        pro::SoundManager::_effectsOn = true;
    }
    ~SoundLog()
    {
        pro::SoundManager::_soundCount = savedCount;
        pro::SoundManager::_soundFilenames = savedNames;
        pro::SoundManager::_effectsOn = savedOn;
        eng::AudioEngine::setBackend(nullptr);
    }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // The sounds played since the last clear, in order.
    std::vector<int> played() const
    {
        std::vector<int> out;
        for (size_t i = seen; i < backend->calls.size(); ++i) {
            const std::string& call = backend->calls[i];
            if (call.rfind("play ", 0) != 0)
                continue;
            for (int s = 0; s < kSoundCount; ++s) {
                const std::string path = eng::FileUtils::getInstance().fullPathForFilename(gszSoundFilenames[s]);
                if (call.find(" " + path + " ") != std::string::npos) {
                    out.push_back(s);
                    break;
                }
            }
        }
        return out;
    }
    // How often one sound was played since the last clear.
    int count(int sound) const
    {
        int n = 0;
        for (int s : played())
            n += s == sound ? 1 : 0;
        return n;
    }
    void clear() { seen = backend->calls.size(); }

private:
    eng::RecordingAudioBackend* backend = nullptr;
    size_t seen = 0;
    int savedCount;
    const char* const* savedNames;
    bool savedOn;
};

} // namespace boardtest
