#pragma once

#include <cstddef>
#include <string>

namespace vh {

// Random bytes from the system's cryptographic generator (for identities, never for game
// draws, which come from the seeded Rng so that runs replay).
class SecureRandom {
public:
    // n random bytes. Aborts the program if the system generator fails, since a caller
    // cannot do anything sound with predictable bytes.
    static std::string bytes(std::size_t n);
    // A random version-4 UUID in lower-case 8-4-4-4-12 form.
    static std::string uuid4();
};

}  // namespace vh
