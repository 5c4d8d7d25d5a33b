/*
 * Turns the JSON text of a skeleton file into a size and a list of animation names with durations.
 * load fetches the text and parse checks it, logging the reason and returning nothing at the first
 * fault, so a caller gets either a complete description or none.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/JsonFile.h"

namespace eng {

namespace {
constexpr double MAX_DURATION = 100000.0;
constexpr double MAX_SIZE = 100000.0;

// On entry size holds the defaults, which stand in for a missing width or height. It is written
// only after both values pass, so a failure leaves it unchanged.
bool readSize(const rapidjson::Value& skeleton, const std::string& source, Size& size)
{
    if (!skeleton.IsObject()) {
        log("skeleton %s: \"skeleton\" is not an object", source.c_str());
        return false;
    }
    const float width = json::getFloat(skeleton, "width", size.width);
    const float height = json::getFloat(skeleton, "height", size.height);
    if (width < 0.f || height < 0.f || width > MAX_SIZE || height > MAX_SIZE) {
        log("skeleton %s: the figure's size is out of range", source.c_str());
        return false;
    }
    size = Size(width, height);
    return true;
}
} // namespace

// Linear search in file order; if a name occurs twice, the first one wins. The pointer leads into
// the animations vector and is good only while that vector is unchanged.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const
{
    for (const Animation& animation : animations)
        if (animation.name == name)
            return &animation;
    return nullptr;
}

std::optional<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& source)
{
    rapidjson::Document doc;
    if (!json::parseObject(text, source, "skeleton", doc))
        return std::nullopt;
    SkeletonData data;
    // The "skeleton" block is optional, and without it the size stays 122 by 122. "animations" is
    // required but may be an empty object.
    const rapidjson::Value* skeleton = json::find(doc, "skeleton");
    if (skeleton && !readSize(*skeleton, source, data.size))
        return std::nullopt;
    const rapidjson::Value* animations = json::find(doc, "animations");
    if (!animations || !animations->IsObject()) {
        log("skeleton %s: \"animations\" is missing or not an object", source.c_str());
        return std::nullopt;
    }
    for (const auto& member : animations->GetObject()) {
        Animation animation;
        animation.name.assign(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value* duration = json::find(member.value, "duration");
        // The range test is negated so that a NaN would fail it too. Zero is allowed, and one bad
        // duration rejects the whole file.
        if (!duration || !duration->IsNumber() ||
            !(duration->GetDouble() >= 0.0 && duration->GetDouble() <= MAX_DURATION)) {
            log("skeleton %s: animation \"%s\" needs a duration from 0 to %g s", source.c_str(),
                animation.name.c_str(), MAX_DURATION);
            return std::nullopt;
        }
        animation.duration = static_cast<float>(duration->GetDouble());
        data.animations.push_back(std::move(animation));
    }
    return data;
}

std::optional<SkeletonData> SkeletonData::load(const std::string& jsonFile)
{
    const auto text = FileUtils::getInstance().getStringFromFile(jsonFile);
    if (!text) {
        log("skeleton %s: file not found", jsonFile.c_str());
        return std::nullopt;
    }
    return parse(*text, jsonFile);
}

} // namespace eng
