#pragma once
// The friends' display names, by friend index.

#include "model/FriendAnimals.h"

extern const char* const gFriendNames[kFriendCount];
