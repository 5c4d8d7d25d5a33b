#pragma once
// MapDialog: the chapter navigator. It slides in from the right with one landmark per chapter of
// 15 levels along a road, each showing the stars earned there out of three per level; an open
// chapter's landmark takes the map to its first level.

#include "common/Popup.h"

class MapDialog : public pro::Popup {
public:
    [[nodiscard]] static MapDialog* create();
    [[nodiscard]] bool init() override;

    static constexpr int CHAPTER_SIZE = 15;
    static constexpr float CHAPTER_HEIGHT = 220.f;
    static constexpr float SLICE_HEIGHT = 124.f;

protected:
    void onBeforeShow() override;
    eng::FiniteTimeAction* getDefaultShowAction() override;
    eng::FiniteTimeAction* getDefaultCloseAction() override;

private:
    // One chapter's line, landmark, level plate and road, added to the road's node.
    void addChapter(eng::Node* road, int chapter, int levelCount, int topLevel);
};
