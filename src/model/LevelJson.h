#pragma once
// Typed reads from a level file's JSON. The file is outside input: every value is type-checked and
// a refusal names the field, as "targets[1].count: not an integer".

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

class LevelJson {
public:
    // obj[key] as a 32-bit integer; a missing key reads as 0. `owner` prefixes the field name.
    static bool readInt(const rapidjson::Value& obj, const char* key, int& out, const std::string& owner,
                        std::string& error);
    // The same with a default for a missing key.
    static bool readInt(const rapidjson::Value& obj, const char* key, int fallback, int& out,
                        const std::string& owner, std::string& error);
    // A JSON integer as a 32-bit integer.
    static bool toInt(const rapidjson::Value& v, int& out, const std::string& field, std::string& error);
    // A packed code: any integer from -2^31 to 2^32 - 1, kept as its 32-bit pattern.
    static bool toCode(const rapidjson::Value& v, uint32_t& out, const std::string& field, std::string& error);
    // obj[key] as an array, or null when missing; an error when present with another type.
    static bool findArray(const rapidjson::Value& obj, const char* key, const rapidjson::Value*& out,
                          std::string& error);
    static std::string at(const char* name, rapidjson::SizeType index)
    {
        return std::string(name) + "[" + std::to_string(index) + "]";
    }
};
