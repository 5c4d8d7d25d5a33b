/*
 * Defines the shared pointer, null until a step is shown.
 */
#include "play/TutorialManager.h"

TutorialDialog* TutorialManager::_curDlg = nullptr;
