/*
 * Keeps a table of sounds by id and passes each request on to the installed backend. Each
 * AudioEngine method except getBackend locks one mutex around the shared state, so a backend must
 * not call those methods from inside its own, as the mutex is not recursive. Sounds that end by
 * themselves are dropped from the table only when play2d or getState sweeps it. The recording
 * backend writes each accepted call as a line of text and makes no sound.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace eng {

namespace {

struct Audio {
    std::string file;
    bool paused = false;
};

// The id counter is not reset by setBackend or end, so an id from before does not name a newer
// sound.
struct Mixer {
    std::mutex mutex;
    std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    std::map<int, Audio> sounds;
    std::set<std::string> reportedMissing;
    int nextId = 0;
};

Mixer& state()
{
    // Built on first use; C++ makes this initialisation happen once even when several threads
    // arrive together.
    static Mixer s;
    return s;
}

std::string fullPath(const std::string& file)
{
    return FileUtils::getInstance().fullPathForFilename(file);
}

// Forgets sounds that ended by themselves.
void sweep(Mixer& s)
{
    for (auto it = s.sounds.begin(); it != s.sounds.end();) {
        // Paused sounds are kept without asking the backend, which may not count them as playing.
        if (!it->second.paused && !s.backend->isPlaying(it->first))
            it = s.sounds.erase(it);
        else
            ++it;
    }
}

std::string volumeText(float volume)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", volume);
    return buffer;
}

} // namespace

// Backends are handed full paths, which the asset lookup would refuse as absolute.
static bool fileExists(const std::string& fullPath)
{
    // With an error code the check answers false on failure instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(fullPath, ec);
}

bool RecordingAudioBackend::preload(const std::string& path)
{
    // Recorded before the file check, so a failed preload is listed too; play checks first and
    // leaves a refused call out.
    calls.push_back("preload " + path);
    return !requireFiles || fileExists(path);
}

bool RecordingAudioBackend::play(int id, const std::string& path, bool loop, float volume)
{
    if (requireFiles && !fileExists(path))
        return false;
    calls.push_back("play " + std::to_string(id) + " " + path + (loop ? " loop " : " once ") +
                    volumeText(volume));
    playing.push_back(id);
    return true;
}

void RecordingAudioBackend::pause(int id) { calls.push_back("pause " + std::to_string(id)); }

void RecordingAudioBackend::resume(int id) { calls.push_back("resume " + std::to_string(id)); }

void RecordingAudioBackend::stop(int id)
{
    calls.push_back("stop " + std::to_string(id));
    std::erase(playing, id);
}

void RecordingAudioBackend::setVolume(int id, float volume)
{
    calls.push_back("volume " + std::to_string(id) + " " + volumeText(volume));
}

// Nothing here ends by itself: a sound played once counts as playing until stop or shutdown.
bool RecordingAudioBackend::isPlaying(int id)
{
    return std::find(playing.begin(), playing.end(), id) != playing.end();
}

void RecordingAudioBackend::shutdown()
{
    calls.push_back("end");
    playing.clear();
}

void RecordingAudioBackend::releaseThread() { calls.push_back("release thread"); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.backend)
        s.backend->shutdown();
    // A null argument installs a recorder, so the other methods can use the backend without a null
    // check. The table is emptied because its ids belonged to the old backend.
    s.backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    s.sounds.clear();
}

AudioBackend* AudioEngine::getBackend() { return state().backend.get(); }

void AudioEngine::preload(const std::string& file)
{
    const std::string path = fullPath(file);
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (path.empty() || !s.backend->preload(path)) {
        // insert reports true only for a new name, so a file is logged once. play2d shares the set
        // and stays silent about a file already reported here.
        if (s.reportedMissing.insert(file).second)
            log("audio: cannot load %s", file.c_str());
    }
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume)
{
    const std::string path = fullPath(file);
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    sweep(s);
    const int id = s.nextId;
    // The counter moves only on success: if id 4 is refused, the caller gets -1 and the next sound
    // gets 4.
    if (path.empty() || !s.backend->play(id, path, loop, std::clamp(volume, 0.f, 1.f))) {
        if (s.reportedMissing.insert(file).second)
            log("audio: cannot play %s", file.c_str());
        return INVALID_AUDIO_ID;
    }
    ++s.nextId;
    s.sounds[id] = Audio{file, false};
    return id;
}

void AudioEngine::pause(int id)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.sounds.find(id);
    // Unknown ids and repeated pauses stop here, so the backend sees one pause per change of
    // state.
    if (it == s.sounds.end() || it->second.paused)
        return;
    it->second.paused = true;
    s.backend->pause(id);
}

void AudioEngine::resume(int id)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.sounds.find(id);
    if (it == s.sounds.end() || !it->second.paused)
        return;
    it->second.paused = false;
    s.backend->resume(id);
}

void AudioEngine::stop(int id)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // erase returns how many entries it removed, so an unknown id does not reach the backend.
    if (s.sounds.erase(id))
        s.backend->stop(id);
}

void AudioEngine::pauseAll()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& [id, audio] : s.sounds)
        if (!audio.paused) {
            audio.paused = true;
            s.backend->pause(id);
        }
}

// Resumes every paused sound, including those paused singly before pauseAll.
void AudioEngine::resumeAll()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& [id, audio] : s.sounds)
        if (audio.paused) {
            audio.paused = false;
            s.backend->resume(id);
        }
}

void AudioEngine::stopAll()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& [id, audio] : s.sounds)
        s.backend->stop(id);
    s.sounds.clear();
}

void AudioEngine::setVolume(int id, float volume)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.sounds.count(id))
        s.backend->setVolume(id, std::clamp(volume, 0.f, 1.f));
}

AudioEngine::AudioState AudioEngine::getState(int id)
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Sweeping first means that a sound which has ended answers ERROR, just like an unknown id.
    sweep(s);
    auto it = s.sounds.find(id);
    if (it == s.sounds.end())
        return AudioState::ERROR;
    return it->second.paused ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine::releaseThread()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.backend->releaseThread();
}

// The backend is shut down but stays installed, and later calls still go to it.
void AudioEngine::end()
{
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.backend->shutdown();
    s.sounds.clear();
}

} // namespace eng
