#pragma once
// The numbered tables of the level file: goal kinds, starting-piece codes and conveyer directions.

#include "model/CandyKind.h"

// Goal kinds of a level (the "target" of a "targets" entry).
using TargetIdValue = int32_t;
struct TargetId {
    enum : int32_t {
        None = 0,
        Red = 1,
        Yellow = 2,
        Green = 3,
        Blue = 4,
        Purple = 5,
        Cyan = 6,
        Line = 7,
        Bomb = 8,
        Plane = 9,
        Rainbow = 10,
        Special = 11,
        Apple = 12,
        Pear = 13,
        Sculpture = 14,
        Paperbox = 15,
        Drop = 16,
        Blocker = 17,
        Nut = 18,
        Bubble = 19,
        Grass = 20,
        Oil = 21,
        Tied = 22,
        Frozen = 23,
        LineLine = 24,
        LineBomb = 25,
        BombBomb = 26,
        Marble = 27,
        Telephone = 28,
        Music = 29,
        Lamp = 30,
        Ground = 31,
        Count = 32,
    };
};

// Goal icon of each TargetId; entry 0 is empty.
extern const char* const gszTargetSpriteFrameNames[TargetId::Count];

// Piece code of a starting piece ("layout" bits 0-7).
struct InitCandyId {
    enum : int32_t {
        Random = 0,
        Color = 1,
        Horizontal = 2,
        Vertical = 3,
        Bomb = 4,
        Plane = 5,
        Rainbow = 6,
        Apple = 7,
        Sculpture = 8,
        Paperbox = 9,
        Drop = 10,
        Blocker = 11,
        Nut = 12,
        Bubble = 13,
        Giftbox = 14,
        PearPlatter = 15,
        Timebomb = 16,
        Carpetroll = 17,
        Dropbaker = 18,
        Ribbon = 19,
        Telephone = 20,
        Harp = 21,
        Lamp = 22,
        MagicHat = 23,
        Last = MagicHat,
        Empty = 255,
    };
};

// Belt direction of a cell ("map" bits 28-31): the way in, then the way out.
struct ConveyerType {
    enum : int32_t {
        None = 0,
        Right = 1,
        Left = 2,
        Down = 3,
        Up = 4,
        UpLeft = 5,
        RightUp = 6,
        DownRight = 7,
        LeftDown = 8,
        RightDown = 9,
        DownLeft = 10,
        LeftUp = 11,
        UpRight = 12,
        Last = UpRight,
    };
};
