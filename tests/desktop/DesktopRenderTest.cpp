// Renders scenes in a real window (Xvfb when there is no display) and reads the screenshot back.

#include "DesktopFixture.h"
#include "engine/Engine.h"
#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/backend/desktop/Placeholder.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "support/TiltedCamera.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

using namespace eng;
using desktoptest::near;
using desktoptest::Shot;

namespace {


// A node that draws one command of any kind, as the engine's sprites, labels and clipping nodes
// do.
class CommandNode : public Node {
public:
    static CommandNode* make(DrawCommand::Kind kind, const Rect& box)
    {
        auto* node = createAutoreleased<CommandNode>();
        node->command.kind = kind;
        node->setPosition(box.origin);
        node->setContentSize(box.size);
        return node;
    }
    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override
    {
        DrawCommand c = command;
        c.node = this;
        c.transform = transform;
        c.size = getContentSize();
        c.color = Color4B(color, opacity);
        context.emit(std::move(c));
    }
    DrawCommand command;
};

CommandNode* image(const std::string& name, const Rect& box)
{
    auto* node = CommandNode::make(DrawCommand::Kind::Image, box);
    node->command.image = name;
    return node;
}

class DesktopRenderTest : public desktoptest::DesktopFixture {};

const char* const kPieces[] = {"elems/simple_red.csb",  "elems/simple_yellow.csb", "elems/simple_green.csb",
                               "elems/simple_blue.csb", "elems/simple_purple.csb", "elems/simple_cyan.csb"};
const Color3B kPieceColours[] = {Placeholder::RED,  Placeholder::YELLOW, Placeholder::GREEN,
                                 Placeholder::BLUE, Placeholder::PURPLE, Placeholder::CYAN};

} // namespace

TEST_F(DesktopRenderTest, SceneIsFoundAtItsPlacesInTheScreenshot)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
    // A colour layer, a sprite with its picture, a label and a button whose picture is missing.
    auto* rect = LayerColor::create(Color4B(255, 128, 0, 255), 200, 150);
    rect->setPosition(Vec2(40, 1050));
    scene->addChild(rect);
    scene->addChild(image("pics/square.png", Rect(400, 1050, 160, 160)));
    auto* label = CommandNode::make(DrawCommand::Kind::Text, Rect(40, 800, 500, 120));
    label->command.text = "HELLO";
    label->command.fontSize = 72;
    label->command.vAlign = 1;
    scene->addChild(label);
    // A label laid out for several lines wraps inside its box.
    auto* text = CommandNode::make(DrawCommand::Kind::Text, Rect(420, 800, 280, 260));
    text->command.text = "one two three four five six";
    text->command.fontSize = 40;
    scene->addChild(text);
    scene->addChild(image("ui/btn_play.png", Rect(420, 650, 240, 100)));
    // The six piece colours in a row, and the specials and an obstacle below them.
    for (int i = 0; i < 6; ++i)
        scene->addChild(image(kPieces[i], Rect(30.f + i * 115.f, 480, 100, 100)));
    const char* specials[] = {"elems/vertical.csb", "elems/horizontal.csb", "elems/crossbomb.csb",
                              "elems/plane.csb", "elems/rainbow.csb", "images/game/candy/blocker1.png"};
    for (int i = 0; i < 6; ++i)
        scene->addChild(image(specials[i], Rect(30.f + i * 115.f, 330, 100, 100)));
    // Clipping: a wide green layer of which only the clip box shows.
    auto* clip = CommandNode::make(DrawCommand::Kind::ClipBegin, Rect(40, 120, 200, 100));
    scene->addChild(clip);
    auto* clipped = LayerColor::create(Color4B(0, 255, 0, 255), 700, 160);
    clipped->setPosition(Vec2(0, 90));
    scene->addChild(clipped);
    scene->addChild(CommandNode::make(DrawCommand::Kind::ClipEnd, Rect()));
    // A half-transparent white square over the dark background, and a particle.
    auto* veil = LayerColor::create(Color4B(255, 255, 255, 128), 80, 80);
    veil->setPosition(Vec2(600, 1100));
    scene->addChild(veil);
    auto* particle = CommandNode::make(DrawCommand::Kind::Particle, Rect(500, 150, 30, 30));
    particle->setColor(Color3B(255, 255, 0));
    scene->addChild(particle);
    // A streak segment 12 units wide.
    auto* line = CommandNode::make(DrawCommand::Kind::Line, Rect(100, 50, 500, 0));
    line->command.lineWidth = 12;
    line->setColor(Color3B(255, 0, 0));
    scene->addChild(line);

    auto shot = render(scene);
    ASSERT_TRUE(shot->ok());
    EXPECT_EQ(shot->width(), 405);
    EXPECT_EQ(shot->height(), 810);

    EXPECT_TRUE(near(shot->at(140, 1125), {255, 128, 0}));
    EXPECT_TRUE(near(shot->at(30, 1125), {20, 20, 20}));
    EXPECT_TRUE(near(shot->at(480, 1130), {255, 0, 255}));
    EXPECT_TRUE(near(shot->at(580, 1130), {20, 20, 20}));
    EXPECT_TRUE(near(shot->at(640, 1140), {137, 137, 137}));
    // The label's letters are white pixels in its box, on its left, and none spill out below.
    EXPECT_GT(shot->countBright(Rect(40, 800, 250, 120)), 300);
    EXPECT_EQ(shot->countBright(Rect(380, 800, 100, 120)), 0);
    EXPECT_EQ(shot->countBright(Rect(40, 760, 250, 40)), 0);
    EXPECT_GT(shot->countBright(Rect(420, 800, 280, 150)), 100);
    EXPECT_EQ(shot->countBright(Rect(705, 800, 15, 260)), 0);
    EXPECT_TRUE(near(shot->at(440, 665), Placeholder::styleFor("ui/btn_play.png").color));

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kPieces[i]);
        EXPECT_TRUE(near(shot->at(80.f + i * 115.f, 530), kPieceColours[i]));
        EXPECT_TRUE(near(shot->at(40.f + i * 115.f, 490), kPieceColours[i]));
    }
    // Marks: line pieces show a white bar (along or across), a bomb a dark core, a plane a white
    // arrow, a rainbow bands of colour, an obstacle a dark cross.
    const float y = 380;
    EXPECT_TRUE(near(shot->at(80, y + 30), {255, 255, 255}));
    EXPECT_TRUE(near(shot->at(50, y), Placeholder::styleFor(specials[0]).color));
    EXPECT_TRUE(near(shot->at(115 + 50, y), {255, 255, 255}));
    EXPECT_TRUE(near(shot->at(115 + 80, y + 30), Placeholder::styleFor(specials[1]).color));
    EXPECT_TRUE(near(shot->at(230 + 80, y), {40, 40, 40}));
    EXPECT_TRUE(near(shot->at(345 + 80, y + 5), {255, 255, 255}));
    EXPECT_TRUE(near(shot->at(460 + 80, y + 40), Placeholder::RED));
    EXPECT_TRUE(near(shot->at(460 + 80, y - 40), Placeholder::PURPLE));
    EXPECT_TRUE(near(shot->at(575 + 80, y), {40, 40, 40}));

    EXPECT_TRUE(near(shot->at(140, 170), {0, 255, 0}));
    EXPECT_TRUE(near(shot->at(300, 170), {20, 20, 20}));
    EXPECT_TRUE(near(shot->at(140, 100), {20, 20, 20}));
    EXPECT_TRUE(near(shot->at(515, 165), {255, 255, 0}));
    EXPECT_TRUE(near(shot->at(350, 52), {255, 0, 0}));
    EXPECT_TRUE(near(shot->at(350, 70), {20, 20, 20}));
    EXPECT_TRUE(near(shot->at(620, 52), {20, 20, 20}));
}

TEST_F(DesktopRenderTest, BigPlaceholderKeepsOnlyAThinEdgeAPieceItsGap)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
    // A missing background over the whole surface, and a piece on it.
    scene->addChild(image("images/ui/bg_green.png", Rect(0, 0, 720, 1280)));
    scene->addChild(image("elems/simple_red.csb", Rect(300, 600, 100, 100)));
    auto shot = render(scene);
    ASSERT_TRUE(shot->ok());
    // The background reaches to within a few units of every edge.
    for (const Vec2 at : {Vec2(12, 640), Vec2(708, 640), Vec2(360, 12), Vec2(360, 1268)})
        EXPECT_TRUE(near(shot->at(at.x, at.y), Placeholder::GREEN)) << at.x << "," << at.y;
    EXPECT_TRUE(near(shot->at(2, 640), {20, 20, 20}));
    // The piece keeps its gap of 6 in 100 to the tile beside it.
    EXPECT_TRUE(near(shot->at(303, 650), Placeholder::GREEN));
    EXPECT_TRUE(near(shot->at(310, 650), Placeholder::RED));
}

TEST_F(DesktopRenderTest, RaisedNodeThroughATiltedCameraIsPaintedWhereItFloats)
{
    // The level map's view: a camera low over the plane, looking up it. An orange square lies on
    // the plane; a magenta one hangs 150 above the same spot. (Nothing of the default camera, whose
    // pass would paint over the camera's.)
    Scene* scene = Scene::create();
    Camera* camera = fwtest::tiltedCamera();
    scene->addChild(camera);
    auto* flat = LayerColor::create(Color4B(255, 128, 0, 255), 120, 120);
    flat->setPosition(Vec2(300, 900));
    flat->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(flat);
    auto* raised = LayerColor::create(Color4B(255, 0, 255, 255), 120, 120);
    raised->setPosition(Vec2(300, 900));
    raised->setPositionZ(150.f);
    raised->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(raised, 1);

    auto shot = render(scene);
    ASSERT_TRUE(shot->ok());
    const Vec2 onPlane = camera->projectToSurface(Vec2(360, 960));
    const Vec2 floating = camera->projectToSurface(Vec2(360, 960), 150.f);
    ASSERT_GT(onPlane.distance(floating), 40.f);
    EXPECT_TRUE(near(shot->at(floating.x, floating.y), {255, 0, 255}));
    // The flat square shows where the raised one no longer covers it.
    const Vec2 flatCorner = camera->projectToSurface(Vec2(305, 905));
    EXPECT_TRUE(near(shot->at(flatCorner.x, flatCorner.y), {255, 128, 0}));
    // It is larger than the flat one: wider on screen at its centre row.
    const float raisedWidth = camera->projectToSurface(Vec2(420, 960), 150.f).x -
                              camera->projectToSurface(Vec2(300, 960), 150.f).x;
    const float flatWidth =
        camera->projectToSurface(Vec2(420, 960)).x - camera->projectToSurface(Vec2(300, 960)).x;
    EXPECT_GT(raisedWidth, flatWidth * 1.05f);
    EXPECT_TRUE(near(shot->at(floating.x + raisedWidth * 0.45f, floating.y), {255, 0, 255}));
}

TEST_F(DesktopRenderTest, EngineNodesDrawWhatTheyEmit)
{
    writeSquarePng(assets.file("pics/split.png"), true);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
    // A sprite with its picture, scaled up, and the same picture mirrored.
    Sprite* sprite = Sprite::create("pics/split.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(20);
    sprite->setPosition(Vec2(200, 1100));
    scene->addChild(sprite);
    Sprite* mirrored = Sprite::create("pics/split.png");
    mirrored->setScale(20);
    mirrored->setFlippedX(true);
    mirrored->setPosition(Vec2(500, 1100));
    scene->addChild(mirrored);
    // A label, and a button whose picture is missing with its title.
    Label* label = Label::createWithTTF("HELLO", "fonts/none.ttf", 64);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2(40, 850));
    scene->addChild(label);
    auto* button = ui::Button::create("ui/btn_play.png");
    button->setContentSize(Size(240, 100));
    button->setPosition(Vec2(540, 700));
    scene->addChild(button);
    // Piece pictures that are missing: the six colours.
    for (int i = 0; i < 6; ++i) {
        Sprite* piece = Sprite::create(kPieces[i]);
        ASSERT_NE(piece, nullptr);
        piece->setPosition(Vec2(80.f + i * 115.f, 500));
        scene->addChild(piece);
    }
    // A clipping node whose stencil is a small square: only that part of a wide layer shows.
    auto* stencil = LayerColor::create(Color4B(255, 255, 255, 255), 100, 100);
    auto* clip = ClippingNode::create(stencil);
    clip->setPosition(Vec2(100, 150));
    auto* wide = LayerColor::create(Color4B(0, 255, 0, 255), 500, 100);
    clip->addChild(wide);
    scene->addChild(clip);
    // An inverted one (a tutorial's mask with a hole): the layer shows all round the stencil.
    auto* hole = LayerColor::create(Color4B(255, 255, 255, 255), 100, 100);
    auto* mask = ClippingNode::create(hole);
    mask->setInverted(true);
    mask->setPosition(Vec2(100, 300));
    auto* dim = LayerColor::create(Color4B(255, 128, 0, 255), 500, 100);
    dim->setPosition(Vec2(-100, 0));
    mask->addChild(dim);
    scene->addChild(mask);

    auto shot = render(scene);
    ASSERT_TRUE(shot->ok());
    EXPECT_TRUE(near(shot->at(150, 1100), {0, 0, 255}));
    EXPECT_TRUE(near(shot->at(250, 1100), {255, 0, 255}));
    EXPECT_TRUE(near(shot->at(450, 1100), {255, 0, 255}));
    EXPECT_TRUE(near(shot->at(550, 1100), {0, 0, 255}));
    EXPECT_GT(shot->countBright(Rect(40, 850, 250, 90)), 300);
    EXPECT_EQ(shot->countBright(Rect(40, 780, 250, 60)), 0);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kPieces[i]);
        EXPECT_TRUE(near(shot->at(80.f + i * 115.f, 500), kPieceColours[i]));
    }
    EXPECT_TRUE(near(shot->at(440, 665), Placeholder::styleFor("ui/btn_play.png").color));
    EXPECT_TRUE(near(shot->at(150, 200), {0, 255, 0}));
    EXPECT_TRUE(near(shot->at(300, 200), {20, 20, 20}));
    EXPECT_TRUE(near(shot->at(150, 350), {20, 20, 20})) << "the hole shows what is below";
    EXPECT_TRUE(near(shot->at(50, 350), {255, 128, 0}));
    EXPECT_TRUE(near(shot->at(350, 350), {255, 128, 0}));
}

// A CR LF in a text breaks the line as a LF does, and draws nothing of its own.
TEST_F(DesktopRenderTest, CarriageReturnBeforeALineBreakDrawsNothing)
{
    int bright[2] = {};
    const char* const texts[] = {"HELLO\nWORLD", "HELLO\r\nWORLD"};
    for (int i = 0; i < 2; ++i) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
        Label* label = Label::createWithTTF(texts[i], "fonts/none.ttf", 64);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(Vec2(40, 700));
        scene->addChild(label);
        auto shot = render(scene);
        ASSERT_TRUE(shot->ok());
        bright[i] = shot->countBright(Rect(0, 600, 720, 400));
    }
    EXPECT_GT(bright[0], 300);
    EXPECT_EQ(bright[1], bright[0]);
}

// A clip takes its stencil's shape: a picture's pixels whose alpha exceeds the threshold (all of
// its box at 1), and a turned box as turned; an inverted clip leaves exactly that shape out.
TEST_F(DesktopRenderTest, ClipsTakeTheStencilsShape)
{
    writeDiscPng(assets.file("pics/disc.png"));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
    auto clipOf = [&](Node* stencil, const Vec2& at, float threshold, bool inverted, const Color4B& colour) {
        auto* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->setPosition(at);
        auto* content = LayerColor::create(colour, 400, 300);
        content->setPosition(Vec2(-200, -150));
        clip->addChild(content);
        scene->addChild(clip);
    };
    auto disc = [] {
        Sprite* s = Sprite::create("pics/disc.png");
        s->setScale(3); // opaque to 60 units from the centre, the faint ring to 90, the box to 96
        return s;
    };
    const float thresholds[] = {0.5f, 0.3f, 1.f};
    for (int i = 0; i < 3; ++i)
        clipOf(disc(), Vec2(150.f + 210.f * i, 1000), thresholds[i], false, Color4B(0, 255, 0, 255));
    Sprite* diamond = Sprite::create("pics/square.png");
    diamond->setScale(20);
    diamond->setRotation(45); // reaches 113 units from the centre along the axes
    clipOf(diamond, Vec2(360, 650), 1.f, false, Color4B(0, 255, 0, 255));
    clipOf(disc(), Vec2(360, 300), 0.5f, true, Color4B(255, 128, 0, 255));
    // Half-transparent content blends over what lies below as it would unclipped.
    clipOf(disc(), Vec2(90, 650), 0.5f, false, Color4B(255, 255, 255, 128));

    auto shot = render(scene);
    ASSERT_TRUE(shot->ok());
    const Color3B green{0, 255, 0}, orange{255, 128, 0}, dark{20, 20, 20};
    struct Probe {
        float x, y;
        Color3B expected;
        const char* what;
    };
    const Probe probes[] = {
        {150, 1000, green, "inside the opaque disc"},
        {150 + 75, 1000, dark, "the faint ring is below one half"},
        {150 + 85, 1000 + 85, dark, "a corner of the box"},
        {360, 1000, green, "inside the opaque disc"},
        {360 + 75, 1000, green, "the faint ring is above 0.3"},
        {360 + 85, 1000 + 85, dark, "a corner of the box"},
        {570 + 75, 1000, green, "a threshold of 1 keeps the box"},
        {570 + 85, 1000 + 85, green, "a threshold of 1 keeps the box"},
        {360, 650, green, "the turned box's centre"},
        {360 + 100, 650, green, "along an axis, inside the turned box"},
        {360 + 70, 650 + 70, dark, "inside its bounding box, outside the turned box"},
        {360, 300, dark, "the hole of the inverted clip"},
        {360 + 75, 300, orange, "the faint ring is no hole"},
        {360 + 170, 300, orange, "far from the hole"},
        {90, 650, {138, 138, 138}, "half of white over the dark background"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(shot->at(p.x, p.y), p.expected)) << p.what << " at " << p.x << "," << p.y;
}

TEST_F(DesktopRenderTest, JpegPicturesAreDrawnWhateverTheirName)
{
    // A level background, and a cached photo: a file in the writable folder with no extension.
    const std::string fixture = FW_TEST_DIR "/engine/fixtures/images/photo.jpg";
    std::filesystem::create_directories(assets.file("images/background"));
    std::filesystem::copy_file(fixture, assets.file("images/background/1.jpg"));
    fwtest::TempDir data;
    FileUtils::getInstance().setWritablePath(data.path());
    const std::string photo = data.file("0123456789abcdef0123456789abcdef");
    std::filesystem::copy_file(fixture, photo);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
    const std::pair<std::string, Vec2> pictures[] = {{"images/background/1.jpg", Vec2(200, 900)},
                                                     {photo, Vec2(500, 900)}};
    for (const auto& [path, at] : pictures) {
        Sprite* sprite = Sprite::create(path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->isPlaceholder()) << path;
        EXPECT_EQ(sprite->getContentSize(), Size(40, 24)) << path;
        sprite->setScale(5);
        sprite->setPosition(at);
        scene->addChild(sprite);
    }
    auto shot = render(scene);
    ASSERT_TRUE(shot->ok());
    EXPECT_TRUE(near(shot->at(200, 900), {0, 160, 96}));
    EXPECT_TRUE(near(shot->at(500, 900), {0, 160, 96}));
    EXPECT_TRUE(near(shot->at(350, 900), {20, 20, 20}));
}

namespace {

class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

void push(SDL_Event e) { SDL_PushEvent(&e); }

} // namespace

TEST_F(DesktopRenderTest, MouseIsTouchKeysAreBackAndMinimisingIsBackground)
{
    CountingApp app;
    std::vector<std::pair<EventTouch::EventCode, Vec2>> touches;
    std::vector<std::pair<KeyCode, bool>> keys;
    Scene* scene = Scene::create();
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        touches.emplace_back(EventTouch::EventCode::BEGAN, t->getLocation());
        return true;
    };
    touch->onTouchMoved = [&](Touch* t, Event*) { touches.emplace_back(EventTouch::EventCode::MOVED, t->getLocation()); };
    touch->onTouchEnded = [&](Touch* t, Event*) { touches.emplace_back(EventTouch::EventCode::ENDED, t->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](KeyCode k, Event*) { keys.emplace_back(k, true); };
    keyboard->onKeyReleased = [&](KeyCode k, Event*) { keys.emplace_back(k, false); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 2);

    // Posted from inside the run, once SDL is up: the window reads them in the next frame.
    Director::getInstance()->performFunctionInMainThread([] {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 0, e.button.y = 0;
        push(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 81, e.motion.y = 405;
        push(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 405, e.button.y = 810;
        push(e);
        for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a}) {
            e = SDL_Event{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = sym;
            push(e);
            e.type = SDL_KEYUP;
            push(e);
        }
        e = SDL_Event{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        push(e);
        e.window.event = SDL_WINDOWEVENT_RESTORED;
        push(e);
    });
    auto shot = render(scene, 4);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].first, EventTouch::EventCode::BEGAN);
    EXPECT_TRUE(touches[0].second.fuzzyEquals(Vec2(0, 1280), 0.01f));
    EXPECT_EQ(touches[1].first, EventTouch::EventCode::MOVED);
    EXPECT_TRUE(touches[1].second.fuzzyEquals(Vec2(144, 640), 0.01f));
    EXPECT_EQ(touches[2].first, EventTouch::EventCode::ENDED);
    EXPECT_TRUE(touches[2].second.fuzzyEquals(Vec2(720, 0), 0.01f));
    const std::vector<std::pair<KeyCode, bool>> expected = {
        {KeyCode::KEY_BACK, true}, {KeyCode::KEY_BACK, false},
        {KeyCode::KEY_BACKSPACE, true}, {KeyCode::KEY_BACKSPACE, false}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
}

TEST_F(DesktopRenderTest, ScreenshotOptionWritesThePngFromTheGame)
{
    // The game binary sits beside the tests folder of the build.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "fernwick3";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    fwtest::TempDir data;
    const std::string png = shots.file("game.png");
    const std::string command = "'" + exe + "' --screenshot '" + png + "' --frames 2 --data '" +
                                data.path() + "' --assets '" + assets.path() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Shot shot(png);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 405);
    EXPECT_EQ(shot.height(), 810);
    EXPECT_TRUE(std::filesystem::exists(data.file("UserDefault.sqlite")));
}
