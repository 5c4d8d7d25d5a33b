/*
 * Checks that bit-packed level codes come apart the way they were put together. The first half
 * works on the field tables alone: it proves that the fields of each listed code tile 32 bits,
 * then writes edge values over several backgrounds and reads every field back. The second half
 * packs values with the same field descriptions and hands the code to CellInfo and InitCandyInfo,
 * so the encoder and the reader's own decoding must agree on each position and width.
 */
#include "model/LevelCells.h"
#include "model/LevelCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <initializer_list>
#include <vector>

namespace {

struct Code {
    const char* name;
    std::span<const CodeField> fields;
};

// Layout2Code is not in this list, so only the reader check at the end covers it.
const Code kCodes[] = {
    {"map", MapCode::kAll},
    {"layout", LayoutCode::kAll},
    {"generator", GeneratorCode::kAll},
};

// Picks the edges of a field's range, where a wrong width or sign extension shows. Three unsigned
// bits give 0, 1, 3 and 7; three signed bits give 0, 1, 3, -1 and -4. A one-bit field repeats 0
// and 1, which does no harm.
std::vector<int32_t> valuesOf(const CodeField& f)
{
    if (!f.isSigned)
        return {0, 1, static_cast<int32_t>(f.mask() >> 1), static_cast<int32_t>(f.mask())};
    const int32_t max = static_cast<int32_t>(f.mask() >> 1);
    return {0, 1, max, -1, -max - 1};
}

// Encodes each field's value into one code, decodes it with the reader's init and reads each back.
template <class Info>
struct Decoded {
    CodeField field;
    int value;
    int (*read)(const Info&);
};

// All fields are packed before the reader runs, so a field that spills into a neighbour spoils the
// neighbour's value as well. Bits of fields not listed stay 0.
template <class Info>
void expectReaderDecodes(std::initializer_list<Decoded<Info>> fields, void (*init)(Info&, uint32_t))
{
    uint32_t code = 0;
    for (const Decoded<Info>& f : fields)
        code = f.field.encode(code, f.value);
    Info info;
    init(info, code);
    for (const Decoded<Info>& f : fields)
        EXPECT_EQ(f.read(info), f.value) << "field at bit " << f.field.shift;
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
        // The next free bit: each field must start where the one before ended, so a field at bit 0
        // with 3 bits requires the next at bit 3.
        int next = 0;
        for (const CodeField& f : byShift) {
            EXPECT_EQ(f.shift, next) << "gap or overlap at bit " << next;
            // Continues from the field's real position, so one misplaced field does not make all
            // later ones fail too.
            next = f.shift + f.bits;
        }
        EXPECT_EQ(next, 32);

        for (const CodeField& f : code.fields) {
            // The all-ones background catches an encode that only sets bits: writing 0 over ones
            // would then leave the old value standing.
            for (const uint32_t background : {0u, 0xFFFFFFFFu, 0x5A5AA5A5u}) {
                for (const int32_t value : valuesOf(f)) {
                    SCOPED_TRACE("field at bit " + std::to_string(f.shift) + " = " + std::to_string(value));
                    const uint32_t encoded = f.encode(background, value);
                    EXPECT_EQ(f.decode(encoded), value);
                    for (const CodeField& other : code.fields) {
                        // The shift identifies a field, as no two fields of a code may start at
                        // the same bit. Every other field must still read what the background
                        // held.
                        if (other.shift != f.shift) {
                            EXPECT_EQ(other.decode(encoded), other.decode(background));
                        }
                    }
                }
            }
        }
    }

    // The reader's cell and starting-piece decoders on codes the encoders made.
    expectReaderDecodes<CellInfo>({{MapCode::kPlayable, 1, [](const CellInfo& c) { return int(c.playable); }},
                                   {MapCode::kPassThrough, 0, [](const CellInfo& c) { return int(c.passThrough); }},
                                   {MapCode::kHideDropExit, 0, [](const CellInfo& c) { return int(c.hideDropExit); }},
                                   {MapCode::kDropExit, 1, [](const CellInfo& c) { return int(c.dropExit); }},
                                   {MapCode::kPortalIn, 63, [](const CellInfo& c) { return c.portalIn; }},
                                   {MapCode::kPortalOut, 5, [](const CellInfo& c) { return c.portalOut; }},
                                   {MapCode::kGround, 3, [](const CellInfo& c) { return c.ground; }},
                                   {MapCode::kGravity, 8, [](const CellInfo& c) { return int(c.gravity); }},
                                   {MapCode::kWalls, 3, [](const CellInfo& c) { return c.walls; }},
                                   {MapCode::kConveyer, 12, [](const CellInfo& c) { return c.conveyer; }}},
                                  [](CellInfo& c, uint32_t code) { c.init(7, 9, code); });
    // Colour 6 is the highest the level reader accepts.
    expectReaderDecodes<InitCandyInfo>({{LayoutCode::kId, 255, [](const InitCandyInfo& p) { return p.id; }},
                                        {LayoutCode::kColor, 6, [](const InitCandyInfo& p) { return int(p.color); }},
                                        {LayoutCode::kBottom, 4, [](const InitCandyInfo& p) { return p.bottom; }},
                                        {LayoutCode::kFrozen, 3, [](const InitCandyInfo& p) { return p.frozen; }},
                                        {LayoutCode::kSticky, 7, [](const InitCandyInfo& p) { return p.sticky; }},
                                        {LayoutCode::kShutter, 1, [](const InitCandyInfo& p) { return p.shutter; }},
                                        {LayoutCode::kTied, 2, [](const InitCandyInfo& p) { return p.tied; }},
                                        {LayoutCode::kValue, 200, [](const InitCandyInfo& p) { return p.value; }}},
                                       [](InitCandyInfo& p, uint32_t code) { p.init(code); });
    // The extra value comes from a second code with its own init function, so it is checked apart
    // from the fields above.
    expectReaderDecodes<InitCandyInfo>({{Layout2Code::kExtra, 26, [](const InitCandyInfo& p) { return p.extra; }}},
                                       [](InitCandyInfo& p, uint32_t code) { p.initExtra(code); });
}
