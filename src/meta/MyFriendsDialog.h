#pragma once
// MyFriendsDialog: the friends gallery. It shows the five friend animals, those the top level has
// unlocked moving and the others locked; the selected one plays its "choose" loop at full speed,
// the other unlocked ones slower, and a tap on an unlocked friend selects it. Opened to greet a
// friend just unlocked, that friend plays "choose" once instead; greeting the second friend then
// shows the tutorial overlay, which a tap on its panel hides. The selection is stored nowhere.
//
//     auto* friends = MyFriendsDialog::create();
//     if (friends && friends->initWithFlag(false))
//         friends->show(map, 3, nullptr);

#include "common/Popup.h"
#include "play/FriendAnimal.h"

namespace eng {
class Node;
}

class MyFriendsDialog : public pro::Popup {
public:
    static constexpr float kFigureScale = 0.22f;
    static constexpr float kOtherFriendSpeed = 0.66f;

    static MyFriendsDialog* create();
    bool init() override { return true; }
    // `greeting`: opened to greet the friend just unlocked. False without the layout.
    bool initWithFlag(bool greeting);
    // Selects an unlocked friend; the selected one already changes nothing.
    void onSelectFriend(int index);
    void showTutorial();

    bool newFriend = false;
    int lastUnlocked = 0; // the last unlocked friend: the unlocked count - 1
    int selected = 0;
    FriendAnimal animals[kFriendCount];
    eng::Node* tutorialNode = nullptr; // "tutorial"

private:
    void initSlot(int index, eng::Node* slot);
    void playChosen(int index);
};
