/*
 * Hands the text to the platform's digest and returns its hex form.
 */
#include "game/utils/SHA1.h"

#include "platform/crypto/Digest.h"

namespace varnholt {

std::string SHA1::hex_sha1(std::string_view text) { return vh::Digest::sha1Hex(text); }

}  // namespace varnholt
