#pragma once
// The packed codes of the level file, bit by bit: the map code of a cell, the starting-piece code
// ("layout"), its extra word ("layout2") and a generator's piece. The level reader decodes them
// and the level tool encodes them through these fields alone, so the two cannot drift apart.

#include <cstdint>

// One field of a packed 32-bit code: `bits` wide from bit `shift`; a signed field's top bit is
// its sign.
struct CodeField {
    int shift;
    int bits;
    bool isSigned = false;

    constexpr uint32_t mask() const { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

    // The field's value in code (sign-extended for a signed field).
    constexpr int32_t decode(uint32_t code) const
    {
        const uint32_t raw = (code >> shift) & mask();
        if (isSigned && bits < 32 && (raw >> (bits - 1)) != 0)
            return static_cast<int32_t>(raw | ~mask());
        return static_cast<int32_t>(raw);
    }

    // code with this field set to value, cut to the field's width; the other bits stay.
    constexpr uint32_t encode(uint32_t code, int32_t value) const
    {
        return (code & ~(mask() << shift)) | ((static_cast<uint32_t>(value) & mask()) << shift);
    }
};

// "map": what a cell is.
namespace MapCode {
inline constexpr CodeField kPlayable{0, 1};
inline constexpr CodeField kPassThrough{1, 1};
inline constexpr CodeField kHideDropExit{2, 1};
inline constexpr CodeField kDropExit{3, 1};
inline constexpr CodeField kPortalIn{4, 6};
inline constexpr CodeField kPortalOut{10, 6};
inline constexpr CodeField kGround{16, 4};
inline constexpr CodeField kGravity{20, 4}; // pro::Direction pieces arrive from; 0: from above
inline constexpr CodeField kWalls{24, 4};   // bit 0: wall on the top side; bit 1: on the left
inline constexpr CodeField kConveyer{28, 4};
inline constexpr CodeField kAll[] = {kPlayable, kPassThrough, kHideDropExit, kDropExit, kPortalIn,
                                     kPortalOut, kGround, kGravity, kWalls, kConveyer};
} // namespace MapCode

// "layout": the pieces a cell starts with.
namespace LayoutCode {
inline constexpr CodeField kId{0, 8}; // InitCandyId
inline constexpr CodeField kColor{8, 4};
inline constexpr CodeField kBottom{12, 4}; // 1 grass, 2 oil, 3 marble of value 1, 4 of value 2
inline constexpr CodeField kFrozen{16, 2};
inline constexpr CodeField kSticky{18, 3};
inline constexpr CodeField kShutter{21, 1};
inline constexpr CodeField kTied{22, 2};
inline constexpr CodeField kValue{24, 8};
inline constexpr CodeField kAll[] = {kId, kColor, kBottom, kFrozen, kSticky, kShutter, kTied, kValue};
} // namespace LayoutCode

// "layout2": the extra word of a cell's starting piece (the goal a magic hat collects).
namespace Layout2Code {
inline constexpr CodeField kExtra{0, 8};
inline constexpr CodeField kAll[] = {kExtra};
} // namespace Layout2Code

// One piece kind of a "generators" record.
namespace GeneratorCode {
inline constexpr CodeField kId{0, 8}; // InitCandyId
inline constexpr CodeField kColor{8, 8};
inline constexpr CodeField kValue{16, 16, true};
inline constexpr CodeField kAll[] = {kId, kColor, kValue};
} // namespace GeneratorCode
