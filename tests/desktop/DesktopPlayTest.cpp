// The game played in its real window (Xvfb when there is no display) the way a desktop player
// plays it: the mouse's button and motion, Escape and Backspace, sent as the window's own events,
// from a fresh save: the title's play button, level 1's tutorial step skipped with Escape, the
// pause dialog opened with Backspace and closed with Escape, and a swipe with the mouse, whose
// move the board then plays out. The frames are stepped at a fixed 1/60 s. Set FW_SCREENSHOT_DIR to keep the last frame.

#include "Screenshot.h"
#include "WindowFixture.h"
#include "app/AppFixture.h"

#include "engine/backend/desktop/DesktopRunner.h"
#include "meta/StartScene.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialManager.h"
#include "support/LevelEnding.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using fwtest::LevelEnding;

// What the player does next, once the screen shows what the step waits for.
struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

// Runs the steps one by one from the director's own scheduler, once a frame.
class Player {
public:
    explicit Player(std::vector<Step> steps) : _steps(std::move(steps))
    {
        eng::Director::getInstance()->getScheduler()->scheduleUpdate([this](float) { look(); }, this, 0, false);
    }
    ~Player() { eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The step the player waits at, or "done".
    std::string waitingAt() const { return _next < _steps.size() ? _steps[_next].what : "done"; }

private:
    void look()
    {
        if (_next < _steps.size() && _steps[_next].ready()) {
            _steps[_next].act();
            ++_next;
        }
    }

    std::vector<Step> _steps;
    size_t _next = 0;
};

// The window's point under a point of the design surface.
SDL_Point pixelAt(eng::Vec2 design)
{
    const eng::Size frame = eng::Director::getInstance()->getFrameSize();
    return {static_cast<int>(design.x * frame.width / 720.f), static_cast<int>((1280.f - design.y) * frame.height / 1280.f)};
}

void push(SDL_Event e) { SDL_PushEvent(&e); }

void mouse(Uint32 type, eng::Vec2 design)
{
    const SDL_Point p = pixelAt(design);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = p.x, e.motion.y = p.y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x, e.button.y = p.y;
    }
    push(e);
}

void click(eng::Vec2 design)
{
    mouse(SDL_MOUSEBUTTONDOWN, design);
    mouse(SDL_MOUSEBUTTONUP, design);
}

// The button pressed and let go, as the window reports a key.
void press(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
    e.type = SDL_KEYUP;
    push(e);
}

class DesktopPlayTest : public desktoptest::WindowFixture<apptest::AppFixture> {
protected:

    // Where a node's middle shows.
    static eng::Vec2 middleOf(eng::Node* node)
    {
        const eng::Size size = node ? node->getContentSize() : eng::Size();
        return node ? node->convertToWorldSpace({size.width / 2, size.height / 2}) : eng::Vec2();
    }
    static MatchGameLayer* board()
    {
        GamePlayScene* level = LevelEnding::running();
        return level ? level->matchLayer : nullptr;
    }
};

TEST_F(DesktopPlayTest, MouseEscapeAndBackspaceTakeAFreshPlayerIntoLevelOne)
{
    // A director with no scene yet, and the game as its library's load makes it: the window
    // launches it, as the game's main does.
    eng::Director::getInstance()->reset();
    createApplication();
    int titleFrames = 0, stepFrames = 0;
    int remainAtPause = -1;
    bool pausedByBackspace = false, resumedByEscape = false;
    Player player({
        {"the title waits",
         [&] { return running<StartScene>() && ++titleFrames > 12; },
         [] { click(middleOf(findWidget(running<StartScene>(), "btn_play"))); }},
        {"level 1 shows its first tutorial step",
         [&] { return board() && board()->phase == MatchPhase::Playing && TutorialManager::_curDlg && ++stepFrames > 3; },
         [] { press(SDLK_ESCAPE); }},
        {"Escape skipped the tutorial",
         [] { return !TutorialManager::_curDlg && board()->waitingForMove; },
         [&] {
             remainAtPause = LevelEnding::running()->level->remain;
             press(SDLK_BACKSPACE);
         }},
        {"Backspace opened the pause dialog",
         [] { return LevelEnding::openDialog(LevelEnding::running(), "SettingsDialog") != nullptr; },
         [&] {
             pausedByBackspace = GameState::_isPaused;
             press(SDLK_ESCAPE);
         }},
        {"Escape closed it",
         [] {
             return !LevelEnding::running()->getChildByName("SettingsDialog") && !GameState::_isPaused &&
                    board()->waitingForMove;
         },
         [&] {
             resumedByEscape = true;
             // The mouse drags the red piece at (1,4) half a cell and more to the left.
             MatchGameLayer* layer = board();
             const eng::Vec2 from = layer->getCellWorldPos({1, 4});
             const eng::Vec2 to = from - eng::Vec2(layer->cellSize.width * 0.6f, 0.f);
             mouse(SDL_MOUSEBUTTONDOWN, from);
             mouse(SDL_MOUSEMOTION, to);
             mouse(SDL_MOUSEBUTTONUP, to);
         }},
        {"the swipe was a move", [] { return board()->moveMade; }, [] {}},
        {"the board settles after it", [] { return !board()->moveMade && board()->waitingForMove; },
         [] {}},
    });

    eng::DesktopOptions options;
    options.title = "fernwick3 desktop play";
    // The steps take about 9.5 s; the level is left only once its board has settled.
    options.frames = static_cast<long>(10.5f * 60.f);
    options.screenshotPath = folder + "/desktop_play.png";
    ASSERT_EQ(eng::DesktopRunner::run(options), 0);
    EXPECT_EQ(player.waitingAt(), "done");
    EXPECT_EQ(remainAtPause, 20);
    EXPECT_TRUE(pausedByBackspace);
    EXPECT_TRUE(resumedByEscape);
    ASSERT_NE(LevelEnding::running(), nullptr);
    EXPECT_EQ(LevelEnding::running()->level->getTutorialInfo(1), nullptr) << "Escape skipped every step";
}

} // namespace
