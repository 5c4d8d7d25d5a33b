#pragma once
// PauseStandInDialog: the pause dialog until the real one (music, sound and quit switches) is
// built: a message that stays until a touch or the back key closes it. The touch that closes it
// goes no further, so nothing under it is pressed.

#include "common/MessageDialog.h"

class PauseStandInDialog : public MessageDialog {
public:
    [[nodiscard]] static PauseStandInDialog* create();
    [[nodiscard]] bool init() override;

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
};
