#pragma once
// What a piece is: its class, colour and two per-class words. The level file, the level's goals
// and the piece generators all speak in these values.

#include <cstdint>

// Number of a piece class. No piece exists for 0 (none) and 5.
using CandyTypeValue = int32_t;
struct CandyType {
    enum : int32_t {
        None = 0,
        Color = 1,
        Vertical = 2,
        Horizontal = 3,
        Bomb = 4,
        Timebomb = 6,
        Plane = 7,
        Rainbow = 8,
        Carpetroll = 9,
        Drop = 10,
        Apple = 11,
        Sculpture = 12,
        Paperbox = 13,
        Blocker = 14,
        Nut = 15,
        Bubble = 16,
        Giftbox = 17,
        Ribbon = 18,
        Pear = 19,
        Telephone = 20,
        Harp = 21,
        Music = 22,
        Lamp = 23,
        PearPlatter = 24,
        Dropbaker = 25,
        MagicHat = 26,
        Ground = 27,
        Grass = 28,
        Oil = 29,
        Marble = 30,
        Frozen = 31,
        Sticky = 32,
        Tied = 33,
        Shutter = 34,
        Last = Shutter,
    };
};

// 0 (none) means "draw one at random"; 1 to 6 are the piece colours.
using CandyColorValue = int32_t;
struct CandyColor {
    enum : int32_t { None = 0, Red = 1, Yellow = 2, Green = 3, Blue = 4, Purple = 5, Cyan = 6 };
    static constexpr int Count = 6;
};

struct CandyKind {
    CandyTypeValue type = CandyType::None;
    CandyColorValue color = CandyColor::None;
    int32_t value = 0; // layers left, size variant, count or lit flag, per class
    int32_t extra = 0; // a magic hat keeps the goal it collects here

    constexpr bool operator==(const CandyKind& o) const
    {
        return type == o.type && color == o.color && value == o.value && extra == o.extra;
    }
    constexpr bool isLine() const { return type == CandyType::Vertical || type == CandyType::Horizontal; }
    constexpr bool isBomb() const { return type == CandyType::Bomb; }
};
