#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace varnholt {

// A short status of the game for drivers that play it from outside (a window test sending
// real pointer events): one JSON line each time what a player could see changes, with the
// display frame it changed in:
//
//   {"frame": 312, "screens": ["DetailPanel"], "mode": "interface", "gold": 666, "hearts": 5,
//    "run": false, "dives": 0, "lives": null, "dead": false,
//    "pointer": {"x": 400, "y": 282, "downs": 3, "ups": 3}}
//
// "screens" are the shown screens and pop-ups of the shell, bottom to top, by their class
// names ("HomePanel", "PanelRegister", "HelpContentMC", ...), with "PanelLottery" after the
// debrief while its wheel is up; "mode" is the frame scheduler's mode; "gold" and "hearts"
// the player record's; "run" whether a run is set up, "dives" the knight's dives in it,
// "lives" and "dead" his; "pointer" where the pointer is on the stage and how many presses and
// releases the stage has handled, so that a driver sees in which frame its input arrived (a
// move of the pointer by a pixel tells it the game's current frame).
// docs/command-line.md (--status) has the format. Game thread only.
class StatusLine {
public:
    using FrameNumber = std::function<std::uint64_t()>;

    // Writes into `path` ("-": standard output) from now on, replacing an earlier file. A
    // file that cannot be opened is named on stderr and gives false; nothing is written then.
    static bool open(const std::string& path, FrameNumber frameNumber);
    static void close();
    static bool active();

    // The end of a display frame: counts the knight's dives and writes a line when the
    // status differs from the last one written.
    static void endOfFrame();

    // The status of this moment without its frame, as the line carries it.
    static std::string status();
};

}  // namespace varnholt
