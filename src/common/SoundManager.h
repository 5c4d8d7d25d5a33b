#pragma once
// pro::SoundManager: music and effects by index into two fixed tables of file names, with the
// player's switches and volumes kept in the key/value store.

namespace pro {

class SoundManager {
public:
    static int _musicCount;
    static const char* const* _musicFilenames;
    static int _soundCount;
    static const char* const* _soundFilenames;
    static bool _bgMusicOn;
    static bool _effectsOn;
    static float _bgMusicVolume;
    static float _effectsVolume;

    static void init(int musicCount, const char* const* music, int soundCount,
                     const char* const* sounds);
    static void preloadSounds();
    static void playBgMusic(int index);
    static void pauseBgMusic();
    static void resumeBgMusic();
    static int playEffectSound(int id);
    static void stopEffectSound(unsigned id);
    static void toggleBgMusicOn();
    static void toggleEffectsOn();
    static void pauseall();
    // Resumes what pauseall paused; music that the game paused itself stays paused.
    static void resumeall();

    // The audio id of the music playing or paused (-1 when none), and the file waiting for the
    // music to be switched on.
    static int currentMusicId();
    static const char* pendingMusic();

private:
    static void saveSettings();
};

} // namespace pro
