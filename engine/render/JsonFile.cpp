/*
 * Parses JSON text with RapidJSON and reads typed values out of it, checking a value's type before
 * its content is touched. loadObject fetches a file's text and hands it to parseObject, which
 * accepts only an object as root; the getters then look members up through find. A getter answers
 * the caller's fallback when the member is absent or of the wrong type, while readRect answers
 * false. Nothing is kept between calls: the document belongs to the caller, and pointers from find
 * lead into it.
 */
#include "engine/render/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace json {

namespace {
// A finite number, or nothing: NaN and infinities are as bad as a string where a number belongs.
bool finiteNumber(const rapidjson::Value& value, double& out)
{
    if (!value.IsNumber())
        return false;
    out = value.GetDouble();
    return std::isfinite(out);
}

float clampedFloat(double value)
{
    // Converting a double outside float's range is undefined, so it is pulled in first: 1e300
    // becomes 1e30. Callers rule out NaN with finiteNumber beforehand, as clamp would let it
    // through.
    constexpr double limit = 1e30;
    return static_cast<float>(std::clamp(value, -limit, limit));
}
} // namespace

const rapidjson::Value* find(const rapidjson::Value& object, const char* key)
{
    // FindMember may be called only on an object, so this check lets callers pass any value.
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string standInPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/hero" becomes "a.b/hero.json", while
    // "fx/fire.plist" becomes "fx/fire.json".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".json";
    return path.substr(0, dot) + ".json";
}

bool parseObject(const std::string& text, const std::string& source, const char* what,
                 rapidjson::Document& doc)
{
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        log("%s %s: not JSON (%s at offset %zu)", what, source.c_str(),
            rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return false;
    }
    if (!doc.IsObject()) {
        log("%s %s: the root is not an object", what, source.c_str());
        return false;
    }
    return true;
}

bool loadObject(const std::string& path, const char* what, rapidjson::Document& doc)
{
    const auto text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        log("%s %s: file not found", what, path.c_str());
        return false;
    }
    return parseObject(*text, path, what, doc);
}

float getFloat(const rapidjson::Value& object, const char* key, float fallback)
{
    const rapidjson::Value* value = find(object, key);
    double number = 0;
    return value && finiteNumber(*value, number) ? clampedFloat(number) : fallback;
}

int getInt(const rapidjson::Value& object, const char* key, int fallback)
{
    const rapidjson::Value* value = find(object, key);
    double number = 0;
    if (!value || !finiteNumber(*value, number))
        return fallback;
    // The clamp comes before the cast, which is undefined for values outside int. Fractions are
    // cut towards zero, so 2.9 gives 2, and 3e9 gives 2147483647.
    return static_cast<int>(std::clamp(number, -2147483647.0, 2147483647.0));
}

bool getBool(const rapidjson::Value& object, const char* key, bool fallback)
{
    const rapidjson::Value* value = find(object, key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

std::string getString(const rapidjson::Value& object, const char* key, const std::string& fallback)
{
    const rapidjson::Value* value = find(object, key);
    if (!value || !value->IsString())
        return fallback;
    // The explicit length keeps a string whole when it holds an escaped NUL.
    return std::string(value->GetString(), value->GetStringLength());
}

Vec2 getVec2(const rapidjson::Value& object, const char* key, const Vec2& fallback)
{
    const rapidjson::Value* value = find(object, key);
    if (!value || !value->IsArray() || value->Size() != 2)
        return fallback;
    double x = 0, y = 0;
    // One bad part discards the pair: [3, "x"] gives the whole fallback, not a mix.
    if (!finiteNumber((*value)[0], x) || !finiteNumber((*value)[1], y))
        return fallback;
    return {clampedFloat(x), clampedFloat(y)};
}

Color4F getColor4F(const rapidjson::Value& object, const char* key, const Color4F& fallback)
{
    const rapidjson::Value* value = find(object, key);
    if (!value || !value->IsArray() || value->Size() != 4)
        return fallback;
    float c[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        double part = 0;
        if (!finiteNumber((*value)[i], part))
            return fallback;
        // Out-of-range parts are clamped, not refused: [2, 0.5, -1, 1] reads as (1, 0.5, 0, 1).
        c[i] = static_cast<float>(std::clamp(part, 0.0, 1.0));
    }
    return {c[0], c[1], c[2], c[3]};
}

bool readRect(const rapidjson::Value& value, Rect& rect)
{
    if (!value.IsArray() || value.Size() != 4)
        return false;
    double v[4];
    // Large values are refused here rather than clamped, and rect is written only after all four
    // parts pass, so a false answer leaves it unchanged.
    for (rapidjson::SizeType i = 0; i < 4; ++i)
        if (!finiteNumber(value[i], v[i]) || std::fabs(v[i]) > 1e7)
            return false;
    if (v[2] < 0 || v[3] < 0)
        return false;
    rect = Rect(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                static_cast<float>(v[3]));
    return true;
}

} // namespace json
} // namespace eng
