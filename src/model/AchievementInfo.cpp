/*
 * Holds the table of achievement kinds and the lookup by id. The lookup indexes the table directly
 * instead of searching it, which works because the rows of real kinds stand at the index given by
 * their first number. Ids out of range are answered with the blank row at the front, so callers
 * get a row in every case.
 */
#include "model/AchievementInfo.h"

#include <climits>

// Joins adjacent string literals at compile time: ICON("target_red") becomes
// "images/game/icons/target_red.png". The argument must therefore be a literal, not a variable.
// Rows whose picture lies in another folder, such as 18 with ribbon1.png, spell out the whole
// path.
#define ICON(name) "images/game/icons/" name ".png"

// A row's position must equal its first number, or achievementInfo returns another kind: 6 is the
// seventh row, after the blank one and 1 to 5. A new kind goes before the closing row, with
// kAchievementKindCount raised to match; too many rows do not compile, but too few leave zeroed
// ones at the end. The text of each real kind takes exactly one int for its %d. The second column
// is not sorted (501 is followed by 22), so a scan cannot stop at the first larger value; the
// closing INT_MAX exceeds all others.
const AchievementInfo gAchievemntInfos[kAchievementKindCount + 2] = {
    {0, 0, "", 0, 0, 0, 0.f, "", 1.f},
    {1, 1, "Collect %d Red blocks.", 50, 250, 50, 0.002f, ICON("target_red"), 1.f},
    {2, 1, "Collect %d Yellow blocks.", 50, 250, 50, 0.002f, ICON("target_yellow"), 1.f},
    {3, 1, "Collect %d Green blocks.", 50, 250, 50, 0.002f, ICON("target_green"), 1.f},
    {4, 1, "Collect %d Blue blocks.", 50, 250, 50, 0.002f, ICON("target_blue"), 1.f},
    {5, 1, "Collect %d Pink blocks.", 50, 250, 50, 0.002f, ICON("target_pink"), 1.f},
    {6, 1, "Collect %d Cyan blocks.", 50, 250, 50, 0.005f, ICON("target_cyan"), 1.f},
    {7, 2, "Collect %d Rockets.", 20, 100, 20, 0.05f, ICON("target_linear"), 1.f},
    {8, 3, "Collect %d Bombs.", 20, 80, 20, 0.06f, ICON("target_bomb"), 1.f},
    {9, 4, "Collect %d Bees.", 30, 150, 30, 0.025f, ICON("target_plane"), 1.f},
    {10, 5, "Collect %d Rainbows.", 10, 30, 10, 0.1f, ICON("target_rainbow"), 1.f},
    {11, 18, "Collect %d Mummies.", 10, 50, 10, 0.12f, ICON("target_drop"), 1.f},
    {12, 12, "Collect %d Strawberries.", 20, 160, 20, 0.02f, ICON("target_apple"), 1.f},
    {13, 501, "Collect %d Coconuts.", 10, 80, 10, 0.04f, ICON("target_sculpture"), 1.f},
    {14, 22, "Collect %d Boxes.", 40, 100, 40, 0.01f, ICON("target_paperbox"), 1.f},
    {15, 31, "Collect %d Flowers.", 20, 160, 20, 0.033f, ICON("target_blocker"), 1.f},
    {16, 597, "Collect %d Tottem Nugets.", 10, 80, 10, 0.04f, ICON("target_nut"), 1.f},
    {17, 180, "Collect %d Bushes.", 20, 100, 10, 0.02f, ICON("target_bubble"), 1.f},
    {18, 653, "Collect %d Ribbons.", 10, 50, 10, 0.04f, "images/game/candy/ribbon1.png", 1.f},
    {19, 1426, "Collect %d Phones.", 10, 50, 10, 0.04f, ICON("target_phone"), 1.f},
    {20, 1426, "Collect %d Music.", 30, 120, 30, 0.012f, ICON("target_key"), 1.f},
    {21, 1426, "Collect %d Lamps.", 10, 50, 10, 0.036f, ICON("target_lamp"), 1.f},
    {22, 101, "Collect %d Fruits.", 20, 60, 10, 0.012f, ICON("target_pear"), 1.f},
    {23, 1426, "Collect %d Envelops.", 10, 100, 10, 0.04f, ICON("target_envelop"), 1.f},
    {24, 323, "Collect %d Muds.", 20, 120, 20, 0.012f, ICON("target_gold"), 1.f},
    {25, 652, "Collect %d Stones.", 20, 120, 20, 0.015f, ICON("target_marble"), 1.f},
    {26, 261, "Collect %d Ices.", 20, 100, 20, 0.03f, ICON("target_frozen"), 1.f},
    {27, 12, "Collect %d Bubbles.", 30, 120, 30, 0.014f, "images/game/candy/honey.png", 0.6f},
    {28, 8, "Collect %d Chains.", 20, 80, 20, 0.03f, ICON("target_tied"), 1.f},
    {29, 652, "Collect %d Shutters.", 10, 50, 5, 0.16f, "images/game/board/shutter_back.png", 1.f},
    {30, 2, "Create %d Vertical Rockets.", 20, 100, 20, 0.05f, "images/game/candy/vertical.png", 1.f},
    {31, 2, "Create %d Horizontal Rockets.", 20, 100, 20, 0.05f, "images/game/candy/horizontal.png", 1.f},
    {32, 2, "Create %d Rockets.", 20, 100, 20, 0.05f, ICON("target_linear"), 1.f},
    {33, 3, "Create %d Bombs.", 20, 100, 20, 0.06f, ICON("target_bomb"), 1.f},
    {34, 4, "Create %d Bees.", 30, 150, 30, 0.025f, ICON("target_plane"), 1.f},
    {35, 5, "Create %d Rainbows.", 10, 50, 10, 0.1f, ICON("target_rainbow"), 1.f},
    {36, 6, "Create %d Grasses.", 40, 300, 20, 0.011f, ICON("target_grass"), 1.f},
    {37, 15, "Combine Rockets %d times.", 10, 50, 5, 0.2f, ICON("target_hvmix"), 1.f},
    {38, 15, "Combine Rocket with Bomb %d times.", 10, 40, 5, 0.3f, ICON("target_linebomb"), 1.f},
    {39, 25, "Combine Rocket with Bee %d times.", 10, 40, 5, 0.2f, ICON("target_plane"), 1.f},
    {40, 35, "Combine Rocket with Rainbows %d times.", 10, 40, 5, 0.3f, ICON("target_rainbow"), 1.f},
    {41, 15, "Combine Bombs %d times.", 10, 40, 5, 0.35f, ICON("target_bigbomb"), 1.f},
    {42, 25, "Combine Bomb with Bee %d times.", 10, 40, 5, 0.24f, ICON("target_plane"), 1.f},
    {43, 35, "Combine Bomb with Rainbow %d times.", 10, 40, 5, 0.35f, ICON("target_rainbow"), 1.f},
    {44, 25, "Combine Bees %d times.", 10, 50, 5, 0.2f, ICON("target_plane"), 1.f},
    {45, 35, "Combine Bee with Rainbow %d times.", 10, 40, 5, 0.3f, ICON("target_rainbow"), 1.f},
    {46, 35, "Combine Rainbows %d times.", 5, 20, 5, 0.75f, ICON("target_rainbow"), 1.f},
    {47, 50, "Use start item Rocket or Bomb %d times.", 3, 7, 3, 0.9f, ICON("item_start1"), 1.f},
    {48, 50, "Use start item Rainbow %d times.", 3, 7, 3, 0.9f, ICON("item_start2"), 1.f},
    {49, 50, "Use start item Double Bees %d times.", 3, 7, 3, 0.9f, ICON("item_start3"), 1.f},
    {50, 50, "Use item Spoon %d times.", 3, 7, 1, 1.f, ICON("item_hammer"), 1.f},
    {51, 50, "Use item Shuffle %d times.", 3, 7, 1, 1.f, ICON("item_shuffle"), 1.f},
    {52, 50, "Use item Cross %d times.", 3, 7, 1, 1.f, ICON("item_cross"), 1.f},
    {53, 50, "Use item Bomb %d times.", 3, 7, 1, 1.f, ICON("item_bomb"), 1.f},
    {54, 50, "Use item Rainbow %d times.", 3, 7, 1, 1.f, ICON("item_rainbow"), 1.f},
    {55, 15, "Unlock %d new levels.", 3, 10, 1, 0.6f, ICON("icon_quest_level"), 1.f},
    {56, 50, "Get better scores on past levels %d times.", 3, 6, 1, 0.6f, ICON("icon_quest_level"), 1.f},
    {57, 15, "Get 3 Stars on %d new levels.", 3, 6, 1, 0.6f, ICON("icon_quest_trophy"), 1.f},
    {58, 15, "Get 2 Stars on %d new levels.", 3, 6, 1, 0.6f, ICON("icon_quest_trophy_crystal"), 1.f},
    {0, INT_MAX, "", 0, 0, 0, 0.f, "", 1.f},
};

#undef ICON

// The reference points into a constant table that lives as long as the program, so callers may
// keep it and must not free it. A result whose first number is 0 means the id was unknown.
const AchievementInfo& achievementInfo(int id)
{
    // Both ends are checked before indexing. 0 and negative ids get the front row, and so does
    // kAchievementKindCount + 1, although the table has a row there: the closing row can be
    // reached only by reading the table itself.
    if (id < 1 || id > kAchievementKindCount)
        return gAchievemntInfos[0];
    // No offset is needed: the blank row takes index 0, so id 1 reads index 1.
    return gAchievemntInfos[id];
}
