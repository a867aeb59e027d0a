#pragma once

namespace varnholt {

// Registers the monster, pickup and explosion classes that drawn symbols name as their base
// with the class factory. Call before the symbols load.
class EnemyClasses {
public:
    static void registerClasses();
};

}  // namespace varnholt
