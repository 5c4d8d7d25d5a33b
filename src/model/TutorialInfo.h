#pragma once
// One tutorial step of a level: which cells it highlights, its text and the hand's gesture.

#include <string>

#include <rapidjson/document.h>

#include "common/IntVec2.h"
#include "common/List.h"

struct TutorialInfo {
    // 0: any touch closes the step; 1: only touches on the highlighted cells reach the board;
    // other values: no touch reaches the board.
    int mode = 0;
    pro::List<pro::IntVec2> cells{8};
    // 1: the text box stays where the layout puts it; other values move it to the bottom.
    int textPos = 1;
    std::string text; // no text box when empty
    int handCell = 0; // index into cells; no hand when it lies outside the list
    int handDir = 0;  // 0 tap, 2 up, 3 right, 4 left, any other value down

    // Reads element `index` of "tutorials"; false with the field named in `error`.
    bool init(int index, const rapidjson::Value& value, std::string& error);
    bool hasText() const { return !text.empty(); }

    // The file writes a line break as the two characters backslash and n: they become CR LF in
    // place, so the text keeps its length.
    static void convertLineBreaks(std::string& text);
};
