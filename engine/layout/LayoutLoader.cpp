/*
 * Turns a layout path or JSON text into a node tree with an optional timeline. Loading maps the
 * path to its JSON form, parses it and keeps the read-only result in a cache guarded by one mutex.
 * Builder then walks the parsed data, makes the nodes and attaches their children, and a
 * ProjectNode sends it back to load for another file, so building must not happen while that mutex
 * is held. A node that cannot be made abandons the whole tree, with a reason that names its place.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/NodeFactory.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Widget.h"

#include <map>
#include <mutex>

namespace eng {

namespace {

std::mutex gCacheMutex;
std::map<std::string, std::shared_ptr<const LayoutData>> gCache;

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail, such as "a" against ".csb".
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Sets only the fields the layout gives, so absent ones keep what the node already had. The root
// of a nested layout passes through here twice, first with its own data and then with the outer
// node's, whose given fields win.
void applyCommon(Node* node, const NodeData& data)
{
    if (!data.name.empty())
        node->setName(data.name);
    if (data.tag)
        node->setTag(*data.tag);
    if (data.size)
        node->setContentSize(*data.size);
    if (data.anchor)
        node->setAnchorPoint(*data.anchor);
    if (data.position)
        node->setPosition(*data.position);
    if (data.scale)
        node->setScale(data.scale->x, data.scale->y);
    if (data.positionZ)
        node->setPositionZ(*data.positionZ);
    if (data.scaleZ)
        node->setScaleZ(*data.scaleZ);
    if (data.rotation)
        node->setRotation(*data.rotation);
    if (data.visible)
        node->setVisible(*data.visible);
    // The parser admits only 0 to 255 here, so the cast loses nothing.
    if (data.opacity)
        node->setOpacity(static_cast<uint8_t>(*data.opacity));
    if (data.color)
        node->setColor(*data.color);
    if (data.custom)
        node->setCustomProperty(*data.custom);
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        if (data.touchEnabled)
            widget->setTouchEnabled(*data.touchEnabled);
        if (data.enabled)
            widget->setEnabled(*data.enabled);
    }
}

// One Builder serves a whole tree, nested files included, and reports through a single reason
// string that must start out empty.
class Builder {
public:
    explicit Builder(std::string& reason) : _reason(reason) {}

    Node* build(const NodeData& data, int nesting, const std::string& where)
    {
        Node* node = nullptr;
        if (data.kind == "ProjectNode") {
            node = buildNested(data, nesting, where);
        } else {
            node = NodeFactory::create(data);
            if (node)
                applyCommon(node, data);
        }
        if (!node) {
            // A deeper call may already have left a more exact reason, which this general one must
            // not replace.
            if (_reason.empty())
                _reason = where + ": cannot make a node of kind \"" + data.kind + "\"";
            return nullptr;
        }
        // For a ProjectNode, the node is the nested layout's root with its own children already
        // attached; the outer data's children join them.
        for (size_t i = 0; i < data.children.size(); ++i) {
            Node* child =
                build(data.children[i], nesting, where + ".children[" + std::to_string(i) + "]");
            if (!child)
                return nullptr; // the autoreleased part built so far goes at the frame's end
            node->addChild(child, data.children[i].z);
        }
        return node;
    }

private:
    Node* buildNested(const NodeData& data, int nesting, const std::string& where)
    {
        // The outermost file builds at nesting 0, so levels 0 to 7 may open another file and level
        // 8 may not. Without this stop a layout that contains itself would recurse without end.
        if (nesting >= LayoutLoader::MAX_NESTING) {
            _reason = where + ": nested layouts go deeper than " +
                      std::to_string(LayoutLoader::MAX_NESTING) + " (does \"" + data.file +
                      "\" contain itself?)";
            return nullptr;
        }
        std::string inner;
        auto nested = LayoutLoader::load(data.file, &inner);
        if (!nested) {
            _reason = where + ": nested layout \"" + data.file + "\": " + inner;
            return nullptr;
        }
        Node* node = build(nested->root, nesting + 1, data.file + ":root");
        if (!node)
            return nullptr;
        // The outer layout places the nested root and names it.
        applyCommon(node, data);
        // This follows applyCommon because the action takes the node's tag, which the outer layout
        // may have just changed.
        if (nested->timeline) {
            Timeline* timeline = Timeline::create(nested->timeline);
            timeline->setTag(node->getTag());
            node->runAction(timeline);
            // A named animation is tried first; with no name, or when play returns false, the
            // timeline plays from frame 0 instead.
            if (!data.play)
                timeline->gotoFrameAndPause(0);
            else if (data.playAnimation.empty() || !timeline->play(data.playAnimation, data.playLoop))
                timeline->gotoFrameAndPlay(0, data.playLoop);
        }
        return node;
    }

    std::string& _reason;
};

Node* buildLayout(const std::shared_ptr<const LayoutData>& layout, Timeline** timeline,
                  std::string& reason)
{
    if (timeline)
        *timeline = nullptr;
    Builder builder(reason);
    Node* node = builder.build(layout->root, 0, "root");
    if (!node)
        return nullptr;
    if (timeline && layout->timeline)
        *timeline = Timeline::create(layout->timeline);
    return node;
}

} // namespace

std::string LayoutLoader::jsonPathFor(const std::string& file)
{
    // Paths with any other ending, ".json" included, pass through unchanged.
    if (endsWith(file, ".csb"))
        return file.substr(0, file.size() - 4) + ".json";
    return file;
}

std::shared_ptr<const LayoutData> LayoutLoader::load(const std::string& file, std::string* reason)
{
    std::string why;
    const std::string path = jsonPathFor(file);
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    {
        // The lock covers only the lookup, so reading and parsing do not hold up other threads.
        // Two threads may therefore parse the same file at once; each gets its own result and the
        // later store stays in the cache.
        std::lock_guard<std::mutex> lock(gCacheMutex);
        auto it = gCache.find(full);
        if (!full.empty() && it != gCache.end())
            return it->second;
    }
    std::shared_ptr<const LayoutData> layout;
    if (full.empty()) {
        why = "the path is refused";
    } else if (auto text = FileUtils::getInstance().getStringFromFile(path); !text) {
        why = "no file " + path;
    } else {
        layout = LayoutParser::parse(*text, why);
    }
    // Failures are not cached, so a later call tries the file again.
    if (!layout) {
        log("layout %s refused: %s", file.c_str(), why.c_str());
        if (reason)
            *reason = why;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(gCacheMutex);
    gCache[full] = layout;
    return layout;
}

void LayoutLoader::purgeCache()
{
    std::lock_guard<std::mutex> lock(gCacheMutex);
    // Layouts that callers still hold stay alive through their shared pointers.
    gCache.clear();
}

Node* LayoutLoader::createNode(const std::string& file) { return createNodeWithTimeline(file, nullptr); }

Timeline* LayoutLoader::createTimeline(const std::string& file)
{
    auto layout = load(file);
    if (!layout || !layout->timeline)
        return nullptr;
    return Timeline::create(layout->timeline);
}

Node* LayoutLoader::createNodeWithTimeline(const std::string& file, Timeline** timeline)
{
    if (timeline)
        *timeline = nullptr;
    auto layout = load(file);
    if (!layout)
        return nullptr;
    std::string reason;
    Node* node = buildLayout(layout, timeline, reason);
    if (!node)
        log("layout %s refused: %s", file.c_str(), reason.c_str());
    return node;
}

Node* LayoutLoader::createNodeFromString(const std::string& json, Timeline** timeline, std::string* reason)
{
    if (timeline)
        *timeline = nullptr;
    std::string why;
    auto layout = LayoutParser::parse(json, why);
    // The text itself is not cached, but nested layouts it names go through load. A successful
    // parse leaves the reason empty, as Builder needs.
    Node* node = layout ? buildLayout(layout, timeline, why) : nullptr;
    if (!node && reason)
        *reason = why;
    return node;
}

} // namespace eng
