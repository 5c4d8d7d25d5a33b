#pragma once
// Points the title scene's and the settings dialog's hooks (MetaHooks) at the real screens: the
// level map, the level of the current level, the map's world, the exit dialog and the curtain.
// The start-up calls it once; tests that drive the whole game call it too.

void installMetaHooks();
