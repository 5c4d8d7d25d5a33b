#pragma once
// The frames of the loaded sprite sheets, by name. A sheet is our own JSON form (see
// SpriteSheets.md beside this file); the game names its sheets by their ".plist" path and the
// cache reads the ".json" stand-in at the same path.

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet; a sheet already loaded is not read again. A missing or
    // malformed sheet adds nothing, logs why and answers false.
    bool addSpriteFramesWithFile(const std::string& sheetPath);
    // The same from the sheet's text; `sheetPath` names it and locates its image.
    bool addSpriteFramesWithJson(const std::string& text, const std::string& sheetPath);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetPath) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name, or null when no sheet defines it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& sheetPath);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    // Stand-in path -> the frames it added (a later sheet may have replaced some of them).
    std::unordered_map<std::string, std::vector<RefPtr<SpriteFrame>>> _sheets;
};

} // namespace eng
