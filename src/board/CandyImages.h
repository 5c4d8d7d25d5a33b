#pragma once
// The pictures of piece kinds: the picture or layout file a piece shows on the board, and the
// still picture used wherever a kind is shown outside the board (generators, goal bar, friend).
// "%d" in a name is the kind's value (its layers). Kinds without a picture answer "".

#include <string>

#include "model/CandyKind.h"

std::string getCandySpriteFrameName(const CandyKind& kind);
std::string getDefaultCandySpriteFrameName(const CandyKind& kind);

// "red", "yellow", "green", "blue", "purple", "cyan" for colours 1 to 6; null for any other.
const char* candyColorWord(CandyColorValue color);
