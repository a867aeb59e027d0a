/*
 * Random bytes become upper-case hex digits, which are then cut into dashed groups; the checker
 * accepts exactly that shape, so lower-case digits fail.
 */
#include "game/utils/GUID.h"

#include <cctype>

#include "platform/crypto/Digest.h"
#include "platform/crypto/SecureRandom.h"

namespace varnholt {

std::string GUID::sha1ToGUID(std::string_view s) {
    // Guards the slices below, which need 32 characters; anything past the 32nd is ignored.
    if (s.size() < 32) return {};
    std::string out;
    out.reserve(36);
    out.append(s.substr(0, 8)).append("-");
    out.append(s.substr(8, 4)).append("-");
    out.append(s.substr(12, 4)).append("-");
    out.append(s.substr(16, 4)).append("-");
    out.append(s.substr(20, 12));
    return out;
}

std::string GUID::create(std::string_view) {
    // 16 bytes give 32 hex digits, exactly what the grouping needs.
    std::string digits = vh::Digest::hex(vh::SecureRandom::bytes(16));
    for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sha1ToGUID(digits);
}

bool GUID::isGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Dash positions follow from the group lengths: 8, then 8 + 1 + 4 = 13, then 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace varnholt
