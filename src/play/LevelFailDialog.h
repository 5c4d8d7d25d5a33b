#pragma once
// LevelFailDialog: shown when a level is lost for another reason than its moves (a timebomb
// went off, no move could be made). It sells one continue for a fixed price and shows the goals
// still open; too few coins open the coin shop over it and it stays. It always closes with 0 and
// the back key does nothing; the quit and continue listeners run right after the close begins.

#include <functional>

#include "common/Localization.h"
#include "common/Popup.h"

class Level;

class LevelFailDialog : public pro::Popup, private pro::ILocalized {
public:
    static constexpr int kPrice = 800;

    [[nodiscard]] static LevelFailDialog* create();
    // Builds the dialog for the lost level. False without a level or the layout.
    bool initWithLevel(Level* level);
    // "btn_close": the close, then `listener`.
    void setOnQuitListener(const std::function<void()>& listener);
    // "btn_continue": pays and continues, or opens the coin shop.
    void buy();
    void onLanguageChanged() override {}

    Level* level = nullptr;
    eng::Node* titleLabel = nullptr;     // "lbl_title"
    eng::Node* textLabel = nullptr;      // "lbl_text"
    eng::Node* closeButton = nullptr;    // "btn_close"
    eng::Node* continueButton = nullptr; // "btn_continue"
    std::function<void()> continueListener;
};
