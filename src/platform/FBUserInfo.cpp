/*
 * Turns the host's profile text into plain strings. The "Uid" test comes before the first field is
 * written, so a rejected text cannot leave a half-changed profile.
 */
#include "platform/FBUserInfo.h"

#include <rapidjson/document.h>

namespace {
std::string stringMember(const rapidjson::Value& obj, const char* key)
{
    auto it = obj.FindMember(key);
    // The explicit length keeps a text whole even if it holds a zero character.
    return it != obj.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}
} // namespace

void FBUserInfo::clear() { *this = FBUserInfo(); }

void FBUserInfo::parseJson(const char* json)
{
    if (!json)
        return;
    rapidjson::Document doc;
    doc.Parse(json);
    if (doc.HasParseError() || !doc.IsObject())
        return;
    const rapidjson::Value& root = doc;
    auto uidMember = root.FindMember("Uid");
    if (uidMember == root.MemberEnd() || !uidMember->value.IsString())
        return;
    uid = stringMember(root, "Uid");
    displayName = stringMember(root, "DisplayName");
    phoneNumber = stringMember(root, "PhoneNumber");
    email = stringMember(root, "Email");
    photoUrl = largePhotoUrl(stringMember(root, "PhotoUrl"));
}

std::string FBUserInfo::largePhotoUrl(const std::string& url)
{
    const size_t at = url.find("facebook");
    // Text that starts with "facebook" counts as no match and comes back unchanged. The
    // "type=large" test means a second pass adds nothing.
    if (at == std::string::npos || at == 0 || url.find("type=large") != std::string::npos)
        return url;
    // An address that already has a query takes the parameter after "&".
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "type=large";
}
