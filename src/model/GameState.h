#pragma once
// Flags of the level being played, shared by the level scene, the board layer and the level.

struct GameState {
    static inline bool _isPaused = false;
    static inline bool _isEnded = false;
    static inline bool _isBonusTime = false;
};
