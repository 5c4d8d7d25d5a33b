#pragma once
// How many friend animals the game has; the saved game, the level files and the level's friend
// tables are all sized by it.

constexpr int kFriendCount = 5;
