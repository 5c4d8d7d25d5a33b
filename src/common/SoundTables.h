#pragma once
// The game's two sound tables: music tracks and effects, played by index through
// pro::SoundManager.

constexpr int kMusicCount = 3;
constexpr int kSoundCount = 93;

extern const char* const gszMusicFilenames[kMusicCount];
extern const char* const gszSoundFilenames[kSoundCount];
