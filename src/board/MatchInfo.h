#pragma once
// The match info: eight integers that the match and swap tests fill when the caller asks, telling
// where a group forms, how far its arms reach and what kind of result it is.

namespace MatchInfo {

enum Slot : int {
    Row = 0, // local row of the match centre or of the acting piece
    Col = 1, // its local column
    Up = 2, // cells of each arm that belong to the group; for a special combination 1 on
    Left = 3, // the side where the partner lies, the others 0
    Down = 4,
    Right = 5,
    Kind = 6, // one of the kinds below
    Corner = 7, // the square's diagonal piece (1 up-left, 2 up-right, 3 down-left, 4 down-right)
    Size = 8,
};

enum Kind : int {
    AtMover = 0, // the best match forms at the moving piece's cell (the partner makes it)
    AtPartner = 1, // it forms at the partner's cell (the moving piece makes it)
    Combination = 2, // two specials combine
    Activation = 3, // a special fires alone
};

enum Corner : int { NoCorner = 0, UpLeft = 1, UpRight = 2, DownLeft = 3, DownRight = 4 };

} // namespace MatchInfo
