#pragma once

namespace vh {

class Application;
class Mixer;
class PackageFiles;
class Stage;
class SymbolLibrary;
struct CommandLine;

// What the executable hands to the code that builds the game's content: the loop, the
// stage and the services it has set up. Everything lives until the loop has ended.
struct Runtime {
    Application& app;
    Stage& stage;
    SymbolLibrary& symbols;
    PackageFiles& files;
    Mixer& mixer;
    const CommandLine& options;
};

}  // namespace vh
