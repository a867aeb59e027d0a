#pragma once

#include "game/Varnholt.h"

namespace vh {
struct CommandLine;
struct Runtime;
}

namespace varnholt {

// What the executable does for the game before and after the drawn symbols are loaded,
// until the application shell takes this over: the code classes the symbol files name, and
// the runtime services of the game wired to the platform's (mixer, image archive, sounds,
// pointer input). Both are called once, on the game thread.
class GameBoot {
public:
    // The image archive's name inside the package (the generated assets folder).
    static constexpr const char* IMAGE_ARCHIVE = "images.zip";

    // Registers every game class that a symbol file uses as its base. Must run before the
    // symbol library loads, since a symbol with an unknown base is refused. Idempotent.
    static void registerClasses();

    // Files every screen and pop-up of the menus with the shell's screen factory, one line
    // per screen. Idempotent.
    static void registerScreens();

    // Makes the asset registry create symbols through the runtime's library, wires the sound
    // manager to the mixer and the package's sounds (all decoded here), makes the image
    // archive the source of the symbols' and the tower's pictures, gives touch input its
    // stage, the device facts to SystemUtil and the data folder (--data-dir) to the stored
    // records. The archive itself is loaded by the application shell, or by loadImages. The
    // runtime must outlive the game.
    static void installServices(vh::Runtime& runtime);

    // What the command line asks of the application shell: the game server's address
    // (--server) and a run to start after start-up (--start-run).
    static Varnholt::Config shellConfig(const vh::CommandLine& options);

    // Loads the image archive and waits for it (content built without the shell).
    static void loadImages(vh::Runtime& runtime);
};

}  // namespace varnholt
