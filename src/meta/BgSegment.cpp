/*
 * Wraps the children of a map segment's node in level buttons and decorations, and routes button
 * taps to the live map scene. The map sets firstLevel and then calls refresh, which relabels the
 * buttons by their position in the list.
 */
#include "meta/BgSegment.h"

#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "meta/ExNode.h"
#include "meta/LevelButton.h"
#include "meta/LevelSelectScene.h"

BgSegment::BgSegment(int segmentIndex, eng::Node* segmentNode) : index(segmentIndex), node(segmentNode)
{
    if (!node)
        return;
    eng::Node* levels = node->getChildByName("level");
    for (const auto& child : (levels ? levels : node)->getChildren())
        buttons.add(new LevelButton(child.get()));
    // Without a "level" child the node's own children have all become buttons, so "ani" is not
    // looked up.
    if (eng::Node* decorated = levels ? node->getChildByName("ani") : nullptr)
        for (const auto& child : decorated->getChildren())
            decorations.add(new ExNode(child.get()));
    for (LevelButton* levelButton : buttons) {
        eng::ui::Button* tapped = levelButton->button;
        if (!tapped)
            continue;
        tapped->addClickEventListener([tapped](eng::Ref*) {
            pro::SoundManager::playEffectSound(0);
            pro::Util::doButtonClick(tapped, [tapped] {
                // The scene is checked when the press animation ends, since it may have gone since
                // the tap.
                if (LevelSelectScene::_instance)
                    LevelSelectScene::_instance->onSelectLevel(tapped);
            });
        });
    }
}

BgSegment::~BgSegment()
{
    // The wrappers were made with new in the constructor; the segment's node is not released here.
    for (LevelButton* button : buttons)
        delete button;
    for (ExNode* decoration : decorations)
        delete decoration;
}

float BgSegment::height() const { return node ? node->getContentSize().height * node->getScaleY() : 0.f; }

void BgSegment::refresh(bool force)
{
    if (firstLevel != shownFirstLevel || force) {
        // Child order decides the number: with firstLevel 21 the first button gets 21 and the
        // fifth 25.
        for (int i = 0; i < buttons.count; ++i)
            buttons[i]->setLevel(firstLevel + i);
        shownFirstLevel = firstLevel;
    }
    for (ExNode* decoration : decorations)
        decoration->restart();
}
