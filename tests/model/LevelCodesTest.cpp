#include "model/LevelCells.h"
#include "model/LevelCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace {

struct Code {
    const char* name;
    std::span<const CodeField> fields;
};

const Code kCodes[] = {
    {"map", MapCode::kAll},
    {"layout", LayoutCode::kAll},
    {"generator", GeneratorCode::kAll},
};

std::vector<int32_t> valuesOf(const CodeField& f)
{
    if (!f.isSigned)
        return {0, 1, static_cast<int32_t>(f.mask() >> 1), static_cast<int32_t>(f.mask())};
    const int32_t max = static_cast<int32_t>(f.mask() >> 1);
    return {0, 1, max, -1, -max - 1};
}

} // namespace

// What the level tool encodes, the level reader decodes: every field keeps its value whatever
// the other bits hold, and the fields of a code cover its 32 bits without overlapping.
TEST(LevelCodesTest, EveryFieldRoundTripsAndTheReaderDecodesWhatTheToolEncodes)
{
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.name);
        std::vector<CodeField> byShift(code.fields.begin(), code.fields.end());
        std::sort(byShift.begin(), byShift.end(), [](const CodeField& a, const CodeField& b) { return a.shift < b.shift; });
        int next = 0;
        for (const CodeField& f : byShift) {
            EXPECT_EQ(f.shift, next) << "gap or overlap at bit " << next;
            next = f.shift + f.bits;
        }
        EXPECT_EQ(next, 32);

        for (const CodeField& f : code.fields) {
            for (const uint32_t background : {0u, 0xFFFFFFFFu, 0x5A5AA5A5u}) {
                for (const int32_t value : valuesOf(f)) {
                    SCOPED_TRACE("field at bit " + std::to_string(f.shift) + " = " + std::to_string(value));
                    const uint32_t encoded = f.encode(background, value);
                    EXPECT_EQ(f.decode(encoded), value);
                    for (const CodeField& other : code.fields) {
                        if (other.shift != f.shift) {
                            EXPECT_EQ(other.decode(encoded), other.decode(background));
                        }
                    }
                }
            }
        }
    }

    // The reader's cell and starting-piece decoders on codes the encoders made.
    using FieldValue = std::pair<CodeField, int>;
    const FieldValue mapFields[] = {{MapCode::kPlayable, 1}, {MapCode::kDropExit, 1},  {MapCode::kPortalIn, 63},
                                    {MapCode::kPortalOut, 5}, {MapCode::kGround, 3},   {MapCode::kGravity, 8},
                                    {MapCode::kWalls, 3},     {MapCode::kConveyer, 12}};
    uint32_t map = 0;
    for (const auto& [field, value] : mapFields)
        map = field.encode(map, value);
    CellInfo cell;
    cell.init(7, 9, map);
    EXPECT_TRUE(cell.playable);
    EXPECT_FALSE(cell.passThrough);
    EXPECT_FALSE(cell.hideDropExit);
    EXPECT_TRUE(cell.dropExit);
    EXPECT_EQ(cell.portalIn, 63);
    EXPECT_EQ(cell.portalOut, 5);
    EXPECT_EQ(cell.ground, 3);
    EXPECT_EQ(cell.gravity, 8);
    EXPECT_EQ(cell.walls, 3);
    EXPECT_EQ(cell.conveyer, 12);

    const FieldValue layoutFields[] = {{LayoutCode::kId, 255},   {LayoutCode::kColor, 6},  {LayoutCode::kBottom, 4},
                                       {LayoutCode::kFrozen, 3}, {LayoutCode::kSticky, 7}, {LayoutCode::kShutter, 1},
                                       {LayoutCode::kTied, 2},   {LayoutCode::kValue, 200}};
    uint32_t layout = 0;
    for (const auto& [field, value] : layoutFields)
        layout = field.encode(layout, value);
    InitCandyInfo piece;
    piece.init(layout);
    piece.initExtra(Layout2Code::kExtra.encode(0xFFFFFF00u, 26));
    EXPECT_EQ(piece.id, 255);
    EXPECT_EQ(piece.color, 6);
    EXPECT_EQ(piece.bottom, 4);
    EXPECT_EQ(piece.frozen, 3);
    EXPECT_EQ(piece.sticky, 7);
    EXPECT_EQ(piece.shutter, 1);
    EXPECT_EQ(piece.tied, 2);
    EXPECT_EQ(piece.value, 200);
    EXPECT_EQ(piece.extra, 26);
}
