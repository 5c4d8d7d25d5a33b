/*
 * Reads integers, 32-bit codes and arrays from JSON values, reporting failure by returning false
 * with the faulty field named in `error`. A missing key is no failure: integers take a fallback
 * and arrays come back as null.
 */
#include "model/LevelJson.h"

namespace {
// Builds names such as "boards[2].rows"; root keys have no owner and stand alone.
std::string join(const std::string& owner, const char* key)
{
    return owner.empty() ? std::string(key) : owner + "." + key;
}
} // namespace

bool LevelJson::readInt(const rapidjson::Value& obj, const char* key, int& out, const std::string& owner,
                        std::string& error)
{
    return readInt(obj, key, 0, out, owner, error);
}

bool LevelJson::readInt(const rapidjson::Value& obj, const char* key, int fallback, int& out,
                        const std::string& owner, std::string& error)
{
    // The caller must have checked that `obj` is an object.
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) {
        out = fallback;
        return true;
    }
    return toInt(it->value, out, join(owner, key), error);
}

bool LevelJson::toInt(const rapidjson::Value& v, int& out, const std::string& field, std::string& error)
{
    // Fractions, strings and null are refused, and `out` then keeps its value.
    if (!v.IsInt()) {
        error = field + (v.IsNumber() ? ": not a 32-bit integer" : ": not an integer");
        return false;
    }
    out = v.GetInt();
    return true;
}

bool LevelJson::toCode(const rapidjson::Value& v, uint32_t& out, const std::string& field, std::string& error)
{
    // Codes with the top bit set may be written either way: 3221225472 and -1073741824 give the
    // same bits.
    if (v.IsInt()) {
        out = static_cast<uint32_t>(v.GetInt());
        return true;
    }
    if (v.IsUint()) {
        out = v.GetUint();
        return true;
    }
    error = field + (v.IsNumber() ? ": code is not a 32-bit pattern" : ": not an integer");
    return false;
}

bool LevelJson::findArray(const rapidjson::Value& obj, const char* key, const rapidjson::Value*& out,
                          std::string& error)
{
    out = nullptr;
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return true;
    if (!it->value.IsArray()) {
        error = std::string(key) + ": not an array";
        return false;
    }
    // Points into the document, so it is valid only while that lives unchanged.
    out = &it->value;
    return true;
}
