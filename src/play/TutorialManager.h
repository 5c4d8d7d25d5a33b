#pragma once
// TutorialManager: the tutorial step on screen, between its show and its close, so that the
// board layer can close it when the player makes the move it asks for.

class TutorialDialog;

class TutorialManager {
public:
    static TutorialDialog* _curDlg; // the step on screen, or null
};
