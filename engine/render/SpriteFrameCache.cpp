/*
 * Loads sprite sheets and hands out their frames by name. A sheet's text is parsed and checked in
 * full before the two maps change: _frames answers lookups, while _sheets records which frames a
 * sheet brought, so that its file is not read twice and its frames can be removed again. Both maps
 * hold their own references, so a frame may be in one and not in the other.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageSize.h"
#include "engine/render/JsonFile.h"

#include <optional>
#include <utility>

namespace eng {

namespace {
struct ParsedFrame {
    std::string name;
    Rect rect;
};

// Keeps the slash: ui/hud.json gives ui/, and a bare file name gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// With no known image size the check passes. Edges may touch: x 32 with width 32 fits an image 64
// wide.
bool insideImage(const Rect& rect, const std::optional<Size>& image)
{
    return !image || (rect.getMinX() >= 0 && rect.getMinY() >= 0 &&
                      rect.getMaxX() <= image->width && rect.getMaxY() <= image->height);
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath)
{
    const std::string path = json::standInPath(sheetPath);
    if (_sheets.count(path))
        return true;
    const auto text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        log("sprite sheet %s: file not found", path.c_str());
        return false;
    }
    return addSpriteFramesWithJson(*text, path);
}

bool SpriteFrameCache::addSpriteFramesWithJson(const std::string& text,
                                               const std::string& sheetPath)
{
    const std::string path = json::standInPath(sheetPath);
    rapidjson::Document doc;
    if (!json::parseObject(text, path, "sprite sheet", doc))
        return false;
    const std::string image = json::getString(doc, "image");
    if (image.empty()) {
        log("sprite sheet %s: \"image\" is missing or not a string", path.c_str());
        return false;
    }
    const rapidjson::Value* frames = json::find(doc, "frames");
    if (!frames || !frames->IsArray()) {
        log("sprite sheet %s: \"frames\" is missing or not an array", path.c_str());
        return false;
    }
    const std::string texture = folderOf(path) + image;
    const std::optional<Size> imageSize = imageSizeOf(texture);
    // Frames wait here until the last entry has passed, so a bad sheet leaves the cache as it was.
    std::vector<ParsedFrame> parsed;
    for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
        const rapidjson::Value& entry = (*frames)[i];
        ParsedFrame frame;
        frame.name = json::getString(entry, "name");
        const rapidjson::Value* rect = json::find(entry, "rect");
        if (frame.name.empty() || !rect || !json::readRect(*rect, frame.rect)) {
            log("sprite sheet %s: frame %u needs a name and a rect [x, y, w, h]", path.c_str(), i);
            return false;
        }
        if (!insideImage(frame.rect, imageSize)) {
            log("sprite sheet %s: frame %s lies outside %s", path.c_str(), frame.name.c_str(),
                texture.c_str());
            return false;
        }
        parsed.push_back(std::move(frame));
    }
    // Creates the entry even for an empty frame list, which therefore counts as loaded.
    auto& added = _sheets[path];
    for (const ParsedFrame& entry : parsed) {
        SpriteFrame* frame = SpriteFrame::create(entry.name, texture, entry.rect);
        frame->setPlaceholder(!imageSize);
        // A name already taken now points to this frame; the older one stays in its sheet's list.
        _frames[entry.name] = RefPtr<SpriteFrame>(frame);
        added.emplace_back(frame);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetPath) const
{
    return _sheets.count(json::standInPath(sheetPath)) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame && !name.empty())
        _frames[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

// The sheet still counts as loaded, so addSpriteFramesWithFile will not bring the frame back until
// the sheet is removed.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetPath)
{
    auto sheet = _sheets.find(json::standInPath(sheetPath));
    if (sheet == _sheets.end())
        return;
    for (const RefPtr<SpriteFrame>& frame : sheet->second) {
        auto it = _frames.find(frame->getName());
        // Compares the object, not just the name: if a later sheet also defined coin, removing the
        // earlier sheet leaves the later frame in place.
        if (it != _frames.end() && it->second.get() == frame.get())
            _frames.erase(it);
    }
    _sheets.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Both maps go together; with _sheets left filled, loading a sheet file again would return
    // true and add nothing.
    _frames.clear();
    _sheets.clear();
}

} // namespace eng
