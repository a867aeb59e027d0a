/*
 * Hashes through OpenSSL's EVP interface and spells bytes out as hex text.
 */
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

namespace vh {

std::string Digest::sha1Hex(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha1(), nullptr);
    return hex(std::string_view(reinterpret_cast<const char*>(md), len));
}

std::string Digest::hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes) {
        // Where char is signed, byte 0xe9 would shift to a negative index; as unsigned it gives 14
        // and 9, hence "e9".
        auto c = static_cast<unsigned char>(b);
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

}  // namespace vh
