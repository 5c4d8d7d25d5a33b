#pragma once
// The logged-in player's profile as the host reports it. Every field is "" when absent.

#include <string>

struct FBUserInfo {
    std::string uid;         // not empty: a profile is known
    std::string displayName; // shown by the map settings
    std::string phoneNumber; // kept, never shown or logged
    std::string email;       // kept, never shown or logged
    std::string photoUrl;

    void clear();
    // Reads the host's JSON object. Text that is not a JSON object, or has no text member "Uid",
    // changes nothing; members of another type are taken as missing.
    void parseJson(const char* json);
    // Facebook photo addresses get "type=large" so the map shows a sharp picture.
    static std::string largePhotoUrl(const std::string& url);
};
