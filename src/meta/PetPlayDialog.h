#pragma once
// PetPlayDialog: the pet room. The pet stands in its room with the scenery looping behind it, and
// plays at each tap on the room; the bars show its stars towards the next stage and its mood.
// It appears and vanishes in place; "btn_back" and the back key close it.
//
//     if (auto* room = PetPlayDialog::create()) // create() runs init()
//         room->show(map, 3, nullptr);

#include "meta/InPlacePopup.h"

namespace eng {
class Node;
}
class PetAnimal;

class PetPlayDialog : public InPlacePopup {
public:
    static constexpr float kPetScale = 0.71f;

    static PetPlayDialog* create();
    ~PetPlayDialog() override;
    // False without the layout.
    bool init() override;

    PetAnimal* pet = nullptr; // owned
    eng::Node* starBar = nullptr; // "star_bar"
    eng::Node* starLabel = nullptr; // "star_num"
    eng::Node* hungerBar = nullptr; // "eat_bar"
    eng::Node* hungerLabel = nullptr; // "eat_num"

private:
    void placePet(eng::Node* root);
};
