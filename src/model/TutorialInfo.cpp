/*
 * Reads one tutorial step from a level's JSON, where num packs the mode, the text position and
 * then the cells as x, y pairs. Parsing stops at the first bad field, which leaves the earlier
 * ones already filled in.
 */
#include "model/TutorialInfo.h"

#include "model/LevelJson.h"

void TutorialInfo::convertLineBreaks(std::string& s)
{
    // Testing i + 1 against the size keeps an empty string from wrapping around, as size() - 1
    // would.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '\\' && s[i + 1] == 'n') {
            s[i] = '\r';
            s[i + 1] = '\n';
            ++i;
        }
    }
}

bool TutorialInfo::init(int index, const rapidjson::Value& value, std::string& error)
{
    const std::string field = "tutorials[" + std::to_string(index) + "]";
    if (!value.IsObject()) {
        error = field + ": not an object";
        return false;
    }
    const auto num = value.FindMember("num");
    if (num == value.MemberEnd())
        return true; // a step without cells or text
    if (!num->value.IsArray() || num->value.Size() < 2) {
        error = field + ".num: not an array of at least two integers";
        return false;
    }
    const auto& n = num->value;
    if (!LevelJson::toInt(n[0], mode, field + ".num[0]", error) ||
        !LevelJson::toInt(n[1], textPos, field + ".num[1]", error))
        return false;
    // A num of [1, 0, 3, 4, 5] gives mode 1, textPos 0 and the cell (3, 4); the unpaired 5 is
    // ignored.
    for (rapidjson::SizeType i = 2; i + 1 < n.Size(); i += 2) {
        pro::IntVec2 cell;
        if (!LevelJson::toInt(n[i], cell.x, field + LevelJson::at(".num", i), error) ||
            !LevelJson::toInt(n[i + 1], cell.y, field + LevelJson::at(".num", i + 1), error))
            return false;
        cells.add(cell);
    }
    const auto key = value.FindMember("key");
    // Once num is present, key is required; an empty string passes and means no text box.
    if (key == value.MemberEnd() || !key->value.IsString()) {
        error = field + ".key: missing or not a string";
        return false;
    }
    text.assign(key->value.GetString(), key->value.GetStringLength());
    convertLineBreaks(text);
    return LevelJson::readInt(value, "hand_cell", handCell, field, error) &&
           LevelJson::readInt(value, "hand_dir", handDir, field, error);
}
