#pragma once
// AppUpdateDialog: a newer version of the game is out. "btn_download" clears the new-version flag
// and opens the game's store page, at each press; the dialog stays open until it is closed. While
// the flag stays set the map queues the dialog again whenever it is built anew.
//
//     if (auto* dialog = AppUpdateDialog::create()) // create() runs init()
//         map->registerPopupToShow(dialog);

#include "common/Popup.h"

class AppUpdateDialog : public pro::Popup {
public:
    static AppUpdateDialog* create();
    // False without the layout.
    bool init() override;
};
