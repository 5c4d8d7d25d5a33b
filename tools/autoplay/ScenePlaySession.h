#pragma once
// The level played in its whole scene, as the game shows it, on a fresh install whose saved game
// lives in memory (ScenePlaySession.cpp).

#include <memory>
#include <string>

#include "PlaySession.h"

// Opens the level on a fresh running scene and starts it; null with the reason when the board
// layer cannot show it.
std::unique_ptr<PlaySession> openScenePlaySession(Level& level, std::string& reason);
