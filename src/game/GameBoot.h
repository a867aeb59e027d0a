#pragma once

namespace vh {
struct Runtime;
}

namespace varnholt {

// What the executable does for the game before and after the drawn symbols are loaded,
// until the application shell takes this over: the code classes the symbol files name, and
// the runtime services of the game wired to the platform's (mixer, image archive, sounds,
// pointer input). Both are called once, on the game thread.
class GameBoot {
public:
    // Registers every game class that a symbol file uses as its base. Must run before the
    // symbol library loads, since a symbol with an unknown base is refused. Idempotent.
    static void registerClasses();

    // Makes the asset registry create symbols through the runtime's library, wires the sound
    // manager to the mixer and the package's sounds (all decoded here), makes the image
    // archive the source of the symbols' and the tower's pictures and loads it (waiting for it), and
    // gives touch input its stage. The runtime must outlive the game.
    static void installServices(vh::Runtime& runtime);
};

}  // namespace varnholt
