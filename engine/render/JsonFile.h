#pragma once
// Reading the engine's own JSON asset forms (sprite sheets, particle files, skeletons): a parse
// that refuses a missing or malformed file with a logged reason, and typed reads with defaults
// that never trust a value's type.

#include "engine/core/Types.h"

#include <rapidjson/document.h>

#include <string>

namespace eng {
namespace json {

// `path` with its extension replaced by ".json" (the stand-in beside a ".plist" or ".csb" the
// game names); a path already ending in ".json" is kept.
std::string standInPath(const std::string& path);

// Parses `text` into `doc` and checks that the root is an object; otherwise logs
// "<what> <source>: <reason>" and answers false.
bool parseObject(const std::string& text, const std::string& source, const char* what,
                 rapidjson::Document& doc);
// Reads the asset `path` and parses it as above.
bool loadObject(const std::string& path, const char* what, rapidjson::Document& doc);

// The member `key` of `object`, or null when there is none or `object` is not an object.
const rapidjson::Value* find(const rapidjson::Value& object, const char* key);

float getFloat(const rapidjson::Value& object, const char* key, float fallback);
int getInt(const rapidjson::Value& object, const char* key, int fallback);
bool getBool(const rapidjson::Value& object, const char* key, bool fallback);
std::string getString(const rapidjson::Value& object, const char* key,
                      const std::string& fallback = "");
// [x, y] of numbers.
Vec2 getVec2(const rapidjson::Value& object, const char* key, const Vec2& fallback);
// [r, g, b, a] of numbers from 0 to 1.
Color4F getColor4F(const rapidjson::Value& object, const char* key, const Color4F& fallback);
// True when `value` is [x, y, w, h] of numbers with w and h not negative; fills `rect`.
bool readRect(const rapidjson::Value& value, Rect& rect);

} // namespace json
} // namespace eng
