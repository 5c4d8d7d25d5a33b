#pragma once
// The services the board asks of the layer that shows it. The board sits below the level's
// layer (play/), so it declares what it needs here and the layer implements it; the board never
// includes a header of play/.
//
// The piece vocabulary (CandyKind, CellInfo, the id tables, the game-state flags) is the level
// file's and lives in model/; the board uses it from there.

class BoardHost {
public:
    virtual ~BoardHost() = default;
};
