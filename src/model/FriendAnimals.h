#pragma once
// How many friend animals the game has; the saved game, the level files and the level's friend
// tables are all sized by it.

constexpr int kFriendCount = 5;

// Animations of the friend animal's figure; the board asks for Shooting before a friend shot.
enum class FriendAnimType : int {
    None = 0,
    Standby = 1,
    Choose = 2,
    Charge1 = 3,
    Charge2 = 4,
    Shooting = 5,
    Victory = 6,
    Win2 = 7,
};
