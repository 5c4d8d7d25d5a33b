/*
 * Keeps a message up until a touch or the back key closes it. onTouchBegan claims touches even
 * during the close, but does not start it again.
 */
#include "play/PauseStandInDialog.h"

PauseStandInDialog* PauseStandInDialog::create() { return eng::createAutoreleased<PauseStandInDialog>(); }

bool PauseStandInDialog::init()
{
    if (!MessageDialog::init())
        return false;
    setName("PauseDialog");
    setText("Paused\nTap to play on");
    autoClose = false;
    closeOnBackKey = true;
    closeOnTouchOutside = false;
    return true;
}

bool PauseStandInDialog::onTouchBegan(eng::Touch*, eng::Event*)
{
    if (!isClosing()) {
        closeReason = CLOSE_REASON_NONE;
        close(nullptr);
    }
    return true;
}
