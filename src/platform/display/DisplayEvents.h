#pragma once

#include <string>

namespace vh {

// Event type names sent by the display tree and the stage.
struct DisplayEvents {
    // On a child just added to a container; bubbles.
    static inline const std::string ADDED = "added";
    // On an object that joined the stage's tree, then on each of its descendants, depth first.
    static inline const std::string ON_STAGE = "onStage";
    // On a child about to be removed from its container (still attached); bubbles.
    static inline const std::string REMOVED = "removed";
    // On an object about to leave the stage's tree, then on its descendants, depth first.
    static inline const std::string OFF_STAGE = "offStage";
    // The per-frame event, broadcast by Stage::advanceFrame to every display object that
    // listens to it, on the stage's tree or not.
    static inline const std::string FRAME = "frame";
    // On an input text field whose text the user changed.
    static inline const std::string CHANGE = "change";
    // On the stage when the application comes to the foreground / goes to the background
    // (sent by the frame loop).
    static inline const std::string ACTIVATE = "activate";
    static inline const std::string DEACTIVATE = "deactivate";
};

}  // namespace vh
