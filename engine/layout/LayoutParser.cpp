/*
 * Turns JSON text into checked layout data. The text first passes a bracket count, then RapidJSON
 * builds a document, and recursive read functions copy its values into nodes and, if present, a
 * timeline. They share one Reader, return false on a fault and leave its place and cause in the
 * caller's reason string, where the first message stays. Callers stop at that first false, and the
 * half-filled result is dropped. Keys that no reader asks for are ignored, so a misspelt optional
 * key has no effect and raises no fault.
 */
#include "engine/layout/LayoutParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {

namespace {

using Value = rapidjson::Value;

// The set is built once, on first use. A new kind has to be listed here before readNode accepts
// it, and NodeFactory must be able to make it too.
const std::set<std::string>& knownKinds()
{
    static const std::set<std::string> kinds = {
        "Node",       "Layer",      "Sprite",     "ImageView", "Button",   "Text",
        "TextBMFont", "LoadingBar", "ScrollView", "Panel",     "Particle", "ProjectNode"};
    return kinds;
}

// Reads one JSON object's members with checks; remembers the first fault.
class Reader {
public:
    // The reason belongs to the caller and must outlive the Reader. It has to be empty at the
    // start, since any text in it counts as a fault already found.
    Reader(std::string& reason) : _reason(reason) {}

    bool failed() const { return !_reason.empty(); }
    // Returns false in every case, so a check can report and leave in one statement. An earlier
    // message is kept, because later ones may only follow from it.
    bool fail(const std::string& where, const std::string& what)
    {
        if (_reason.empty())
            _reason = where + ": " + what;
        return false;
    }

    // The value must already be known to be an object, as FindMember requires. Null means the key
    // is absent; a key written with a JSON null is present and then fails its type check. The
    // pointer stays valid only while the document lives.
    const Value* member(const Value& object, const char* key) const
    {
        auto it = object.FindMember(key);
        return it == object.MemberEnd() ? nullptr : &it->value;
    }

    bool number(const Value& v, const std::string& where, float& out)
    {
        if (!v.IsNumber())
            return fail(where, "expected a number");
        const double d = v.GetDouble();
        // The limit of 1e7 lies below 2^24 (16777216), so whole numbers in range convert to float
        // exactly.
        if (!std::isfinite(d) || std::fabs(d) > 1e7)
            return fail(where, "number out of range");
        out = static_cast<float>(d);
        return true;
    }

    bool integer(const Value& v, const std::string& where, int& out, long lo, long hi)
    {
        // IsInt refuses 3.0 and values beyond 32 bits, so GetInt cannot cut anything off. The
        // bounds lo and hi are both allowed values.
        if (!v.IsInt())
            return fail(where, "expected an integer");
        const int i = v.GetInt();
        if (i < lo || i > hi)
            return fail(where, "integer out of range");
        out = i;
        return true;
    }

    bool boolean(const Value& v, const std::string& where, bool& out)
    {
        if (!v.IsBool())
            return fail(where, "expected true or false");
        out = v.GetBool();
        return true;
    }

    bool string(const Value& v, const std::string& where, std::string& out)
    {
        if (!v.IsString())
            return fail(where, "expected a string");
        out.assign(v.GetString(), v.GetStringLength());
        return true;
    }

    // An array of exactly n numbers.
    bool numbers(const Value& v, const std::string& where, float* out, unsigned n)
    {
        if (!v.IsArray() || v.Size() != n)
            return fail(where, "expected an array of " + std::to_string(n) + " numbers");
        // A fault in a later element leaves the earlier ones already written, so the output is
        // meaningful only when this returns true.
        for (unsigned i = 0; i < n; ++i)
            if (!number(v[i], where, out[i]))
                return false;
        return true;
    }

    bool vec2(const Value& v, const std::string& where, Vec2& out)
    {
        float xy[2];
        if (!numbers(v, where, xy, 2))
            return false;
        out = Vec2(xy[0], xy[1]);
        return true;
    }

    bool size(const Value& v, const std::string& where, Size& out)
    {
        float wh[2];
        if (!numbers(v, where, wh, 2))
            return false;
        // Zero is allowed for either side.
        if (wh[0] < 0.f || wh[1] < 0.f)
            return fail(where, "a size cannot be negative");
        out = Size(wh[0], wh[1]);
        return true;
    }

    // [r, g, b] or [r, g, b, a] with channels 0 to 255.
    bool color(const Value& v, const std::string& where, int* out, unsigned minCount, unsigned maxCount)
    {
        if (!v.IsArray() || v.Size() < minCount || v.Size() > maxCount)
            return fail(where, "expected a colour array");
        // The output needs room for maxCount entries. Entries beyond the array's length are left
        // untouched, which lets color4 preset its alpha.
        for (unsigned i = 0; i < v.Size(); ++i)
            if (!integer(v[i], where, out[i], 0, 255))
                return false;
        return true;
    }

    bool color3(const Value& v, const std::string& where, Color3B& out)
    {
        int c[3];
        if (!color(v, where, c, 3, 3))
            return false;
        out = Color3B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
        return true;
    }

    bool color4(const Value& v, const std::string& where, Color4B& out)
    {
        // Alpha starts at 255, so [10, 20, 30] gives an opaque (10, 20, 30, 255), while a fourth
        // channel replaces it.
        int c[4] = {0, 0, 0, 255};
        if (!color(v, where, c, 3, 4))
            return false;
        out = Color4B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3]));
        return true;
    }

    // Reads a member that may be missing. Absence succeeds and leaves the optional empty, so the
    // loader can tell "not given" from a given zero or false. The value goes through a temporary,
    // so a failed read does not set the optional.
    template <class T, class F>
    bool optional(const Value& object, const char* key, const std::string& where, std::optional<T>& out,
                  F read)
    {
        const Value* v = member(object, key);
        if (!v)
            return true;
        T value{};
        if (!read(*v, where + "." + key, value))
            return false;
        out = value;
        return true;
    }

    // An absent key leaves the output as it was. An absent string and an empty one therefore look
    // the same to callers that start from an empty string.
    bool optString(const Value& object, const char* key, const std::string& where, std::string& out)
    {
        const Value* v = member(object, key);
        return !v || string(*v, where + "." + key, out);
    }

private:
    std::string& _reason;
};

// Both axes share these codes: 0 for left or top, 1 for the centre, 2 for right or bottom. A
// negative result marks an unknown word.
int alignment(const std::string& text)
{
    if (text == "left" || text == "top")
        return 0;
    if (text == "center" || text == "centre")
        return 1;
    if (text == "right" || text == "bottom")
        return 2;
    return -2;
}

bool readAlign(Reader& r, const Value& object, const char* key, const std::string& where, int& out)
{
    std::string text;
    if (!r.optString(object, key, where, text))
        return false;
    // A missing or empty alignment keeps the default already in the output.
    if (text.empty())
        return true;
    out = alignment(text);
    if (out < 0)
        return r.fail(where + "." + key, "unknown alignment \"" + text + "\"");
    return true;
}

bool readNode(Reader& r, const Value& v, const std::string& where, int depth, NodeData& out);

// Reads the fields that any kind of node may carry; the loader's applyCommon later puts most of
// them on the node. The lambdas adapt Reader's methods to the callable that optional expects, and
// the chained conditions stop at the first fault.
bool readDisplay(Reader& r, const Value& v, const std::string& where, NodeData& out)
{
    auto num = [&](const Value& x, const std::string& w, float& o) { return r.number(x, w, o); };
    auto vec = [&](const Value& x, const std::string& w, Vec2& o) { return r.vec2(x, w, o); };
    auto sz = [&](const Value& x, const std::string& w, Size& o) { return r.size(x, w, o); };
    auto flag = [&](const Value& x, const std::string& w, bool& o) { return r.boolean(x, w, o); };
    auto col = [&](const Value& x, const std::string& w, Color3B& o) { return r.color3(x, w, o); };
    // One number scales both axes, so 2 gives (2, 2); otherwise an array of two numbers is needed.
    auto scale = [&](const Value& x, const std::string& w, Vec2& o) {
        if (x.IsNumber()) {
            float s;
            if (!r.number(x, w, s))
                return false;
            o = Vec2(s, s);
            return true;
        }
        return r.vec2(x, w, o);
    };
    auto tag = [&](const Value& x, const std::string& w, int& o) {
        // The lowest int is written as a subtraction because 2147483648 does not fit a 32-bit
        // long, so it cannot simply be negated as a literal there.
        return r.integer(x, w, o, -2147483647L - 1, 2147483647L);
    };
    // These bounds let the loader narrow the opacity to uint8_t without loss.
    auto opacity = [&](const Value& x, const std::string& w, int& o) { return r.integer(x, w, o, 0, 255); };

    if (!r.optString(v, "name", where, out.name) || !r.optional(v, "tag", where, out.tag, tag) ||
        !r.optional(v, "position", where, out.position, vec) ||
        !r.optional(v, "size", where, out.size, sz) || !r.optional(v, "anchor", where, out.anchor, vec) ||
        !r.optional(v, "scale", where, out.scale, scale) ||
        !r.optional(v, "positionZ", where, out.positionZ, num) ||
        !r.optional(v, "scaleZ", where, out.scaleZ, num) ||
        !r.optional(v, "rotation", where, out.rotation, num) ||
        !r.optional(v, "visible", where, out.visible, flag) ||
        !r.optional(v, "opacity", where, out.opacity, opacity) ||
        !r.optional(v, "color", where, out.color, col))
        return false;
    if (const Value* z = r.member(v, "z"); z && !r.integer(*z, where + ".z", out.z, -1000000, 1000000))
        return false;
    // Read apart from the other strings because presence matters: an empty "custom" still sets the
    // optional, and the loader then passes the empty text on.
    std::string custom;
    if (const Value* c = r.member(v, "custom")) {
        if (!r.string(*c, where + ".custom", custom))
            return false;
        out.custom = custom;
    }
    return r.optional(v, "touchEnabled", where, out.touchEnabled, flag) &&
           r.optional(v, "enabled", where, out.enabled, flag);
}

// Reads the kind-specific fields for every node, whatever its kind, and only afterwards applies
// the rules of particular kinds. The kind must therefore be set before this call.
bool readKindFields(Reader& r, const Value& v, const std::string& where, NodeData& out)
{
    auto num = [&](const Value& x, const std::string& w, float& o) { return r.number(x, w, o); };
    auto sz = [&](const Value& x, const std::string& w, Size& o) { return r.size(x, w, o); };
    auto flag = [&](const Value& x, const std::string& w, bool& o) { return r.boolean(x, w, o); };
    auto col = [&](const Value& x, const std::string& w, Color3B& o) { return r.color3(x, w, o); };
    auto col4 = [&](const Value& x, const std::string& w, Color4B& o) { return r.color4(x, w, o); };

    std::string spriteFrame;
    if (!r.optString(v, "image", where, out.image) ||
        !r.optString(v, "spriteFrame", where, spriteFrame) || !r.optString(v, "text", where, out.text) ||
        !r.optString(v, "font", where, out.font) || !r.optional(v, "fontSize", where, out.fontSize, num) ||
        !r.optional(v, "textColor", where, out.textColor, col) ||
        !readAlign(r, v, "hAlign", where, out.hAlign) || !readAlign(r, v, "vAlign", where, out.vAlign) ||
        !r.optString(v, "normal", where, out.normal) || !r.optString(v, "pressed", where, out.pressed) ||
        !r.optString(v, "disabled", where, out.disabled) ||
        !r.optional(v, "pressedZoom", where, out.pressedZoom, flag) ||
        !r.optional(v, "zoomScale", where, out.zoomScale, num) ||
        !r.optional(v, "percent", where, out.percent, num) ||
        !r.optString(v, "direction", where, out.direction) ||
        !r.optional(v, "innerSize", where, out.innerSize, sz) ||
        !r.optional(v, "bounce", where, out.bounce, flag) ||
        !r.optional(v, "clipping", where, out.clipping, flag) ||
        !r.optional(v, "background", where, out.background, col4) ||
        !r.optString(v, "particle", where, out.particle) || !r.optString(v, "file", where, out.file))
        return false;
    // A sprite frame takes the place of a plain image when both are given, and the flag records
    // that the name refers to a frame.
    if (!spriteFrame.empty()) {
        out.image = spriteFrame;
        out.imageIsFrame = true;
    }
    if (out.fontSize && *out.fontSize < 0.f)
        return r.fail(where + ".fontSize", "a font size cannot be negative");
    // An empty direction passes, which leaves the choice to the code that makes the node. Each of
    // these two kinds has its own set of words; for other kinds the direction is not checked.
    if (out.kind == "LoadingBar" && !out.direction.empty() && out.direction != "left" &&
        out.direction != "right")
        return r.fail(where + ".direction", "expected \"left\" or \"right\"");
    if (out.kind == "ScrollView" && !out.direction.empty() && out.direction != "vertical" &&
        out.direction != "horizontal" && out.direction != "both")
        return r.fail(where + ".direction", "expected \"vertical\", \"horizontal\" or \"both\"");
    // The loader opens this file to build the node, so its absence is reported here with the exact
    // place.
    if (out.kind == "ProjectNode" && out.file.empty())
        return r.fail(where + ".file", "a nested layout needs its file");
    if (const Value* play = r.member(v, "play")) {
        const std::string at = where + ".play";
        if (!play->IsObject())
            return r.fail(at, "expected an object");
        // The object's mere presence asks for playback: "play": {} plays without a named animation
        // and with the default loop setting.
        out.play = true;
        if (!r.optString(*play, "animation", at, out.playAnimation))
            return false;
        if (const Value* loop = r.member(*play, "loop"); loop && !r.boolean(*loop, at + ".loop", out.playLoop))
            return false;
    }
    return true;
}

bool readNode(Reader& r, const Value& v, const std::string& where, int depth, NodeData& out)
{
    // The root is at depth 0, so a node at exactly MAX_DEPTH is still accepted. The test bounds
    // this function's own recursion, which the bracket count limits only roughly.
    if (depth > LayoutParser::MAX_DEPTH)
        return r.fail(where, "nodes nested too deeply");
    if (!v.IsObject())
        return r.fail(where, "expected a node object");
    if (const Value* kind = r.member(v, "kind")) {
        if (!r.string(*kind, where + ".kind", out.kind))
            return false;
        if (!knownKinds().count(out.kind))
            return r.fail(where + ".kind", "unknown kind \"" + out.kind + "\"");
    }
    // The kind has been stored by now, as the checks in readKindFields need. The "text" key is
    // read here, so a "title" read afterwards wins when both are given.
    if (!readDisplay(r, v, where, out) || !readKindFields(r, v, where, out))
        return false;
    // Button titles share the text field.
    if (const Value* title = r.member(v, "title"); title && !r.string(*title, where + ".title", out.text))
        return false;
    const Value* children = r.member(v, "children");
    if (!children)
        return true;
    if (!children->IsArray())
        return r.fail(where + ".children", "expected an array");
    // The full size is set before the recursion, so each child is filled in place and no reference
    // moves while it is being read.
    out.children.resize(children->Size());
    for (unsigned i = 0; i < children->Size(); ++i) {
        const std::string at = where + ".children[" + std::to_string(i) + "]";
        if (!readNode(r, (*children)[i], at, depth + 1, out.children[i]))
            return false;
    }
    return true;
}

// Reads one key frame, whose value takes the form its property needs. Numeric values go into the
// slots of out.value: two for position and scale, three for colour, one for the others. A sprite
// frame uses frameName instead.
bool readKeyFrame(Reader& r, const Value& v, const std::string& where, TrackProperty property,
                  KeyFrame& out)
{
    if (!v.IsObject())
        return r.fail(where, "expected a key frame object");
    const Value* frame = r.member(v, "frame");
    if (!frame)
        return r.fail(where, "a key frame needs its frame");
    if (!r.integer(*frame, where + ".frame", out.frame, 0, LayoutParser::MAX_FRAME))
        return false;
    // This has to come before the switch, where visible and spriteFrame turn tweening off even if
    // the file asks for it, since their values have nothing in between.
    if (const Value* tween = r.member(v, "tween"); tween && !r.boolean(*tween, where + ".tween", out.tween))
        return false;
    const Value* value = r.member(v, "value");
    if (!value)
        return r.fail(where, "a key frame needs its value");
    const std::string at = where + ".value";
    switch (property) {
    case TrackProperty::Position:
        return r.numbers(*value, at, out.value, 2);
    case TrackProperty::Scale:
        if (value->IsNumber()) {
            if (!r.number(*value, at, out.value[0]))
                return false;
            // A single number fills both slots, so 1.5 becomes 1.5 on each axis, just as in a
            // node's own scale.
            out.value[1] = out.value[0];
            return true;
        }
        return r.numbers(*value, at, out.value, 2);
    case TrackProperty::Rotation:
        return r.number(*value, at, out.value[0]);
    case TrackProperty::Opacity: {
        int o = 0;
        if (!r.integer(*value, at, o, 0, 255))
            return false;
        out.value[0] = float(o);
        return true;
    }
    case TrackProperty::Visible: {
        bool b = false;
        if (!r.boolean(*value, at, b))
            return false;
        out.value[0] = b ? 1.f : 0.f;
        out.tween = false;
        return true;
    }
    case TrackProperty::Color: {
        int c[3];
        if (!r.color(*value, at, c, 3, 3))
            return false;
        for (int i = 0; i < 3; ++i)
            out.value[i] = float(c[i]);
        return true;
    }
    case TrackProperty::SpriteFrame:
        out.tween = false;
        return r.string(*value, at, out.frameName);
    }
    // The seven cases above all return by themselves, so this is reached only by a property
    // without a case. Such a failure would leave the reason empty, so a new property needs its own
    // case.
    return false;
}

// Splits each entry into one track per property it holds. An entry with node "a", "position" and
// "opacity" gives two tracks, both for "a", in the order of the table below and not of the JSON.
// The duration in out must be read beforehand, because the last key frame is checked against it.
bool readTracks(Reader& r, const Value& v, const std::string& where, TimelineData& out)
{
    static const std::pair<const char*, TrackProperty> properties[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
        {"visible", TrackProperty::Visible},   {"color", TrackProperty::Color},
        {"spriteFrame", TrackProperty::SpriteFrame}};
    if (!v.IsArray())
        return r.fail(where, "expected an array");
    for (unsigned i = 0; i < v.Size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Value& entry = v[i];
        if (!entry.IsObject())
            return r.fail(at, "expected a track object");
        std::string node;
        if (!r.optString(entry, "node", at, node))
            return false;
        for (const auto& [key, property] : properties) {
            const Value* frames = r.member(entry, key);
            if (!frames)
                continue;
            const std::string fat = at + "." + key;
            // An empty array is refused because the check against the duration below calls back(),
            // which needs at least one frame.
            if (!frames->IsArray() || frames->Empty())
                return r.fail(fat, "expected a non-empty array of key frames");
            Track track;
            track.node = node;
            track.property = property;
            track.frames.resize(frames->Size());
            for (unsigned k = 0; k < frames->Size(); ++k)
                if (!readKeyFrame(r, (*frames)[k], fat + "[" + std::to_string(k) + "]", property,
                                  track.frames[k]))
                    return false;
            // Frames 0, 10, 20 pass, while 0, 10, 10 fails. Strict order means no two key frames
            // of a track share a frame, and it makes the last one the highest, so one comparison
            // with the duration covers the whole track.
            for (size_t k = 1; k < track.frames.size(); ++k)
                if (track.frames[k].frame <= track.frames[k - 1].frame)
                    return r.fail(fat, "key frames must go up strictly by frame");
            if (track.frames.back().frame > out.duration)
                return r.fail(fat, "a key frame lies after the last frame");
            out.tracks.push_back(std::move(track));
        }
    }
    return true;
}

// Reads the duration ahead of animations, tracks and events, because all three are checked against
// it. A duration of 0 is valid and leaves frame 0 as the only one.
bool readTimeline(Reader& r, const Value& v, const std::string& where, TimelineData& out)
{
    if (!v.IsObject())
        return r.fail(where, "expected a timeline object");
    if (const Value* speed = r.member(v, "speed")) {
        if (!r.number(*speed, where + ".speed", out.speed))
            return false;
        // Tested after the conversion to float, so a tiny positive number that rounds to 0 is
        // refused as well.
        if (out.speed <= 0.f)
            return r.fail(where + ".speed", "the speed must be above 0");
    }
    const Value* duration = r.member(v, "duration");
    if (!duration)
        return r.fail(where, "a timeline needs its duration (the last frame)");
    if (!r.integer(*duration, where + ".duration", out.duration, 0, LayoutParser::MAX_FRAME))
        return false;

    if (const Value* animations = r.member(v, "animations")) {
        const std::string at = where + ".animations";
        if (!animations->IsArray())
            return r.fail(at, "expected an array");
        for (unsigned i = 0; i < animations->Size(); ++i) {
            const std::string aat = at + "[" + std::to_string(i) + "]";
            const Value& a = (*animations)[i];
            if (!a.IsObject())
                return r.fail(aat, "expected an animation object");
            AnimationInfo info;
            const Value* name = r.member(a, "name");
            const Value* start = r.member(a, "start");
            const Value* end = r.member(a, "end");
            if (!name || !start || !end)
                return r.fail(aat, "an animation needs a name, a start and an end");
            // Both ends may lie anywhere from 0 to the duration, the last frame included. Start
            // and end may be equal, which gives an animation of a single frame.
            if (!r.string(*name, aat + ".name", info.name) ||
                !r.integer(*start, aat + ".start", info.startIndex, 0, out.duration) ||
                !r.integer(*end, aat + ".end", info.endIndex, 0, out.duration))
                return false;
            if (info.name.empty())
                return r.fail(aat + ".name", "an animation needs a name");
            if (info.endIndex < info.startIndex)
                return r.fail(aat, "an animation cannot end before it starts");
            // Names have to be unique because playback picks an animation by its name alone.
            for (const auto& other : out.animations)
                if (other.name == info.name)
                    return r.fail(aat + ".name", "animation \"" + info.name + "\" is given twice");
            out.animations.push_back(std::move(info));
        }
    }
    if (const Value* tracks = r.member(v, "tracks"); tracks && !readTracks(r, *tracks, where + ".tracks", out))
        return false;
    if (const Value* events = r.member(v, "events")) {
        const std::string at = where + ".events";
        if (!events->IsArray())
            return r.fail(at, "expected an array");
        for (unsigned i = 0; i < events->Size(); ++i) {
            const std::string eat = at + "[" + std::to_string(i) + "]";
            const Value& e = (*events)[i];
            if (!e.IsObject())
                return r.fail(eat, "expected an event object");
            FrameEventData event;
            const Value* frame = r.member(e, "frame");
            const Value* name = r.member(e, "name");
            if (!frame || !name)
                return r.fail(eat, "an event needs a frame and a name");
            if (!r.integer(*frame, eat + ".frame", event.frame, 0, out.duration) ||
                !r.string(*name, eat + ".name", event.name) || !r.optString(e, "node", eat, event.node))
                return false;
            out.events.push_back(std::move(event));
        }
        // Events may stand in any order in the file, unlike key frames. The stable sort keeps file
        // order within a frame: a at 30, b at 10 and c at 30 become b, a, c.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    }
    return true;
}

// The deepest bracket nesting of JSON text, outside strings. RapidJSON parses recursively, so
// text nested far deeper than any layout is refused before it can exhaust the stack.
int nestingDepth(const std::string& json, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : json) {
        // Brackets inside strings do not nest, so [{"a": "[["}] counts as 2. After a backslash the
        // next character is skipped, otherwise an escaped quote would seem to end the string and
        // the count would go wrong from there.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

std::shared_ptr<const LayoutData> LayoutParser::parse(const std::string& json, std::string& reason)
{
    // Old text would pass for an earlier fault and hide the real one, since Reader keeps the first
    // message it finds.
    reason.clear();
    // Nodes sit two brackets deeper per level (object, children array), key frames a few more.
    const int limit = 2 * MAX_DEPTH + 8;
    // The top object is bracket 1 and the root node bracket 2, so a node at depth d opens bracket
    // 2 + 2d. The deepest allowed node opens 2 * MAX_DEPTH + 2, and its value arrays need one
    // more. A key frame's value array is bracket 7: top, timeline, tracks, entry, property array,
    // key frame, value. Both fit within the limit.
    if (nestingDepth(json, limit) > limit) {
        reason = "nodes nested too deeply";
        return nullptr;
    }
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError()) {
        reason = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                 " at offset " + std::to_string(doc.GetErrorOffset()) + ")";
        return nullptr;
    }
    // Looking up members is valid only on an object, so this check must come before the first one.
    if (!doc.IsObject()) {
        reason = "the layout is not a JSON object";
        return nullptr;
    }
    Reader r(reason);
    const Value& top = doc;
    auto data = std::make_shared<LayoutData>();
    const Value* root = r.member(top, "root");
    if (!root) {
        reason = "the layout has no \"root\" node";
        return nullptr;
    }
    if (!readNode(r, *root, "root", 0, data->root))
        return nullptr;
    // The timeline is optional. Without it the pointer stays null, which the loader tests before
    // making one; it is attached only once it has been read completely.
    if (const Value* timeline = r.member(top, "timeline")) {
        auto t = std::make_shared<TimelineData>();
        if (!readTimeline(r, *timeline, "timeline", *t))
            return nullptr;
        data->timeline = std::move(t);
    }
    // Strings and numbers were copied out, so nothing in the result points into the document,
    // which ends with this function.
    return data;
}

} // namespace eng
