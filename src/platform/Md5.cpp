/*
 * Computes an MD5 digest through OpenSSL's one-shot call and writes it as hexadecimal text.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

std::string Md5::hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        return "";
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, so the byte 0x0a gives "0a" with its leading zero.
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 0x0f];
    }
    return out;
}
