#pragma once
// ChallengeLevelButton: one position of the challenge page, bound to its layout node. Its button's
// tag holds the challenge level it opens and its label reads the position within the page (the
// goal after position 8 reads 1 again). The nodes belong to the page's layout.

namespace eng {
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

class ChallengeLevelButton {
public:
    // Binds the node's "button" and "label"; either may be missing from the layout.
    void init(eng::Node* node);
    // The challenge level this position opens.
    void setLevel(int level);

    eng::Node* layoutNode = nullptr;
    eng::ui::Button* button = nullptr;
    eng::ui::Text* label = nullptr;
};
