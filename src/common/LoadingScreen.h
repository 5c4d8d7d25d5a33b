#pragma once
// LoadingScreen: the curtain that covers a scene change. The scene that leaves closes it (the
// picture fades in, then the scene changes in the callback); the scene that arrives opens it when
// its enter transition has finished (the picture stays a second, then the curtain goes). Which of
// four loading pictures shows, and whether any shows, is shared by every curtain, so the arriving
// scene shows the picture the leaving one faded in.
//
// Held by value by each scene; its nodes belong to the scene's tree.

#include <functional>

namespace eng {
class Layer;
class Node;
class Sprite;
} // namespace eng

class LoadingScreen {
public:
    // The picture mode: above 0 the picture shows, otherwise it is hidden. -1 until a scene sets
    // one.
    static int _imageShow;
    // The picture shown is "images/ui/loading/loading<_imageIndex + 1>.png".
    static int _imageIndex;

    eng::Node* root = nullptr;
    eng::Sprite* image = nullptr;

    // Loads the curtain's layout onto `layer` at z (hidden); false when the layout cannot be read,
    // and the curtain then does nothing.
    bool init(eng::Layer* layer, int z);
    // Prepares the curtain before open or close: a mode other than 0 becomes the picture mode;
    // newPicture draws one of the four pictures anew, else the last one stays.
    void reset(bool newPicture, int mode);
    // Fades the picture in over 0.6 s, then calls onClosed (when set).
    void close(std::function<void()> onClosed);
    // Shows the picture for 1 s, then hides the curtain and calls onOpened (when set), after which
    // the picture is transparent again, ready for the next fade-in.
    void open(std::function<void()> onOpened);

    static constexpr float CLOSE_TIME = 0.6f;
    static constexpr float OPEN_TIME = 1.0f;
    static constexpr int PICTURE_COUNT = 4;
};
