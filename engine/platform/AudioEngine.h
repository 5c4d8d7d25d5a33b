#pragma once
// Audio by id: play a file once or looped at a volume and get an id (-1 when it cannot play),
// then pause, resume or stop it by that id. A backend does the sound; the null backend plays
// nothing and records every call, for tests.

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads a file ahead of playing; safe from a worker thread. False when it cannot be read.
    virtual bool preload(const std::string& fullPath) = 0;
    // Starts playing; answers false when the file cannot be played.
    virtual bool play(int id, const std::string& fullPath, bool loop, float volume) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void stop(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    // Whether the sound of that id is still playing (a sound played once ends by itself).
    virtual bool isPlaying(int id) = 0;
    virtual void shutdown() = 0;
    // A thread other than the main one is done with audio: what the backend keeps for it goes.
    virtual void releaseThread() {}
};

// What the recording backend saw: one line per call ("play 3 sounds/a.mp3 loop 0.50", ...).
class RecordingAudioBackend : public AudioBackend {
public:
    bool preload(const std::string& fullPath) override;
    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void setVolume(int id, float volume) override;
    bool isPlaying(int id) override;
    void shutdown() override;
    void releaseThread() override;

    std::vector<std::string> calls;
    // Ids that were played and not stopped.
    std::vector<int> playing;
    // When false, files are played even if they do not exist (tests without sound files).
    bool requireFiles = true;
};

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    // Replaces the backend; the engine owns it. The default is a RecordingAudioBackend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* getBackend();

    // Paths are asset paths ("sounds/click.mp3").
    static void preload(const std::string& file);
    static int play2d(const std::string& file, bool loop = false, float volume = 1.f);
    static void pause(int id);
    static void resume(int id);
    static void stop(int id);
    static void pauseAll();
    static void resumeAll();
    static void stopAll();
    static void setVolume(int id, float volume);
    static AudioState getState(int id);
    static void end();
    // Called by a thread other than the main one (a loading worker) once it is done with audio,
    // before it ends.
    static void releaseThread();
};

} // namespace eng
