/*
 * Fills strings with OpenSSL's random bytes and shapes sixteen of them into a UUID.
 */
#include "platform/crypto/SecureRandom.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <limits>

#include <openssl/rand.h>

#include "platform/crypto/Digest.h"

namespace vh {

std::string SecureRandom::bytes(std::size_t n) {
    std::string out(n, '\0');
    std::size_t done = 0;
    while (done < n) {
        // RAND_bytes takes its count as an int, so a larger request is filled in several chunks.
        int chunk = static_cast<int>(std::min<std::size_t>(n - done, std::numeric_limits<int>::max()));
        if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data() + done), chunk) != 1) {
            std::fprintf(stderr, "crypto: the system random generator failed\n");
            std::abort();
        }
        done += static_cast<std::size_t>(chunk);
    }
    return out;
}

std::string SecureRandom::uuid4() {
    std::string b = bytes(16);
    // The high nibble of byte 6 becomes the version, 4, and the top bits of byte 8 the variant,
    // binary 10.
    b[6] = static_cast<char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<char>((b[8] & 0x3f) | 0x80);
    std::string h = Digest::hex(b);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

}  // namespace vh
