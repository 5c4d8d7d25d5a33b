#pragma once
// Runs the director in an SDL2 window: the design surface stretched to the window (exact fit),
// each frame's draw list painted, the mouse as touch, Escape as the back key and Backspace as the
// backspace key, frames paced at the director's animation interval, and minimising/restoring the
// window sent to the application as going to the background and coming back. The application
// (when there is one) gets its context hook before the window opens and launches once it is open.

#include <string>

namespace eng {

struct DesktopOptions {
    std::string title = "fernwick3";
    // Window size in points: 450 by 900 at zoom 0.9.
    int width = 405;
    int height = 810;
    // Frames to run; below 0 runs until the window is closed or the director ends.
    long frames = -1;
    // When set, the last frame is written there as a PNG (frames defaults to 1 then).
    std::string screenshotPath;
};

class DesktopRunner {
public:
    // Whether a window can be opened here (a display is reachable).
    static bool canOpenWindow();
    // Runs until done; answers 0, or 1 when the window or the screenshot failed (logged).
    static int run(const DesktopOptions& options);
};

} // namespace eng
