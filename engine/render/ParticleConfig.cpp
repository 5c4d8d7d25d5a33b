/*
 * Turns a JSON particle definition into a ParticleConfig, or into nothing when a value is unfit.
 * load finds the ".json" file for a name and passes its text to parse, which sends each key
 * through a Reader and then checks what a plain range cannot express. Absent keys keep the
 * defaults the config was built with. The first bad value ends the reading, so a refused
 * definition logs one reason.
 */
#include "engine/render/ParticleConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/JsonFile.h"

#include <cmath>

namespace eng {

namespace {
// The bound for numbers whose caller gives none, and for both parts of a vector. It also keeps the
// later conversion to float well within range.
constexpr double LIMIT = 1e6;

// Reads the optional keys of one definition; the first bad one stops it with a reason.
class Reader {
public:
    // Only references are kept, so the document and the source name must outlive the reader; in
    // parse both do.
    Reader(const rapidjson::Value& root, const std::string& source) : _root(root), _source(source)
    {
    }
    bool ok() const { return _ok; }

    void number(const char* key, float& out, double min = -LIMIT, double max = LIMIT)
    {
        const rapidjson::Value* value = find(key);
        if (!value)
            return;
        // Unlike json::getFloat, a value out of range is an error here, not clamped. The test is
        // negated so that NaN, which fails both comparisons, would be refused too.
        if (!value->IsNumber() || !(value->GetDouble() >= min && value->GetDouble() <= max))
            return fail(key, "a number in range");
        out = static_cast<float>(value->GetDouble());
    }
    void integer(const char* key, int& out, int min, int max)
    {
        const rapidjson::Value* value = find(key);
        if (!value)
            return;
        // IsInt holds only for a number written as an integer that fits an int, so 100.0 and
        // 3000000000 are both refused.
        if (!value->IsInt() || value->GetInt() < min || value->GetInt() > max)
            return fail(key, "an integer in range");
        out = value->GetInt();
    }
    void vec2(const char* key, Vec2& out)
    {
        const rapidjson::Value* value = find(key);
        if (!value)
            return;
        float xy[2];
        if (!pair(*value, xy, 2, -LIMIT, LIMIT))
            return fail(key, "[x, y]");
        out = Vec2(xy[0], xy[1]);
    }
    // Parts outside 0 to 1 fail the definition, where json::getColor4F would clamp them.
    void color(const char* key, Color4F& out)
    {
        const rapidjson::Value* value = find(key);
        if (!value)
            return;
        float c[4];
        if (!pair(*value, c, 4, 0.0, 1.0))
            return fail(key, "[r, g, b, a] from 0 to 1");
        out = Color4F(c[0], c[1], c[2], c[3]);
    }
    void string(const char* key, std::string& out)
    {
        const rapidjson::Value* value = find(key);
        if (!value)
            return;
        if (!value->IsString())
            return fail(key, "a string");
        out.assign(value->GetString(), value->GetStringLength());
    }

private:
    const rapidjson::Value* find(const char* key) const
    {
        // After a failure every key looks absent, so later reads return quietly and leave their
        // outputs alone. This lets parse list all its reads and ask ok() once at the end.
        if (!_ok)
            return nullptr;
        return json::find(_root, key);
    }
    // Reads any fixed count of numbers: 2 for a vector, 4 for a colour. It may fill part of out
    // before answering false, so callers pass a local array and copy it only on success.
    static bool pair(const rapidjson::Value& value, float* out, rapidjson::SizeType count,
                     double min, double max)
    {
        if (!value.IsArray() || value.Size() != count)
            return false;
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            if (!value[i].IsNumber())
                return false;
            const double number = value[i].GetDouble();
            if (!(number >= min && number <= max))
                return false;
            out[i] = static_cast<float>(value[i].GetDouble());
        }
        return true;
    }
    void fail(const char* key, const char* expected)
    {
        log("particle file %s: \"%s\" must be %s", _source.c_str(), key, expected);
        _ok = false;
    }

    const rapidjson::Value& _root;
    const std::string& _source;
    bool _ok = true;
};
} // namespace

// An explicit rate wins. Otherwise the rate is the one that keeps the full count alive: 100
// particles living 2 seconds need 50 per second. A life of 0 uses the count itself, which avoids
// dividing by zero.
float ParticleConfig::effectiveEmissionRate() const
{
    if (emissionRate > 0.f)
        return emissionRate;
    return life > 0.f ? float(totalParticles) / life : float(totalParticles);
}

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& text,
                                                    const std::string& source)
{
    rapidjson::Document doc;
    if (!json::parseObject(text, source, "particle file", doc))
        return std::nullopt;
    ParticleConfig config;
    Reader read(doc, source);
    read.string("texture", config.texture);
    read.integer("totalParticles", config.totalParticles, 1, MAX_PARTICLES);
    // The minimum lets -1 through; values between -1 and 0 also pass here and are refused further
    // down.
    read.number("duration", config.duration, -1.0);
    read.number("emissionRate", config.emissionRate, 0.0);
    read.number("life", config.life, 0.0);
    read.number("lifeVar", config.lifeVar, 0.0);
    // With no minimum given, speed and angle may be negative, while life above must be 0 or more.
    read.number("speed", config.speed);
    read.number("speedVar", config.speedVar);
    read.number("angle", config.angle);
    read.number("angleVar", config.angleVar);
    read.vec2("gravity", config.gravity);
    read.vec2("positionVar", config.positionVar);
    read.number("startSize", config.startSize, 0.0);
    read.number("startSizeVar", config.startSizeVar, 0.0);
    read.number("endSize", config.endSize, -1.0);
    read.number("endSizeVar", config.endSizeVar, 0.0);
    read.color("startColor", config.startColor);
    read.color("startColorVar", config.startColorVar);
    read.color("endColor", config.endColor);
    read.color("endColorVar", config.endColorVar);
    // Stands when the key is absent, so the comparison below always has a known word to match.
    std::string type = "free";
    read.string("positionType", type);
    // Asked before the word is compared, so that a failed read is not followed by a second
    // message.
    if (!read.ok())
        return std::nullopt;
    if (type == "free")
        config.positionType = ParticlePositionType::FREE;
    else if (type == "relative")
        config.positionType = ParticlePositionType::RELATIVE;
    else if (type == "grouped")
        config.positionType = ParticlePositionType::GROUPED;
    else {
        log("particle file %s: \"positionType\" must be free, relative or grouped", source.c_str());
        return std::nullopt;
    }
    // Catches values such as -0.5. Comparing floats for equality works here because -1 is
    // represented exactly.
    if (config.duration < 0.f && config.duration != DURATION_INFINITY) {
        log("particle file %s: \"duration\" must be -1 or 0 and more", source.c_str());
        return std::nullopt;
    }
    return config;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& file)
{
    // From here on the ".json" path is used, so messages about "fx/fire.plist" name
    // "fx/fire.json", the file that was looked for.
    const std::string path = json::standInPath(file);
    const auto text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        log("particle file %s: file not found", path.c_str());
        return std::nullopt;
    }
    return parse(*text, path);
}

} // namespace eng
