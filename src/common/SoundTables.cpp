/*
 * Defines the two constant arrays of sound paths, where a position is the only identity a sound
 * has. Their lengths come from kMusicCount and kSoundCount in the header, so a new entry needs its
 * count raised as well. With more strings than the count the code does not compile, but with fewer
 * it does, and the remaining entries are null pointers. The header must stay included: a const
 * array at namespace scope is private to its source file unless an extern declaration has been
 * seen.
 */
#include "common/SoundTables.h"

// The order is the index every caller plays: never reorder, only append.
const char* const gszMusicFilenames[kMusicCount] = {
    "sounds/NightDream_track.ogg",        // 0 the level map and the challenge page
    "sounds/Match3_1_track.ogg",          // 1 the level scene
    "sounds/Match3BonusPoints_track.ogg", // 2 the bonus phase of a won level
};

// Valid indices run from 0 to 92: with a count of 93, playEffectSound(93) is refused. The numbers
// behind the entries are plain comments that nothing checks, so keep them in step by hand. Mind
// the commas, since two neighbouring strings without one merge into a single path, which shifts
// all later sounds down by one and leaves the last entry null. Entry 0 is the click that
// UITools::pressButton() plays. Numbered variants lie side by side, as in ElementMatch1 to
// ElementMatch8 at 50 to 57, where variant n is at 49 + n.
const char* const gszSoundFilenames[kSoundCount] = {
    "sounds/ButtonClick2.ogg", // 0
    "sounds/BombBombCombo.ogg", // 1
    "sounds/BombExplosion1_comp.ogg", // 2
    "sounds/BombExplosion2_comp.ogg", // 3
    "sounds/BombExplosion3_comp.ogg", // 4
    "sounds/LineBombCombo.ogg", // 5
    "sounds/LineLineCombo.ogg", // 6
    "sounds/OilAppear.ogg", // 7
    "sounds/OilDestroy.ogg", // 8
    "sounds/PaperPlaneFly.ogg", // 9
    "sounds/PaperPlaneHit.ogg", // 10
    "sounds/Reshuffle.ogg", // 11
    "sounds/RocketExplosion1.ogg", // 12
    "sounds/RocketExplosion2.ogg", // 13
    "sounds/RocketExplosion3.ogg", // 14
    "sounds/WallDestroy.ogg", // 15
    "sounds/NoMoreMoves_jingle.ogg", // 16
    "sounds/IceBreak1.ogg", // 17
    "sounds/IceBreak2.ogg", // 18
    "sounds/AppleFly.ogg", // 19
    "sounds/BoxDestroy1.ogg", // 20
    "sounds/BoxDestroy2.ogg", // 21
    "sounds/Bubbles2Appear.ogg", // 22
    "sounds/Bubbles2Destroy.ogg", // 23
    "sounds/ChainDestroy.ogg", // 24
    "sounds/DoublePlaneBooster.ogg", // 25
    "sounds/FlightFlightCombo.ogg", // 26
    "sounds/PresentBoxDestroy1.ogg", // 27
    "sounds/PresentBoxDestroy2.ogg", // 28
    "sounds/StatueDestroy1.ogg", // 29
    "sounds/StatueDestroy2.ogg", // 30
    "sounds/WalnutDestroy1.ogg", // 31
    "sounds/WalnutDestroy2.ogg", // 32
    "sounds/WalnutDestroy3.ogg", // 33
    "sounds/show_hint.ogg", // 34
    "sounds/BonusCreate.ogg", // 35
    "sounds/BonusGeneratorWork.ogg", // 36
    "sounds/BonusMove.ogg", // 37
    "sounds/JellyDestroy1.ogg", // 38
    "sounds/JellyDestroy2.ogg", // 39
    "sounds/CookieDestroy1.ogg", // 40
    "sounds/CookieDestroy2.ogg", // 41
    "sounds/BowlFly.ogg", // 42
    "sounds/level_start.ogg", // 43
    "sounds/ElementFall.ogg", // 44
    "sounds/ElementCount1.ogg", // 45
    "sounds/ElementCount2.ogg", // 46
    "sounds/ElementCount3.ogg", // 47
    "sounds/MoveLock.ogg", // 48
    "sounds/not_allow.ogg", // 49
    "sounds/ElementMatch1_comp.ogg", // 50
    "sounds/ElementMatch2_comp.ogg", // 51
    "sounds/ElementMatch3_comp.ogg", // 52
    "sounds/ElementMatch4_comp.ogg", // 53
    "sounds/ElementMatch5_comp.ogg", // 54
    "sounds/ElementMatch6_comp.ogg", // 55
    "sounds/ElementMatch7_comp.ogg", // 56
    "sounds/ElementMatch8_comp.ogg", // 57
    "sounds/portal_teleport.ogg", // 58
    "sounds/PortalActivate.ogg", // 59
    "sounds/LightningBlast_comp.ogg", // 60
    "sounds/LightningSpin_comp.ogg", // 61
    "sounds/LightningStart_comp.ogg", // 62
    "sounds/Match3Counter.ogg", // 63
    "sounds/AppleCount.ogg", // 64
    "sounds/CherryCount.ogg", // 65
    "sounds/DonutCount.ogg", // 66
    "sounds/StatueCount1.ogg", // 67
    "sounds/StatueCount2.ogg", // 68
    "sounds/artefact_fly.ogg", // 69
    "sounds/time_is_out.ogg", // 70
    "sounds/IceTimebombDestroy.ogg", // 71
    "sounds/IceTimebombTap.ogg", // 72
    "sounds/ShuttersWork.ogg", // 73
    "sounds/ShuttersDisappear.ogg", // 74
    "sounds/CarpetRollMatch1.ogg", // 75
    "sounds/CarpetRollMatch2.ogg", // 76
    "sounds/CarpetRollMatch3.ogg", // 77
    "sounds/CarpetSpread_loop.ogg", // 78
    "sounds/DonutReach.ogg", // 79
    "sounds/DonutGeneratorProgress3.ogg", // 80
    "sounds/DonutGeneratorProgress4.ogg", // 81
    "sounds/DonutGeneratorProgress5.ogg", // 82
    "sounds/DonutGeneratorComplete.ogg", // 83
    "sounds/DonutGeneratorTap.ogg", // 84
    "sounds/AlarmClockTimeUp.ogg", // 85
    "sounds/LampTurnOn.ogg", // 86
    "sounds/HarpMatchAdjacent.ogg", // 87
    "sounds/BreakGoldBox.ogg", // 88
    "sounds/MagicHatExplosion.ogg", // 89
    "sounds/piggybank_stars_to_goldbar_sfx.ogg", // 90
    "sounds/piggybank_bounce_off_bank_sfx.ogg", // 91
    "sounds/piggybank_success_popup_sfx.ogg", // 92
};
