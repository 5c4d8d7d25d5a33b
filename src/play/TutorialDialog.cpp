/*
 * Builds one tutorial step from its data and the board layer's cell geometry, then filters input
 * while the step shows. initWithInfo stores the step, layer and mode first because the builders
 * read them, and sets the text last, once the label exists. Cell positions are read once, at build
 * time. TutorialManager::_curDlg is set on show; close and destruction clear it only if it still
 * names this dialog, so a newer step stays registered.
 */
#include "play/TutorialDialog.h"

#include "common/ScaledLayer.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "model/Level.h"
#include "model/TutorialInfo.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialManager.h"

namespace {

// Art is drawn for 122-unit cells.
constexpr float kArtCell = 122.f;
constexpr float kStencilAlphaThreshold = 0.95f;
// Behind the outline and the hand, which are added without a z of their own.
constexpr int kDarkeningZ = -100;

// One side of a cell without a highlighted neighbour: its angle, the next side clockwise and the
// diagonal between the two.
struct Side {
    int missing;
    int angle;
    int next;
    int diagonal;
};
// Clockwise from the top. Each entry settles only the corner at its side's clockwise end, so the
// four together cover each corner once.
constexpr Side kSides[] = {
    {pro::Direction8::UP, 0, pro::Direction8::RIGHT, pro::Direction8::UP_RIGHT},
    {pro::Direction8::RIGHT, 90, pro::Direction8::DOWN, pro::Direction8::DOWN_RIGHT},
    {pro::Direction8::DOWN, 180, pro::Direction8::LEFT, pro::Direction8::DOWN_LEFT},
    {pro::Direction8::LEFT, 270, pro::Direction8::UP, pro::Direction8::UP_LEFT},
};

// Direction 1 and unknown values fall through to "down", so a hand has an animation to play
// whatever the data says.
const char* handAnimation(int handDir)
{
    switch (handDir) {
    case 0: return "click";
    case 2: return "up";
    case 3: return "right";
    case 4: return "left";
    default: return "down";
    }
}

} // namespace

// The init step here builds nothing: initWithInfo must succeed before the dialog is shown.
TutorialDialog* TutorialDialog::create()
{
    return eng::createAutoreleasedWith<TutorialDialog>([](TutorialDialog*) { return true; });
}

TutorialDialog::~TutorialDialog()
{
    if (TutorialManager::_curDlg == this)
        TutorialManager::_curDlg = nullptr;
}

bool TutorialDialog::initWithInfo(const TutorialInfo* step, MatchGameLayer* boardLayer)
{
    if (!step || !boardLayer || !initWithMask(false, eng::Color4B(0, 0, 0, 120)))
        return false;
    info = step;
    layer = boardLayer;
    _mode = step->mode;
    onShowCallback = [this] { TutorialManager::_curDlg = this; };
    // Callbacks added before this call are lost; whoever wants to hear the close must add theirs
    // afterwards.
    closeCallbacks.clear();
    closeCallbacks.push_back([this](int) {
        if (TutorialManager::_curDlg == this)
            TutorialManager::_curDlg = nullptr;
    });
    holes.clear();
    pro::Localization::getInstance().registerLocalized(this);

    addHoles(step->cells);
    addOutline(step->cells);
    addHand(*step);
    addTextBox(*step);
    onLanguageChanged();
    return true;
}

// A cell 61 units wide gives 0.5. Only the width counts, so cells are taken as square.
float TutorialDialog::cellScale() const { return layer->cellSize.width / kArtCell; }

void TutorialDialog::addHoles(const pro::List<pro::IntVec2>& cells)
{
    eng::Node* stencil = eng::Node::create();
    for (const pro::IntVec2& cell : cells) {
        auto* hole = eng::Sprite::create("images/ui/dlg/tutorial_mask.png");
        if (!hole)
            continue;
        hole->setPosition(layer->getCellWorldPos(cell));
        hole->setScale(cellScale());
        pro::ScaledLayer::adjustNodeScale(hole, pro::ScaleMode::FIT);
        stencil->addChild(hole);
        // Read after position and scale are set, since the box depends on both. Mode 0 closes on
        // any touch and needs no list.
        if (_mode == 1)
            holes.add(hole->getBoundingBox());
    }
    auto* clip = eng::ClippingNode::create(stencil);
    // Inverted, the clip draws the dark layer everywhere except where the stencil has pixels; with
    // no cells the whole screen darkens.
    clip->setInverted(true);
    clip->setAlphaThreshold(kStencilAlphaThreshold);
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    clip->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 180), screen.width, screen.height));
    addChild(clip, kDarkeningZ);
}

int TutorialDialog::getTutorialCellBorder(const pro::List<pro::IntVec2>& cells, const pro::IntVec2& cell)
{
    int mask = 0;
    // Doubling the bit visits the eight directions only while their values are consecutive powers
    // of two from UP to UP_RIGHT. A lone cell gives 0.
    for (int bit = pro::Direction8::UP; bit <= pro::Direction8::UP_RIGHT; bit <<= 1)
        if (cells.contains(cell + pro::directionStep(bit)))
            mask |= bit;
    return mask;
}

// Two cells side by side: the left one skips its right side, its top runs straight on into the
// neighbour, and its bottom and left sides turn round the cell.
void TutorialDialog::addOutline(const pro::List<pro::IntVec2>& cells)
{
    for (const pro::IntVec2& cell : cells) {
        const int mask = getTutorialCellBorder(cells, cell);
        for (const Side& side : kSides) {
            if (mask & side.missing)
                continue;
            // The diagonal matters only when the next side has a highlighted neighbour; without
            // one the outline turns at this cell's own corner.
            const int end = !(mask & side.next) ? END_OUTER : (mask & side.diagonal) ? END_INNER : END_STRAIGHT;
            addTutorialLine(cell, side.angle, end);
        }
    }
}

void TutorialDialog::addTutorialLine(const pro::IntVec2& cell, int angle, int end)
{
    const bool vertical = angle == 90 || angle == 270;
    eng::Node* line = pro::Util::loadCsb(vertical ? "scene/tutorial_line_v.csb" : "scene/tutorial_line.csb",
                                         nullptr, true, nullptr);
    if (!line)
        return;
    line->setPosition(layer->getCellWorldPos(cell));
    // Each of the two scenes serves two sides: bottom and left are the top and right art turned by
    // half a circle.
    line->setRotation(angle >= 180 ? 180.f : 0.f);
    line->setScale(cellScale());
    pro::ScaledLayer::adjustNodeScale(line, pro::ScaleMode::FIT);
    eng::Node* root = line->getChildByName("root");
    const struct {
        const char* name;
        int end;
    } pieces[] = {{"straight", END_STRAIGHT}, {"up", END_INNER}, {"down", END_OUTER}};
    for (const auto& piece : pieces)
        if (eng::Node* node = root ? root->getChildByName(piece.name) : nullptr)
            node->setVisible(piece.end == end);
    addChild(line);
}

void TutorialDialog::addHand(const TutorialInfo& step)
{
    // An index outside the list, such as -1, means a step without a hand.
    if (step.handCell < 0 || step.handCell >= step.cells.count)
        return;
    eng::Node* hand = pro::Util::loadCsb("scene/TutorialHand.csb", handAnimation(step.handDir), true, nullptr);
    if (!hand)
        return;
    hand->setPosition(layer->getCellWorldPos(step.cells[step.handCell]));
    addChild(hand);
}

void TutorialDialog::addTextBox(const TutorialInfo& step)
{
    eng::Node* root = addRootLayout("scene/TutorialDlg.csb");
    eng::Node* box = root ? root->getChildByName("label_bg") : nullptr;
    if (!box)
        return;
    UITools::replayOwnTimeline(box->getChildByName("FileNode_1"));
    UITools::onClick(pro::Util::getChildByName(box, "btn_skip"), [this] { skip(); });
    // The skip button sits in the box, so a step without text hides it too; label then stays null
    // and onLanguageChanged does nothing.
    if (!step.hasText()) {
        box->setVisible(false);
        return;
    }
    box->setVisible(true);
    // Position 1 keeps the place the layout gives the box; other values move it to the bottom
    // anchor.
    if (step.textPos != 1)
        if (eng::Node* anchor = root->getChildByName("anchor_bottom"))
            box->setPosition(anchor->getPosition());
    label = box->getChildByName("label");
    if (eng::Node* hint = box->getChildByName("img_continue"))
        hint->setVisible(step.mode == 0);
}

void TutorialDialog::onLanguageChanged()
{
    if (label && info)
        UITools::setText(label, info->text);
}

void TutorialDialog::skip()
{
    // A second press or key during the close must not drop the steps again.
    if (isClosing())
        return;
    // The level's steps hold this one: nothing is read through it from here on.
    info = nullptr;
    if (layer && layer->level)
        layer->level->skipTutorials();
    closeReason = CLOSE_REASON_NONE;
    close(nullptr);
}

// Returning false means the dialog never follows a touch; stopPropagation alone decides whether
// the board gets it.
bool TutorialDialog::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    if (_mode == 0) {
        if (!isClosing()) {
            closeReason = CLOSE_REASON_NONE;
            close(nullptr);
        }
        // Stopped even while closing, so the touch that ends the step cannot also start a move.
        event->stopPropagation();
        return false;
    }
    const eng::Vec2 at = touch->getLocation();
    // Only the start of the touch is tested: a swipe begun in a hole may end outside it.
    for (const eng::Rect& hole : holes)
        if (hole.containsPoint(at))
            return false;
    event->stopPropagation();
    return false;
}

// In mode 0 a key drops the remaining steps, while a touch closes just this one. The event is
// stopped so that back does not reach the scene below.
void TutorialDialog::onKeyReleased(eng::KeyCode code, eng::Event* event)
{
    if (code == eng::KeyCode::KEY_BACK || code == eng::KeyCode::KEY_BACKSPACE || _mode == 0)
        skip();
    if (event)
        event->stopPropagation();
}
