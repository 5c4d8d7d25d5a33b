/*
 * Defines the display name table; index 2, for example, gives Fox.
 */
#include "meta/FriendNames.h"

const char* const gFriendNames[kFriendCount] = {"Ombrel", "Giraffe", "Fox", "Elephant", "Parrot"};
