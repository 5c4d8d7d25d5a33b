#pragma once
// The level scene's routes to the screens around it (play/MetaRoutes.h), answered by the real
// meta dialogs and scenes.

// Installs them; the start-up calls it once, and tests that play whole levels.
void installPlayRoutes();
