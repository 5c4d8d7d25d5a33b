/*
 * Decides which destroyed pieces count towards a level goal and keeps that goal's two counters.
 * The static isAcceptable is the rule for single pieces; the one-piece accept, reserve and add
 * consult it before changing a number, and isAcceptableForTarget falls back on it. Reserving
 * lowers only unreserved and accepting lowers only remaining, so claiming a piece and counting it
 * are two separate calls. Goals for two combined specials match only in the two-piece accept.
 */
#include "model/LevelTarget.h"

// Sized by TargetId::Count, so the paths have to stand in the numeric order of the ids. A path
// left out still compiles and leaves a null pointer at the end of the table.
const char* const gszTargetSpriteFrameNames[TargetId::Count] = {
    "",
    "images/game/icons/target_red.png",
    "images/game/icons/target_yellow.png",
    "images/game/icons/target_green.png",
    "images/game/icons/target_blue.png",
    "images/game/icons/target_pink.png",
    "images/game/icons/target_cyan.png",
    "images/game/icons/target_linear.png",
    "images/game/icons/target_bomb.png",
    "images/game/icons/target_plane.png",
    "images/game/icons/target_rainbow.png",
    "images/game/icons/target_special.png",
    "images/game/icons/target_apple.png",
    "images/game/icons/target_pear.png",
    "images/game/icons/target_sculpture.png",
    "images/game/icons/target_paperbox.png",
    "images/game/icons/target_drop.png",
    "images/game/icons/target_blocker.png",
    "images/game/icons/target_nut.png",
    "images/game/icons/target_bubble.png",
    "images/game/icons/target_grass.png",
    "images/game/icons/target_gold.png",
    "images/game/icons/target_tied.png",
    "images/game/icons/target_frozen.png",
    "images/game/icons/target_hvmix.png",
    "images/game/icons/target_linebomb.png",
    "images/game/icons/target_bigbomb.png",
    "images/game/icons/target_marble.png",
    "images/game/icons/target_phone.png",
    "images/game/icons/target_key.png",
    "images/game/icons/target_lamp.png",
    "images/game/icons/target_envelop.png",
};

namespace {

bool isSpecialType(CandyTypeValue t)
{
    return t == CandyType::Vertical || t == CandyType::Horizontal || t == CandyType::Bomb ||
           t == CandyType::Plane || t == CandyType::Rainbow;
}

// The single piece type each obstacle goal counts; None where the goal is not one of those.
CandyTypeValue goalPieceType(TargetIdValue target)
{
    switch (target) {
    case TargetId::Apple: return CandyType::Apple;
    case TargetId::Pear: return CandyType::Pear;
    case TargetId::Sculpture: return CandyType::Sculpture;
    case TargetId::Paperbox: return CandyType::Paperbox;
    case TargetId::Drop: return CandyType::Drop;
    case TargetId::Blocker: return CandyType::Blocker;
    case TargetId::Nut: return CandyType::Nut;
    case TargetId::Bubble: return CandyType::Bubble;
    case TargetId::Grass: return CandyType::Grass;
    case TargetId::Oil: return CandyType::Oil;
    case TargetId::Tied: return CandyType::Tied;
    case TargetId::Frozen: return CandyType::Frozen;
    case TargetId::Marble: return CandyType::Marble;
    case TargetId::Telephone: return CandyType::Telephone;
    case TargetId::Music: return CandyType::Music;
    case TargetId::Lamp: return CandyType::Lamp;
    case TargetId::Ground: return CandyType::Ground;
    default: return CandyType::None;
    }
}

} // namespace

bool LevelTarget::isAcceptable(TargetIdValue target, const CandyKind& kind)
{
    // Relies on the ids from Red to Cyan being contiguous and equal in value to the piece colours.
    // The type is not looked at, so a special piece of that colour counts as well.
    if (target >= TargetId::Red && target <= TargetId::Cyan)
        return kind.color == target;
    switch (target) {
    case TargetId::Line: return kind.isLine();
    case TargetId::Bomb: return kind.type == CandyType::Bomb;
    case TargetId::Plane: return kind.type == CandyType::Plane;
    case TargetId::Rainbow: return kind.type == CandyType::Rainbow;
    case TargetId::Special: return isSpecialType(kind.type);
    default: break;
    }
    const CandyTypeValue type = goalPieceType(target);
    // Without the None test, a goal that has no piece type, such as LineLine, would accept a kind
    // whose type is None.
    return type != CandyType::None && kind.type == type;
}

bool LevelTarget::isAcceptableForTarget(const CandyKind& kind) const
{
    // Here a Pear goal matches the platter and not the pear itself, while reserve and accept still
    // go by isAcceptable, so this answer suits aiming and not counting.
    if (target == TargetId::Pear)
        return kind.type == CandyType::PearPlatter;
    if (target == TargetId::Music)
        return kind.type == CandyType::Harp;
    return isAcceptable(kind);
}

bool LevelTarget::accept(const CandyKind& kind)
{
    if (remaining <= 0 || !isAcceptable(kind))
        return false;
    --remaining;
    return true;
}

bool LevelTarget::reserve(const CandyKind& kind)
{
    if (unreserved <= 0 || !isAcceptable(kind))
        return false;
    --unreserved;
    return true;
}

bool LevelTarget::add(const CandyKind& kind, unsigned n)
{
    if (!isAcceptable(kind))
        return false;
    // Both counters rise together, so the added pieces can be reserved as well as accepted; a goal
    // already at 0 opens again.
    remaining += static_cast<int>(n);
    unreserved += static_cast<int>(n);
    return true;
}

bool LevelTarget::accept(const CandyKind& a, const CandyKind& b)
{
    if (remaining < 1)
        return false;
    bool matches = false;
    switch (target) {
    case TargetId::LineLine: matches = a.isLine() && b.isLine(); break;
    // Either order of the two pieces counts. With remaining at 2, a bomb and a line piece bring it
    // to 1 and leave unreserved as it was.
    case TargetId::LineBomb: matches = (a.isLine() && b.isBomb()) || (a.isBomb() && b.isLine()); break;
    case TargetId::BombBomb: matches = a.isBomb() && b.isBomb(); break;
    default: break;
    }
    if (!matches)
        return false;
    --remaining;
    return true;
}
