#pragma once
// TutorialDialog: one tutorial step over the board. The screen darkens except for clear holes
// over the step's cells, which are outlined; a hand shows the gesture and a text box explains
// it, with a skip button. In mode 0 any touch closes the step; otherwise only touches inside the
// holes reach the board, and the board layer closes the step when the player makes the move.
// Back (or, in mode 0, any key) and the skip button drop the level's remaining steps.
//
// Shown at once and removed at once; TutorialManager::_curDlg names it while it is shown.

#include "common/IntVec2.h"
#include "common/List.h"
#include "common/Localization.h"
#include "common/Popup.h"
#include "engine/core/Types.h"

struct TutorialInfo;
class MatchGameLayer;

class TutorialDialog : public pro::Popup, private pro::ILocalized {
public:
    // The outline pieces a side of a cell ends with.
    static constexpr int END_OUTER = -1;   // "down": the outline turns round the cell
    static constexpr int END_STRAIGHT = 0; // "straight": it goes on along the next cell
    static constexpr int END_INNER = 1;    // "up": it turns into the next cell's side

    // The step; null once the level's steps are dropped (they held it).
    const TutorialInfo* info = nullptr;
    MatchGameLayer* layer = nullptr;
    pro::List<eng::Rect> holes{8}; // where touches reach the board, in world space
    eng::Node* label = nullptr;    // the text, null when the step has none

    [[nodiscard]] static TutorialDialog* create();
    // A step that goes without closing (its scene was left) is forgotten as the one on screen.
    ~TutorialDialog() override;
    // Builds the step over the layer's cells. False when either is missing.
    bool initWithInfo(const TutorialInfo* info, MatchGameLayer* layer);

    // Which of the eight neighbours of `cell` are highlighted too (a pro::Direction8 mask).
    static int getTutorialCellBorder(const pro::List<pro::IntVec2>& cells, const pro::IntVec2& cell);
    // One side of a cell's outline: angle 0 top, 90 right, 180 bottom, 270 left, ending with
    // END_OUTER, END_STRAIGHT or END_INNER.
    void addTutorialLine(const pro::IntVec2& cell, int angle, int end);

    // Drops the level's remaining steps and closes.
    void skip();
    void onLanguageChanged() override;

protected:
    void onBeforeShow() override {}
    eng::FiniteTimeAction* getDefaultShowAction() override { return nullptr; }
    eng::FiniteTimeAction* getDefaultCloseAction() override { return nullptr; }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

private:
    void addHoles(const pro::List<pro::IntVec2>& cells);
    void addOutline(const pro::List<pro::IntVec2>& cells);
    void addHand(const TutorialInfo& step);
    void addTextBox(const TutorialInfo& step);
    float cellScale() const;

    int _mode = 0; // kept: the step itself may go before the dialog has closed
};
