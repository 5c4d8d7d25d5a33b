#pragma once
// ExitGameDialog: asks whether to leave the game. "btn_yes" closes it and ends the application;
// "btn_no", "btn_close" and the back key only close it. Nothing is saved here: every stored value
// was written when it changed.
//
//     if (auto* dialog = ExitGameDialog::create()) // create() runs init()
//         dialog->show(map, 3, nullptr);

#include "common/Popup.h"

class ExitGameDialog : public pro::Popup {
public:
    static ExitGameDialog* create();
    // False without the layout.
    bool init() override;
};
