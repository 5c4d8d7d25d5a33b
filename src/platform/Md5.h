#pragma once
// MD5 digests (RFC 1321) as 32 lowercase hexadecimal digits.

#include <string>

class Md5 {
public:
    // "" only when the digest cannot be computed.
    static std::string hex(const std::string& data);
};
